// The swell and the rocking, from the play clock.
#include "game/scenes/bobbing_boat.h"

#include <cmath>

#include "engine/engine.h"

namespace kv::game {

void BobbingBoat::update() {
  Object& o = object();
  auto t = static_cast<float>(engine().time());
  Vec3 p = o.worldPosition();
  o.setWorldPosition({p.x, std::cos(t) * 0.06f - 0.15f, p.z});
  Vec3 e = o.eulerAngles();
  o.setEulerAngles({std::sin(t) * 5.f, e.y, std::sin(0.8f * t) * 5.f});
}

}  // namespace kv::game
