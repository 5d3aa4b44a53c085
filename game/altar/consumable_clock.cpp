/*
 * Reads wall time and play time off the engine for the ageing behaviours.
 */
#include "game/altar/consumable_clock.h"

#include "engine/engine.h"
#include "game/core/time_format.h"

namespace kv::game {

int32_t wallNow(const Engine& engine) {
  return timeStamp(engine.clock());
}

// The wall-clock test is strict: at timeWillEnd itself nothing refreshes any more.
bool refreshDue(const Engine& engine, float timer, float period, int32_t timeWillEnd) {
  return playClock(engine) - timer >= period && wallNow(engine) < timeWillEnd;
}

float playClock(const Engine& engine) {
  return static_cast<float>(engine.time());
}

}  // namespace kv::game
