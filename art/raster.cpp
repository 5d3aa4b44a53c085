// Signed-distance drawing on a premultiplied float canvas. Every shape reports the
// distance of a pixel centre to its edge (negative inside); half a pixel either side of
// the edge becomes the anti-aliased ramp.
#include "art/raster.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kv::art {

namespace {

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 pa = p - a, ba = b - a;
  float len2 = ba.x * ba.x + ba.y * ba.y;
  float t = len2 > 0 ? std::clamp((pa.x * ba.x + pa.y * ba.y) / len2, 0.f, 1.f) : 0.f;
  return (pa - ba * t).length();
}

Vec2 minOf(std::span<const Vec2> pts) {
  Vec2 m = pts.front();
  for (Vec2 p : pts) m = {std::min(m.x, p.x), std::min(m.y, p.y)};
  return m;
}

Vec2 maxOf(std::span<const Vec2> pts) {
  Vec2 m = pts.front();
  for (Vec2 p : pts) m = {std::max(m.x, p.x), std::max(m.y, p.y)};
  return m;
}

uint8_t toByte(float v) {
  return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

// A segment with its bounding box, so pixels far from it skip the exact distance.
struct Edge {
  Vec2 a, b, lo, hi;
};

void edgesOf(std::span<const Vec2> pts, bool closed, std::vector<Edge>& out) {
  out.clear();
  auto add = [&](Vec2 a, Vec2 b) {
    out.push_back(
        {a, b, {std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}});
  };
  for (size_t i = 1; i < pts.size(); ++i) add(pts[i - 1], pts[i]);
  if (closed && pts.size() > 2) add(pts.back(), pts.front());
}

// The distance from p to the nearest edge, or `cap` when every edge is at least that far:
// coverage only changes within half a pixel of an edge, so farther edges need no exact
// distance, and a box test rules most of them out.
float nearestEdge(Vec2 p, const std::vector<Edge>& edges, float cap) {
  float best = cap;
  for (const Edge& e : edges) {
    float dx = std::max({e.lo.x - p.x, p.x - e.hi.x, 0.f});
    float dy = std::max({e.lo.y - p.y, p.y - e.hi.y, 0.f});
    if (dx >= best || dy >= best) continue;
    best = std::min(best, segmentDistance(p, e.a, e.b));
  }
  return best;
}

}  // namespace

Raster::Raster(int width, int height)
    : w_(std::max(1, width)), h_(std::max(1, height)), px_(static_cast<size_t>(w_) * h_) {}

void Raster::clear(Color c) {
  Color pre{c.x * c.w, c.y * c.w, c.z * c.w, c.w};
  std::fill(px_.begin(), px_.end(), pre);
}

void Raster::blend(int index, Color c, float coverage) {
  float a = c.w * coverage;
  if (a <= 0) return;
  Color& d = px_[static_cast<size_t>(index)];
  float keep = 1.f - a;
  if (erasing_) {
    d = d * keep;
    return;
  }
  d = {c.x * a + d.x * keep, c.y * a + d.y * keep, c.z * a + d.z * keep, a + d.w * keep};
}

template <class RowFn, class DistanceFn>
void Raster::paintRows(Vec2 min, Vec2 max, Color c, RowFn row, DistanceFn fn) {
  int x0 = std::max(0, static_cast<int>(std::floor(min.x - 1)));
  int y0 = std::max(0, static_cast<int>(std::floor(min.y - 1)));
  int x1 = std::min(w_ - 1, static_cast<int>(std::ceil(max.x + 1)));
  int y1 = std::min(h_ - 1, static_cast<int>(std::ceil(max.y + 1)));
  for (int y = y0; y <= y1; ++y) {
    row(y + 0.5f);
    for (int x = x0; x <= x1; ++x) {
      float d = fn(Vec2{x + 0.5f, y + 0.5f});
      float cov = std::clamp(0.5f - d, 0.f, 1.f);
      if (cov > 0) blend(y * w_ + x, c, cov);
    }
  }
}

template <class DistanceFn>
void Raster::paint(Vec2 min, Vec2 max, Color c, DistanceFn fn) {
  auto nothingPerRow = [](float) {};
  paintRows(min, max, c, nothingPerRow, fn);
}

void Raster::fillCircle(Vec2 centre, float radius, Color c) {
  Vec2 r{radius, radius};
  paint(centre - r, centre + r, c, [&](Vec2 p) { return (p - centre).length() - radius; });
}

