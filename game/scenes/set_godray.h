// The light-ray choice: the chosen effect falls from "godRays" and is remembered, so the
// next start puts it back.
#pragma once

#include <string_view>

#include "engine/core/component.h"

namespace kv::game {

class setGodray : public Component {
 public:
  // Shows the light-ray effect `gr` (replacing the one shown) and saves its name.
  void setray(std::string_view gr);
  std::string_view typeName() const override { return "setGodray"; }
};

}  // namespace kv::game
