// Seeded randomness for the scenery: a small generator for placing things (the same
// seed lays out the same forest on every machine) and smooth value noise for textures,
// terrain and the lumps of rocks and leaves.
#pragma once

#include <cmath>
#include <cstdint>

namespace kv::art::scenes {

// xorshift64*: fast, repeatable, good enough to scatter trees.
class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {
    if (s_ == 0) s_ = 1;
  }
  uint32_t next() {
    s_ ^= s_ >> 12;
    s_ ^= s_ << 25;
    s_ ^= s_ >> 27;
    return static_cast<uint32_t>((s_ * 0x2545F4914F6CDD1Dull) >> 32);
  }
  // Uniform in [0, 1).
  float unit() { return static_cast<float>(next() >> 8) * (1.f / 16777216.f); }
  float range(float lo, float hi) { return lo + (hi - lo) * unit(); }
  // An integer in [lo, hi).
  int below(int lo, int hi) { return hi <= lo ? lo : lo + static_cast<int>(next() % (hi - lo)); }

 private:
  uint64_t s_;
};

// A hash of a lattice point to [0, 1).
inline float latticeValue(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xFFFFFF) * (1.f / 16777216.f);
}

// Smooth value noise in [0, 1), one lattice cell per unit.
inline float valueNoise(float x, float y, uint32_t seed) {
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  float tx = x - fx, ty = y - fy;
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  const float a = latticeValue(ix, iy, seed), b = latticeValue(ix + 1, iy, seed);
  const float c = latticeValue(ix, iy + 1, seed), d = latticeValue(ix + 1, iy + 1, seed);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Noise that wraps every `period` cells, for textures that tile.
inline float tiledNoise(float x, float y, int period, uint32_t seed) {
  const float fx = std::floor(x), fy = std::floor(y);
  auto wrap = [period](int v) { return ((v % period) + period) % period; };
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  float tx = x - fx, ty = y - fy;
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  const float a = latticeValue(wrap(ix), wrap(iy), seed);
  const float b = latticeValue(wrap(ix + 1), wrap(iy), seed);
  const float c = latticeValue(wrap(ix), wrap(iy + 1), seed);
  const float d = latticeValue(wrap(ix + 1), wrap(iy + 1), seed);
  const float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

// Octaves of value noise, each twice as fine and half as strong, in [0, 1).
inline float fbm(float x, float y, uint32_t seed, int octaves = 4) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += valueNoise(x, y, seed + static_cast<uint32_t>(i) * 101u) * amp;
    norm += amp;
    x *= 2.03f;
    y *= 2.03f;
    amp *= 0.5f;
  }
  return sum / norm;
}

// The same over a tiling period (in cells of the first octave).
inline float tiledFbm(float x, float y, int period, uint32_t seed, int octaves = 4) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += tiledNoise(x, y, period, seed + static_cast<uint32_t>(i) * 101u) * amp;
    norm += amp;
    x *= 2;
    y *= 2;
    period *= 2;
    amp *= 0.5f;
  }
  return sum / norm;
}

}  // namespace kv::art::scenes
