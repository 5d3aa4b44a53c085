/*
 * Scales the liquid by the share of the drink's life left: start() applies the first level,
 * update() reapplies it each period.
 */
#include "game/altar/cup_behavior.h"

#include <algorithm>

#include "engine/engine.h"
#include "game/altar/consumable_clock.h"
#include "game/altar/remaining_fraction.h"

namespace kv::game {

void CupBehavior::setLiquid() {
  dur = static_cast<float>(static_cast<int64_t>(timeWillEnd) - timeCreated);
  int32_t now = wallNow(engine());
  Object* l = liquid.get();
  if (!l) return;
  // Judges by the scale last set, hence start() restoring full size first.
  if (l->localScale().y <= minYScale) return;
  float f = remainingFraction(timeCreated, timeWillEnd, now);
  h = f * liquidSizeHeight;
  // At full size 1 and f = 0.5 the liquid is 0.5 high but 0.65 wide.
  w = std::max(f * liquidSizeWidth, kMinWidth);
  l->setLocalScale({w, h, w});
  if (l->localScale().y <= minYScale) l->setActive(false);
}

void CupBehavior::start() {
  if (Object* l = liquid.get())
    l->setLocalScale({liquidSizeWidth, liquidSizeHeight, liquidSizeWidth});
  setLiquid();
}

void CupBehavior::update() {
  if (!refreshDue(engine(), timer, kPeriod, timeWillEnd)) return;
  setLiquid();
  timer = playClock(engine());
}

}  // namespace kv::game
