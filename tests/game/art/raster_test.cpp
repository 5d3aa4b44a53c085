// The icon canvas and the icons drawn with it: edges anti-aliased, rows in texture order,
// holes cut, no dark fringes, and every icon a shape on a clear background.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "art/icons.h"
#include "art/raster.h"
#include "tests/game/art/art_test_support.h"

namespace kv::art::test {
namespace {

float alphaAt(const Texture& t, int x, int y) {
  return t.pixels[(static_cast<size_t>(y) * t.width + x) * 4 + 3] / 255.f;
}

TEST(Raster, ShapesHaveSolidInsidesClearOutsidesAndSoftEdges) {
  Raster r(64, 64);
  r.fillCircle({32.5f, 32.5f}, 20, {1, 1, 1, 1});
  r.fillRoundedRect({2, 2}, {14, 14}, 4, {1, 1, 1, 1});
  struct Case {
    int x, y;
    float lo, hi;
  } cases[] = {
      {32, 32, 1, 1},        // centre of the circle
      {32, 52, 0.4f, 0.6f},  // its edge: this pixel's centre lies on the radius
      {32, 60, 0, 0},        // well outside
      {8, 8, 1, 1},          // inside the rounded square
      {2, 2, 0, 0.3f},       // its rounded-off corner
  };
  for (auto c : cases) {
    float a = r.pixel(c.x, c.y).w;
    EXPECT_GE(a, c.lo) << c.x << "," << c.y;
    EXPECT_LE(a, c.hi) << c.x << "," << c.y;
  }
}

TEST(Raster, TheFirstTextureRowIsTheBottomOfTheDrawing) {
  Raster r(16, 16);
  r.fillRoundedRect({0, 0}, {16, 4}, 0, {1, 0, 0, 1});  // a stripe along y = 0..4
  TexturePtr t = r.toTexture("stripe");
  EXPECT_EQ(alphaAt(*t, 8, 1), 1.f);
  EXPECT_EQ(alphaAt(*t, 8, 14), 0.f);
}

TEST(Raster, PolygonsFillTheSameWhicheverWayTheyWind) {
  std::vector<Vec2> ccw{{4, 4}, {28, 6}, {16, 28}};
  std::vector<Vec2> cw{{16, 28}, {28, 6}, {4, 4}};
  Raster a(32, 32), b(32, 32);
  a.fillPolygon(ccw, {1, 1, 1, 1});
  b.fillPolygon(cw, {1, 1, 1, 1});
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      ASSERT_NEAR(a.pixel(x, y).w, b.pixel(x, y).w, 1e-5f) << x << "," << y;
  EXPECT_EQ(a.pixel(16, 12).w, 1.f);
}

// Far edges are skipped by a box test before their exact distance: what a polyline covers
// must still be what its segments cover one by one, the nearest one deciding, and a square
// polygon must cover what the same square rectangle does.
TEST(Raster, SkippingFarEdgesChangesNoCoverage) {
  const std::vector<Vec2> zigzag{{4, 4}, {28, 9}, {6, 16}, {30, 22}, {10, 29}};
  Raster line(36, 36);
  line.strokePolyline(zigzag, 3, {1, 1, 1, 1});
  std::vector<Raster> segments;
  for (size_t i = 1; i < zigzag.size(); ++i) {
    segments.emplace_back(36, 36);
    segments.back().strokeLine(zigzag[i - 1], zigzag[i], 3, {1, 1, 1, 1});
  }
  const std::vector<Vec2> square{{5.3f, 6.7f}, {25.6f, 6.7f}, {25.6f, 27.2f}, {5.3f, 27.2f}};
  Raster polygon(36, 36), rect(36, 36);
  polygon.fillPolygon(square, {1, 1, 1, 1});
  rect.fillRoundedRect(square[0], square[2], 0, {1, 1, 1, 1});
  for (int y = 0; y < 36; ++y)
    for (int x = 0; x < 36; ++x) {
      float most = 0;
      for (const Raster& r : segments) most = std::max(most, r.pixel(x, y).w);
      ASSERT_NEAR(line.pixel(x, y).w, most, 1e-5f) << x << "," << y;
      ASSERT_NEAR(polygon.pixel(x, y).w, rect.pixel(x, y).w, 1e-5f) << x << "," << y;
    }
}

TEST(Raster, ErasingCutsAHole) {
  Raster r(32, 32);
  r.fillCircle({16, 16}, 14, {1, 1, 0, 1});
  r.setErasing(true);
  r.fillCircle({16, 16}, 5, {1, 1, 1, 1});
  EXPECT_EQ(r.pixel(16, 16).w, 0.f);
  EXPECT_EQ(r.pixel(16, 26).w, 1.f);
}

TEST(Raster, ClearPixelsBorrowTheirNeighboursColourSoEdgesNeverDarken) {
  Raster r(32, 32);
  r.fillCircle({16, 16}, 8, {1, 0, 0, 1});
  TexturePtr t = r.toTexture("red");
  size_t i = (static_cast<size_t>(16) * 32 + 25) * 4;  // just outside the edge
  EXPECT_EQ(t->pixels[i + 3], 0);
  EXPECT_GT(t->pixels[i], 200);  // red, not black, for the filter to blend into
}

TEST(Raster, ArcsCoverOnlyTheirSpan) {
  Raster r(64, 64);
  r.strokeArc({32, 32}, 20, 0, 90, 4, {1, 1, 1, 1});  // the upper right quarter
  EXPECT_EQ(r.pixel(46, 46).w, 1.f);                  // at 45 degrees on the arc
  EXPECT_EQ(r.pixel(17, 17).w, 0.f);                  // at 225 degrees
}

TEST(Icons, EveryIconIsAShapeOnAClearBackground) {
  ArtScene s(1280, 720, false);
  for (std::string_view name : kIconNames) {
    SpritePtr sprite = s.engine().resources().sprite(name);
    ASSERT_TRUE(sprite && sprite->texture) << name;
    const Texture& t = *sprite->texture;
    ASSERT_EQ(t.pixels.size(), static_cast<size_t>(t.width) * t.height * 4) << name;
    int visible = 0;
    for (size_t i = 3; i < t.pixels.size(); i += 4) visible += t.pixels[i] > 100;
    EXPECT_GT(visible, t.width * t.height / 50) << name << " is nearly empty";
    // A square edge would show around every round button.
    for (auto [x, y] :
         {std::pair{0, 0}, {t.width - 1, 0}, {0, t.height - 1}, {t.width - 1, t.height - 1}})
      EXPECT_LT(alphaAt(t, x, y), 0.05f) << name << " corner " << x << "," << y;
  }
  // The coin is a temple coin: a square hole in the middle.
  const Texture& coin = *s.engine().resources().sprite("ui/coin")->texture;
  EXPECT_EQ(alphaAt(coin, 64, 64), 0.f);
  EXPECT_EQ(alphaAt(coin, 64, 100), 1.f);
}

TEST(Icons, OracleLotsExistForEveryStickNumberAndNoOther) {
  ArtScene s(1280, 720, false);
  Resources& res = s.engine().resources();
  for (int n : {1, 7, 42, 99})
    EXPECT_NE(res.sprite("icon_oracles/kaucim" + std::to_string(n)), nullptr) << n;
  for (const char* bad : {"icon_oracles/kaucim0", "icon_oracles/kaucim100", "icon_oracles/kaucim",
                          "icon_oracles/kaucim7x", "icon_oracles/kaucim-3"})
    EXPECT_EQ(res.sprite(bad), nullptr) << bad;
  // Different numbers are different pictures.
  EXPECT_NE(res.sprite("icon_oracles/kaucim18")->texture->pixels,
            res.sprite("icon_oracles/kaucim81")->texture->pixels);
}

// The desktop icon is painted at each size it ships in: at every size a round emblem on a
// clear square, the lotus in the middle and the gold ring in the same place.
TEST(Icons, TheDesktopIconIsTheSameRoundEmblemAtEverySize) {
  for (int size : {64, 128, 256}) {
    SCOPED_TRACE(size);
    const Raster r = appIcon(size);
    ASSERT_EQ(r.width(), size);
    ASSERT_EQ(r.height(), size);
    const float s = static_cast<float>(size) / 128;
    auto at = [&](float x, float y) {
      return r.pixel(static_cast<int>(x * s), static_cast<int>(y * s));
    };
    EXPECT_EQ(at(0, 0).w, 0.f) << "a square edge would show on the desktop";
    EXPECT_EQ(at(127, 127).w, 0.f);
    EXPECT_EQ(at(64, 64).w, 1.f) << "the disc is opaque";
    const Color petal = at(64, 80);  // the lotus's middle petal, pink at every size
    EXPECT_GT(petal.x, 0.8f);
    EXPECT_GT(petal.x, petal.y + 0.2f);
    // The gold ring at 58 of 64 from the centre, on every side.
    for (auto [x, y] : {std::pair{64.f + 58, 64.f}, {64.f - 58, 64.f}, {64.f, 64.f + 58}}) {
      const Color ring = at(x, y);
      EXPECT_GT(ring.x, 0.8f) << x << "," << y;
      EXPECT_GT(ring.y, ring.z) << "gold, not grey: " << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace kv::art::test
