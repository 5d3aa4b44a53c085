// The harnesses' session: the app's own Session on a manual clock, and finger taps.
#include "tests/reliability/support/real_game.h"

#include "engine/physics/physics.h"
#include "engine/render/components.h"
#include "engine/ui/ui.h"

namespace kv::reliability {

// Drives one app session headless on a manual clock, a fixed frame at a time. A launch opens the
// store, shows it to the hook, then starts the game and plays frames until loading ends; a tap
// looks its object up in the world, turns it into a screen point and presses there. Each frame
// moves the clock before it steps the session, so wall time and game time go forward together.
RealGame::RealGame(fs::path dataDir, uint64_t seed, double now, double frameTime)
    : options_([&] {
        app::Options o;
        o.headless = true;
        o.dataDir = std::move(dataDir);
        o.now = now;
        o.seed = seed;
        o.seedGiven = true;
        o.deviceLanguage = "English";
        o.frameTime = frameTime;
        o.script = "-";  // a scripted run: the same seeds and defaults as the driver's
        return o;
      }()),
      clock_(now),
      session_(options_, clock_, nullptr),
      frameTime_(frameTime) {}

RealGame::~RealGame() {
  if (session_.isOpen()) session_.stop(false);
}

bool RealGame::launch() {
  if (!session_.open()) return false;
  if (onStoreOpened) onStoreOpened(session_.store());
  if (!session_.launch()) return false;
  // Waits at most 1800 frames, 30 seconds at the default 1/60; launch returns true even if loading
  // is still going on then.
  for (int i = 0; i < 1800 && session_.engine().loading(); ++i) frames(1);
  return true;
}

void RealGame::quit() {
  session_.stop(true);
}

void RealGame::abandon() {
  session_.stop(false);
}

void RealGame::frames(long n) {
  for (long i = 0; i < n; ++i) {
    clock_.advance(frameTime_);
    session_.step(frameTime_);
    ++framesPlayed_;
  }
}

Object* RealGame::find(std::string_view path) const {
  auto& self = const_cast<RealGame&>(*this);
  // While the session is not launched the answer is null, so shown, interactable and tap all come
  // out false without touching a world.
  if (!self.session_.launched()) return nullptr;
  World& w = self.session_.engine().world();
  return path.find('/') != std::string_view::npos ? w.findPath(path) : w.find(path);
}

bool RealGame::shown(std::string_view path) const {
  Object* o = find(path);
  return o && o->activeInHierarchy();
}

bool RealGame::interactable(std::string_view path) const {
  Object* o = find(path);
  auto* b = o ? o->getComponent<Button>() : nullptr;
  return b && o->activeInHierarchy() && b->acceptsTaps();
}

bool RealGame::tap(std::string_view path) {
  Object* o = find(path);
  if (!o || !o->activeInHierarchy()) return false;
  Engine& e = session_.engine();
  Vec2 screen = e.screenSize();
  Vec2 p;
  if (auto* rt = o->getComponent<RectTransform>()) {
    p = rt->screenRect().center();
  } else {
    Camera* cam = e.mainCamera();
    if (!cam) return false;
    // As the driver does: a slot's anchor stands at the bottom edge of its collider, so the
    // finger aims at the collider's middle.
    Vec3 at = o->worldPosition();
    if (auto* c = o->getComponent<Collider>()) at = o->worldMatrix().transformPoint(c->center);
    Vec3 s = cam->worldToScreenPoint(at);
    // A point behind the camera can still project to x and y inside the screen, so depth is
    // checked first.
    if (s.z <= 0) return false;
    p = {s.x, s.y};
  }
  if (p.x < 0 || p.y < 0 || p.x > screen.x || p.y > screen.y) return false;
  Input& in = e.input();
  in.pointerMove(p);
  in.pointerDown(p);
  // Press and release get a frame each, so a step runs with the finger down before it lifts; a tap
  // costs two frames of game time.
  frames(1);
  in.pointerUp(p);
  frames(1);
  return true;
}

}  // namespace kv::reliability
