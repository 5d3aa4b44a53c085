// A boat rocking on the water: it rides a slow swell up and down and rolls and pitches a
// few degrees, keeping its heading.
#pragma once

#include "engine/core/component.h"

namespace kv::game {

class BobbingBoat : public Component {
 public:
  void update() override;
  std::string_view typeName() const override { return "BobbingBoat"; }
};

}  // namespace kv::game
