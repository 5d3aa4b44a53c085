// How much of an offering's life is left, shared by the four ageing behaviours: 1 when
// placed, falling to a floor of 0.01 once it is spent (an offering never vanishes into
// nothing or turns inside out).
#pragma once

#include <cmath>
#include <cstdint>

namespace kv::game {

// (timeWillEnd - now) / (timeWillEnd - timeCreated), at least 0.01. A clock set back
// before the placing time would make it grow past 1 (a candle taller than when it was
// lit), so it is also held at 1; a zero lifetime gives the floor or, while it has not
// ended, a full offering.
inline float remainingFraction(int32_t timeCreated, int32_t timeWillEnd, int32_t now) {
  float dur = static_cast<float>(static_cast<int64_t>(timeWillEnd) - timeCreated);
  float left = static_cast<float>(static_cast<int64_t>(timeWillEnd) - now);
  float f = left / dur;
  if (std::isnan(f)) f = 0.01f;  // 0 / 0: the offering ends this very second
  if (f < 0.01f) f = 0.01f;
  if (f > 1.f) f = 1.f;
  return f;
}

}  // namespace kv::game
