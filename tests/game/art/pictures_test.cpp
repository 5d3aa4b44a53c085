// The painted pictures beyond the interface's icons: the keeper's and the visitors'
// portraits, the scenes' cards in the upgrade panel, and the textures the scenes are
// painted with. Each must be a picture (not empty, not one flat colour), framed cleanly,
// and unlike the others of its kind; the tiling grounds must tile without a seam.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "art/portraits.h"
#include "art/scenes/scenes.h"
#include "art/scenes/textures.h"
#include "engine/resources/resources.h"
#include "tests/game/art/art_test_support.h"

namespace kv::art::test {
namespace {

struct Look {
  double opaque = 0;  // share of pixels more than half covered
  double spread = 0;  // standard deviation of brightness over them, 0..255
  bool clearCorners = false;
};

Look lookOf(const Texture& t, int x0 = 0, int y0 = 0, int w = -1, int h = -1) {
  if (w < 0) w = t.width;
  if (h < 0) h = t.height;
  Look l;
  double sum = 0, sum2 = 0;
  int n = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      const uint8_t* p = &t.pixels[(static_cast<size_t>(y) * t.width + x) * 4];
      if (p[3] < 128) continue;
      const double b = 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
      sum += b;
      sum2 += b * b;
      ++n;
    }
  l.opaque = static_cast<double>(n) / (w * h);
  if (n > 0) l.spread = std::sqrt(std::max(0.0, sum2 / n - (sum / n) * (sum / n)));
  auto alpha = [&](int x, int y) {
    return t.pixels[(static_cast<size_t>(y) * t.width + x) * 4 + 3];
  };
  l.clearCorners = alpha(0, 0) < 10 && alpha(t.width - 1, 0) < 10 && alpha(0, t.height - 1) < 10 &&
                   alpha(t.width - 1, t.height - 1) < 10;
  return l;
}

// The share of pixels that differ clearly between two pictures of the same size.
double difference(const Texture& a, const Texture& b) {
  if (a.width != b.width || a.height != b.height) return 1;
  size_t differ = 0;
  for (size_t i = 0; i < a.pixels.size(); i += 4) {
    int d = 0;
    for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(a.pixels[i + c] - b.pixels[i + c]));
    differ += d > 40;
  }
  return static_cast<double>(differ) / (a.pixels.size() / 4);
}

// Pictures of one kind: each a picture in a clean frame, no two alike (at least `apart`
// of their pixels differing clearly).
void expectAFamily(Resources& res, const std::vector<std::string>& names, double minOpaque,
                   double apart = 0.05) {
  std::vector<TexturePtr> textures;
  for (const std::string& name : names) {
    SpritePtr s = res.sprite(name);
    ASSERT_TRUE(s && s->texture) << name;
    const Look l = lookOf(*s->texture);
    EXPECT_GT(l.opaque, minOpaque) << name << " is nearly empty";
    EXPECT_GT(l.spread, 20) << name << " is nearly one flat colour";
    EXPECT_TRUE(l.clearCorners) << name << " shows a square edge";
    textures.push_back(s->texture);
  }
  for (size_t i = 0; i < textures.size(); ++i)
    for (size_t j = i + 1; j < textures.size(); ++j)
      EXPECT_GT(difference(*textures[i], *textures[j]), apart)
          << names[i] << " looks like " << names[j];
}

TEST(Pictures, EveryPortraitIsAFaceInARoundFrameAndNoTwoAreAlike) {
  ArtScene s(1280, 720, false);
  // The keeper's five moods are one face: they differ in the eyes, the mouth, the hands.
  std::vector<std::string> keeper(kAvatarNames.begin(), kAvatarNames.end());
  expectAFamily(s.engine().resources(), keeper, 0.7, 0.008);
  // The visitors are nine people, none of them the keeper.
  std::vector<std::string> people(kVisitorNames.begin(), kVisitorNames.end());
  people.push_back("avatar1");
  expectAFamily(s.engine().resources(), people, 0.7);
  // Round: the middle of each edge is on the frame, the corners off it.
  const Texture& t = *s.engine().resources().sprite("visitor1")->texture;
  EXPECT_GT(t.pixels[(static_cast<size_t>(t.height / 2) * t.width + 6) * 4 + 3], 200);
}

