// Outlines made on the CPU: a glyph's coverage is copied with room around it, and the
// outline spreads it by the outline's width in every direction, no farther.
#include "engine/desktop/outline_atlas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kv {
namespace {

// An atlas of 32 x 32 with one glyph: a 2 x 2 block of full coverage at (10, 12).
std::vector<uint8_t> oneDot() {
  std::vector<uint8_t> atlas(32 * 32, 0);
  for (int y = 12; y < 14; ++y)
    for (int x = 10; x < 12; ++x) atlas[static_cast<size_t>(y * 32 + x)] = 255;
  atlas[12 * 32 + 14] = 255;  // a neighbour in the atlas, outside the glyph's box
  return atlas;
}

TEST(GlyphOutline, SpreadsTheCoverageByTheOutlineWidthAndNoFarther) {
  struct Case {
    float width;
  } cases[] = {{1.f}, {2.5f}, {4.f}};
  for (const Case& c : cases) {
    GlyphOutline o;
    makeGlyphOutline(oneDot(), 32, 10, 12, 2, 2, c.width, o);
    SCOPED_TRACE(c.width);
    ASSERT_EQ(o.pad, static_cast<int>(std::ceil(c.width)) + 1);
    ASSERT_EQ(o.w, 2 + 2 * o.pad);
    ASSERT_EQ(o.h, 2 + 2 * o.pad);
    auto cov = [&](int x, int y) { return o.coverage[static_cast<size_t>(y * o.w + x)]; };
    auto spread = [&](int x, int y) { return o.spread[static_cast<size_t>(y * o.w + x)]; };
    // The glyph sits in the middle of its padding; its neighbour in the atlas stays out.
    int covered = 0;
    for (int y = 0; y < o.h; ++y)
      for (int x = 0; x < o.w; ++x) covered += cov(x, y) > 0;
    EXPECT_EQ(covered, 4);
    EXPECT_EQ(cov(o.pad, o.pad), 255);
    EXPECT_EQ(cov(o.pad + 1, o.pad + 1), 255);
    // The outline covers the glyph and reaches about its width beyond the glyph's edge on
    // each side, and fades to nothing past it.
    EXPECT_EQ(spread(o.pad, o.pad), 255);
    const int right = o.pad + 2;  // the first column right of the glyph
    const int middle = o.pad;     // a row through the glyph
    EXPECT_GT(spread(right + static_cast<int>(c.width) - 1, middle), 100)
        << "the outline falls short of its width";
    for (int x = right + static_cast<int>(std::ceil(c.width)) + 1; x < o.w; ++x)
      EXPECT_EQ(spread(x, middle), 0) << "the outline reaches past its width at " << x;
    // Evenly in every direction: left as far as right, down as far as up.
    for (int d = 0; d < o.pad; ++d) {
      EXPECT_NEAR(spread(o.pad - 1 - d, middle), spread(right + d, middle), 40) << d;
      EXPECT_NEAR(spread(middle, o.pad - 1 - d), spread(middle, right + d), 40) << d;
    }
  }
}

}  // namespace
}  // namespace kv
