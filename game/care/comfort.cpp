// Reading and applying the comfort settings.
#include "game/care/comfort.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/render/components.h"
#include "engine/ui/ui.h"
#include "game/core/prefs.h"

namespace kv::game {

namespace {

// The motes' drift while motion is reduced: slower, never still, so they draw the random
// numbers they always draw (an empty range draws none, and the draws are shared).
constexpr float kCalmDrift = 0.25f;

// The help pages: labels in scroll views, as tall as their text.
constexpr std::string_view kScrollingTexts[] = {"helpPanelText1", "helpPanelText2"};
// How much more than the estimate a page is given: a translation may run a quarter longer.
constexpr float kRoom = 1.25f;

}  // namespace

int32_t savedTextScale(const Prefs& prefs) {
  const int32_t v = prefs.getDataI(kTextScaleKey);
  return std::find(kTextScales.begin(), kTextScales.end(), v) != kTextScales.end() ? v : 100;
}

int32_t nextTextScale(int32_t percent) {
  auto it = std::find(kTextScales.begin(), kTextScales.end(), percent);
  if (it == kTextScales.end() || ++it == kTextScales.end()) return kTextScales.front();
  return *it;
}

bool savedReducedMotion(const Prefs& prefs) {
  return prefs.getDataI(kReducedMotionKey) != 0;
}

void ComfortSettings::applyTextScale(int32_t percent) {
  const float scale = static_cast<float>(percent) / 100.f;
  World& world = engine_.world();
  float unitsPerPixel = 1;
  world.forEach<Canvas>([scale, &unitsPerPixel](Canvas& c) {
    c.textScale = scale;
    if (c.object().name() == "canvas") unitsPerPixel = 1.f / c.scaleFactor();
  });
  // A scrolling page is as tall as its text needs at this size, in the language showing,
  // with the same room to spare the page was built with.
  for (std::string_view name : kScrollingTexts) {
    Object* o = world.find(name);
    auto* rt = o ? o->getComponent<RectTransform>() : nullptr;
    auto* label = o ? o->getComponent<Label>() : nullptr;
    if (!rt || !label) continue;
    const float width = rt->screenRect().w * unitsPerPixel;
    if (width <= 0) continue;
    rt->sizeDelta.y = estimateTextHeight(label->text, width, label->fontSize * scale) * kRoom;
  }
}

void ComfortSettings::calmLightRays(Object& effect) {
  std::vector<ParticleEmitter*> emitters;
  effect.getComponentsInChildren(emitters);
  for (ParticleEmitter* e : emitters) {
    if (e->object().name() != "dust") continue;
    auto it = std::find_if(drifts_.begin(), drifts_.end(),
                           [e](const Drift& d) { return d.emitter.get() == &e->object(); });
    if (it == drifts_.end())
      it = drifts_.insert(drifts_.end(), {&e->object(), e->startVelocity, e->velocityJitter});
    const float k = reducedMotion_ ? kCalmDrift : 1.f;
    e->startVelocity = it->velocity * k;
    e->velocityJitter = it->jitter * k;
  }
}

void ComfortSettings::followLightRays() {
  Object* rays = engine_.world().find("godRays");
  Object* effect = rays ? rays->findChild("inst_fx") : nullptr;
  if (effect == raysSeen_.get()) return;
  raysSeen_ = effect;
  std::erase_if(drifts_, [](const Drift& d) { return !d.emitter; });
  if (effect) calmLightRays(*effect);
}

void ComfortSettings::applyReducedMotion(bool on) {
  reducedMotion_ = on;
  engine_.tweens().setReducedMotion(on);
  if (Object* rays = engine_.world().find("godRays")) calmLightRays(*rays);
}

}  // namespace kv::game
