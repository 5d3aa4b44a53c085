// The two clocks an ageing offering looks at: the wall clock for how much of its life is
// left (its times are saved timestamps) and the play clock for how often it looks again
// (it stands still while a scene loads).
#pragma once

#include <cstdint>

namespace kv {
class Engine;
}

namespace kv::game {

// The wall clock as the saved timestamps count it.
int32_t wallNow(const Engine& engine);

// A slow periodic refresh is due when `period` seconds of play clock have passed since the
// last one (`timer`, which starts at 0, so a behaviour made when the play clock is already
// past its period refreshes on its first frame) and the offering has not ended yet; once
// ended, the model keeps its last look.
bool refreshDue(const Engine& engine, float timer, float period, int32_t timeWillEnd);
// The play clock, for `timer` after a refresh.
float playClock(const Engine& engine);

}  // namespace kv::game
