/*
 * Burns one stick down by the share of its lifetime that is left: the body's y scale, its texture
 * tiling, and the height of flame and smoke all follow that one fraction. start() sets everything
 * to full size and applies the current fraction at once. update() repeats this whenever refreshDue
 * allows, then stamps timer with the play clock for the next wait.
 */
#include "game/altar/incense_stick_behavior.h"

#include "engine/engine.h"
#include "engine/render/components.h"
#include "game/altar/consumable_clock.h"
#include "game/altar/remaining_fraction.h"

namespace kv::game {

namespace {

void placeAt(const ObjRef& o, float y) {
  if (Object* p = o.get()) p->setLocalPosition({0, y, 0});
}

}  // namespace

void IncenseStickBehavior::setBehavior() {
  // Widened to 64 bits before subtracting, so distant times cannot overflow.
  dur = static_cast<float>(static_cast<int64_t>(timeWillEnd) - timeCreated);
  int32_t now = wallNow(engine());
  Object* body = incense.get();
  if (!body) return;
  // A body already this short is left alone, so a spent stick is not worked on again.
  if (body->localScale().y <= minYScale) return;
  float f = remainingFraction(timeCreated, timeWillEnd, now);
  body->setLocalScale({incenseSizeWidth, f * incenseSizeHeight, incenseSizeWidth});
  placeAt(flame, f * kTipHeight);
  placeAt(smoke, f * kTipHeight);
  if (auto* mr = body->getComponentInChildren<MeshRenderer>()) mr->material.textureScale = {1, f};
  // The fraction never falls below 0.01, so at the default height of 1 a spent stick measures
  // 0.01, under the 0.02 limit, and is hidden.
  if (body->localScale().y <= minYScale) {
    body->setActive(false);
    if (Object* t = flame.get()) t->setActive(false);
    if (Object* s = smoke.get()) s->setActive(false);
  }
}

void IncenseStickBehavior::start() {
  placeAt(flame, kTipHeight);
  placeAt(smoke, kTipHeight);
  if (Object* body = incense.get())
    body->setLocalScale({incenseSizeWidth, incenseSizeHeight, incenseSizeWidth});
  setBehavior();
}

void IncenseStickBehavior::update() {
  if (!refreshDue(engine(), timer, kPeriod, timeWillEnd)) return;
  setBehavior();
  timer = playClock(engine());
}

}  // namespace kv::game
