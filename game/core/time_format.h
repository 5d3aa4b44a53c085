// The wall clock as the game saves it, and the countdown text of the timer bars.
#pragma once

#include <cstdint>
#include <string>

namespace kv {
class WallClock;
}

namespace kv::game {

// Whole seconds since 1970-01-01 UTC, truncated toward zero into 32 bits. Every saved time
// is one of these and every comparison of times is made on them.
int32_t timeStamp(const WallClock& clock);

// "hh:mm:ss" of a countdown: the hours of the day (whole days are dropped, so 86400 shows
// 00:00:00), after rounding to the millisecond with halves away from zero.
std::string tohhmmss(float counter);
// The same into an existing string, reusing its storage.
void tohhmmss(float counter, std::string& out);

}  // namespace kv::game
