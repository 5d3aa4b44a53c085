// The incense burner on the table: its switch and its light fades.
#include "game/altar/incense_toggle.h"

#include "engine/engine.h"
#include "engine/render/components.h"
#include "game/core/main_handler.h"

namespace kv::game {

namespace {

constexpr std::string_view kBurner = "/Main/Table/inst_IncenseBurner/burner";
constexpr std::string_view kSmoke = "/Main/Table/inst_IncenseBurner/smoke";
constexpr std::string_view kLight = "/Main/Table/inst_IncenseBurner/light";

// Looks the part up by path on each call and gives nullptr when the object or its component is
// missing, so no caller has to keep a pointer from one frame to the next.
template <class T>
T* part(World& w, std::string_view path) {
  Object* o = w.findPath(path);
  return o ? o->getComponent<T>() : nullptr;
}

}  // namespace

void IncenseToggle::awake() {
  source = object().getComponent<AudioSource>();
}

void IncenseToggle::start() {
  if (Object* main = engine().world().find("mainHandler")) MH = main->getComponent<MainHandler>();
  // Starting put out runs the whole off branch, so the light fades down from whatever intensity
  // the scene gave it.
  incenseToggle(0);
}

void IncenseToggle::incenseToggle(int32_t i) {
  Engine& e = engine();
  World& w = e.world();
  // Both fades are stopped before either is started; otherwise a quick second switch would leave
  // one raising and the other lowering the same light.
  e.routines().stop(coOn);
  e.routines().stop(coOff);
  auto* burner = part<MeshRenderer>(w, kBurner);
  auto* smoke = part<ParticleEmitter>(w, kSmoke);
  if (i != 0) {
    if (source && snd) source->playOneShot(snd);
    // The burner lights whether or not the coins were there: the switch is a gesture.
    if (MH) MH->modCoin(cost);
    if (burner) burner->material = incenseOnMaterial;
    coOn = e.routines().start(fadeIn(), &object());
    if (smoke) smoke->play();
  } else {
    if (burner) burner->material = incenseOffMaterial;
    // Smoke already in the air drifts on.
    if (Object* s = w.findPath(kSmoke)) {
      std::vector<ParticleEmitter*> all;
      s->getComponentsInChildren(all);
      for (ParticleEmitter* p : all) p->stop();
    }
    coOff = e.routines().start(fadeOut(), &object());
  }
}

Routine IncenseToggle::fadeIn() {
  // The light is found again on each pass, so the fade simply ends if it has gone. From 0 to 3 at
  // 1.5 per second takes two seconds.
  while (auto* light = part<Light>(engine().world(), kLight)) {
    if (light->intensity >= kFullIntensity) break;
    light->intensity += kFadeRate * engine().deltaTime();
    co_await nextFrame();
  }
}

Routine IncenseToggle::fadeOut() {
  // Goes down from the intensity reached so far: a light put out halfway up, at 1.5, needs one
  // second.
  while (auto* light = part<Light>(engine().world(), kLight)) {
    if (light->intensity <= 0) break;
    light->intensity -= kFadeRate * engine().deltaTime();
    co_await nextFrame();
  }
}

}  // namespace kv::game
