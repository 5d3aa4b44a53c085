// Value noise from an integer hash, smoothed between lattice points.
#include "art/models/materials/noise.h"

#include <cmath>

namespace kv::art::models {

namespace {

// The % operator keeps the sign of v, so a negative remainder is moved up by one period: wrap(-1,
// 4) gives 3. A period of 0 or less turns wrapping off.
int wrap(int v, int period) {
  if (period <= 0) return v;
  int r = v % period;
  return r < 0 ? r + period : r;
}

float smooth(float t) {
  return t * t * (3 - 2 * t);
}

}  // namespace

float hash01(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^
               seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  // Only the low 24 bits are kept, which a float holds exactly, so the largest result is
  // 16777215/16777216 and never rounds up to 1.
  return static_cast<float>(h & 0xffffffu) / static_cast<float>(0x1000000u);
}

float valueNoise(float x, float y, uint32_t seed, int periodX, int periodY) {
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const float tx = smooth(x - fx), ty = smooth(y - fy);
  auto at = [&](int dx, int dy) {
    return hash01(wrap(ix + dx, periodX), wrap(iy + dy, periodY), seed);
  };
  float a = at(0, 0) + (at(1, 0) - at(0, 0)) * tx;
  float b = at(0, 1) + (at(1, 1) - at(0, 1)) * tx;
  return a + (b - a) * ty;
}

float fbm(float x, float y, int octaves, uint32_t seed, int periodX, int periodY) {
  float sum = 0, weight = 0, amp = 1, freq = 1;
  for (int o = 0; o < octaves; ++o) {
    // The period grows with the frequency so that each octave closes at the same place: a periodX
    // of 2 becomes 2, 4, 8.
    const int f = static_cast<int>(freq);
    sum += valueNoise(x * freq, y * freq, seed + static_cast<uint32_t>(o) * 101u, periodX * f,
                      periodY * f) *
           amp;
    weight += amp;
    amp *= 0.5f;
    freq *= 2;
  }
  // Needs at least one octave, as weight starts at 0.
  return sum / weight;
}

}  // namespace kv::art::models
