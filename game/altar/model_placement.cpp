// Models into slots, and their arrival.
#include "game/altar/model_placement.h"

#include "engine/engine.h"

namespace kv::game {

Object* createLoose(Engine& engine, std::string_view prefab) {
  if (prefab.empty()) return nullptr;
  return engine.resources().instantiate(prefab);
}

void seat(Object& model, Object& anchor, Vec3 local) {
  // Parenting comes first because it keeps the world transform; the local position it leaves is
  // then replaced by the seat.
  model.setParent(&anchor, true);
  model.setLocalPosition(local);
}

Object* createInSlot(Engine& engine, std::string_view prefab, Object& anchor, Vec3 local) {
  Object* model = createLoose(engine, prefab);
  if (model) seat(*model, anchor, local);
  return model;
}

void playArrival(Engine& engine, Object& model, const Arrival& a, std::function<void()> onTurned) {
  TweenSystem& tw = engine.tweens();
  // In the anchor's space, so the model ends exactly where it belongs.
  TweenOptions move{.duration = a.seconds, .ease = Ease::OutExpo, .selfSpace = false};
  // The callback is moved into one tween only: this one without a turn, the rotation with one. The
  // two conditions must stay opposite.
  if (!a.turn) move.onComplete = std::move(onTurned);
  // The offset is added to the seat: a model seated at y 0.5 with an offset of -0.5 ends at 0, on
  // its anchor.
  tw.moveBy(model, a.offset, std::move(move));
  // Runs from the scale the model has now, so a caller sets the starting size first: a fruit set
  // to 4.5 shrinks to 1.
  if (a.scale)
    tw.scaleTo(model, {1, 1, 1}, TweenOptions{.duration = a.seconds, .ease = Ease::OutExpo});
  if (a.turn)
    tw.rotateBy(model, {0, 1, 0},
                TweenOptions{.duration = a.seconds,
                             .ease = Ease::OutCubic,
                             .onComplete = std::move(onTurned),
                             .selfSpace = false});
}

}  // namespace kv::game
