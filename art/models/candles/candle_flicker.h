// A candle flame that lives: it sways and stretches a little and its light wavers, each
// candle out of step with the others. A few sines of the play clock a frame, so the
// flames cost next to nothing; a flame that went out (hidden) stops with it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace kv {
class Light;
}

namespace kv::art::models {

class CandleFlicker final : public Component {
 public:
  Vec3 baseScale{1, 1, 1};  // the flame's own size
  float baseIntensity = 0;  // of the light below the flame, if any
  float phase = 0;          // where in its wavering this flame starts

  void awake() override;
  void update() override;
  std::string_view typeName() const override { return "CandleFlicker"; }

 private:
  Light* light_ = nullptr;
};

}  // namespace kv::art::models
