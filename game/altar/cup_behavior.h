// The liquid in a cup sinks as the drink's life runs out and is gone once nearly dry. The
// component sits on the cup model; pouring a drink fills the same cup again, so the
// times change over the cup's life. The liquid's colour is not its concern.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace kv::game {

class CupBehavior : public Component {
 public:
  // --- set with the model ---
  float liquidSizeHeight = 1;  // full y scale of the liquid
  float liquidSizeWidth = 1;   // full x and z scale
  float minYScale = 0.02f;     // at or below: the cup is empty
  ObjRef liquid;               // the liquid body ("liquid_volume")

  // --- set by whoever pours or restores the drink ---
  int32_t timeCreated = 0;
  int32_t timeWillEnd = 0;

  float timer = 0, dur = 0;
  float h = 0, w = 0;  // the liquid's height and width at the last refresh

  static constexpr float kPeriod = 60;
  // A sinking liquid keeps this much width: the cup's bottom is not a point.
  static constexpr float kMinWidth = 0.65f;

  void setLiquid();

  void start() override;
  void update() override;
  std::string_view typeName() const override { return "CupBehavior"; }
};

}  // namespace kv::game
