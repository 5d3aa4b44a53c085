// The wall clock as the game saves it, and the countdown text of the timer bars.
#pragma once

#include <cstdint>
#include <string>

namespace kv {
class WallClock;
}

namespace kv::game {

// Whole seconds since 1970-01-01 UTC, truncated toward zero into 32 bits. Every saved time
// is one of these and every comparison of times is made on them. A clock past the last
// second 32 bits hold (2038-01-19 03:14:07 UTC, kLastTimeStamp) reads as that second: time
// stands still there, nothing saved wraps round to 1901, and every timer waits until the
// clock reads a time the save can hold again.
int32_t timeStamp(const WallClock& clock);
inline constexpr int32_t kLastTimeStamp = 2147483647;

// `seconds` after `t`, held at the ends of the 32-bit range (an offering placed in the last
// second ends in it, it does not end in 1901).
int32_t timeAfter(int32_t t, int64_t seconds);

// "hh:mm:ss" of a countdown: the hours of the day (whole days are dropped, so 86400 shows
// 00:00:00), after rounding to the millisecond with halves away from zero.
std::string tohhmmss(float counter);
// The same into an existing string, reusing its storage.
void tohhmmss(float counter, std::string& out);

}  // namespace kv::game