void Raster::fillEllipse(Vec2 centre, Vec2 radii, Color c, float rotationDeg) {
  float ca = std::cos(rotationDeg * kDegToRad), sa = std::sin(rotationDeg * kDegToRad);
  float reach = std::max(radii.x, radii.y);
  paint(centre - Vec2{reach, reach}, centre + Vec2{reach, reach}, c, [&](Vec2 p) {
    Vec2 d = p - centre;
    Vec2 q{d.x * ca + d.y * sa, -d.x * sa + d.y * ca};  // into the ellipse's own axes
    // First-order distance: the implicit value divided by its gradient.
    float k0 = Vec2{q.x / radii.x, q.y / radii.y}.length();
    float k1 = Vec2{q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)}.length();
    if (k1 < 1e-6f) return -std::min(radii.x, radii.y);
    return k0 * (k0 - 1.f) / k1;
  });
}

void Raster::fillRing(Vec2 centre, float radius, float thickness, Color c) {
  float outer = radius + thickness * 0.5f;
  paint(centre - Vec2{outer, outer}, centre + Vec2{outer, outer}, c,
        [&](Vec2 p) { return std::abs((p - centre).length() - radius) - thickness * 0.5f; });
}

void Raster::fillRoundedRect(Vec2 min, Vec2 max, float radius, Color c) {
  Vec2 centre = (min + max) * 0.5f;
  Vec2 half = (max - min) * 0.5f;
  radius = std::clamp(radius, 0.f, std::min(half.x, half.y));
  paint(min, max, c, [&](Vec2 p) {
    Vec2 q{std::abs(p.x - centre.x) - (half.x - radius),
           std::abs(p.y - centre.y) - (half.y - radius)};
    Vec2 outside{std::max(q.x, 0.f), std::max(q.y, 0.f)};
    return outside.length() + std::min(std::max(q.x, q.y), 0.f) - radius;
  });
}

void Raster::fillPolygon(std::span<const Vec2> pts, Color c) {
  if (pts.size() < 3) return;
  std::vector<Edge> edges, nearRow;
  edgesOf(pts, true, edges);
  // Per row: where its line of pixel centres crosses the outline (sorted, so inside or
  // out follows from how many lie to the right), and the edges close enough to matter.
  std::vector<float> crossings;
  size_t passed = 0;
  auto row = [&](float y) {
    crossings.clear();
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      Vec2 a = pts[j], b = pts[i];
      if ((b.y > y) == (a.y > y)) continue;
      const float x = (a.x - b.x) * (y - b.y) / (a.y - b.y) + b.x;
      if (!std::isnan(x)) crossings.push_back(x);  // a broken point crosses nothing
    }
    std::sort(crossings.begin(), crossings.end());
    passed = 0;
    nearRow.clear();
    for (const Edge& e : edges)
      if (e.lo.y - 1.f < y && y < e.hi.y + 1.f) nearRow.push_back(e);
  };
  paintRows(minOf(pts), maxOf(pts), c, row, [&](Vec2 p) {
    // Even-odd: inside when an odd number of crossings lie to the right of p.
    while (passed < crossings.size() && crossings[passed] <= p.x) ++passed;
    const bool inside = (crossings.size() - passed) % 2 == 1;
    float best = nearestEdge(p, nearRow, 1.f);
    return inside ? -best : best;
  });
}

void Raster::strokeLine(Vec2 a, Vec2 b, float width, Color c) {
  std::array<Vec2, 2> pts{a, b};
  strokePolyline(pts, width, c);
}

void Raster::strokePolyline(std::span<const Vec2> pts, float width, Color c, bool closed) {
  if (pts.empty()) return;
  float half = width * 0.5f;
  Vec2 pad{half, half};
  // Beyond this distance a pixel is clear whichever segment is nearest.
  const float reach = half + 1.f;
  std::vector<Edge> edges, nearRow;
  edgesOf(pts, closed, edges);
  auto row = [&](float y) {
    nearRow.clear();
    for (const Edge& e : edges)
      if (e.lo.y - reach < y && y < e.hi.y + reach) nearRow.push_back(e);
  };
  paintRows(minOf(pts) - pad, maxOf(pts) + pad, c, row, [&](Vec2 p) {
    float best = std::min((p - pts.front()).length(), reach);
    return nearestEdge(p, nearRow, best) - half;
  });
}

