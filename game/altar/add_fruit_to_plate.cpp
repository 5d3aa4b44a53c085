// The fruit drop of a scene button.
#include "game/altar/add_fruit_to_plate.h"

#include "engine/engine.h"

namespace kv::game {

void AddFruitToPlate::addFruit(std::string_view fruit, int32_t /*plate*/) {
  Engine& e = engine();
  e.log().info(object().name());
  Object* copy = e.resources().instantiate(fruit);
  if (!copy) return;  // the resources have said so
  copy->setWorldPosition({0.4f, 0.45f, -0.7f});
  // The first button's plate is on the left, every other one's on the right.
  copy->setLocalPosition(object().name() == "Button_add_food_1" ? Vec3{0.4f, 1.35f, 1.475f}
                                                                : Vec3{1.45f, 1.35f, 1.475f});
  copy->setLocalScale({0.5f, 0.5f, 0.5f});
  e.tweens().scaleTo(*copy, {1, 1, 1}, TweenOptions{.duration = 1});
  copy->setParent(&object(), true);
}

}  // namespace kv::game
