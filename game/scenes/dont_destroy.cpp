// The keep-alive marker.
#include "game/scenes/dont_destroy.h"

#include "engine/core/object.h"

namespace kv::game {

void DontDestroy::awake() {
  object().setPersistent(true);
}

}  // namespace kv::game
