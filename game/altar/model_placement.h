// Putting a model into a slot: it is made at the world origin without rotation, hung
// under the slot's anchor keeping that world rotation and scale, and then seated at a
// position relative to the anchor. The arrival tweens of a purchase start from there.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/math.h"

namespace kv {
class Engine;
class Object;
}  // namespace kv

namespace kv::game {

// A fresh copy of the prefab, not yet in any slot (its ageing can be set up first);
// nullptr when there is no such prefab (the resources have already said so).
Object* createLoose(Engine& engine, std::string_view prefab);
// Hangs a loose model under the anchor, keeping its world rotation and scale, at `local`.
void seat(Object& model, Object& anchor, Vec3 local);
// Both at once.
Object* createInSlot(Engine& engine, std::string_view prefab, Object& anchor, Vec3 local);

// The three arrival tweens that start together on a new model: a move by `offset` in the
// anchor's space, a scale to (1, 1, 1) and a full turn about the anchor's vertical, each
// over `seconds` (moves and scales ease out exponentially, the turn cubically).
struct Arrival {
  Vec3 offset;
  bool scale = true;
  bool turn = true;
  float seconds = 1;
};
// onTurned (if any) runs when the turn ends, or, without a turn, when the move ends; not
// at all if the model is gone by then.
void playArrival(Engine& engine, Object& model, const Arrival& a,
                 std::function<void()> onTurned = nullptr);

}  // namespace kv::game
