// Painting textures pixel by pixel, atlases of cells, and the patterns of natural surfaces.
#include "art/models/materials/textures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/models/materials/noise.h"

namespace kv::art::models {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// Clamps first, then adds a half so that the cast rounds instead of cutting off: 0.5 becomes 128,
// and 1 becomes 255.5, which is stored as 255 and cannot overflow.
uint8_t byte(float v) {
  return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

}  // namespace

// Does not clamp t, so callers whose amount may leave 0..1 clamp it themselves. Alpha is blended
// along with the colour.
Color mix(Color a, Color b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
          a.w + (b.w - a.w) * t};
}

Color shade(Color c, float f) {
  return {c.x * f, c.y * f, c.z * f, c.w};
}

TexturePtr paintTexture(std::string name, int w, int h, bool tiles, const Paint& paint) {
  auto t = std::make_shared<Texture>();
  t->name = std::move(name);
  t->width = w;
  t->height = h;
  t->repeat = tiles;
  t->mipmaps = true;
  t->pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Samples at pixel centres: at a width of 64, u runs from 0.0078 to 0.9922 and never touches
      // 0 or 1, so the two edges of a tiling texture do not repeat the same sample.
      Color c = paint((static_cast<float>(x) + 0.5f) / static_cast<float>(w),
                      (static_cast<float>(y) + 0.5f) / static_cast<float>(h));
      uint8_t* p = &t->pixels[(static_cast<size_t>(y) * static_cast<size_t>(w) + x) * 4];
      p[0] = byte(c.x), p[1] = byte(c.y), p[2] = byte(c.z), p[3] = byte(c.w);
    }
  // Comes after the loop, when each pixel has its colour.
  t->makeLevels();
  return t;
}

// In an 8 by 3 atlas of 64 pixel cells, cell 9 is column 1, row 1. Its inset is 6.4 pixels, so u
// runs from 70.4/512 = 0.1375 to 121.6/512 = 0.2375. The minimum of 2 pixels takes over for cells
// under 20 pixels.
UvRect Atlas::cell(int i) const {
  const int col = i % cols_, row = i / cols_;
  const float inset = std::max(2.f, static_cast<float>(cell_) * 0.1f);
  const float w = static_cast<float>(width()), h = static_cast<float>(height());
  return {(static_cast<float>(col * cell_) + inset) / w,
          (static_cast<float>(row * cell_) + inset) / h,
          (static_cast<float>((col + 1) * cell_) - inset) / w,
          (static_cast<float>((row + 1) * cell_) - inset) / h};
}

TexturePtr Atlas::paint(std::string name,
                        const std::function<Color(int cell, float u, float v)>& fn) const {
  return paintTexture(std::move(name), width(), height(), false, [&](float u, float v) {
    float cu = u * static_cast<float>(cols_), cv = v * static_cast<float>(rows_);
    // The min keeps a coordinate of exactly 1 in the last cell. With 8 columns, u = 0.3 gives cu =
    // 2.4: column 2, and 0.4 across it.
    int col = std::min(cols_ - 1, static_cast<int>(cu)),
        row = std::min(rows_ - 1, static_cast<int>(cv));
    return fn(row * cols_ + col, cu - static_cast<float>(col), cv - static_cast<float>(row));
  });
}

