// The three-model switch.
#include "game/scenes/switch_model.h"

namespace kv::game {

namespace {
void show(const ObjRef& o, bool on) {
  if (Object* p = o.get()) p->setActive(on);
}
}  // namespace

void SwitchModel::ModelSwitch(int32_t modelNumber) {
  switch (modelNumber) {
    case 1:
      show(model1, false);
      show(model2, true);
      break;
    case 2:
      // Like its neighbours it hides the model it switches away from, so exactly one of
      // the three shows whichever way the control is pressed.
      show(model2, false);
      show(model3, true);
      break;
    case 3:
      show(model3, false);
      show(model1, true);
      break;
    default:
      break;
  }
}

}  // namespace kv::game