void Raster::strokeArc(Vec2 centre, float radius, float startDeg, float endDeg, float width,
                       Color c) {
  if (endDeg < startDeg) std::swap(startDeg, endDeg);
  float span = endDeg - startDeg;
  float mid = (startDeg + endDeg) * 0.5f * kDegToRad;
  Vec2 capA =
      centre + Vec2{std::cos(startDeg * kDegToRad), std::sin(startDeg * kDegToRad)} * radius;
  Vec2 capB = centre + Vec2{std::cos(endDeg * kDegToRad), std::sin(endDeg * kDegToRad)} * radius;
  float outer = radius + width * 0.5f;
  paint(centre - Vec2{outer, outer}, centre + Vec2{outer, outer}, c, [&](Vec2 p) {
    Vec2 d = p - centre;
    // Angle from the arc's middle, in (-180, 180]: inside the span the ring decides.
    float a = std::atan2(d.y, d.x) - mid;
    a = std::remainder(a, 2.f * std::numbers::pi_v<float>);
    if (std::abs(a) * kRadToDeg <= span * 0.5f) return std::abs(d.length() - radius) - width * 0.5f;
    return std::min((p - capA).length(), (p - capB).length()) - width * 0.5f;
  });
}

void Raster::glow(Vec2 centre, float radius, Color c, float falloffPower) {
  int x0 = std::max(0, static_cast<int>(centre.x - radius)),
      x1 = std::min(w_ - 1, static_cast<int>(centre.x + radius));
  int y0 = std::max(0, static_cast<int>(centre.y - radius)),
      y1 = std::min(h_ - 1, static_cast<int>(centre.y + radius));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      float t = (Vec2{x + 0.5f, y + 0.5f} - centre).length() / radius;
      if (t < 1.f) blend(y * w_ + x, c, std::pow(1.f - t, falloffPower));
    }
}

void Raster::shadeVertical(float bottom, float top) {
  for (int y = 0; y < h_; ++y) {
    float k = lerp(bottom, top, (y + 0.5f) / h_);
    for (int x = 0; x < w_; ++x) {
      Color& p = px_[static_cast<size_t>(y) * w_ + x];
      // Premultiplied: scaling rgb keeps it at or below alpha as long as k <= 1/max.
      p.x = std::min(p.x * k, p.w);
      p.y = std::min(p.y * k, p.w);
      p.z = std::min(p.z * k, p.w);
    }
  }
}

void Raster::setPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  px_[static_cast<size_t>(y) * w_ + x] = {c.x * c.w, c.y * c.w, c.z * c.w, c.w};
}

Color Raster::pixel(int x, int y) const {
  x = std::clamp(x, 0, w_ - 1);
  y = std::clamp(y, 0, h_ - 1);
  Color p = px_[static_cast<size_t>(y) * w_ + x];
  if (p.w <= 0) return {0, 0, 0, 0};
  return {p.x / p.w, p.y / p.w, p.z / p.w, p.w};
}

TexturePtr Raster::toTexture(std::string name, bool mipmaps) const {
  auto tex = std::make_shared<Texture>();
  tex->name = std::move(name);
  tex->width = w_;
  tex->height = h_;
  tex->mipmaps = mipmaps;
  tex->repeat = false;
  tex->pixels.resize(static_cast<size_t>(w_) * h_ * 4);
  // A pixel shows when it would not round to zero alpha; its colour then in straight alpha.
  auto visibleAt = [&](size_t i) { return px_[i].w * 255.f >= 0.5f; };
  auto straightAt = [&](size_t i) {
    const Color p = px_[i];
    return visibleAt(i) ? Color{p.x / p.w, p.y / p.w, p.z / p.w, p.w} : Color{};
  };
  // Each row's span of visible pixels: clear pixels a column or more beyond the spans of
  // their own and the neighbouring rows have nothing to borrow, which is most of them.
  std::vector<int> first(static_cast<size_t>(h_), w_), last(static_cast<size_t>(h_), -1);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (visibleAt(static_cast<size_t>(y) * w_ + x)) {
        first[y] = std::min(first[y], x);
        last[y] = x;
      }
  for (int y = 0; y < h_; ++y) {
    int lo = w_, hi = -1;
    for (int ny = std::max(0, y - 1); ny <= std::min(h_ - 1, y + 1); ++ny)
      if (last[ny] >= 0) lo = std::min(lo, first[ny] - 1), hi = std::max(hi, last[ny] + 1);
    for (int x = 0; x < w_; ++x) {
      const size_t at = static_cast<size_t>(y) * w_ + x;
      Color c = straightAt(at);
      if (c.w <= 0 && (x < lo || x > hi)) {
        c = {1, 1, 1, 0};
      } else if (c.w <= 0) {
        // Borrow the colour of any visible neighbour; alpha stays zero.
        Color sum{};
        float n = 0;
        for (int ny = std::max(0, y - 1); ny <= std::min(h_ - 1, y + 1); ++ny)
          for (int nx = std::max(0, x - 1); nx <= std::min(w_ - 1, x + 1); ++nx) {
            const size_t q = static_cast<size_t>(ny) * w_ + nx;
            if (!visibleAt(q)) continue;
            const Color v = straightAt(q);
            sum = sum + Color{v.x, v.y, v.z, 0};
            n += 1;
          }
        c = n > 0 ? Color{sum.x / n, sum.y / n, sum.z / n, 0} : Color{1, 1, 1, 0};
      }
      uint8_t* d = &tex->pixels[at * 4];
      d[0] = toByte(c.x);
      d[1] = toByte(c.y);
      d[2] = toByte(c.z);
      d[3] = toByte(c.w);
    }
  }
  // Made here, on whichever thread paints (helpers for the first screen's icons), rather
  // than by the renderer on the game's thread at the first frame.
  if (mipmaps) tex->makeLevels();
  return tex;
}

