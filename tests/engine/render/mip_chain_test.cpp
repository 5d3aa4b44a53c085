// The smaller mip levels made on the CPU: the sizes GL expects (a wrong one leaves the
// texture incomplete, and it samples as black), every source pixel counted at odd edges,
// and clear pixels never darkening what is drawn.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/render/mip_chain.h"

namespace kv {
namespace {

using Px = std::array<uint8_t, 4>;

Px first(const std::vector<uint8_t>& level) {
  return {level[0], level[1], level[2], level[3]};
}

TEST(MipChain, EachLevelHalvesBothSidesDownToOnePixel) {
  struct Case {
    int w, h, nextW, nextH;
  } cases[] = {{2, 2, 1, 1}, {1, 1, 1, 1}, {5, 3, 2, 1},
               {1, 8, 1, 4}, {7, 1, 3, 1}, {128, 48, 64, 24}};
  for (auto c : cases) {
    std::vector<uint8_t> src(static_cast<size_t>(c.w) * c.h * 4, 200), out;
    halveRgba(src.data(), c.w, c.h, out);
    EXPECT_EQ(out.size(), static_cast<size_t>(c.nextW) * c.nextH * 4) << c.w << "x" << c.h;
    EXPECT_EQ(nextMipSize(c.w), c.nextW);
    EXPECT_EQ(nextMipSize(c.h), c.nextH);
  }
}

Px grey(uint8_t v) {
  return {v, v, v, 255};
}

TEST(MipChain, PixelsAverageTheBlockTheyCoverWithTheOddEdgeIncluded) {
  struct Case {
    const char* what;
    int w, h;
    std::vector<Px> src;
    Px expected;
  } cases[] = {
      {"a 2x2 block of greys", 2, 2, {grey(0), grey(100), grey(200), grey(100)}, grey(100)},
      // Three columns into one: dropping the third would give 15.
      {"an odd row", 3, 1, {grey(10), grey(20), grey(60)}, grey(30)},
      // Clear black beside opaque red stays red, half covered: a plain average would
      // give a dark red fringe around every icon seen small.
      {"clear beside opaque", 2, 1, {{255, 0, 0, 255}, {0, 0, 0, 0}}, {255, 0, 0, 128}},
      {"an odd row half clear",
       3,
       1,
       {{255, 0, 0, 255}, {0, 0, 0, 0}, {0, 0, 255, 255}},
       {128, 0, 128, 170}},
      // Nothing visible: the colour the border was given for filtering carries on down.
      {"all clear", 2, 1, {{200, 100, 0, 0}, {100, 50, 0, 0}}, {150, 75, 0, 0}},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> src, out;
    for (const Px& p : c.src) src.insert(src.end(), p.begin(), p.end());
    halveRgba(src.data(), c.w, c.h, out);
    EXPECT_EQ(first(out), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace kv
