// The house video: the overlay, its countdown in real seconds (it plays on while a scene
// loads underneath), and the answers.
#include "engine/desktop/house_ad_service.h"

#include <cmath>

#include "engine/desktop/overlay_widgets.h"
#include "engine/engine.h"

namespace kv {

// The countdown belongs to the overlay, which goes with the world: nothing to stop here
// (the engine's scheduler is gone by the time the platform's services are).
HouseAdService::~HouseAdService() = default;

void HouseAdService::initialize(std::string /*gameId*/, bool /*testMode*/,
                                std::weak_ptr<AdInitListener> listener) {
  initialized_ = true;  // nothing to reach: the film ships with the game
  engine_->platform().post([listener] {
    if (auto l = listener.lock()) l->onInitializationComplete();
  });
}

void HouseAdService::load(std::string unit, std::weak_ptr<AdLoadListener> listener) {
  const bool ok = initialized_;
  if (ok) loaded_.insert(unit);
  engine_->platform().post([listener, unit = std::move(unit), ok] {
    auto l = listener.lock();
    if (!l) return;
    if (ok)
      l->onAdLoaded(unit);
    else
      l->onAdFailedToLoad(unit, AdLoadError::Initialization, "the ad service is not initialised");
  });
}

void HouseAdService::show(std::string unit, std::weak_ptr<AdShowListener> listener) {
  auto failLater = [this, &unit, &listener](AdShowError e, std::string why) {
    engine_->platform().post([listener, unit, e, why = std::move(why)] {
      if (auto l = listener.lock()) l->onShowFailure(unit, e, why);
    });
  };
  if (!initialized_)
    return failLater(AdShowError::NotInitialized, "the ad service is not initialised");
  if (overlay_) return failLater(AdShowError::AlreadyShowing, "a video is showing already");
  if (!loaded_.count(unit)) return failLater(AdShowError::NotReady, "the ad unit was not loaded");

  World& w = engine_->world();
  Object& root = overlay::canvas(w, "houseAd", 1000, {0.02f, 0.02f, 0.03f, 1});
  overlay_ = &root;
  if (engine_->resources().hasPrefab(settings_.filmPrefab))
    if (Object* film = engine_->resources().instantiate(settings_.filmPrefab, &root))
      film->setName("houseAdFilm");
  Object& badge = overlay::panel(w, "houseAdBadge", root, {0, 0, 0, 0.55f}, 12);
  overlay::place(badge, {1, 1}, {260, 56}, {-16, -16});
  countdown_ = &overlay::text(w, "houseAdCountdown", badge, "", 24).object();
  Object& skipButton = overlay::button(w, "houseAdSkip", root, "Skip", [this] { skip(); });
  overlay::place(skipButton, {1, 0}, {180, 64}, {-16, 16});

  unit_ = unit;
  listener_ = listener;
  engine_->platform().post([listener, unit] {
    if (auto l = listener.lock()) l->onShowStart(unit);
  });
  playing_ = engine_->routines().start(play(unit), &root);
}

Routine HouseAdService::play(std::string /*unit*/) {
  for (float left = settings_.seconds; left > 0; left -= 1) {
    if (Label* l = countdown_ ? findLabel(*countdown_) : nullptr)
      l->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s";
    co_await waitRealSeconds(std::min(1.f, left));
  }
  finish(AdShowCompletion::Completed);
}

void HouseAdService::skip() {
  if (!overlay_) return;
  finish(AdShowCompletion::Skipped);
}

void HouseAdService::finish(AdShowCompletion how) {
  if (Object* o = overlay_.get()) engine_->world().destroy(*o);  // stops the countdown too
  overlay_ = nullptr;
  countdown_ = nullptr;
  playing_ = {};
  engine_->platform().post([l = listener_, unit = unit_, how] {
    if (auto listener = l.lock()) listener->onShowComplete(unit, how);
  });
}

}  // namespace kv
