// A scene-bound prototype: a button drops a copy of a fruit model onto a plate in front of
// it, growing into place.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/component.h"

namespace kv::game {

class AddFruitToPlate : public Component {
 public:
  // `fruit` names the model to copy; `plate` is not used.
  void addFruit(std::string_view fruit, int32_t plate);
  std::string_view typeName() const override { return "AddFruitToPlate"; }
};

}  // namespace kv::game
