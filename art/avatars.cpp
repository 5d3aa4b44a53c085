// The keeper's portrait: a round-faced monk in a saffron robe on a medallion of the
// interface's lacquer and gold. Every mood shares the face and the robe; the eyes, the
// mouth and the hands tell them apart. Laid out on a 256-pixel grid (origin lower left)
// and scaled to the size asked for.
#include "art/avatars.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/palette.h"
#include "engine/resources/resources.h"

namespace kv::art {

namespace {

namespace pal = palette;
using Pts = std::vector<Vec2>;

constexpr Color kSkin = rgba(234, 192, 150);
constexpr Color kSkinShade = rgba(206, 158, 118);
constexpr Color kInk = rgba(70, 34, 26);
constexpr Color kCheek = rgba(240, 140, 140, 90);

// Draws in 256-grid units whatever the raster's size.
struct Pen {
  Raster& r;
  float s;
  Vec2 p(Vec2 v) const { return v * s; }
  float d(float v) const { return v * s; }
  void circle(Vec2 c, float rad, Color col) { r.fillCircle(p(c), d(rad), col); }
  void ellipse(Vec2 c, Vec2 rad, Color col, float rot = 0) {
    r.fillEllipse(p(c), rad * s, col, rot);
  }
  void arc(Vec2 c, float rad, float a0, float a1, float w, Color col) {
    r.strokeArc(p(c), d(rad), a0, a1, d(w), col);
  }
  void line(Vec2 a, Vec2 b, float w, Color col) { r.strokeLine(p(a), p(b), d(w), col); }
  void poly(const Pts& pts, Color col) {
    Pts scaled;
    scaled.reserve(pts.size());
    for (Vec2 v : pts) scaled.push_back(p(v));
    r.fillPolygon(scaled, col);
  }
};

void medallion(Pen& pen) {
  pen.circle({128, 128}, 126, pal::maroonDeep);
  pen.r.glow(pen.p({128, 150}), pen.d(120), pal::withAlpha(pal::saffron, 0.45f));
}

// The robe runs past the medallion: everything outside its edge is cut away (with a
// one-pixel soft edge), then the gold rim goes round.
void frame(Pen& pen) {
  Raster& r = pen.r;
  const Vec2 c = pen.p({128, 128});
  const float radius = pen.d(126);
  for (int y = 0; y < r.height(); ++y)
    for (int x = 0; x < r.width(); ++x) {
      Vec2 d = Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f} - c;
      float cover = std::clamp(radius + 0.5f - d.length(), 0.f, 1.f);
      if (cover >= 1) continue;
      Color px = r.pixel(x, y);
      px.w *= cover;
      r.setPixel(x, y, px);
    }
  r.fillRing(c, pen.d(122), pen.d(6), pal::gold);
}

void robe(Pen& pen) {
  // Shoulders and chest, cut off by the medallion's round edge.
  pen.poly({{40, 14}, {58, 62}, {92, 84}, {164, 84}, {198, 62}, {216, 14}, {128, 2}}, pal::saffron);
  // The sash over the left shoulder (the viewer's right).
  pen.poly({{150, 84}, {170, 80}, {110, 8}, {84, 14}}, pal::saffronDeep);
  pen.poly({{112, 86}, {144, 86}, {136, 70}, {120, 70}}, kSkinShade);  // the neck's shadow
}

void head(Pen& pen) {
  pen.circle({128, 88}, 18, kSkin);       // neck
  pen.circle({76, 136}, 12, kSkinShade);  // ears
  pen.circle({180, 136}, 12, kSkinShade);
  pen.circle({128, 140}, 54, kSkin);
  // Light from above on the shaven crown.
  pen.r.glow(pen.p({116, 176}), pen.d(30), pal::withAlpha(pal::white, 0.35f));
  pen.circle({100, 122}, 10, kCheek);
  pen.circle({156, 122}, 10, kCheek);
}

void eyesOpen(Pen& pen) {
  pen.ellipse({106, 142}, {5.5f, 7}, kInk);
  pen.ellipse({150, 142}, {5.5f, 7}, kInk);
  pen.circle({108, 145}, 1.8f, pal::white);
  pen.circle({152, 145}, 1.8f, pal::white);
}

// Closed eyes: lowered lids for calm, raised arcs for joy.
void eyesClosed(Pen& pen, bool joyful) {
  float a0 = joyful ? 20 : 200, a1 = joyful ? 160 : 340;
  float y = joyful ? 138 : 146;
  pen.arc({106, y}, 9, a0, a1, 3.5f, kInk);
  pen.arc({150, y}, 9, a0, a1, 3.5f, kInk);
}

void brows(Pen& pen, float lift) {
  pen.arc({106, 150 + lift}, 14, 55, 125, 3, kSkinShade);
  pen.arc({150, 150 + lift}, 14, 55, 125, 3, kSkinShade);
}

void smile(Pen& pen, float width) {
  pen.arc({128, 124}, width, 215, 325, 4, kInk);
}

void openSmile(Pen& pen) {
  Pts mouth;
  for (int i = 0; i <= 16; ++i) {
    float a = (180.f + 180.f * static_cast<float>(i) / 16.f) * kDegToRad;
    mouth.push_back({128 + 17 * std::cos(a), 114 + 13 * std::sin(a)});
  }
  pen.poly(mouth, kInk);
  pen.ellipse({128, 106}, {8, 3.5f}, pal::lotusDeep);
}

void hand(Pen& pen, Vec2 palm, float angleDeg, bool pointing) {
  // The palm with four fingers fanned along angleDeg, or one finger for pointing.
  Vec2 dir{std::cos(angleDeg * kDegToRad), std::sin(angleDeg * kDegToRad)};
  Vec2 side{-dir.y, dir.x};
  if (pointing) {
    pen.line(palm, palm + dir * 34, 9, kSkin);
  } else {
    for (int k = -1; k <= 2; ++k) {
      Vec2 base = palm + side * (static_cast<float>(k) * 7.f - 3.5f);
      pen.line(base, base + dir * (22 - std::abs(static_cast<float>(k) - 0.5f) * 3), 7, kSkin);
    }
  }
  // The thumb stands out of an open hand and folds over a pointing fist.
  if (!pointing) pen.line(palm - side * 10, palm - side * 18 + dir * 10, 7, kSkin);
  pen.circle(palm, 13, kSkin);
  if (pointing) pen.circle(palm + dir * 6 - side * 6, 6, kSkinShade);
}

void sleeve(Pen& pen, Vec2 from, Vec2 to) {
  pen.line(from, to, 26, pal::saffron);
}

void mala(Pen& pen) {
  for (int i = 0; i <= 10; ++i) {
    float a = (200.f + 14.f * static_cast<float>(i)) * kDegToRad;
    pen.circle({128 + 46 * std::cos(a), 108 + 40 * std::sin(a)}, 4, pal::goldDeep);
  }
}

}  // namespace