SpritePtr Raster::toSprite(std::string name, bool mipmaps) const {
  auto s = std::make_shared<Sprite>();
  s->name = name;
  s->texture = toTexture(std::move(name), mipmaps);
  return s;
}

// --- numerals ---

namespace {

// Each digit as polylines in a box 0.6 wide and 1 tall, origin lower left.
struct Stroke {
  std::vector<Vec2> points;
};

const std::vector<Stroke>& digitStrokes(int d) {
  static const std::array<std::vector<Stroke>, 10> kDigits = [] {
    std::array<std::vector<Stroke>, 10> g;
    g[0] = {{{{0.3f, 1},
              {0.53f, 0.88f},
              {0.6f, 0.5f},
              {0.53f, 0.12f},
              {0.3f, 0},
              {0.07f, 0.12f},
              {0, 0.5f},
              {0.07f, 0.88f},
              {0.3f, 1}}}};
    g[1] = {{{{0.1f, 0.78f}, {0.36f, 1}, {0.36f, 0}}}};
    g[2] = {{{{0.03f, 0.8f},
              {0.15f, 0.95f},
              {0.31f, 1},
              {0.49f, 0.95f},
              {0.58f, 0.8f},
              {0.54f, 0.6f},
              {0, 0},
              {0.6f, 0}}}};
    g[3] = {{{{0.03f, 0.9f},
              {0.3f, 1},
              {0.55f, 0.88f},
              {0.55f, 0.66f},
              {0.27f, 0.53f},
              {0.58f, 0.39f},
              {0.58f, 0.12f},
              {0.3f, 0},
              {0.02f, 0.1f}}}};
    g[4] = {{{{0.46f, 0}, {0.46f, 1}, {0, 0.3f}, {0.6f, 0.3f}}}};
    g[5] = {{{{0.57f, 1},
              {0.09f, 1},
              {0.04f, 0.56f},
              {0.3f, 0.63f},
              {0.55f, 0.5f},
              {0.58f, 0.22f},
              {0.35f, 0},
              {0.02f, 0.08f}}}};
    g[6] = {{{{0.52f, 0.95f},
              {0.3f, 1},
              {0.08f, 0.8f},
              {0, 0.4f},
              {0.08f, 0.08f},
              {0.3f, 0},
              {0.55f, 0.1f},
              {0.58f, 0.32f},
              {0.45f, 0.52f},
              {0.25f, 0.56f},
              {0.03f, 0.42f}}}};
    g[7] = {{{{0, 1}, {0.6f, 1}, {0.2f, 0}}}};
    g[8] = {{{{0.3f, 0.55f},
              {0.52f, 0.68f},
              {0.55f, 0.88f},
              {0.3f, 1},
              {0.05f, 0.88f},
              {0.08f, 0.68f},
              {0.3f, 0.55f},
              {0.58f, 0.38f},
              {0.58f, 0.12f},
              {0.3f, 0},
              {0.02f, 0.12f},
              {0.02f, 0.38f},
              {0.3f, 0.55f}}}};
    // Nine is six turned half a turn.
    for (auto& s : g[6]) {
      Stroke t;
      for (Vec2 p : s.points) t.points.push_back({0.6f - p.x, 1.f - p.y});
      g[9].push_back(t);
    }
    return g;
  }();
  return kDigits[static_cast<size_t>(std::clamp(d, 0, 9))];
}

}  // namespace

void drawDigits(Raster& r, std::string_view digits, Vec2 centre, float height, float stroke,
                Color c) {
  const float advance = 0.85f * height;
  float total = advance * static_cast<float>(digits.size()) - 0.25f * height;
  float x = centre.x - total * 0.5f;
  float y = centre.y - height * 0.5f;
  std::vector<Vec2> pts;
  for (char ch : digits) {
    if (ch >= '0' && ch <= '9')
      for (const Stroke& s : digitStrokes(ch - '0')) {
        pts.clear();
        for (Vec2 p : s.points) pts.push_back({x + p.x * height, y + p.y * height});
        r.strokePolyline(pts, stroke, c);
      }
    x += advance;
  }
}

}  // namespace kv::art
