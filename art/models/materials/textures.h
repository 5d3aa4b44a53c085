// Textures painted by code for the altar's models: a texture from a colour function of
// its coordinates, atlases of cells (one texture colours a whole merged model, each part
// taking its cell), and the surface patterns (wood grain, stone, marble, jade) the
// materials are made of.
#pragma once

#include <functional>
#include <string>

#include "art/models/kit/shape.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace kv::art::models {

using Paint = std::function<Color(float u, float v)>;

// A w x h texture whose pixel at (u, v) (0..1, v up) is paint(u, v). A tiling texture
// repeats; the others clamp at their edges.
TexturePtr paintTexture(std::string name, int w, int h, bool tiles, const Paint& paint);

// A grid of square cells in one texture: cell i counts from the lower left, row by row.
class Atlas {
 public:
  Atlas(int cols, int rows, int cellPixels = 64) : cols_(cols), rows_(rows), cell_(cellPixels) {}
  int width() const { return cols_ * cell_; }
  int height() const { return rows_ * cell_; }
  // Where a part's 0..1 coordinates go to take cell i, kept clear of the neighbours'
  // edges so mip levels do not bleed one colour into the next.
  UvRect cell(int i) const;
  // Paints cell i with its own colour function (u, v over the cell).
  TexturePtr paint(std::string name,
                   const std::function<Color(int cell, float u, float v)>& fn) const;

 private:
  int cols_, rows_, cell_;
};

// --- patterns: a colour at (u, v); tileable ones repeat over 0..1 ---

// Wood: growth rings along v with fibres, knots where `knots` > 0, a swirling figure
// where `figure` > 0 (the ghost faces of huanghuali).
struct Grain {
  Color light, dark;
  float rings = 9;     // ring lines across the texture
  float warp = 0.35f;  // how much the rings wander
  float fibres = 0.15f;
  float knots = 0;
  float figure = 0;
  float contrast = 1;
  uint32_t seed = 1;
};
Color woodAt(const Grain& g, float u, float v);
// Speckled stone.
Color stoneAt(Color base, float u, float v, uint32_t seed);
// White stone with soft grey veins.
Color marbleAt(Color base, Color vein, float u, float v, uint32_t seed);
// Stone with milky clouds through it (jade, emerald, ruby).
Color cloudyAt(Color base, Color cloud, float amount, float u, float v, uint32_t seed);
// Metal with a faint brushed unevenness.
Color metalAt(Color base, float u, float v, uint32_t seed);

Color mix(Color a, Color b, float t);
Color shade(Color c, float f);  // rgb times f, alpha kept

}  // namespace kv::art::models
