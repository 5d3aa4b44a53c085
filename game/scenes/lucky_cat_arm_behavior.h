// The lucky cat's beckoning arm: a fifth of a turn down about its own x axis in a second,
// back up in a second, forever.
#pragma once

#include "engine/core/component.h"

namespace kv::game {

class LuckyCatArmBehavior : public Component {
 public:
  void awake() override;
  std::string_view typeName() const override { return "LuckyCatArmBehavior"; }

 private:
  void swing(float turns);
};

}  // namespace kv::game
