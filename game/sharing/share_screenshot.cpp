// Saving and sharing screenshots, and starting a gallery pick, each in the order its
// steps happen.
#include "game/sharing/share_screenshot.h"

#include <ctime>
#include <filesystem>

#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "game/core/main_handler.h"
#include "game/core/time_format.h"
#include "game/core/widgets.h"
#include "game/interaction/click_event_handler.h"

namespace kv::game {

// Takes pictures of the screen without the interface, to save or to share, and passes a picked
// gallery photo on to ClickEventHandler. bind() has to run first, since the rest works through the
// object references it fills. Both captures are routines, because hiding the interface shows only
// in a frame drawn afterwards. The gallery and the picker answer through callbacks, which test the
// life token before doing anything else.
std::string localTimeText(int64_t epochSeconds) {
  std::time_t t = static_cast<std::time_t>(epochSeconds);
  std::tm local{};
  localtime_r(&t, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d-%H%M%S", &local);
  return buf;
}

void ShareScreenshot::bind() {
  World& w = engine().world();
  WidgetFinder find(w, "shareScreenshot");
  canvas = find.find("canvas");
  canvas2 = find.find("canvas2");
  ceh = find.find("clickEventHandler");
  mh = find.find("mainHandler");
  find.report(engine().log());
  auto wire = [&w](std::string_view name, Button::Listener action) {
    if (Object* o = w.find(name))
      if (auto* b = o->getComponent<Button>()) {
        // Clearing first means that a second bind() still leaves one action on each button, so a
        // press never takes two pictures.
        b->clearListeners();
        b->addListener(std::move(action));
      }
  };
  wire("btnScreenshot", [this] { TakeScreenShot(); });
  wire("btnShare", [this] { shareScreenshot(); });
}

// Gives null when the reference is unset or the object lacks the component, so callers test the
// result.
MainHandler* ShareScreenshot::MH() const {
  return mh ? mh->getComponent<MainHandler>() : nullptr;
}

ClickEventHandler* ShareScreenshot::CEH() const {
  return ceh ? ceh->getComponent<ClickEventHandler>() : nullptr;
}

int32_t ShareScreenshot::now() const {
  return timeStamp(engine().clock());
}

bool ShareScreenshot::captureScreen(std::vector<uint8_t>& rgba, int& w, int& h) {
  // A capture that succeeds with a zero width or height counts as failed, so true promises a
  // picture of at least 1 by 1.
  if (engine().renderer().capture(engine().world(), rgba, w, h) && w > 0 && h > 0) return true;
  engine().log().warn("screenshot: the screen could not be captured (no picture of the frame)");
  return false;
}

// --- save to the gallery ---

void ShareScreenshot::TakeScreenShot() {
  engine().routines().start(TakeScreenShotRoutine(), &object());
}

Routine ShareScreenshot::TakeScreenShotRoutine() {
  // The frame is drawn without the interface, with the overlay in its place.
  setShown(canvas, false);
  setShown(canvas2, true);
  // The capture has to wait for the end of the frame, when the switched canvases have been drawn;
  // taken at once it could still show the interface.
  co_await endOfFrame();

  std::vector<uint8_t> pixels;
  int w = 0, h = 0;
  const bool captured = captureScreen(pixels, w, h);
  const std::string name = "Kovaluna" + localTimeText(now()) + ".png";
  Log& log = engine().log();
  // The answer may come after this routine has ended, so the callback holds a watch on the
  // component's life and does not capture `this`.
  auto saved = [&log, watch = life_.watch()](bool success, const std::string& path) {
    if (!alive(watch)) return;
    log.info(std::string("Media save result: ") + (success ? "True" : "False") + " " + path);
  };
  if (captured) {
    GalleryPermission permission = engine().platform().gallery().saveImage(
        std::move(pixels), w, h, kGalleryAlbum, name, saved);
    log.info("Permission result: " + std::string(permissionName(permission)));
  } else {
    saved(false, "");  // as a save that failed
  }
  pixels = {};

  // The confirmation does not wait for the gallery's answer.
  if (MainHandler* m = MH()) m->msg("Screenshot saved");
  setShown(canvas, true);
  setShown(canvas2, false);
}

// --- share ---

void ShareScreenshot::shareScreenshot() {
  if (!isProcessing) setShown(canvas, false);
  setShown(canvas2, true);
  engine().routines().start(ShareRoutine(), &object());
}

Routine ShareScreenshot::ShareRoutine() {
  const std::string name = "screenshot" + localTimeText(now()) + ".png";
  const std::string subject = kShareSubject;
  const std::string text;
  isProcessing = true;
  // `isProcessing` is already true during this wait and stays so until the frame after the share
  // request.
  co_await endOfFrame();

  const std::filesystem::path path = engine().platform().dataDir() / name;
  std::vector<uint8_t> pixels;
  int w = 0, h = 0;
  bool written = false;
  if (captureScreen(pixels, w, h)) {
    std::string why;
    written = writePng(path, w, h, pixels, &why);
    if (!written) engine().log().warn("share: the screenshot could not be written: " + why);
  }
  pixels = {};
  co_await waitSeconds(0.5);

  // Without a written file there is nothing to hand over, but the steps below still run, so a
  // failed share brings the interface back too.
  if (written)
    engine().platform().share().share(
        ShareRequest{path, "image/png", subject, text, kShareChooserTitle});
  co_await nextFrame();
  isProcessing = false;
  setShown(canvas, true);
  setShown(canvas2, false);
}

// --- a gallery photo for a frame ---

void ShareScreenshot::PickImage(int maxSize) {
  Engine& e = engine();
  GalleryPermission permission = e.platform().picker().pickImage(
      "", "image/*",
      [this, maxSize, watch = life_.watch()](std::optional<std::filesystem::path> picked) {
        // The player may take any length of time to choose, and the component may be gone by then.
        // `this` must not be used before this test.
        if (!alive(watch)) return;
        if (!picked) return;  // the player cancelled
        Engine& en = engine();
        const std::string path = picked->string();
        en.log().info("Image path: " + path);
        std::string why;
        TexturePtr texture =
            en.platform().images().load(*picked, {.maxSize = maxSize, .mipmaps = true}, &why);
        // Returning here leaves the frame's present picture and its saved path untouched, since
        // only ImageLoaded() changes them.
        if (!texture) {
          en.log().info("Couldn't load texture from " + path + " (" + why + ")");
          return;
        }
        // The path passed on is the picked file's own, not that of a copy, and it is what
        // ImageLoaded() saves.
        if (ClickEventHandler* c = CEH()) c->ImageLoaded(std::move(texture), path);
      });
  e.log().info("Permission result: " + std::string(permissionName(permission)));
}

}  // namespace kv::game