Color woodAt(const Grain& g, float u, float v) {
  // Growth rings run along v, long and gently drifting; u crosses them. Every term wraps,
  // so boards tile.
  float drift = (fbm(u * 2, v * 1, 2, g.seed, 2, 1) - 0.5f) * g.warp * 3.f;
  // The factor on each coordinate equals the period passed for it, here 6 and 3, so 0 and 1 land
  // on the same lattice point. Change one and the other must follow.
  float wiggle = (valueNoise(u * 6, v * 3, g.seed + 1, 6, 3) - 0.5f) * g.warp * 0.6f;
  float swirl = 0;
  if (g.figure > 0)  // interlocked grain: rings bending into loops and eyes
    swirl = std::sin(kTwoPi * (fbm(u * 3, v * 2, 2, g.seed + 7, 3, 2) * 1.6f)) * g.figure * 0.8f;
  float knot = 0;
  if (g.knots > 0) {
    // Two knots per tile, the rings bending round them.
    for (int k = 0; k < 2; ++k) {
      float ku = hash01(k, 3, g.seed), kv = hash01(k, 9, g.seed);
      // Scaling dv by 0.35 draws each knot out along v, to nearly three times its width.
      float du = u - ku, dv = (v - kv) * 0.35f;
      // Takes the shorter way round the tile: a distance of 0.9 becomes -0.1, so a knot near one
      // side carries on at the other.
      du -= std::round(du);
      dv -= std::round(dv);
      float d2 = du * du + dv * dv;
      // The dark core fades to 37% at a distance of 0.02, while the push on the rings below
      // reaches 0.05, so the rings bend well outside the knot.
      knot += g.knots * std::exp(-d2 * 2500);
      drift += g.knots * 0.5f * std::exp(-d2 * 400) * (du > 0 ? 1 : -1);
    }
  }
  float x = u * g.rings + drift + wiggle + swirl;
  float ring = 0.5f + 0.5f * std::sin(kTwoPi * x);
  // Cubing keeps 1 at 1 but drops 0.5 to 0.125, which narrows the dark part.
  ring = ring * ring * ring;  // thin dark late-wood lines in paler early wood
  float fibre = valueNoise(u * 160, v * 5, g.seed + 3, 160, 5) - 0.5f;
  float late = std::clamp(ring * g.contrast * 0.8f + fibre * g.fibres * 1.5f, 0.f, 1.f);
  Color c = mix(g.light, g.dark, late);
  c = mix(c, shade(g.dark, 0.55f), std::clamp(knot, 0.f, 1.f));
  float tone = 0.92f + 0.16f * valueNoise(u * 2, v * 1, g.seed + 11, 2, 1);
  return shade(c, tone);
}

Color stoneAt(Color base, float u, float v, uint32_t seed) {
  float n = fbm(u * 8, v * 8, 3, seed, 8, 8);
  // One random value per square of a 512 by 512 grid. About 7% of them darken and 4% lighten.
  float grit = hash01(static_cast<int>(u * 512), static_cast<int>(v * 512), seed + 5);
  Color c = shade(base, 0.82f + 0.3f * n);
  if (grit > 0.93f) c = shade(c, 0.6f);
  if (grit < 0.04f) c = mix(c, {1, 1, 1, 1}, 0.35f);
  return c;
}

Color marbleAt(Color base, Color vein, float u, float v, uint32_t seed) {
  float n = fbm(u * 4, v * 4, 5, seed, 4, 4);
  // Veins lie where the sine crosses zero. There the 14th power gives a thin strong core and the
  // 4th a faint halo; the noise term bends the lines.
  float line = std::fabs(std::sin(kTwoPi * (u * 1.5f + v * 0.7f + n * 2.2f)));
  float veinAmount = std::pow(1 - line, 14.f) * 0.8f + std::pow(1 - line, 4.f) * 0.15f;
  Color c = shade(base, 0.95f + 0.08f * fbm(u * 16, v * 16, 2, seed + 3, 16, 16));
  return mix(c, vein, std::clamp(veinAmount, 0.f, 1.f));
}

Color cloudyAt(Color base, Color cloud, float amount, float u, float v, uint32_t seed) {
  float n = fbm(u * 5, v * 5, 4, seed, 5, 5);
  // Noise up to 0.45 gives no cloud, 0.65 gives half of amount, and 0.85 or more gives all of it.
  float c = std::clamp((n - 0.45f) * 2.5f, 0.f, 1.f) * amount;
  return mix(shade(base, 0.85f + 0.3f * n), cloud, c);
}

Color metalAt(Color base, float u, float v, uint32_t seed) {
  // The lattice is eight times finer in v than in u, which stretches the noise into streaks along
  // u.
  float n = valueNoise(u * 8, v * 64, seed, 8, 64);
  return shade(base, 0.94f + 0.1f * n);
}

}  // namespace kv::art::models