TEST(Pictures, EverySceneHasItsOwnCardInTheUpgradePanel) {
  ArtScene s(1280, 720, false);
  std::vector<std::string> names;
  for (int n = 0; n < kSceneCount; ++n) names.push_back("icons_upg/" + sceneName(n));
  expectAFamily(s.engine().resources(), names, 0.8);
}

TEST(Pictures, SceneTexturesAreNotFlatAndTheGroundsTileWithoutASeam) {
  ArtScene s(1280, 720, false);
  Resources& res = s.engine().resources();
  // Every swatch of the atlas has some texture and its own colour.
  const TexturePtr atlas = scenes::atlasTexture(res);
  ASSERT_TRUE(atlas);
  std::vector<std::array<double, 3>> means;
  for (int i = 0; i < static_cast<int>(scenes::Tile::Count); ++i) {
    const int x0 = (i % scenes::kAtlasColumns) * scenes::kAtlasTileSize;
    const int y0 = (i / scenes::kAtlasColumns) * scenes::kAtlasTileSize;
    std::array<double, 3> m{};
    for (int y = y0; y < y0 + scenes::kAtlasTileSize; ++y)
      for (int x = x0; x < x0 + scenes::kAtlasTileSize; ++x)
        for (int c = 0; c < 3; ++c)
          m[static_cast<size_t>(c)] +=
              atlas->pixels[(static_cast<size_t>(y) * atlas->width + x) * 4 + c];
    for (double& v : m) v /= scenes::kAtlasTileSize * scenes::kAtlasTileSize;
    means.push_back(m);
    EXPECT_EQ(lookOf(*atlas, x0, y0, scenes::kAtlasTileSize, scenes::kAtlasTileSize).opaque, 1.0)
        << "swatch " << i;
  }
  for (size_t i = 0; i < means.size(); ++i)
    for (size_t j = i + 1; j < means.size(); ++j) {
      double d = 0;
      for (size_t c = 0; c < 3; ++c) d = std::max(d, std::fabs(means[i][c] - means[j][c]));
      EXPECT_GT(d, 2) << "swatches " << i << " and " << j << " are the same colour";
    }
  // Skies brighten or darken from the horizon up, and carry their sun or stars.
  for (scenes::Sky sky :
       {scenes::Sky::Morning, scenes::Sky::Day, scenes::Sky::Sunset, scenes::Sky::Night,
        scenes::Sky::Snowy, scenes::Sky::Desert, scenes::Sky::Golden}) {
    const TexturePtr t = scenes::skyTexture(res, sky);
    ASSERT_TRUE(t);
    auto row = [&](int y) {
      double b = 0;
      for (int x = 0; x < t->width; ++x)
        for (int c = 0; c < 3; ++c) b += t->pixels[(static_cast<size_t>(y) * t->width + x) * 4 + c];
      return b / t->width;
    };
    EXPECT_GT(std::fabs(row(t->height / 2 + 2) - row(t->height - 10)), 20) << static_cast<int>(sky);
    EXPECT_GT(lookOf(*t).spread, 8) << static_cast<int>(sky);
  }
  // A ground repeats edge to edge: its first column continues its last no more abruptly
  // than any two neighbouring columns inside it.
  for (scenes::Ground g :
       {scenes::Ground::Grass, scenes::Ground::Meadow, scenes::Ground::ForestFloor,
        scenes::Ground::Sand, scenes::Ground::Snow, scenes::Ground::Flagstone,
        scenes::Ground::Planks, scenes::Ground::Gravel, scenes::Ground::PetalGrass}) {
    const TexturePtr t = scenes::groundTexture(res, g);
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->repeat);
    auto columnStep = [&](int a, int b) {
      double d = 0;
      for (int y = 0; y < t->height; ++y)
        for (int c = 0; c < 3; ++c)
          d += std::abs(t->pixels[(static_cast<size_t>(y) * t->width + a) * 4 + c] -
                        t->pixels[(static_cast<size_t>(y) * t->width + b) * 4 + c]);
      return d / t->height;
    };
    double inside = 0;
    for (int x = 1; x < t->width; ++x) inside = std::max(inside, columnStep(x - 1, x));
    EXPECT_LE(columnStep(t->width - 1, 0), inside * 1.2 + 1) << static_cast<int>(g);
    EXPECT_GT(lookOf(*t).spread, 2) << static_cast<int>(g);
  }
}

}  // namespace
}  // namespace kv::art::test