Raster avatarPicture(int mood, int size) {
  Raster r(size, size);
  Pen pen{r, static_cast<float>(size) / 256.f};
  medallion(pen);
  robe(pen);
  head(pen);
  switch (mood) {
    case 2:  // explaining: brows up, an open hand raised beside the face
      eyesOpen(pen);
      brows(pen, 6);
      smile(pen, 14);
      sleeve(pen, {196, 30}, {206, 78});
      hand(pen, {208, 96}, 88, false);
      break;
    case 3:  // pointing up and out toward what to touch
      eyesOpen(pen);
      brows(pen, 3);
      smile(pen, 16);
      sleeve(pen, {190, 34}, {200, 88});
      hand(pen, {204, 102}, 55, true);
      break;
    case 4:  // praying: eyes lowered, palms joined before the chest
      eyesClosed(pen, false);
      brows(pen, 0);
      smile(pen, 11);
      mala(pen);
      sleeve(pen, {70, 20}, {112, 48});
      sleeve(pen, {186, 20}, {144, 48});
      pen.ellipse({121, 64}, {10, 26}, kSkin, -6);
      pen.ellipse({135, 64}, {10, 26}, kSkin, 6);
      break;
    case 5:  // delighted
      eyesClosed(pen, true);
      brows(pen, 8);
      openSmile(pen);
      for (Vec2 spark : {Vec2{58, 196}, Vec2{200, 200}, Vec2{44, 150}})
        r.glow(pen.p(spark), pen.d(12), pal::withAlpha(pal::goldPale, 0.9f));
      break;
    default:  // welcoming
      eyesOpen(pen);
      brows(pen, 2);
      smile(pen, 18);
      break;
  }
  frame(pen);
  return r;
}

void registerAvatars(Resources& resources) {
  for (size_t i = 0; i < kAvatarNames.size(); ++i) {
    std::string name(kAvatarNames[i]);
    int mood = static_cast<int>(i) + 1;
    resources.registerSprite(name,
                             [name, mood] { return avatarPicture(mood, 256).toSprite(name); });
  }
}

}  // namespace kv::art
