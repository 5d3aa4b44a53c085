// Painting the scenery's textures pixel by pixel: each swatch is a colour, a pattern
// (grain, planks, bricks, speckled leaves, checks, weave) and noise that keeps it from
// looking flat; the grounds tile seamlessly; the skies are gradients with their light.
#include "art/scenes/textures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "art/scenes/noise.h"
#include "engine/core/math.h"
#include "engine/resources/resources.h"

namespace kv::art::scenes {

namespace {

// The sheet is square, so it has as many rows as columns and room for kAtlasColumns squared
// swatches. Tile::Count must not pass that, or paintAtlas would write beyond the pixels.
constexpr int kAtlasSize = kAtlasColumns * kAtlasTileSize;

// Blends all four channels, alpha included. t is not clamped here, so a value outside 0 to 1 runs
// past a or b.
Color mix(Color a, Color b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
          a.w + (b.w - a.w) * t};
}

// Scales the colour and leaves alpha alone. The result may go above 1; put clamps it when the
// pixel is written.
Color shade(Color c, float f) {
  return {c.x * f, c.y * f, c.z * f, c.w};
}

// An S-curve from 0 at e0 to 1 at e1, flat beyond both. The edges may be given in falling order,
// as paintSky does for the sun: smooth(3, 1.8, 2.4) gives t = 0.5 and returns 0.5. They must not
// be equal, since their difference is the divisor.
float smooth(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

// Writes one RGBA pixel with no bounds check, so x and y must lie inside the texture. Each channel
// is clamped before the cast because shade can push it out of range, and the added 0.5 rounds to
// the nearest byte.
void put(Texture& t, int x, int y, Color c) {
  uint8_t* p = &t.pixels[(static_cast<size_t>(y) * t.width + x) * 4];
  auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  p[0] = byte(c.x);
  p[1] = byte(c.y);
  p[2] = byte(c.z);
  p[3] = byte(c.w);
}

// Allocates four bytes a pixel, the layout put relies on, and fills them with 255: opaque white.
// Mipmaps are switched on here; paintGround turns them off again for its own textures.
TexturePtr blank(std::string name, int w, int h, bool repeat) {
  auto t = std::make_shared<Texture>();
  t->name = std::move(name);
  t->width = w;
  t->height = h;
  t->repeat = repeat;
  t->mipmaps = true;
  t->pixels.assign(static_cast<size_t>(w) * h * 4, 255);
  return t;
}

// --- swatch patterns (x, y in pixels of a 64-pixel swatch) ---

using Swatch = std::function<Color(float x, float y)>;

// Noisy grain around a colour: `amount` of light and dark.
Swatch grain(Color base, float amount, float scale = 10, uint32_t seed = 1) {
  // The capture is by value because the swatch is kept in a table and called long after these
  // parameters are gone. The same holds for the other patterns that take parameters.
  return [=](float x, float y) {
    float n = fbm(x / scale, y / scale, seed) - 0.5f;
    float fine = valueNoise(x * 0.7f, y * 0.7f, seed + 7) - 0.5f;
    return shade(base, 1 + n * amount * 2 + fine * amount * 0.5f);
  };
}

// Two colours in blotches: moss on stone, snow on rock, lichen.
Swatch blotch(Color a, Color b, float cover, float scale = 12, uint32_t seed = 3) {
  return [=](float x, float y) {
    float n = fbm(x / scale, y / scale, seed);
    // `cover` sets a threshold on the noise, not an exact share of the area. With 0.45 the change
    // to colour b runs from noise 0.47 to 0.63, which gives the patches a soft rim.
    float t = smooth(1 - cover - 0.08f, 1 - cover + 0.08f, n);
    float fine = valueNoise(x * 0.6f, y * 0.6f, seed + 11) - 0.5f;
    return shade(mix(a, b, t), 1 + fine * 0.18f);
  };
}

// Wood: long streaks along x, with a darker ring now and then.
Swatch planks(Color base, float streak, uint32_t seed = 5) {
  return [=](float x, float y) {
    // The noise is stretched 40 pixels along x but only 2.5 along y, so it changes sixteen times
    // faster across the grain than along it, and that makes the streaks.
    float s = fbm(x / 40, y / 2.5f, seed) - 0.5f;
    // A sine across y with a period of about 7 pixels. The noise added to its phase bends the
    // rings so that they do not run as ruler-straight lines.
    float ring = 0.5f + 0.5f * std::sin(y * 0.9f + fbm(x / 14, y / 6, seed + 1) * 9);
    return shade(base, 1 + s * streak * 2 - ring * streak * 0.35f);
  };
}

Swatch bark(Color base, uint32_t seed = 9) {
  return [=](float x, float y) {
    // Here the stretch is along y, 24 pixels against 3, so the furrows run at right angles to the
    // streaks of planks.
    float furrow = fbm(x / 3, y / 24, seed);
    float n = fbm(x / 8, y / 8, seed + 3) - 0.5f;
    // Only the high part of the noise makes a furrow: below 0.55 nothing darkens, and from 0.75 up
    // the full 45 percent of brightness is taken away.
    float dark = smooth(0.55f, 0.75f, furrow);
    return shade(base, (1 + n * 0.3f) * (1 - dark * 0.45f));
  };
}

Swatch bricks(Color brick, Color mortar, uint32_t seed = 13) {
  return [=](float x, float y) {
    const float bw = 16, bh = 8;
    int row = static_cast<int>(std::floor(y / bh));
    // Odd rows slide by half a brick so that the upright joints do not line up from row to row.
    float ox = (row % 2) ? bw * 0.5f : 0;
    float lx = std::fmod(x + ox, bw), ly = std::fmod(y, bh);
    // The column comes from the shifted x, as lx does, so one brick keeps one tone over its whole
    // width. At x = 20, y = 10: row 1, ox 8, lx 12, ly 2, column 1, inside a brick.
    int col = static_cast<int>(std::floor((x + ox) / bw));
    // Joints lie on the low-x and low-y edges of each brick. Samples fall on half-pixels, so 0.5
    // passes the 1.2 limit and 1.5 does not: the joint is one pixel wide.
    bool joint = lx < 1.2f || ly < 1.2f;
    float tone = 0.85f + 0.3f * latticeValue(col, row, seed);
    float n = fbm(x / 6, y / 6, seed) - 0.5f;
    return joint ? shade(mortar, 1 + n * 0.3f) : shade(brick, tone + n * 0.25f);
  };
}

// Leaves: light and dark speckles, as a crown of many leaves seen from afar.
Swatch leaves(Color base, float contrast, uint32_t seed = 17) {
  return [=](float x, float y) {
    // Two scales work together: cells about 2 pixels across make the speckle, and the broad noise
    // below shades whole clumps so the crown does not look even.
    float cells = valueNoise(x / 2.2f, y / 2.2f, seed);
    float broad = fbm(x / 14, y / 14, seed + 5) - 0.5f;
    return shade(base, 1 + (cells - 0.5f) * contrast + broad * 0.35f);
  };
}

// Blossom: a petal colour with a little of the leaf or branch showing through.
Swatch blossom(Color petal, Color under, float cover, uint32_t seed = 19) {
  return [=](float x, float y) {
    float cells = valueNoise(x / 2.4f, y / 2.4f, seed);
    float broad = fbm(x / 10, y / 10, seed + 2);
    // A hard choice between the colours, with no ramp, keeps the petals crisp. More cover lowers
    // the bar: 0.75 puts it at 0.45, while 0.42 puts it at 0.78 and lets much more of `under`
    // through.
    Color c = cells + broad * 0.4f > 1.2f - cover ? petal : under;
    return shade(c, 0.9f + 0.2f * broad);
  };
}

// Woven cloth: a fine cross-hatch over the colour.
Swatch cloth(Color base, uint32_t seed = 23) {
  return [=](float x, float y) {
    // The two sines add up to between -2 and 2, so weave stays within 0 to 1 and changes the
    // brightness by at most 0.12.
    float weave = 0.5f + 0.25f * (std::sin(x * 2.2f) + std::sin(y * 2.2f));
    float n = fbm(x / 12, y / 12, seed) - 0.5f;
    return shade(base, 0.92f + weave * 0.12f + n * 0.15f);
  };
}

// Black and white checks of the cloth wrapped round shrines and statues in Bali.
Swatch poleng() {
  return [](float x, float y) {
    // Squares of 8 pixels, dark where the two square numbers add up to an even number: (4, 4) is
    // dark, (12, 4) is light. The casts cut toward zero, which equals rounding down only because x
    // and y are never negative here.
    bool dark = (static_cast<int>(x / 8) + static_cast<int>(y / 8)) % 2 == 0;
    float weave = 0.5f + 0.25f * (std::sin(x * 2.2f) + std::sin(y * 2.2f));
    Color c = dark ? rgba(36, 34, 32) : rgba(236, 232, 220);
    return shade(c, 0.94f + weave * 0.1f);
  };
}

// Rows of roof tiles or thatch bundles running across the swatch.
Swatch roof(Color base, float rowHeight, float depth, uint32_t seed = 29) {
  return [=](float x, float y) {
    // The position within the row, from 0 to just under 1. The last quarter of it darkens into the
    // lip, which reads as the shadow between one row and the next.
    float ry = std::fmod(y, rowHeight) / rowHeight;
    float lip = smooth(0.75f, 1.f, ry);
    float ridge = 0.5f + 0.5f * std::cos(x * 0.8f);
    float n = fbm(x / 8, y / 8, seed) - 0.5f;
    return shade(base, 1 - lip * depth + ridge * depth * 0.3f + n * 0.2f);
  };
}

Swatch metal(Color base, uint32_t seed = 31) {
  return [=](float x, float y) {
    float n = fbm(x / 16, y / 16, seed) - 0.5f;
    // Besides the noise, the metal grows up to a tenth brighter as y rises through the 64 pixels
    // of the swatch.
    return shade(base, 1 + n * 0.25f + 0.1f * (y / 64.f));
  };
}

// Paper or a glow: bright in the middle, soft to the edge of the swatch.
Swatch glow(Color centre, Color edge) {
  return [=](float x, float y) {
    float dx = (x - 32) / 32, dy = (y - 32) / 32;
    // The corners lie further out than 1, about 1.41, so the cap gives them the plain edge colour.
    // Squaring r below keeps the middle bright for longer: halfway out, only a quarter of the edge
    // colour is mixed in.
    float r = std::min(1.f, std::sqrt(dx * dx + dy * dy));
    return mix(centre, edge, r * r);
  };
}

// Distance: a gradient from the foot of a far shape (v = 0) to its top (v = 1).
Swatch haze(Color foot, Color top, float snowLine = 2) {
  return [=](float x, float y) {
    float v = y / 64.f;
    Color c = mix(foot, top, smooth(0, 1, v));
    // v stays below 1, so the default snowLine of 2 means no snow at all. The noise varies along x
    // only and makes the line ragged, but it can only raise it: where the edge falls below
    // snowLine, this outer test still holds the snow back.
    if (v > snowLine) {
      float edge = snowLine + (fbm(x / 5, 0.5f, 41) - 0.5f) * 0.15f;
      if (v > edge) c = mix(c, rgba(240, 244, 250), 0.85f);
    }
    return c;
  };
}

// The entries are found by position, so their order must follow the Tile enum exactly: a tile
// added in the middle there needs its entry at the same place here. An entry too few leaves an
// empty function at the end, which throws when paintAtlas calls it. The table is built once, on
// the first call.
const std::array<Swatch, static_cast<size_t>(Tile::Count)>& swatches() {
  static const std::array<Swatch, static_cast<size_t>(Tile::Count)> kSwatches = {
      // stone
      grain(rgba(150, 148, 140), 0.14f, 9, 101),
      blotch(rgba(138, 136, 126), rgba(86, 112, 58), 0.45f, 9, 102),
      grain(rgba(150, 96, 76), 0.2f, 5, 103),
      bricks(rgba(164, 78, 54), rgba(186, 170, 150), 104),
      grain(rgba(214, 170, 116), 0.12f, 12, 105),
      grain(rgba(238, 234, 224), 0.05f, 14, 106),
      grain(rgba(224, 204, 170), 0.07f, 12, 107),
      grain(rgba(86, 88, 90), 0.16f, 7, 108),
      // rock and earth
      grain(rgba(126, 124, 120), 0.22f, 8, 111),
      grain(rgba(132, 104, 78), 0.2f, 8, 112),
      grain(rgba(70, 66, 64), 0.2f, 8, 113),
      grain(rgba(236, 242, 250), 0.04f, 14, 114),
      grain(rgba(190, 222, 236), 0.08f, 12, 115),
      grain(rgba(226, 196, 146), 0.1f, 6, 116),
      grain(rgba(134, 104, 72), 0.18f, 6, 117),
      grain(rgba(180, 96, 60), 0.12f, 10, 118),
      // wood
      planks(rgba(178, 44, 34), 0.08f, 121),
      planks(rgba(84, 52, 34), 0.12f, 122),
      planks(rgba(170, 118, 70), 0.12f, 123),
      planks(rgba(136, 124, 108), 0.12f, 124),
      bark(rgba(104, 78, 58), 125),
      bark(rgba(170, 156, 136), 126),
      planks(rgba(96, 146, 70), 0.06f, 127),
      planks(rgba(196, 176, 104), 0.06f, 128),
      // leaves
      leaves(rgba(78, 128, 58), 0.45f, 131),
      leaves(rgba(44, 86, 48), 0.45f, 132),
      leaves(rgba(134, 170, 74), 0.4f, 133),
      leaves(rgba(116, 124, 70), 0.4f, 134),
      leaves(rgba(40, 74, 56), 0.4f, 135),
      leaves(rgba(86, 140, 62), 0.35f, 136),
      leaves(rgba(80, 118, 52), 0.3f, 137),
      leaves(rgba(112, 160, 72), 0.3f, 138),
      // blossom
      blossom(rgba(250, 190, 206), rgba(226, 150, 172), 0.75f, 141),
      blossom(rgba(252, 226, 232), rgba(236, 190, 204), 0.8f, 142),
      blossom(rgba(252, 246, 226), rgba(88, 140, 64), 0.42f, 143),
      blossom(rgba(214, 52, 52), rgba(70, 120, 56), 0.55f, 144),
      blossom(rgba(246, 204, 62), rgba(80, 126, 56), 0.55f, 145),
      blossom(rgba(246, 170, 192), rgba(250, 222, 230), 0.6f, 146),
      leaves(rgba(70, 132, 60), 0.5f, 147),
      leaves(rgba(212, 120, 50), 0.45f, 148),
      // cloth
      cloth(rgba(190, 40, 42), 151),
      cloth(rgba(236, 190, 48), 152),
      cloth(rgba(44, 96, 176), 153),
      cloth(rgba(240, 236, 226), 154),
      cloth(rgba(52, 140, 72), 155),
      cloth(rgba(232, 128, 30), 156),
      poleng(),
      cloth(rgba(120, 28, 34), 158),
      // roofs and metal
      roof(rgba(44, 40, 36), 5, 0.35f, 161),
      roof(rgba(96, 100, 104), 6, 0.35f, 162),
      roof(rgba(52, 116, 92), 6, 0.35f, 163),
      roof(rgba(174, 84, 52), 6, 0.3f, 164),
      metal(rgba(236, 182, 72), 165),
      metal(rgba(156, 104, 56), 166),
      planks(rgba(36, 22, 22), 0.05f, 167),
      grain(rgba(244, 232, 206), 0.04f, 14, 168),
      // light and distance
      glow(rgba(255, 222, 150), rgba(255, 160, 70)),
      glow(rgba(255, 236, 170), rgba(250, 120, 40)),
      glow(rgba(246, 246, 255), rgba(200, 210, 240)),
      haze(rgba(150, 170, 196), rgba(96, 116, 150)),
      haze(rgba(112, 128, 164), rgba(138, 150, 186), 0.5f),
      haze(rgba(150, 120, 150), rgba(92, 74, 110)),
      haze(rgba(120, 150, 120), rgba(70, 104, 84)),
      haze(rgba(230, 196, 150), rgba(196, 150, 110)),
  };
  return kSwatches;
}

TexturePtr paintAtlas() {
  TexturePtr t = blank("scenes/atlas", kAtlasSize, kAtlasSize, false);
  const auto& all = swatches();
  for (int i = 0; i < static_cast<int>(Tile::Count); ++i) {
    // Tiles fill the sheet row by row: the remainder gives the column and the quotient the row.
    // tileRect works out the same place and must change together with this.
    const int ox = (i % kAtlasColumns) * kAtlasTileSize;
    const int oy = (i / kAtlasColumns) * kAtlasTileSize;
    // Each swatch gets coordinates of its own starting from its corner, not from the sheet's, and
    // is sampled at pixel centres, hence the added 0.5.
    for (int y = 0; y < kAtlasTileSize; ++y)
      for (int x = 0; x < kAtlasTileSize; ++x)
        put(*t, ox + x, oy + y, all[static_cast<size_t>(i)](x + 0.5f, y + 0.5f));
  }
  // This comes after the loops because put writes to the base pixels only.
  t->makeLevels();
  return t;
}

// --- grounds (256 pixels, seamless) ---

constexpr int kGroundSize = 256;

Color groundAt(Ground g, float x, float y) {
  // Eight cells of 32 pixels make up the 256 of the texture, so this noise meets itself at the
  // edges. Changing the divisor means changing the period with it.
  float coarse = tiledFbm(x / 32, y / 32, 8, 501);
  float fine = tiledNoise(x / 3, y / 3, 85, 502);
  switch (g) {
    case Ground::Grass:
    case Ground::Meadow:
    case Ground::PetalGrass: {
      Color c = mix(rgba(84, 128, 56), rgba(132, 160, 70), coarse);
      c = shade(c, 0.93f + fine * 0.14f);
      float spot = tiledNoise(x / 5, y / 5, 51, g == Ground::Meadow ? 503 : 504);
      // Only the rare peaks of the spot noise become flowers, and they replace the grass colour
      // outright. The fine noise then picks which of the two flower colours it is.
      if (g == Ground::Meadow && spot > 0.965f)
        c = fine > 0.5f ? rgba(250, 240, 220) : rgba(246, 206, 70);
      if (g == Ground::PetalGrass && spot > 0.86f)
        c = mix(rgba(250, 200, 214), rgba(255, 232, 238), fine);
      return c;
    }
    case Ground::ForestFloor: {
      Color c = mix(rgba(92, 78, 52), rgba(86, 112, 54), coarse);
      // 64 cells of 4 pixels span the texture. The highest of them become fallen leaves, blended
      // at 0.6 so that the soil still shows through.
      float leaf = tiledNoise(x / 4, y / 4, 64, 505);
      if (leaf > 0.8f) c = mix(c, rgba(150, 108, 50), 0.6f);
      return shade(c, 0.93f + fine * 0.14f);
    }
    case Ground::Sand: {
      float ripple = 0.5f + 0.5f * std::sin((y + coarse * 30) * 0.35f);
      return shade(mix(rgba(222, 190, 138), rgba(236, 208, 156), coarse),
                   0.92f + ripple * 0.06f + fine * 0.08f);
    }
    case Ground::Snow: {
      Color c = mix(rgba(226, 234, 246), rgba(246, 250, 255), coarse);
      return shade(c, 0.96f + fine * 0.05f);
    }
    case Ground::Flagstone: {
      // Irregular rows of flat stones with dark joints.
      const float sw = 64, sh = 42;
      int row = static_cast<int>(std::floor(y / sh));
      float ox = (row % 2) ? sw * 0.5f : 0;
      float lx = std::fmod(x + ox, sw), ly = std::fmod(y, sh);
      // Four stones of 64 pixels span the width. In a shifted row the last half stone gets column
      // 4, which wraps to 0, so it has the tone of the half stone at the left edge: in row 1, x =
      // 240 and x = 10 both give column 0, and the stone is whole across the seam.
      int col = static_cast<int>(std::floor((x + ox) / sw)) % 4;
      bool joint = lx < 2.5f || ly < 2.5f;
      float tone = 0.82f + 0.3f * latticeValue(col, row % 6, 506);
      Color stone = shade(mix(rgba(150, 146, 136), rgba(170, 160, 142), coarse), tone);
      return joint ? rgba(70, 68, 62) : shade(stone, 0.9f + fine * 0.2f);
    }
    case Ground::Planks: {
      const float pw = 32;
      // Eight planks of 32 pixels fill the width, each with a tone of its own from its number and
      // a dark gap along its low-x edge.
      int plank = static_cast<int>(std::floor(x / pw));
      float lx = std::fmod(x, pw);
      float tone = 0.85f + 0.25f * latticeValue(plank % 8, 0, 507);
      float streak = tiledFbm(x / 64, y / 4, 4, 508) - 0.5f;
      Color c = shade(rgba(150, 98, 58), tone + streak * 0.3f);
      return lx < 1.5f ? rgba(60, 38, 24) : c;
    }
    case Ground::Gravel: {
      // The constant is 2 pi / 32, doubled here to one wave every 16 pixels. Sixteen whole waves
      // fit into 256, so the rows meet at the seam; another factor must keep the count whole.
      float line = 0.5f + 0.5f * std::sin(y * 0.19634954f * 2);  // raked in rows
      return shade(rgba(224, 218, 202), 0.9f + line * 0.08f + fine * 0.06f);
    }
  }
  // Reached only if g matches none of the cases: a plain mid grey.
  return rgba(128, 128, 128);
}

// The name must be the one the texture is registered under, since it also becomes the sprite's
// name. Unlike the other painters, this one never calls makeLevels.
TexturePtr paintGround(Ground g, std::string name) {
  TexturePtr t = blank(std::move(name), kGroundSize, kGroundSize, true);
  // No mip levels: a tiling texture with them is filtered anisotropically, which costs a
  // software rasteriser seconds a frame over a whole field of grass. The grounds are soft
  // enough that seen from afar they do not shimmer without them.
  t->mipmaps = false;
  for (int y = 0; y < kGroundSize; ++y)
    for (int x = 0; x < kGroundSize; ++x) put(*t, x, y, groundAt(g, x + 0.5f, y + 0.5f));
  return t;
}

// --- skies (u around the horizon, v from straight down to straight up) ---

struct SkyLook {
  // lookOf fills this struct by position, so a field moved or added here must be moved or added in
  // every one of its cases. These four colours are ordered from straight down to straight up.
  Color below, horizon, low, high;
  Color sun;
  // The angle from the sun's centre at which the disc has faded out; it is at full strength within
  // 0.6 of this.
  float sunSize;  // degrees
  float clouds;   // cover 0..1
  Color cloud;
  bool stars;
};

SkyLook lookOf(Sky s) {
  switch (s) {
    case Sky::Morning:
      return {rgba(196, 200, 200),
              rgba(248, 222, 196),
              rgba(170, 202, 230),
              rgba(96, 146, 210),
              rgba(255, 240, 210),
              3.5f,
              0.35f,
              rgba(255, 246, 236),
              false};
    case Sky::Day:
      return {rgba(190, 204, 210),
              rgba(214, 232, 244),
              rgba(140, 190, 236),
              rgba(64, 124, 206),
              rgba(255, 252, 236),
              3.f,
              0.4f,
              rgba(255, 255, 255),
              false};
    case Sky::Sunset:
      return {rgba(120, 80, 90),
              rgba(252, 170, 96),
              rgba(236, 120, 110),
              rgba(84, 70, 140),
              rgba(255, 226, 150),
              5.f,
              0.45f,
              rgba(250, 150, 130),
              false};
    case Sky::Night:
      return {rgba(10, 14, 26),
              rgba(40, 52, 84),
              rgba(22, 32, 64),
              rgba(8, 12, 34),
              rgba(236, 240, 255),
              2.6f,
              0.15f,
              rgba(60, 70, 100),
              true};
    case Sky::Snowy:
      return {rgba(210, 216, 228),
              rgba(226, 232, 242),
              rgba(182, 198, 222),
              rgba(120, 150, 196),
              rgba(255, 255, 250),
              3.f,
              0.55f,
              rgba(244, 246, 250),
              false};
    case Sky::Desert:
      return {rgba(220, 190, 150),
              rgba(246, 226, 196),
              rgba(170, 200, 226),
              rgba(80, 136, 200),
              rgba(255, 250, 226),
              3.2f,
              0.12f,
              rgba(255, 250, 240),
              false};
    case Sky::Golden:
      return {rgba(190, 160, 110),
              rgba(252, 214, 150),
              rgba(206, 196, 186),
              rgba(110, 150, 200),
              rgba(255, 236, 180),
              4.f,
              0.35f,
              rgba(255, 236, 210),
              false};
  }
  // An unlisted sky looks like Day. The call goes only one level deep, because Day returns from
  // inside the switch.
  return lookOf(Sky::Day);
}

TexturePtr paintSky(Sky s, std::string name) {
  constexpr int W = 512, H = 256;
  TexturePtr t = blank(std::move(name), W, H, true);
  const SkyLook k = lookOf(s);
  const SunPose pose = sunOf(s);
  // The light travels along the key light's forward; the sun sits the other way.
  const float pitch = pose.pitch * kDegToRad, yaw = pose.yaw * kDegToRad;
  // A positive pitch points the light downward, so the sun stands that many degrees above the
  // horizon. For Snowy, pitch 35 and yaw 20 give about (0.28, -0.57, 0.77), and the sun lies at
  // the opposite of that.
  const Vec3 forward{std::sin(yaw) * std::cos(pitch), -std::sin(pitch),
                     std::cos(yaw) * std::cos(pitch)};
  const Vec3 toSun = -forward;
  for (int y = 0; y < H; ++y) {
    const float v = (y + 0.5f) / H;
    // The first row is almost straight down, about -89.6 degrees, and the last almost straight up.
    const float elev = (v - 0.5f) * 180.f;  // degrees
    for (int x = 0; x < W; ++x) {
      const float u = (x + 0.5f) / W;
      const float a = u * 2 * std::numbers::pi_v<float>;
      const float ce = std::cos(elev * kDegToRad);
      // A unit vector, with u = 0 toward +x and u = 0.25 toward +z. Whatever shows this texture
      // has to map u the same way, or the painted sun will not stand opposite the light.
      const Vec3 dir{std::cos(a) * ce, std::sin(elev * kDegToRad), std::sin(a) * ce};
      Color c;
      if (elev < 0) {
        // Both branches start from the horizon colour at elevation 0, so no line shows there.
        // Below it the ground colour takes over within 12 degrees.
        c = mix(k.horizon, k.below, smooth(0, 12, -elev));
      } else {
        c = mix(k.horizon, k.low, smooth(0, 14, elev));
        // This blend starts at 10 degrees, before the one above ends at 14, so the two run into
        // each other without a flat band.
        c = mix(c, k.high, smooth(10, 80, elev));
      }
      // The light of the sun spreads wide near the horizon.
      const float cosSun = std::clamp(dot(dir, toSun), -1.f, 1.f);
      const float angle = std::acos(cosSun) * kRadToDeg;
      // Two falloffs added together, one wide and one tight, that depend only on the angle from
      // the sun. At its centre they sum to 0.8; 28 degrees away about 0.18 is left.
      const float spread = std::exp(-angle / 28.f) * 0.45f + std::exp(-angle / 8.f) * 0.35f;
      c = mix(c, k.sun, std::min(1.f, spread));
      if (k.clouds > 0 && elev > -2 && elev < 40) {
        // Clouds fade in from -2 to 4 degrees and out from 20 to 40, the same limits as the test
        // above, so they do not end in a hard edge.
        const float band = smooth(-2, 4, elev) * (1 - smooth(20, 40, elev));
        // u * 16 with a period of 16 makes the clouds close up where the sky wraps round.
        const float cu = tiledFbm(u * 16, elev / 5.f, 16, 611, 5);
        // More cover lowers the threshold: with 0.55 a cloud begins at noise 0.45 and is full at
        // 0.70.
        const float cover = smooth(1 - k.clouds, 1 - k.clouds + 0.25f, cu) * band;
        // Lit from the sun's side.
        Color cloud = mix(k.cloud, k.sun, 0.3f * std::exp(-angle / 40.f));
        c = mix(c, cloud, cover * 0.85f);
      }
      if (k.stars && elev > 8) {
        // One value for each pixel, so a star is a single pixel. Only values above 0.994 count,
        // and the excess sets the brightness: 0.997 gives 0.45. Stars come after the clouds and
        // therefore show on top of them.
        const float star = latticeValue(x, y, 613);
        if (star > 0.994f) c = mix(c, rgba(255, 255, 255), (star - 0.994f) / 0.006f * 0.9f);
      }
      // The disc goes on last so that clouds and stars do not cover it.
      if (angle < k.sunSize)
        c = mix(c, rgba(255, 255, 250), smooth(k.sunSize, k.sunSize * 0.6f, angle));
      c.w = 1;
      put(*t, x, y, c);
    }
  }
  t->makeLevels();
  return t;
}

// The colour is white throughout and the shape lives in alpha alone, which leaves the tint to
// whoever draws the particle.
TexturePtr paintParticle(std::string_view kind) {
  constexpr int S = 32;
  TexturePtr t = blank("scenes/particle/" + std::string(kind), S, S, false);
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) {
      float dx = (x + 0.5f - S / 2.f) / (S / 2.f), dy = (y + 0.5f - S / 2.f) / (S / 2.f);
      float a = 0;
      if (kind == "petal") {
        // An almond shape.
        float r = dx * dx / 0.7f + dy * dy / 0.3f;
        // The ellipse reaches about 0.84 of the half-width and 0.55 of the half-height. It is
        // solid up to r = 0.7 and fades to nothing at 1.
        a = 1 - smooth(0.7f, 1.f, r);
      } else {
        float r = std::sqrt(dx * dx + dy * dy);
        // The corners have r above 1, and pow of a negative base with a fractional exponent is
        // NaN, hence the max. Halfway out a flake keeps 0.44 of its alpha, while any other kind
        // here keeps 0.25.
        a = std::pow(std::max(0.f, 1 - r), kind == "flake" ? 1.2f : 2.f);
      }
      put(*t, x, y, {1, 1, 1, a});
    }
  t->makeLevels();
  return t;
}

// These names are part of the key used both to register and to look up a ground, so two grounds
// must not share one. skyName does the same for skies.
const char* groundName(Ground g) {
  switch (g) {
    case Ground::Grass:
      return "grass";
    case Ground::Meadow:
      return "meadow";
    case Ground::ForestFloor:
      return "forest";
    case Ground::Sand:
      return "sand";
    case Ground::Snow:
      return "snow";
    case Ground::Flagstone:
      return "flagstone";
    case Ground::Planks:
      return "planks";
    case Ground::Gravel:
      return "gravel";
    case Ground::PetalGrass:
      return "petals";
  }
  return "grass";
}

const char* skyName(Sky s) {
  switch (s) {
    case Sky::Morning:
      return "morning";
    case Sky::Day:
      return "day";
    case Sky::Sunset:
      return "sunset";
    case Sky::Night:
      return "night";
    case Sky::Snowy:
      return "snowy";
    case Sky::Desert:
      return "desert";
    case Sky::Golden:
      return "golden";
  }
  return "day";
}

// Registration walks this list and the two below it. A new ground, sky or particle kind must be
// added here too, or it gets no painter.
constexpr Ground kGrounds[] = {Ground::Grass,  Ground::Meadow, Ground::ForestFloor,
                               Ground::Sand,   Ground::Snow,   Ground::Flagstone,
                               Ground::Planks, Ground::Gravel, Ground::PetalGrass};
constexpr Sky kSkies[] = {Sky::Morning, Sky::Day,    Sky::Sunset, Sky::Night,
                          Sky::Snowy,   Sky::Desert, Sky::Golden};
constexpr std::string_view kParticles[] = {"petal", "soft", "flake"};

// Passes a missing sprite on as a null texture, so callers of the lookups below must be ready for
// null.
TexturePtr spriteTexture(Resources& res, const std::string& name) {
  SpritePtr s = res.sprite(name);
  return s ? s->texture : nullptr;
}

}  // namespace

