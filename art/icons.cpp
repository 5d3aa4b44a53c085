// Icon drawings. Each function paints one 128 x 128 icon (origin lower left, y up);
// glyphs for the maroon menu buttons are pale gold, things (coin, lotus, gift) wear their
// own colours. Sprites are drawn on first use, so a headless test that never shows a
// widget pays for only the icons the scene assigns.
#include "art/icons.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "art/palette.h"
#include "art/raster.h"
#include "engine/resources/resources.h"

namespace kv::art {

namespace {

namespace pal = palette;
using Pts = std::vector<Vec2>;
// The grid that the fixed coordinates below are written for, so a different value would leave the
// drawings in one corner or cut them off. The drawings that come in other sizes, oracleCup and
// appIcon, scale from it by size / 128.
constexpr int kSize = 128;
constexpr Vec2 kCentre{64, 64};
constexpr Color kGlyph = pal::goldPale;

// Angles are in degrees and, with y up, run anticlockwise from the right: 0 is right, 90 is up.
// With an empty centre and radius 1 it yields a plain direction, which is how rays() uses it.
Vec2 polar(Vec2 c, float r, float deg) {
  return c + Vec2{std::cos(deg * kDegToRad), std::sin(deg * kDegToRad)} * r;
}

// A pointed lotus petal from its base, leaning angleDeg to the left of straight up.
// sin(pi) comes out a hair below zero in floats; clamped, so the tip is a point, not NaN.
Pts petal(Vec2 base, float angleDeg, float length, float width) {
  // At angle 0 this is (0, 1), straight up; at 62 it is about (-0.88, 0.47), up and to the left. A
  // negative angle leans right, so mirrored petals come from a pair of opposite signs.
  Vec2 dir{-std::sin(angleDeg * kDegToRad), std::cos(angleDeg * kDegToRad)};
  // A quarter turn clockwise from dir, so an upright petal has its right edge at +side and its
  // left at -side.
  Vec2 side{dir.y, -dir.x};
  constexpr int n = 14;
  Pts pts;
  for (int i = 0; i <= n; ++i) {
    float t = static_cast<float>(i) / n;
    // Half the width at t along the petal. The sine closes it at base and tip, and the last factor
    // narrows it toward the tip, which puts the widest part below the middle. The full width is
    // therefore never reached: at t = 0.5 a width of 40 gives 0.5 * 40 * 1 * 0.825 = 16.5 on each
    // side, 33 across.
    float w = 0.5f * width *
              std::pow(std::max(0.f, std::sin(std::numbers::pi_v<float> * t)), 0.8f) *
              (1.f - 0.35f * t);
    pts.push_back(base + dir * (t * length) + side * w);
  }
  // Back down the other edge from the tip. It leaves out t = 1 and t = 0, which the first loop has
  // already added, so the closed outline has 15 + 13 = 28 points and none is repeated.
  for (int i = n - 1; i > 0; --i) {
    float t = static_cast<float>(i) / n;
    float w = 0.5f * width *
              std::pow(std::max(0.f, std::sin(std::numbers::pi_v<float> * t)), 0.8f) *
              (1.f - 0.35f * t);
    pts.push_back(base + dir * (t * length) - side * w);
  }
  return pts;
}

// Returns steps + 1 points with both ends included, so curves laid end to end share their joint.
// The curve is drawn toward the control point but does not pass through it. steps must be above
// zero, since it divides.
Pts quadBezier(Vec2 a, Vec2 control, Vec2 b, int steps = 12) {
  Pts pts;
  for (int i = 0; i <= steps; ++i) {
    float t = static_cast<float>(i) / steps;
    pts.push_back(a * ((1 - t) * (1 - t)) + control * (2 * (1 - t) * t) + b * (t * t));
  }
  return pts;
}

// Paints from back to front: the outer pair of petals, the inner pair, the middle one, then the
// gold base over the point where they all meet. s scales the lengths but not base, so a caller
// drawing at another size must scale base itself, as appIcon does.
void lotusFlower(Raster& r, Vec2 base, float s) {
  for (float a : {62.f, -62.f}) r.fillPolygon(petal(base, a, 54 * s, 32 * s), pal::lotusDeep);
  for (float a : {31.f, -31.f}) r.fillPolygon(petal(base, a, 68 * s, 36 * s), rgba(236, 124, 150));
  r.fillPolygon(petal(base, 0, 82 * s, 40 * s), pal::lotus);
  r.strokeLine(base + Vec2{0, 12 * s}, base + Vec2{0, 60 * s}, 2.f * s,
               pal::withAlpha(pal::lotusDeep, 0.5f));
  r.fillEllipse(base + Vec2{0, -3 * s}, Vec2{46, 10} * s, pal::goldDeep);
  r.fillEllipse(base + Vec2{0, 0}, Vec2{40, 7} * s, pal::gold);
}

Raster coin() {
  Raster r(kSize, kSize);
  r.fillCircle(kCentre, 58, pal::goldDeep);
  r.fillCircle(kCentre, 53, pal::gold);
  r.fillRing(kCentre, 42, 3, pal::withAlpha(pal::goldDeep, 0.8f));
  r.fillRoundedRect(kCentre - Vec2{15, 15}, kCentre + Vec2{15, 15}, 3, pal::goldDeep);
  // Four blocks to the right, above, left and below. At 28 from the centre and 4 to each side they
  // span 24 to 32, clear of the square, which ends at 15.
  for (float a : {0.f, 90.f, 180.f, 270.f}) {
    Vec2 p = polar(kCentre, 28, a);
    r.fillRoundedRect(p - Vec2{4, 4}, p + Vec2{4, 4}, 1.5f, pal::goldDeep);
  }
  r.fillEllipse(kCentre + Vec2{-24, 26}, {11, 5}, pal::withAlpha(pal::goldPale, 0.75f), 45);
  r.shadeVertical(0.85f, 1.08f);
  // The square hole of an old temple coin.
  r.setErasing(true);
  // 20 wide inside the 30 wide dark square, so a rim of 5 stays around the hole. Erasing is never
  // switched off again on this raster: anything painted after this point would cut instead of
  // colour, so new details belong above.
  r.fillRoundedRect(kCentre - Vec2{10, 10}, kCentre + Vec2{10, 10}, 2, pal::white);
  return r;
}

Raster lotus() {
  Raster r(kSize, kSize);
  lotusFlower(r, {64, 22}, 1.f);
  r.shadeVertical(0.9f, 1.1f);
  return r;
}

Raster clock() {
  Raster r(kSize, kSize);
  r.fillCircle(kCentre, 56, pal::gold);
  r.fillCircle(kCentre, 48, pal::text);
  for (int h = 0; h < 12; ++h) {
    // Every third mark is longer, reaching in to 35 instead of 40; all of them end at 44, inside
    // the face's radius of 48.
    float inner = h % 3 == 0 ? 35.f : 40.f;
    r.strokeLine(polar(kCentre, inner, h * 30.f), polar(kCentre, 44, h * 30.f), 3.5f, pal::maroon);
  }
  // The hands read ten o'clock: the long one points straight up and the shorter, thicker one about
  // 61 degrees to the left of it.
  r.strokeLine(kCentre, kCentre + Vec2{0, 34}, 6, pal::maroon);
  r.strokeLine(kCentre, kCentre + Vec2{-22, 12}, 7, pal::maroonDeep);
  r.fillCircle(kCentre, 6, pal::saffron);
  return r;
}

Raster incense() {
  Raster r(kSize, kSize);
  const Vec2 tips[] = {{44, 96}, {64, 106}, {84, 96}};
  const Vec2 feet[] = {{52, 52}, {64, 52}, {76, 52}};
  for (int i = 0; i < 3; ++i) {
    Pts smoke;
    // A wisp climbs 22 units in 11 points while swaying up to 5 to either side. Adding i shifts
    // the sway, so the three wisps do not move in step. The middle one starts at 106 and so ends
    // exactly at the top edge, 128: a taller wisp would be cut off.
    for (int k = 0; k <= 10; ++k)
      smoke.push_back(tips[i] + Vec2{5.f * std::sin(k * 0.9f + i), k * 2.2f});
    r.strokePolyline(smoke, 2.5f, pal::withAlpha(pal::text, 0.45f));
  }
  // Sticks go over the smoke and under the glowing tips. Their feet, at y = 52, are hidden later
  // by the bowl's rim, which covers 46 to 56.
  for (int i = 0; i < 3; ++i) r.strokeLine(feet[i], tips[i], 4, rgba(150, 52, 40));
  for (Vec2 t : tips) {
    r.glow(t, 11, pal::withAlpha(pal::saffron, 0.7f));
    r.fillCircle(t, 3.5f, pal::goldPale);
  }
  // The lower half of an ellipse, from (106, 50) down through (64, 22) and up to (22, 50). The
  // straight edge that closes it lies under the rim.
  Pts bowl;
  for (int k = 0; k <= 16; ++k) {
    float t = std::numbers::pi_v<float> * k / 16;
    bowl.push_back({64 + 42 * std::cos(t), 50 - 28 * std::sin(t)});
  }
  r.fillPolygon(bowl, pal::goldDeep);
  r.fillRoundedRect({18, 46}, {110, 56}, 5, pal::gold);
  r.fillRoundedRect({44, 12}, {84, 22}, 3, pal::goldDeep);
  r.shadeVertical(0.85f, 1.1f);
  return r;
}

// The bamboo cup of numbered sticks, drawn at any size (the oracle animation shows it big).
Raster oracleCup(int size) {
  // Every coordinate and stroke width below is written for 128 units and multiplied by s; one left
  // unscaled would look right at 128 and wrong in the 256-pixel version.
  Raster r(size, size);
  float s = size / 128.f;
  Vec2 base{64 * s, 36 * s};
  // Leans in degrees, positive to the left as in petal(). The uneven spacing leaves a gap near
  // upright for the paler stick painted after the loop.
  for (float a : {-26.f, -17.f, -8.f, 9.f, 18.f, 27.f}) {
    Vec2 dir{-std::sin(a * kDegToRad), std::cos(a * kDegToRad)};
    // Sticks that lean further are a little longer, which evens out the fan: 78 + 26 * 0.2 = 83.2
    // for the leftmost lean of 26 degrees, 79.8 for the one at 9.
    float len = (78 + std::abs(a) * 0.2f) * s;
    r.strokeLine(base + dir * (30 * s), base + dir * len, 5.5f * s, pal::bamboo);
    r.strokeLine(base + dir * (len - 10 * s), base + dir * len, 5.5f * s, rgba(170, 40, 40));
  }
  Vec2 dir{-std::sin(2 * kDegToRad), std::cos(2 * kDegToRad)};
  r.strokeLine(base + dir * (30 * s), base + dir * (100 * s), 6 * s, pal::goldPale);
  r.strokeLine(base + dir * (88 * s), base + dir * (100 * s), 6 * s, pal::saffron);
  // The cup is painted after the sticks and hides their lower ends, which begin 30 units from
  // base, below the cup's top.
  r.fillRoundedRect(Vec2{36, 8} * s, Vec2{92, 70} * s, 9 * s, pal::bamboo);
  r.fillRoundedRect(Vec2{34, 18} * s, Vec2{94, 26} * s, 3 * s, pal::goldDeep);
  r.fillRoundedRect(Vec2{34, 52} * s, Vec2{94, 60} * s, 3 * s, pal::goldDeep);
  r.fillRoundedRect(Vec2{38, 64} * s, Vec2{90, 72} * s, 4 * s, pal::wood);
  r.shadeVertical(0.82f, 1.1f);
  return r;
}

Raster gift() {
  Raster r(kSize, kSize);
  r.fillRoundedRect({24, 12}, {104, 72}, 6, rgba(160, 40, 48));
  r.fillRoundedRect({18, 66}, {110, 86}, 6, rgba(190, 56, 60));
  r.fillRoundedRect({56, 12}, {72, 86}, 2, pal::gold);
  r.fillEllipse({47, 97}, {19, 10}, pal::gold, 28);
  r.fillEllipse({81, 97}, {19, 10}, pal::gold, -28);
  r.fillCircle({64, 90}, 8, pal::goldDeep);
  r.shadeVertical(0.85f, 1.1f);
  return r;
}

Raster upgrades() {
  Raster r(kSize, kSize);
  Pts arrow{{64, 118}, {106, 72}, {80, 72}, {80, 28}, {48, 28}, {48, 72}, {22, 72}};
  r.fillPolygon(arrow, kGlyph);
  r.fillRoundedRect({28, 8}, {100, 18}, 5, kGlyph);
  r.shadeVertical(0.85f, 1.05f);
  return r;
}

Raster camera() {
  Raster r(kSize, kSize);
  r.fillRoundedRect({40, 84}, {76, 102}, 5, kGlyph);
  r.fillRoundedRect({12, 24}, {116, 92}, 13, kGlyph);
  r.fillCircle({64, 58}, 27, pal::maroonDeep);
  r.fillCircle({64, 58}, 19, pal::gold);
  r.fillCircle({64, 58}, 9, pal::maroonDeep);
  r.fillCircle({58, 64}, 4, pal::withAlpha(pal::white, 0.7f));
  r.fillRoundedRect({92, 76}, {106, 84}, 2, pal::saffron);
  return r;
}

Raster bell() {
  Raster r(kSize, kSize);
  Pts shape;
  // Down the right side and then up the left, so the outline goes round once without crossing
  // itself. The half width grows from 13 at the top to 43 at the mouth, and the power 1.7 holds
  // the flare back until low down: halfway it is about 22, where a straight side would have 28.
  for (int k = 0; k <= 12; ++k) {
    float t = k / 12.f;
    shape.push_back({64 + 13 + 30 * std::pow(t, 1.7f), 100 - 68 * t});
  }
  for (int k = 12; k >= 0; --k) {
    float t = k / 12.f;
    shape.push_back({64 - 13 - 30 * std::pow(t, 1.7f), 100 - 68 * t});
  }
  r.fillRing({64, 107}, 8, 5, kGlyph);
  r.fillPolygon(shape, kGlyph);
  r.fillRoundedRect({16, 26}, {112, 36}, 5, pal::gold);
  r.fillCircle({64, 17}, 8, pal::gold);
  // Sound waves on both sides: 28 degrees either way of 0 on the right, and the same about 180 on
  // the left.
  r.strokeArc({64, 64}, 60, -28, 28, 4, pal::withAlpha(kGlyph, 0.8f));
  r.strokeArc({64, 64}, 60, 152, 208, 4, pal::withAlpha(kGlyph, 0.8f));
  r.shadeVertical(0.85f, 1.05f);
  return r;
}

Raster mala() {
  Raster r(kSize, kSize);
  Vec2 c{64, 70};
  r.fillRing(c, 38, 2, pal::withAlpha(pal::goldDeep, 0.8f));
  for (int i = 0; i < 16; ++i) {
    float a = -90 + 360.f * (i + 0.5f) / 16;
    if (std::abs(a + 90) < 18) continue;  // room for the guru bead
    Vec2 p = polar(c, 38, a);
    r.fillCircle(p, 7.5f, rgba(176, 66, 52));
    r.fillCircle(p + Vec2{-2, 2.5f}, 2.2f, pal::withAlpha(pal::white, 0.55f));
  }
  // Painted before the gold bead, which spans y 22 to 42 and so covers the tassel's top edge at
  // 26.
  Pts tassel{{57, 26}, {71, 26}, {80, 4}, {48, 4}};
  r.fillPolygon(tassel, pal::saffron);
  r.fillCircle({64, 32}, 10, pal::gold);
  r.shadeVertical(0.85f, 1.1f);
  return r;
}

Raster help() {
  Raster r(kSize, kSize);
  r.strokeArc({64, 82}, 22, -60, 180, 13, kGlyph);
  // The arc's lower right end, about (75, 63). The tail starts on this very point and has the same
  // stroke width, so the two read as one line; a change to the arc's centre, radius or start angle
  // must be repeated here.
  Vec2 end = polar({64, 82}, 22, -60);
  Pts tail = quadBezier(end, {64, 56}, {64, 44}, 8);
  r.strokePolyline(tail, 13, kGlyph);
  r.fillCircle({64, 20}, 8, kGlyph);
  return r;
}

Raster gear() {
  Raster r(kSize, kSize);
  Pts pts;
  constexpr int teeth = 9;
  // Each tooth takes 40 degrees and adds five points: the middle of the valley before it, the
  // foot, the two corners of the tip at radius 56, and the other foot. For the tooth at 0 these
  // lie at -20, -8.8, -5.6, 5.6 and 8.8 degrees. The valley after it is completed by the next
  // tooth's first point, or by the polygon closing.
  for (int i = 0; i < teeth; ++i) {
    float a = 360.f * i / teeth, step = 360.f / teeth;
    pts.push_back(polar(kCentre, 42, a - step * 0.5f));
    pts.push_back(polar(kCentre, 42, a - step * 0.22f));
    pts.push_back(polar(kCentre, 56, a - step * 0.14f));
    pts.push_back(polar(kCentre, 56, a + step * 0.14f));
    pts.push_back(polar(kCentre, 42, a + step * 0.22f));
  }
  r.fillPolygon(pts, kGlyph);
  r.shadeVertical(0.85f, 1.05f);
  // Last for the same reason as the coin's hole: from here on the raster erases.
  r.setErasing(true);
  r.fillCircle(kCentre, 17, pal::white);
  return r;
}

Raster play() {
  Raster r(kSize, kSize);
  Pts tri{{40, 22}, {40, 106}, {108, 64}};
  r.fillPolygon(tri, kGlyph);
  return r;
}

Raster stop() {
  Raster r(kSize, kSize);
  r.fillRoundedRect({30, 30}, {98, 98}, 10, kGlyph);
  return r;
}

Raster closeCross() {
  Raster r(kSize, kSize);
  r.strokeLine({34, 34}, {94, 94}, 14, pal::text);
  r.strokeLine({34, 94}, {94, 34}, 14, pal::text);
  return r;
}

Raster next() {
  Raster r(kSize, kSize);
  Pts chevron{{46, 24}, {88, 64}, {46, 104}};
  r.strokePolyline(chevron, 17, kGlyph);
  return r;
}

Raster rotate() {
  Raster r(kSize, kSize);
  r.strokeArc(kCentre, 38, 40, 300, 12, kGlyph);
  Vec2 end = polar(kCentre, 38, 300);
  // The direction in which the angle grows at 300 degrees, the way the arc is travelling when it
  // ends. The arrowhead reaches 22 along it and 17 to each side across the stroke; the 300 here,
  // in end and in normal must match the arc's end.
  Vec2 tangent{-std::sin(300 * kDegToRad), std::cos(300 * kDegToRad)};
  Vec2 normal{std::cos(300 * kDegToRad), std::sin(300 * kDegToRad)};
  Pts head{end + tangent * 22, end + normal * 17, end - normal * 17};
  r.fillPolygon(head, kGlyph);
  return r;
}

Raster magnifier(bool plus) {
  Raster r(kSize, kSize);
  Vec2 c{54, 74};
  // The handle starts about 34 from the lens centre, next to the ring of radius 32, and is painted
  // first so that the ring lies over the joint.
  r.strokeLine({78, 50}, {108, 20}, 15, kGlyph);
  r.fillRing(c, 32, 10, kGlyph);
  r.strokeLine(c - Vec2{15, 0}, c + Vec2{15, 0}, 8, kGlyph);
  if (plus) r.strokeLine(c - Vec2{0, 15}, c + Vec2{0, 15}, 8, kGlyph);
  return r;
}

Raster power() {
  Raster r(kSize, kSize);
  // 415 is 55 + 360: the sweep goes 290 degrees the long way round and leaves a gap of 70 centred
  // on the top, where the upright line stands.
  r.strokeArc({64, 60}, 40, 125, 415, 12, kGlyph);
  r.strokeLine({64, 62}, {64, 112}, 12, kGlyph);
  return r;
}

Raster donationBox() {
  Raster r(kSize, kSize);
  // The coin spans y 69 to 115 and is painted before the box, so the lid, which ends at 90, hides
  // its lower part and it seems to be dropping in.
  r.fillCircle({64, 92}, 23, pal::goldDeep);
  r.fillCircle({64, 92}, 19, pal::gold);
  r.fillRoundedRect({16, 12}, {112, 80}, 8, pal::wood);
  r.fillRoundedRect({10, 72}, {118, 90}, 6, pal::woodDark);
  r.fillRoundedRect({38, 79}, {90, 85}, 3, rgba(36, 16, 8));
  r.fillRoundedRect({44, 28}, {84, 58}, 5, pal::gold);
  r.fillRing({64, 43}, 8, 3, pal::goldDeep);
  r.shadeVertical(0.85f, 1.1f);
  return r;
}

Raster flame() {
  Raster r(kSize, kSize);
  // A teardrop of half width w: a half circle below base, then two curves meeting at a tip h above
  // it. The control points stand directly above the ends of the half circle, so the sides leave it
  // vertically and no corner shows.
  auto drop = [&](Vec2 base, float w, float h, Color c) {
    Pts pts;
    for (int k = 0; k <= 12; ++k) {
      // From pi to 2 pi, left to right through the bottom, so the half circle ends where the
      // right-hand curve begins.
      float t = std::numbers::pi_v<float> * (1 + k / 12.f);
      pts.push_back(base + Vec2{w * std::cos(t), w * std::sin(t)});
    }
    Pts right = quadBezier(base + Vec2{w, 0}, base + Vec2{w, h * 0.45f}, base + Vec2{0, h});
    Pts left = quadBezier(base + Vec2{0, h}, base + Vec2{-w, h * 0.45f}, base + Vec2{-w, 0});
    pts.insert(pts.end(), right.begin(), right.end());
    pts.insert(pts.end(), left.begin(), left.end());
    r.fillPolygon(pts, c);
  };
  r.glow({64, 50}, 60, pal::withAlpha(pal::saffron, 0.35f));
  // Largest first, each later drop lying inside the one before: they span y 10 to 120, 15 to 90
  // and 21 to 60.
  drop({64, 40}, 30, 80, pal::saffron);
  drop({64, 34}, 19, 56, pal::gold);
  drop({64, 30}, 9, 30, pal::goldPale);
  return r;
}

Raster stupa() {
  Raster r(kSize, kSize);
  r.fillCircle({64, 44}, 30, pal::gold);
  r.fillRoundedRect({22, 8}, {106, 22}, 3, pal::gold);
  r.fillRoundedRect({32, 20}, {96, 32}, 3, pal::goldDeep);
  r.fillRoundedRect({54, 70}, {74, 80}, 2, pal::goldDeep);
  Pts spire{{55, 79}, {73, 79}, {64, 120}};
  r.fillPolygon(spire, pal::gold);
  for (float y : {88.f, 96.f, 104.f}) r.strokeLine({58, y}, {70, y}, 2.5f, pal::goldDeep);
  r.shadeVertical(0.82f, 1.1f);
  return r;
}

// Rays round a sun; `colours` gives the rays their colours in turn (the light-ray menu's
// five lights), the glyph's pale gold when empty.
Raster rays(std::vector<Color> colours = {}) {
  Raster r(kSize, kSize);
  // Also keeps the modulo below from dividing by zero and front() from reading an empty vector.
  if (colours.empty()) colours = {kGlyph};
  for (int i = 0; i < 12; ++i) {
    float a = i * 30.f;
    Vec2 dir = polar({}, 1, a), side{-dir.y, dir.x};
    // Long and short rays alternate. With five colours, rays 0, 5 and 10 share the first one, and
    // ray 11 has the second, so no two neighbours match, even where the circle closes.
    float len = i % 2 ? 46.f : 58.f;
    Pts tri{kCentre + dir * 28 + side * 6.5f, kCentre + dir * len,
            kCentre + dir * 28 - side * 6.5f};
    r.fillPolygon(tri, colours[static_cast<size_t>(i) % colours.size()]);
  }
  // A single colour tints the sun as well; with several, no one ray's colour would suit it, so it
  // turns gold.
  r.fillCircle(kCentre, 22, colours.size() > 1 ? pal::gold : colours.front());
  r.fillCircle(kCentre, 14, pal::withAlpha(pal::white, 0.45f));
  return r;
}

Raster none() {
  Raster r(kSize, kSize);
  r.fillRing(kCentre, 42, 12, pal::textDim);
  r.strokeLine({36, 36}, {92, 92}, 12, pal::textDim);
  return r;
}

Raster table() {
  Raster r(kSize, kSize);
  r.fillCircle({64, 98}, 12, pal::gold);
  r.fillRoundedRect({50, 84}, {78, 90}, 2, pal::goldDeep);
  r.fillRoundedRect({22, 14}, {34, 62}, 3, pal::woodDark);
  r.fillRoundedRect({94, 14}, {106, 62}, 3, pal::woodDark);
  r.fillRoundedRect({18, 58}, {110, 70}, 2, pal::woodDark);
  r.fillRoundedRect({8, 68}, {120, 84}, 4, pal::wood);
  r.shadeVertical(0.85f, 1.1f);
  return r;
}

Raster scene() {
  Raster r(kSize, kSize);
  r.fillCircle({92, 98}, 14, pal::gold);
  Pts far{{8, 22}, {34, 70}, {52, 50}, {80, 92}, {120, 22}};
  r.fillPolygon(far, rgba(70, 120, 110));
  // Shares the peak (80, 92) with the mountain behind it; if one is moved, the other must follow.
  Pts snow{{70, 77}, {80, 92}, {90, 77}, {84, 80}, {80, 74}, {75, 80}};
  r.fillPolygon(snow, pal::text);
  r.fillRoundedRect({6, 12}, {122, 28}, 5, rgba(48, 96, 82));
  return r;
}

Raster info() {
  Raster r(kSize, kSize);
  r.fillRing(kCentre, 50, 9, kGlyph);
  r.fillCircle({64, 90}, 8, kGlyph);
  r.fillRoundedRect({57, 32}, {71, 76}, 5, kGlyph);
  return r;
}

Raster shield() {
  Raster r(kSize, kSize);
  Pts outline{{64, 118}, {108, 102}, {104, 58}, {64, 10}, {24, 58}, {20, 102}};
  r.fillPolygon(outline, kGlyph);
  Pts tick{{42, 66}, {58, 50}, {88, 84}};
  r.strokePolyline(tick, 11, pal::maroonDeep);
  return r;
}

Raster gem() {
  Raster r(kSize, kSize);
  const Color deep = rgba(36, 140, 146), mid = rgba(88, 200, 196), pale = rgba(196, 246, 236);
  Pts crown{{24, 84}, {44, 106}, {84, 106}, {104, 84}};
  // The pieces meet along y = 84, and the lighter facet has the same corners there, x 46 and 82,
  // as the table painted above it, so the cut lines run on through the stone.
  Pts pavilion{{24, 84}, {104, 84}, {64, 16}};
  r.fillPolygon(pavilion, deep);
  Pts facet{{46, 84}, {82, 84}, {64, 16}};
  r.fillPolygon(facet, mid);
  r.fillPolygon(crown, mid);
  Pts table{{46, 84}, {56, 106}, {72, 106}, {82, 84}};
  r.fillPolygon(table, pale);
  r.glow({50, 96}, 16, pal::withAlpha(pal::white, 0.6f));
  return r;
}

// A soft light around a widget: brightest at the edge of the hole it leaves for the widget.
Raster glowFrame() {
  Raster r(kSize, kSize);
  // Ten faint layers, each 2.6 further in, from an inset of 3 to 26.4. Their opacity adds up where
  // they overlap, so the light is one layer deep at the rim and ten deep where the hole begins at
  // 34.
  for (int i = 0; i < 10; ++i) {
    float inset = 3 + i * 2.6f;
    r.fillRoundedRect({inset, inset}, {kSize - inset, kSize - inset}, 38 - i * 2.f,
                      pal::withAlpha(pal::goldPale, 0.085f));
  }
  r.setErasing(true);
  r.fillRoundedRect({34, 34}, {94, 94}, 12, pal::white);
  return r;
}

Raster stick() {
  Raster r(kSize, kSize);
  r.fillRoundedRect({55, 4}, {73, 124}, 6, pal::bamboo);
  r.fillRoundedRect({55, 98}, {73, 124}, 6, rgba(170, 40, 40));
  for (float y : {30.f, 62.f}) r.strokeLine({56, y}, {72, y}, 2, pal::goldDeep);
  r.shadeVertical(0.9f, 1.08f);
  return r;
}

Raster petalIcon() {
  Raster r(kSize, kSize);
  r.fillPolygon(petal({64, 8}, 0, 112, 60), pal::lotus);
  r.strokeLine({64, 18}, {64, 90}, 3, pal::withAlpha(pal::lotusDeep, 0.5f));
  r.shadeVertical(0.85f, 1.1f);
  return r;
}

Raster video() {
  Raster r(kSize, kSize);
  r.fillRoundedRect({10, 24}, {118, 104}, 16, pal::saffron);
  Pts tri{{50, 42}, {50, 86}, {88, 64}};
  r.fillPolygon(tri, pal::text);
  r.shadeVertical(0.85f, 1.1f);
  return r;
}

Raster check() {
  Raster r(kSize, kSize);
  Pts tick{{26, 66}, {52, 38}, {104, 94}};
  r.strokePolyline(tick, 17, kGlyph);
  return r;
}

Raster logo() {
  Raster r(kSize, kSize);
  r.glow(kCentre, 64, pal::withAlpha(pal::saffron, 0.35f));
  r.fillRing(kCentre, 58, 4, pal::gold);
  // Ring and flower have the same placing as in appIcon, which adds a dark disc behind them; a
  // change of layout here needs the same change there.
  lotusFlower(r, {64, 36}, 0.72f);
  return r;
}

Raster newUpgrades() {
  Raster r = upgrades();
  // The badge goes on after upgrades() has shaded its arrow, so its colours stay flat.
  // ownedUpgrades() puts its own badge at the same place and size, after its shading too, which
  // keeps the two icons a pair.
  r.fillCircle({98, 98}, 24, pal::saffron);
  r.strokeLine({86, 98}, {110, 98}, 7, pal::text);
  r.strokeLine({98, 86}, {98, 110}, 7, pal::text);
  return r;
}

Raster ownedUpgrades() {
  Raster r(kSize, kSize);
  r.fillRoundedRect({14, 14}, {98, 74}, 6, pal::wood);
  r.fillRoundedRect({8, 68}, {104, 88}, 6, pal::woodDark);
  r.fillRoundedRect({48, 60}, {64, 78}, 3, pal::gold);
  r.shadeVertical(0.85f, 1.1f);
  r.fillCircle({98, 98}, 24, pal::jade);
  Pts tick{{86, 98}, {95, 89}, {110, 106}};
  r.strokePolyline(tick, 6, pal::text);
  return r;
}

Raster offering() {
  Raster r(kSize, kSize);
  r.fillCircle({46, 52}, 20, rgba(236, 128, 40));
  r.fillCircle({82, 52}, 20, rgba(240, 150, 60));
  r.fillCircle({64, 76}, 21, rgba(246, 170, 70));
  r.fillEllipse({70, 100}, {12, 6}, pal::jade, 30);
  for (Vec2 p : {Vec2{40, 58}, Vec2{76, 58}, Vec2{58, 82}})
    r.fillCircle(p, 4, pal::withAlpha(pal::white, 0.5f));
  // The dish comes last, to cover the bottoms of the two lower fruits.
  r.fillEllipse({64, 34}, {54, 12}, pal::goldDeep);
  r.fillEllipse({64, 38}, {48, 8}, pal::gold);
  return r;
}

Raster picture() {
  Raster r(kSize, kSize);
  r.fillRoundedRect({10, 16}, {118, 112}, 6, pal::gold);
  r.fillRoundedRect({20, 26}, {108, 102}, 2, pal::text);
  r.fillCircle({86, 82}, 9, pal::saffron);
  Pts hills{{22, 28}, {50, 70}, {66, 52}, {84, 66}, {106, 28}};
  r.fillPolygon(hills, pal::jade);
  return r;
}

// A photograph going into the album: the landscape picture with a gold arrow down into a
// tray (the options menu's screenshot button).
Raster savePhoto() {
  Raster r(kSize, kSize);
  r.fillRoundedRect({14, 40}, {102, 114}, 5, pal::gold);
  r.fillRoundedRect({22, 48}, {94, 106}, 2, pal::text);
  r.fillCircle({76, 90}, 7, pal::saffron);
  Pts hills{{24, 50}, {46, 80}, {60, 66}, {74, 76}, {92, 50}};
  r.fillPolygon(hills, pal::jade);
  r.fillCircle({100, 36}, 24, pal::maroonDeep);
  r.strokeLine({100, 52}, {100, 26}, 7, pal::goldPale);
  r.fillPolygon(Pts{{88, 32}, {112, 32}, {100, 18}}, pal::goldPale);
  return r;
}

// Three joined points, the sign for handing something on (the share button).
Raster shareSign() {
  Raster r(kSize, kSize);
  const Vec2 from{36, 64}, up{92, 98}, down{92, 30};
  // Lines first, so that the discs cover their ends.
  r.strokeLine(from, up, 9, kGlyph);
  r.strokeLine(from, down, 9, kGlyph);
  for (Vec2 p : {from, up, down}) r.fillCircle(p, 17, kGlyph);
  return r;
}

// A numbered lot: a bamboo stick with its number written down its length, the way lots
// are read in a temple.
Raster oracleLot(int number) {
  Raster r(96, 256);
  r.fillRoundedRect({26, 6}, {70, 250}, 10, pal::bamboo);
  r.fillRoundedRect({26, 206}, {70, 250}, 10, rgba(170, 40, 40));
  r.shadeVertical(0.9f, 1.08f);
  std::string digits = std::to_string(number);
  // Digits go from top to bottom, 46 apart: for 27 the 2 stands at y = 160 and the 7 at 114. A
  // single digit keeps the upper place.
  float y = 160;
  for (char d : digits) {
    // The view covers only the loop's own copy of the character, so it must not be kept beyond
    // this call.
    drawDigits(r, std::string_view(&d, 1), {48, y}, 34, 5, pal::maroonDeep);
    y -= 46;
  }
  return r;
}

using Painter = std::function<Raster()>;

// Built once, on the first call, and then shared. The keys are views of string literals, which
// last as long as the program. An entry here is not enough to make an icon available:
// registerIcons walks kIconNames, so a new icon needs its name in both places.
const std::map<std::string_view, Painter>& painters() {
  static const std::map<std::string_view, Painter> kPainters = {
      {"ui/coin", coin},
      {"ui/lotus", lotus},
      {"ui/clock", clock},
      {"ui/incense", incense},
      {"ui/oracle", [] { return oracleCup(kSize); }},
      {"ui/gift", gift},
      {"ui/upgrades", upgrades},
      {"ui/camera", camera},
      {"ui/instrument", bell},
      {"ui/mantra", mala},
      {"ui/help", help},
      {"ui/options", gear},
      {"ui/play", play},
      {"ui/stop", stop},
      {"ui/close", closeCross},
      {"ui/next", next},
      {"ui/rotate", rotate},
      {"ui/zoom_in", [] { return magnifier(true); }},
      {"ui/zoom_out", [] { return magnifier(false); }},
      {"ui/quit", power},
      {"ui/donation", donationBox},
      {"ui/flame", flame},
      {"ui/stupa", stupa},
      {"ui/rays", [] { return rays(); }},
      {"ui/rays1", [] { return rays({pal::candle}); }},
      {"ui/rays2", [] { return rays({rgba(200, 220, 255)}); }},
      {"ui/rays3", [] { return rays({rgba(255, 170, 196)}); }},
      {"ui/rays4", [] { return rays({rgba(120, 240, 190)}); }},
      {"ui/rays5",
       [] {
         return rays({rgba(40, 110, 255), rgba(255, 214, 40), rgba(236, 50, 50),
                      rgba(250, 250, 250), rgba(255, 140, 30)});
       }},
      {"ui/none", none},
      {"ui/table", table},
      {"ui/scene", scene},
      {"ui/info", info},
      {"ui/shield", shield},
      {"ui/gem", gem},
      {"ui/glow_frame", glowFrame},
      {"ui/stick", stick},
      {"ui/bundle", [] { return oracleCup(256); }},
      {"ui/petal", petalIcon},
      {"ui/video", video},
      {"ui/check", check},
      {"ui/logo", logo},
      {"ui/save_photo", savePhoto},
      {"ui/share", shareSign},
      {"92-01", newUpgrades},
      {"34-01", ownedUpgrades},
      {"97-01", offering},
      {"133-01", picture},
  };
  return kPainters;
}

// Light from above on a button's face: bright along the top edge, gone by the middle.
Raster sheen() {
  // Every column is the same, so 8 pixels of width are enough for something that gets stretched.
  Raster r(8, 64);
  for (int y = 0; y < 64; ++y) {
    float t = (y + 0.5f) / 64.f;
    // Rows 0 to 28 stay clear; above them the white grows to just under 0.2 in the top row. The
    // test is also needed for the arithmetic: below 0.45 the base of the power would be negative,
    // and a negative number to the power 1.5 is NaN.
    float a = t < 0.45f ? 0.f : 0.2f * std::pow((t - 0.45f) / 0.55f, 1.5f);
    for (int x = 0; x < 8; ++x) r.setPixel(x, y, pal::withAlpha(pal::white, a));
  }
  return r;
}

}  // namespace

// Laid out on the 128-pixel grid of the other icons, scaled to the size asked for before
// any pixel is painted.
Raster appIcon(int size) {
  // For size 512, s is 4: the centre lands on (256, 256) and the disc gets a radius of 248. Stroke
  // widths are scaled too, so the proportions hold at any size.
  Raster r(size, size);
  const float s = static_cast<float>(size) / kSize;
  const Vec2 c = kCentre * s;
  r.fillCircle(c, 62 * s, pal::maroonDeep);
  r.glow(c, 60 * s, pal::withAlpha(pal::saffron, 0.45f));
  r.fillRing(c, 58 * s, 5 * s, pal::gold);
  lotusFlower(r, Vec2{64, 36} * s, 0.72f * s);
  return r;
}

// Hands over a painter for each name and paints nothing itself; the drawing happens inside the
// callbacks.
void registerIcons(Resources& resources) {
  // Nothing at all: an image waiting for its picture shows this rather than a plain
  // white rectangle.
  resources.registerSprite(std::string(kBlankSprite),
                           [] { return Raster(4, 4).toSprite(std::string(kBlankSprite), false); });
  // Not an icon: stretched over every button face, so it keeps no clear border.
  resources.registerSprite(std::string(kSheenSprite),
                           [] { return sheen().toSprite(std::string(kSheenSprite), false); });
  for (std::string_view name : kIconNames) {
    auto it = painters().find(name);
    if (it == painters().end()) continue;  // caught by the icon test, never at run time
    Painter paint = it->second;
    // The callback runs after this loop has ended, so it captures its own copies of the name and
    // the painter rather than references to loop variables.
    std::string n(name);
    resources.registerSprite(n, [paint, n] {
      SpritePtr s = paint().toSprite(n);
      // The glow is stretched around widgets of any shape: keep its corners whole.
      if (n == "ui/glow_frame") s->border[0] = s->border[1] = s->border[2] = s->border[3] = 40;
      return s;
    });
  }
  resources.registerSpriteFamily(
      std::string(kOracleStickPrefix), [](std::string_view name) -> SpritePtr {
        std::string_view digits = name.substr(kOracleStickPrefix.size());
        int n = 0;
        // The whole rest of the name must be a number from 1 to 99. "12x" stops before the end, an
        // empty rest or "+5" fails to parse, and "0", "-3" and "100" parse but fall outside the
        // range; all of them give a null sprite. Leading zeros pass, so "07" draws lot 7 under the
        // name as it was asked for.
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        if (ec != std::errc() || end != digits.data() + digits.size() || n < 1 || n > 99)
          return nullptr;
        return oracleLot(n).toSprite(std::string(name));
      });
}

}  // namespace kv::art
