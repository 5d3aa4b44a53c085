// Three models shown in turn by a scene control: one, then the second, then the third,
// then back to the first.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace kv::game {

class SwitchModel : public Component {
 public:
  ObjRef model1, model2, model3;

  // 1: the second model replaces the first; 2: the third replaces the second; 3: the
  // first replaces the third; any other number does nothing.
  void ModelSwitch(int32_t modelNumber);
  std::string_view typeName() const override { return "SwitchModel"; }
};

}  // namespace kv::game
