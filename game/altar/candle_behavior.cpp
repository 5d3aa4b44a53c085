/*
 * Shows a candle at the height its remaining life allows: start puts body and flame at full size,
 * setBehavior shrinks them by the fraction left, and update repeats that whenever refreshDue says
 * so.
 */
#include "game/altar/candle_behavior.h"

#include "engine/engine.h"
#include "engine/render/components.h"
#include "game/altar/remaining_fraction.h"

namespace kv::game {

void CandleBehavior::setBehavior() {
  // Widened to 64 bits so that the subtraction cannot overflow.
  dur = static_cast<float>(static_cast<int64_t>(timeWillEnd) - timeCreated);
  int32_t now = wallNow(engine());
  Object* body = candle.get();
  if (!body) return;
  // Judges by the current scale, so start must restore the full height before calling this.
  if (body->localScale().z <= minZScale) return;
  float f = remainingFraction(timeCreated, timeWillEnd, now);
  body->setLocalScale({candleSizeWidth, candleSizeWidth, f * candleSizeHeight});
  if (Object* fl = flame.get()) fl->setLocalPosition({0, f * candleSizeHeight / 20.f, 0});
  if (auto* mr = body->getComponent<MeshRenderer>()) mr->material.textureScale = {1, f};
  if (body->localScale().z <= minZScale)
    if (Object* fl = flame.get()) fl->setActive(false);
}

void CandleBehavior::start() {
  if (Object* fl = flame.get()) fl->setLocalPosition({0, candleSizeHeight / 20.f, 0});
  if (Object* body = candle.get())
    body->setLocalScale({candleSizeWidth, candleSizeWidth, candleSizeHeight});
  setBehavior();
}

void CandleBehavior::update() {
  if (!refreshDue(engine(), timer, kPeriod, timeWillEnd)) return;
  setBehavior();
  timer = playClock(engine());
}

}  // namespace kv::game
