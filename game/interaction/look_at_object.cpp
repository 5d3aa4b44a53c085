/*
 * Steps sideways, then re-aims at the target; without one it drifts straight on.
 */
#include "game/interaction/look_at_object.h"

#include "engine/engine.h"

namespace kv::game {

void LookAtObject::update() {
  Object& cam = object();
  cam.translate({engine().deltaTime(), 0, 0}, true);
  if (Object* t = target.get()) cam.lookAt(t->worldPosition());
}

}  // namespace kv::game
