// Keeps its object through environment scene loads (it must be a root to matter).
#pragma once

#include "engine/core/component.h"

namespace kv::game {

class DontDestroy : public Component {
 public:
  void awake() override;
  std::string_view typeName() const override { return "DontDestroy"; }
};

}  // namespace kv::game
