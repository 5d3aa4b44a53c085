// Creating and tearing down a game session.
#include "app/session.h"

#include "app/content_dir.h"

#include <cstdlib>
#include <random>
#include <system_error>

#include "art/art.h"
#include "engine/engine.h"
#include "engine/store/preferences_store.h"
#include "game/care/care_handler.h"
#include "game/core/game.h"
#ifdef KOVALUNA_HAS_DESKTOP
#include "engine/desktop/desktop_picker.h"
#include "engine/desktop/desktop_share.h"
#include "engine/desktop/desktop_window.h"
#include "engine/desktop/house_ad_service.h"
#include "engine/desktop/offscreen_gl.h"
#include "engine/desktop/sdl_audio.h"
#include "engine/desktop/sdl_image_loader.h"
#endif

namespace kv::app {

Session::Session(const Options& options, WallClock& clock, DesktopWindow* window)
    : options_(options), clock_(clock), window_(window) {}

Session::~Session() {
  finishStopping();
  stop(false);
}

bool Session::open() {
  finishStopping();
  if (engine_) return true;
  std::filesystem::path data = options_.dataDir.value_or(defaultDataDir());
  std::string lang = options_.deviceLanguage.value_or(localeLanguage());
  std::filesystem::path pictures = options_.picturesDir.value_or(defaultPicturesDir());
  std::unique_ptr<Platform> platform = std::make_unique<DesktopPlatform>(data, lang, pictures);
#ifdef KOVALUNA_HAS_DESKTOP
  platform->setImages(std::make_unique<SdlImageLoader>());
  // A player gets the desktop's own services; a script keeps the scripted ones, which
  // answer as it says (`ad`, `pick`) and open nothing on the desktop.
  if (!options_.script) {
    platform->setAds(std::make_unique<HouseAdService>());
    platform->setPicker(std::make_unique<DesktopImagePicker>());
    platform->setShare(std::make_unique<DesktopShareService>());
  }
#endif

  EngineConfig config;
  // main() made sure there is one before anything was opened.
  config.contentDir = findContent().found.value_or(std::filesystem::path());
  // Scripts are repeatable unless told otherwise; a player's game is not.
  config.seed = options_.seedGiven ? options_.seed : (options_.script ? 1 : std::random_device{}());
  std::unique_ptr<RenderBackend> renderer;
  Engine::AudioFactory audio;
#ifdef KOVALUNA_HAS_DESKTOP
  if (window_) {
    renderer = window_->makeRenderer();
    audio = sdlAudioFactory();
  }
#endif
  if (!renderer)
    renderer = std::make_unique<HeadlessRenderBackend>(options_.width, options_.height);
  // A script's screenshots read the frame back after it was shown.
  if (options_.script) renderer->keepFrames(true);
  engine_ = std::make_unique<Engine>(std::move(config), clock_, std::move(platform),
                                     std::move(renderer), std::move(audio));
#ifdef KOVALUNA_HAS_DESKTOP
  // Without a window, a screenshot draws its frame through the desktop renderer off screen.
  if (auto* headless = dynamic_cast<HeadlessRenderBackend*>(&engine_->renderer()))
    headless->setCaptureRenderer(
        [&log = engine_->log()](int w, int h) { return makeOffscreenGlRenderer(log, w, h); });
#endif
  store_ = PreferencesStore::open(data, engine_->log());
  if (!store_) {
    engine_.reset();
    return false;
  }
  return true;
}

bool Session::launch() {
  if (!open()) return false;
  if (game_) return true;
  store_->backupInBackground();
  art::registerAll(*engine_);
  art::buildMainScene(*engine_);
  // A tool for the people making the skies: no player reaches it from the game itself.
  if (options_.skyOverlay) art::showSkyOverlay(*engine_);
  game_ = std::make_unique<game::Game>(*engine_, *store_);
  game_->launch();
  return true;
}

void Session::attachWindow(DesktopWindow& window) {
  window_ = &window;
#ifdef KOVALUNA_HAS_DESKTOP
  if (!engine_) return;
  std::unique_ptr<RenderBackend> renderer = window.makeRenderer();
  if (options_.script) renderer->keepFrames(true);
  engine_->setRenderer(std::move(renderer));
  engine_->setAudio(sdlAudioFactory());
#endif
}

void Session::stop(bool runQuitHandler) {
  finishStopping();
  takeDown(runQuitHandler);
}

void Session::takeDown(bool runQuitHandler) {
  const bool wasRunning = game_ != nullptr;
  if (game_ && runQuitHandler) game_->quit();
  // The sound device drains as it closes: it does so while the rest is taken down.
  if (engine_) engine_->closeAudio();
  // Game components hold references into the game's state: tear the scene down first.
  if (engine_) engine_->world().destroyAll();
  game_.reset();
  if (store_ && wasRunning && (runQuitHandler || quitHandlerRan_)) {
    // A quit leaves a fresh copy behind, made while the window is already gone; close()
    // below waits for it.
    store_->backupInBackground();
  }
  if (store_) {
    // The last line of a session in the log says how it ended, so a report of lost
    // progress can be told apart from a crash (which leaves no such line).
    const char* how = !wasRunning ? "The store was closed before any launch"
                      : runQuitHandler || quitHandlerRan_
                          ? "The game ended: quit, its quit handler ran"
                          : "The game ended: stopped without its quit handler";
    const bool clean = store_->close();
    if (engine_)
      engine_->log().info(std::string(how) + (clean ? "; the save file was closed cleanly."
                                                    : "; the save file did not close cleanly."));
  }
  quitHandlerRan_ = false;
  store_.reset();
  engine_.reset();
}

void Session::stopInBackground(bool runQuitHandler) {
  finishStopping();
  if (!engine_) return;
  if (game_ && runQuitHandler) game_->quit();
  quitHandlerRan_ = game_ && runQuitHandler;
  engine_->closeAudio();
  // The renderer's objects belong to the window's GL context, on this thread.
  engine_->setRenderer(std::make_unique<HeadlessRenderBackend>(options_.width, options_.height));
  try {
    stopping_ = std::async(std::launch::async, [this] { takeDown(false); });
  } catch (const std::system_error&) {
    takeDown(false);
  }
}

void Session::finishStopping() {
  if (stopping_.valid()) stopping_.get();
}

void Session::step(double dt) {
  if (!engine_) return;
  engine_->step(dt);
  // A copy every ten minutes of play that saved something bounds what a damaged file costs.
  if (store_ && game_) store_->backupIfDue(engine_->realTime());
  if (engine_->platform().takeReloadRequest() && game_) reload();
}

void Session::reload() {
  // What the old game had to say once the new one stands (the import went well).
  std::string notice;
  if (game::CareHandler* care = game_->careHandler()) notice = care->noticeAfterReload();
  engine_->log().info("The game is built again from the save as it now stands.");
  engine_->world().destroyAll();
  game_.reset();
  engine_->setTimeScale(1);
  art::buildMainScene(*engine_);
  game_ = std::make_unique<game::Game>(*engine_, *store_);
  game_->launch(std::move(notice));
}

}  // namespace kv::app
