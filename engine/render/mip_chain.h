// The smaller levels of a mipmapped texture, worked out on the CPU. Asking the driver for
// them (glGenerateMipmap) can cost far more than the upload itself: Mesa's software
// rasteriser builds a program of its own for it on every run, tens of milliseconds each.
#pragma once

#include <cstdint>
#include <vector>

namespace kv {

// The side of the next level down, as GL counts them: halved, rounded down, at least 1.
inline int nextMipSize(int side) {
  return side > 1 ? side / 2 : 1;
}

// The next level of an RGBA8 picture of w x h pixels (straight alpha), into `out`. Each
// pixel averages the 2x2 (3 wide or tall at an odd edge) block it covers; colours are
// weighted by their opacity, so clear pixels never darken the edges of what is drawn.
void halveRgba(const uint8_t* src, int w, int h, std::vector<uint8_t>& out);

}  // namespace kv
