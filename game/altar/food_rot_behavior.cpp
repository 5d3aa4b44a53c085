/*
 * Turns the remaining share of life into one grey level and writes it to the child renderers, at
 * start and then once per period.
 */
#include "game/altar/food_rot_behavior.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/render/components.h"
#include "game/altar/consumable_clock.h"
#include "game/altar/remaining_fraction.h"
#include "game/core/rounding.h"

namespace kv::game {

int foodTintByte(float level) {
  return static_cast<int>(roundHalfEven(std::clamp(level, 0.f, 1.f) * 255.f));
}

void FoodRotBehavior::setRot() {
  // Widened to 64 bits so the subtraction cannot overflow.
  dur = static_cast<float>(static_cast<int64_t>(timeWillEnd) - timeCreated);
  float f = remainingFraction(timeCreated, timeWillEnd, wallNow(engine()));
  if (f < kFloor) f = kFloor;
  r = g = b = f;
  // The floor 0.1 gives 25.5, which rounds to byte 26.
  float v = static_cast<float>(foodTintByte(f)) / 255.f;
  for (const auto& piece : object().children())
    if (auto* mr = piece->getComponent<MeshRenderer>()) mr->material.color = {v, v, v, 0};
}

void FoodRotBehavior::start() {
  setRot();
}

void FoodRotBehavior::update() {
  // Returning before timer is touched lets pieces attached later be tinted as soon as a refresh is
  // due.
  if (object().childCount() == 0) return;
  if (!refreshDue(engine(), timer, kPeriod, timeWillEnd)) return;
  setRot();
  timer = playClock(engine());
}

}  // namespace kv::game
