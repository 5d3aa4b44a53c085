// Box-filtering one mip level into the next.
#include "engine/render/mip_chain.h"

#include <cstddef>

namespace kv {

namespace {

// Where block i of n (out of a side of `side` pixels) starts: every second pixel when the
// side halves evenly, else spread so the odd pixel left over joins the last block.
int blockStart(int i, int side, int blocks) {
  return side == blocks * 2 ? i * 2 : i * side / blocks;
}

uint8_t meanOf(uint32_t sum, uint32_t n) {
  return static_cast<uint8_t>(n == 4 ? (sum + 2) >> 2 : (sum + n / 2) / n);
}

}  // namespace

void halveRgba(const uint8_t* src, int w, int h, std::vector<uint8_t>& out) {
  const int dw = nextMipSize(w), dh = nextMipSize(h);
  out.resize(static_cast<size_t>(dw) * static_cast<size_t>(dh) * 4);
  for (int y = 0; y < dh; ++y) {
    // Rows y0..y1-1 of the source: two, or three where an odd height leaves one over.
    const int y0 = blockStart(y, h, dh), y1 = blockStart(y + 1, h, dh);
    for (int x = 0; x < dw; ++x) {
      const int x0 = blockStart(x, w, dw), x1 = blockStart(x + 1, w, dw);
      uint32_t weighted[3] = {0, 0, 0}, plain[3] = {0, 0, 0}, alpha = 0, n = 0;
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) {
          const uint8_t* p = src + (static_cast<size_t>(sy) * static_cast<size_t>(w) + sx) * 4;
          for (int c = 0; c < 3; ++c) {
            weighted[c] += uint32_t{p[c]} * p[3];
            plain[c] += p[c];
          }
          alpha += p[3];
          ++n;
        }
      uint8_t* d = &out[(static_cast<size_t>(y) * static_cast<size_t>(dw) + x) * 4];
      // A block with nothing visible keeps its plain average: the colour the picture's
      // clear border was given for filtering, one level further down. A fully opaque
      // one needs no weighting either; only blocks at an edge pay for the divisions.
      const bool even = alpha == 0 || alpha == 255 * n;
      for (int c = 0; c < 3; ++c)
        d[c] = even ? meanOf(plain[c], n) : static_cast<uint8_t>((weighted[c] + alpha / 2) / alpha);
      d[3] = meanOf(alpha, n);
    }
  }
}

}  // namespace kv
