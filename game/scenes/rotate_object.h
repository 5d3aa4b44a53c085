// A spin that slows down: about its own z axis, from `xspeed` degrees a second, losing
// `decelerate` every frame until it is slower than 10 and stops. rotate() spins it again,
// at the speed the spin had when it first turned (the scene's value, set after the
// component is added).
#pragma once

#include "engine/core/component.h"

namespace kv::game {

class RotateObject : public Component {
 public:
  float xspeed = 1000;
  float xspeedOri = 1000;
  float decelerate = 10;

  void rotate() { xspeed = xspeedOri; }

  void start() override { xspeedOri = xspeed; }
  void update() override;
  std::string_view typeName() const override { return "RotateObject"; }
};

}  // namespace kv::game
