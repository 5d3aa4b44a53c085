// The slow automatic orbit: the camera drifts sideways a unit a second and keeps facing
// its target, so it circles the altar, slowly moving outwards.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace kv::game {

class LookAtObject : public Component {
 public:
  ObjRef target;

  void update() override;
  std::string_view typeName() const override { return "LookAtObject"; }
};

}  // namespace kv::game
