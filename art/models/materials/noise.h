// Smooth random fields for painting wood grain, stone and marble: value noise on a
// lattice that can wrap (so a texture tiles without a seam) and sums of its octaves.
#pragma once

#include <cstdint>

namespace kv::art::models {

// A repeatable number in [0, 1) for a lattice point.
float hash01(int x, int y, uint32_t seed);
// Smoothly interpolated lattice noise in [0, 1); wraps every periodX (periodY) lattice
// units across (up) when they are above 0.
float valueNoise(float x, float y, uint32_t seed, int periodX = 0, int periodY = 0);
// Octaves of value noise, each twice as fine and half as strong; in [0, 1).
float fbm(float x, float y, int octaves, uint32_t seed, int periodX = 0, int periodY = 0);

}  // namespace kv::art::models
