// One incense stick burning down: the stick shortens, its glowing tip and smoke ride the
// top, and all three go once the stick is spent. An incense model holds one or more sticks
// as direct children, each with this component.
//
// The stick: the component on the stick object, the body `incense` (a child that grows
// along its y axis from its base), and `flame` (the tip) and `smoke` as children of the
// stick object whose local y follows the top at 0.4 units when whole: the body's mesh must
// be 0.4 / incenseSizeHeight units tall so the tip sits on it.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace kv::game {

class IncenseStickBehavior : public Component {
 public:
  // --- set with the model ---
  float incenseSizeHeight = 1;  // full y scale of the body
  float incenseSizeWidth = 1;   // x and z scale of the body
  float minYScale = 0.02f;      // at or below: burnt out
  ObjRef incense, flame, smoke;

  // --- set by whoever lights or restores the incense ---
  int32_t timeCreated = 0;
  int32_t timeWillEnd = 0;

  float dur = 0, timer = 0;

  static constexpr float kPeriod = 5;
  static constexpr float kTipHeight = 0.4f;  // where the tip sits on a whole stick

  void setBehavior();

  void start() override;
  void update() override;
  std::string_view typeName() const override { return "IncenseStickBehavior"; }
};

}  // namespace kv::game
