// One frame of the slowing spin.
#include "game/scenes/rotate_object.h"

#include "engine/engine.h"

namespace kv::game {

void RotateObject::update() {
  if (xspeed <= 10) return;
  object().rotate({0, 0, xspeed * engine().deltaTime()}, true);
  xspeed -= decelerate;
}

}  // namespace kv::game