TileRect tileRect(Tile t) {
  const int i = static_cast<int>(t);
  // Keeps UVs 4 pixels inside the swatch so that filtering and the smaller mip levels draw less
  // from its neighbours. A 64-pixel swatch is thus used from pixel 4 to 60.
  const float inset = 4.f, size = kAtlasTileSize, sheet = kAtlasSize;
  const float x = static_cast<float>(i % kAtlasColumns) * size;
  const float y = static_cast<float>(i / kAtlasColumns) * size;
  return {(x + inset) / sheet, (y + inset) / sheet, (x + size - inset) / sheet,
          (y + size - inset) / sheet};
}

// Pitch and yaw of the light, in degrees. paintSky places the painted sun from these, so a change
// here moves the disc and its glow as well.
SunPose sunOf(Sky sky) {
  switch (sky) {
    case Sky::Morning:
      return {28, 60};
    case Sky::Day:
      return {55, 35};
    case Sky::Sunset:
      return {12, -120};
    case Sky::Night:
      return {40, -35};
    case Sky::Snowy:
      return {35, 20};
    case Sky::Desert:
      return {60, 25};
    case Sky::Golden:
      return {30, -40};
  }
  return {50, 30};
}

// Finds the sheet by the name registerSceneTextures gives it, so that must have run on the same
// Resources first. The three lookups below depend on it in the same way.
TexturePtr atlasTexture(Resources& res) {
  return spriteTexture(res, "scenes/atlas");
}

