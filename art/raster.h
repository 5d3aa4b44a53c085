// A small CPU canvas for drawing the game's icons and particle textures: circles,
// ellipses, rings, arcs, rounded rectangles, polygons and strokes, each with an
// anti-aliased edge from its signed distance. Coordinates are pixels with the origin at
// the lower left and y up, the row order of kv::Texture, so what is drawn near y = 0
// lands in the first rows of the texture.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace kv::art {

class Raster {
 public:
  Raster(int width, int height);

  int width() const { return w_; }
  int height() const { return h_; }
  // Size as a vector, to place shapes by fractions of the canvas.
  Vec2 size() const { return {static_cast<float>(w_), static_cast<float>(h_)}; }

  void clear(Color c = {0, 0, 0, 0});
  // While erasing, shapes cut their coverage out of what is there (holes in coins and
  // gears) instead of painting.
  void setErasing(bool on) { erasing_ = on; }

  // --- filled shapes (colours are straight alpha; shapes blend over what is there) ---
  void fillCircle(Vec2 centre, float radius, Color c);
  void fillEllipse(Vec2 centre, Vec2 radii, Color c, float rotationDeg = 0);
  void fillRing(Vec2 centre, float radius, float thickness, Color c);
  void fillRoundedRect(Vec2 min, Vec2 max, float radius, Color c);
  // Any simple or self-intersecting outline (even-odd), either winding.
  void fillPolygon(std::span<const Vec2> points, Color c);

  // --- strokes, round caps and joins ---
  void strokeLine(Vec2 a, Vec2 b, float width, Color c);
  // The polyline is one shape, so its joints are not painted twice.
  void strokePolyline(std::span<const Vec2> points, float width, Color c, bool closed = false);
  // Degrees counter-clockwise from +x, from start to end.
  void strokeArc(Vec2 centre, float radius, float startDeg, float endDeg, float width, Color c);

  // A soft radial light: full colour at the centre, fading to nothing at radius.
  void glow(Vec2 centre, float radius, Color c, float falloffPower = 2.f);
  // Multiplies the colour (not the opacity) by a vertical ramp, bottom to top: gives
  // flat shapes a little light from above.
  void shadeVertical(float bottom, float top);

  // Writes one pixel (straight alpha), for textures computed per pixel.
  void setPixel(int x, int y, Color c);
  // The pixel in straight alpha.
  Color pixel(int x, int y) const;

  // RGBA8 texture; transparent pixels take their neighbours' colour so linear filtering
  // never pulls a dark fringe into the edges.
  TexturePtr toTexture(std::string name, bool mipmaps = true) const;
  SpritePtr toSprite(std::string name, bool mipmaps = true) const;

 private:
  // Paints coverage = clamp(0.5 - distance) over the box, distance in pixels from fn.
  template <class DistanceFn>
  void paint(Vec2 min, Vec2 max, Color c, DistanceFn fn);
  // The same, with row(y) called before each row of pixel centres at height y, so shapes
  // made of many edges can pick the few near that row once rather than at every pixel.
  template <class RowFn, class DistanceFn>
  void paintRows(Vec2 min, Vec2 max, Color c, RowFn row, DistanceFn fn);
  void blend(int index, Color c, float coverage);

  int w_, h_;
  bool erasing_ = false;
  std::vector<Color> px_;  // premultiplied, rows bottom to top
};

// Numerals drawn as strokes (oracle sticks carry their number without any font).
// Centred on `centre`, each digit `height` tall.
void drawDigits(Raster& r, std::string_view digits, Vec2 centre, float height, float stroke,
                Color c);

}  // namespace kv::art
