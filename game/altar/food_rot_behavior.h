// Fruit and flowers darken as they wither. The pieces are the model's direct children,
// each with its own renderer; they get a grey tint falling from white to 26/255. The tint
// is written with alpha 0: fruit materials are opaque and must not fade with alpha.
#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace kv::game {

class FoodRotBehavior : public Component {
 public:
  float r = 1, g = 1, b = 1;  // tint at the last refresh (always equal)
  int32_t timeCreated = 0;
  int32_t timeWillEnd = 0;
  float timer = 0, dur = 0;

  static constexpr float kPeriod = 120;
  static constexpr float kFloor = 0.1f;  // withered fruit is dark, never black

  void setRot();

  void start() override;
  void update() override;
  std::string_view typeName() const override { return "FoodRotBehavior"; }
};

// The byte a tint level becomes: clamped to 0..1, times 255, halves to even (0.5 -> 128).
int foodTintByte(float level);

}  // namespace kv::game
