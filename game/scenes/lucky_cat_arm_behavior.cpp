// The beckoning swing, each half starting the next when it ends.
#include "game/scenes/lucky_cat_arm_behavior.h"

#include "engine/engine.h"

namespace kv::game {

void LuckyCatArmBehavior::awake() {
  swing(-0.2f);
}

void LuckyCatArmBehavior::swing(float turns) {
  TweenOptions opt;
  opt.duration = 1;
  opt.ease = Ease::Linear;
  // The next swing is found through the arm: the component may be gone before the tween.
  opt.onComplete = [arm = ObjRef(&object()), turns] {
    if (arm)
      if (auto* c = arm->getComponent<LuckyCatArmBehavior>()) c->swing(-turns);
  };
  engine().tweens().rotateBy(object(), {turns, 0, 0}, opt);
}

}  // namespace kv::game