TexturePtr groundTexture(Resources& res, Ground g) {
  return spriteTexture(res, std::string("scenes/ground/") + groundName(g));
}

TexturePtr skyTexture(Resources& res, Sky s) {
  return spriteTexture(res, std::string("scenes/sky/") + skyName(s));
}

TexturePtr particleTexture(Resources& res, std::string_view kind) {
  return spriteTexture(res, "scenes/particle/" + std::string(kind));
}

void registerSceneTextures(Resources& res) {
  auto asSprite = [](TexturePtr t) {
    auto s = std::make_shared<Sprite>();
    // The name is copied before the next line moves the texture away; the other way round, t would
    // be null here.
    s->name = t->name;
    s->texture = std::move(t);
    return s;
  };
  // Only a function is handed over, so nothing is painted at this point.
  res.registerSprite("scenes/atlas", [asSprite] { return asSprite(paintAtlas()); });
  for (Ground g : kGrounds) {
    std::string name = std::string("scenes/ground/") + groundName(g);
    // The loop's variables are captured by value because the painter outlives the iteration. The
    // particle loop captures a string_view, which stays valid because it points to a string
    // literal.
    res.registerSprite(name, [asSprite, g, name] { return asSprite(paintGround(g, name)); });
  }
  for (Sky s : kSkies) {
    std::string name = std::string("scenes/sky/") + skyName(s);
    res.registerSprite(name, [asSprite, s, name] { return asSprite(paintSky(s, name)); });
  }
  for (std::string_view p : kParticles)
    res.registerSprite("scenes/particle/" + std::string(p),
                       [asSprite, p] { return asSprite(paintParticle(p)); });
}

}  // namespace kv::art::scenes
