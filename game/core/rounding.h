// The one rounding rule of every fervor and coin formula: to the nearest whole number,
// halves to the even neighbour, on single-precision values (2.5 -> 2, 3.5 -> 4).
#pragma once

#include <cmath>

namespace kv::game {

// Written out rather than left to std::nearbyint so the answer never depends on the
// floating-point environment someone else may have changed.
inline float roundHalfEven(float v) {
  float whole = std::trunc(v);
  if (std::fabs(v - whole) != 0.5f) return std::round(v);
  return 2.f * std::round(v * 0.5f);
}

}  // namespace kv::game
