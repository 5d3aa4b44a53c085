// Portrait painting: each face is a description (skin, hair, clothes, what they wear or
// carry, how they look) drawn by one painter in the same order every time: the round
// backdrop, the shoulders, the neck and ears, the head, the hair, the face, then what they
// hold. Sizes are on a 256-pixel canvas (origin lower left, y up).
#include "art/portraits.h"

#include <cmath>
#include <string>
#include <vector>

#include "art/palette.h"
#include "art/raster.h"
#include "engine/resources/resources.h"

namespace kv::art {

namespace {

namespace pal = palette;
using Pts = std::vector<Vec2>;
// Side of the square canvas in pixels. The painters use literal positions such as 128 for the
// middle, so changing this alone crops or pads the picture and does not scale it.
constexpr int kSize = 256;
// Centre of the head. Face, hair, hats, flower and glasses are offsets from it, while neck,
// shoulders, hands, beads, book and cup sit at absolute positions and would stay behind if it
// moved.
constexpr Vec2 kHead{128, 142};

// Bun and Long are drawn in two passes, hairBack under the head and hairFront over it; the other
// three appear in hairFront alone.
enum class Hair { Shaved, Bun, Short, Long, Cropped };
// The mood picks the brow height, open or closed eyes, the mouth, and whether hands or sparkles
// are added.
enum class Mood { Smile, Talk, Explain, Pray, Joy, Serene };
// Staff is painted by paint, before the body; the other items belong to accessories. None matches
// no drawing branch.
enum class Wears {
  None,
  StrawHat,
  ConeHat,
  Flower,
  Glasses,
  Cap,
  Mala,
  Necklace,
  Staff,
  Towel,
  Book,
  Teacup
};

// keeper and visitor fill this aggregate by position, so the field order matters. Swapping two
// neighbours of the same type, such as robe and trim or beard and lashes, still compiles but
// changes the faces.
struct Face {
  Color backdrop;
  Color skin;
  Color hair;
  Hair hairStyle = Hair::Short;
  Color robe, trim;
  // Thresholds are strict: above 0.55 wrinkles appear at the eyes and mouth, above 0.7 the brows
  // turn pale and thicker.
  float age = 0.3f;   // 0 a child, 1 very old: lines and a softer jaw
  // Scales the head's half-width of 52 and the spacing of the eyes; the half-height of 60 stays
  // fixed.
  float width = 1;    // the head's width against its height
  // Replaces the V-shaped collar; the two are never drawn together.
  bool sash = false;  // a monk's robe over one shoulder
  bool beard = false;
  // Thickens the upper lid line of open eyes from 2.5 to 3.5, so it has no effect in moods that
  // close them.
  bool lashes = false;
  Mood mood = Mood::Smile;
  // The order of the list does not matter, nor do duplicates: items are looked up with wears and
  // painted in a fixed order.
  std::vector<Wears> wears;
};

// Scales the colour and leaves alpha alone. Factors above 1 lighten, with channels capped at 1:
// 0.8 at 1.4 becomes 1, not 1.12.
Color shade(Color c, float f) {
  return {std::min(1.f, c.x * f), std::min(1.f, c.y * f), std::min(1.f, c.z * f), c.w};
}

// Points along an ellipse, both ends included, so steps + 1 of them; steps must be above zero
// because it divides. Angles run counter-clockwise from the right with y up: 20 to 160 passes over
// the top and bows upward, 200 to 340 passes under the bottom and sags like a smile.
Pts arc(Vec2 c, Vec2 radii, float fromDeg, float toDeg, int steps = 14) {
  Pts pts;
  for (int i = 0; i <= steps; ++i) {
    const float a =
        (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(steps)) *
        kDegToRad;
    pts.push_back(c + Vec2{radii.x * std::cos(a), radii.y * std::sin(a)});
  }
  return pts;
}

bool wears(const Face& f, Wears w) {
  for (Wears x : f.wears)
    if (x == w) return true;
  return false;
}

// The round backdrop with a soft light behind the head.
void backdrop(Raster& r, const Face& f) {
  // The darker disc is 6 pixels wider than the one laid over it, leaving a shaded band just inside
  // the rim.
  r.fillCircle({128, 128}, 124, shade(f.backdrop, 0.78f));
  r.fillCircle({128, 128}, 118, f.backdrop);
  r.glow({128, 150}, 110, pal::withAlpha(pal::goldPale, 0.35f));
}

void shoulders(Raster& r, const Face& f) {
  // Most of the ellipse's lower half falls below the canvas and is clipped; the visible top
  // reaches y = 90.
  r.fillEllipse({128, 18}, {104, 72}, f.robe);
  // The collar or the edge of the robe.
  if (f.sash) {
    Pts sash{{60, 40}, {96, 86}, {132, 40}, {150, 0}, {92, 0}};
    r.fillPolygon(sash, shade(f.robe, 0.82f));
    r.strokeLine({96, 86}, {146, 6}, 6, f.trim);
  } else {
    Pts v{{100, 84}, {128, 48}, {156, 84}};
    r.strokePolyline(v, 9, f.trim);
  }
  // This darkens the whole canvas as painted so far, backdrop, staff and back hair included, from
  // 0.88 at the bottom to full brightness at the top. Called after head, it would dim the face
  // too.
  r.shadeVertical(0.88f, 1.0f);
}

void neckAndEars(Raster& r, const Face& f) {
  // The neck reaches y = 104 while the chin is at 82, so the head painted next hides the overlap
  // and leaves no gap.
  r.fillRoundedRect({110, 70}, {146, 104}, 12, shade(f.skin, 0.88f));
  // The same half-width as in head, which puts the ear centres on the head's edge; the head then
  // covers their inner halves.
  const float ew = 52 * f.width;
  for (float s : {-1.f, 1.f}) {
    r.fillEllipse(kHead + Vec2{s * ew, -4}, {10, 15}, shade(f.skin, 0.92f));
    r.fillEllipse(kHead + Vec2{s * ew, -4}, {5, 9}, shade(f.skin, 0.8f));
  }
}

void head(Raster& r, const Face& f) {
  const float w = 52 * f.width, h = 60;
  // A jaw that narrows a little, rounder in the young.
  Pts outline;
  // The last step returns to the starting angle; the tiny closing edge this leaves does no harm to
  // the fill.
  for (int i = 0; i <= 40; ++i) {
    const float a = static_cast<float>(i) / 40 * 360.f * kDegToRad;
    float x = std::cos(a) * w, y = std::sin(a) * h;
    // Below the centre the sides are drawn in by the square of the depth, so the outline stays
    // smooth where the halves meet. Halfway down, x shrinks by 3.5% at age 0 and by 1.75% at age
    // 1.
    if (y < 0) x *= 1 - 0.14f * (1 - f.age * 0.5f) * (-y / h) * (-y / h);
    outline.push_back(kHead + Vec2{x, y});
  }
  r.fillPolygon(outline, f.skin);
  // Light from above left.
  r.glow(kHead + Vec2{-14, 22}, 58, pal::withAlpha(pal::white, 0.1f));
}

// Runs before shoulders and head, so what shows is the part that sticks out around them.
void hairBack(Raster& r, const Face& f) {
  const float w = 52 * f.width;
  switch (f.hairStyle) {
    case Hair::Long:
      r.fillRoundedRect({kHead.x - w - 10, kHead.y - 70}, {kHead.x + w + 10, kHead.y + 40}, 40,
                        f.hair);
      break;
    case Hair::Bun:
      // The circle spans y 184 to 232 and the head's top is at 202, so the upper part rises above
      // the crown.
      r.fillCircle(kHead + Vec2{0, 66}, 24, f.hair);
      r.fillEllipse(kHead + Vec2{0, 46}, {14, 4}, shade(f.hair, 1.3f));
      break;
    default:
      break;
  }
}

void hairFront(Raster& r, const Face& f) {
  const float w = 52 * f.width;
  switch (f.hairStyle) {
    case Hair::Shaved:
      // Only the shadow of stubble over the crown.
      r.fillEllipse(kHead + Vec2{0, 34}, {w * 0.92f, 28}, pal::withAlpha(f.hair, 0.25f));
      break;
    case Hair::Bun:
    case Hair::Long: {
      // Hair parted in the middle, drawn back over the crown.
      Pts cap = arc(kHead + Vec2{0, 8}, {w + 4, 56}, 0, 180, 20);
      // The arc ended on the left, so the hairline runs back from left to right and the polygon
      // closes at the right temple. In another order the outline would cross itself, and the
      // even-odd fill would leave holes.
      cap.push_back(kHead + Vec2{-w * 0.55f, 28});
      cap.push_back(kHead + Vec2{0, 40});
      cap.push_back(kHead + Vec2{w * 0.55f, 28});
      r.fillPolygon(cap, f.hair);
      r.strokeLine(kHead + Vec2{0, 40}, kHead + Vec2{0, 62}, 2, shade(f.hair, 1.4f));
      break;
    }
    case Hair::Short: {
      // Starting at -5 and ending at 185 degrees carries the hair slightly below the arc's centre
      // at both temples.
      Pts cap = arc(kHead + Vec2{0, 10}, {w + 5, 56}, -5, 185, 20);
      cap.push_back(kHead + Vec2{-w * 0.7f, 24});
      // A jagged fringe: six points from -0.7w to 0.7w, 0.28w apart, alternating between 30 and 36
      // above the head's centre.
      for (int i = 0; i < 6; ++i)
        cap.push_back(kHead + Vec2{-w * 0.7f + w * 1.4f * static_cast<float>(i) / 5,
                                   30 + (i % 2 ? 6.f : 0.f)});
      r.fillPolygon(cap, f.hair);
      break;
    }
    case Hair::Cropped: {
      Pts cap = arc(kHead + Vec2{0, 12}, {w + 3, 52}, 5, 175, 20);
      // One point closes the cap, so the hairline is two straight edges rising from the temples to
      // the middle of the forehead.
      cap.push_back(kHead + Vec2{0, 34});
      r.fillPolygon(cap, f.hair);
      break;
    }
  }
}

void eyes(Raster& r, const Face& f) {
  const Color dark = rgba(48, 32, 28);
  const float y = kHead.y + 2;
  for (float s : {-1.f, 1.f}) {
    const Vec2 c{kHead.x + s * 21 * f.width, y};
    // The brows, raised when telling or delighted.
    const float lift = f.mood == Mood::Talk || f.mood == Mood::Joy ? 5.f
                       : f.mood == Mood::Explain                   ? 3.f
                                                                   : 0.f;
    // Past 0.7 the brows are pale whatever the hair colour; otherwise they follow the hair, a
    // little darker.
    const Color brow = f.age > 0.7f ? rgba(230, 226, 220) : shade(f.hair, 0.9f);
    r.strokePolyline(arc(c + Vec2{0, 10 + lift}, {12, 5}, 20, 160, 8), f.age > 0.7f ? 5.f : 4.f,
                     brow);
    const bool closed = f.mood == Mood::Pray || f.mood == Mood::Joy || f.mood == Mood::Serene;
    if (closed) {
      // Closed eyes smiling: arcs bowed upward (or resting, for prayer).
      if (f.mood == Mood::Pray || f.mood == Mood::Serene)
        r.strokePolyline(arc(c + Vec2{0, 4}, {10, 5}, 200, 340, 8), 3.5f, dark);
      else
        r.strokePolyline(arc(c + Vec2{0, -4}, {10, 8}, 20, 160, 8), 4, dark);
    } else {
      // Back to front: the white, the iris, the pupil, the highlight, then the lid line over the
      // upper edge. The highlight is offset to the left in both eyes, matching the light on the
      // head.
      r.fillEllipse(c, {9, 10}, rgba(252, 250, 246));
      r.fillCircle(c + Vec2{0, -1}, 6.5f, rgba(86, 56, 40));
      r.fillCircle(c + Vec2{0, -1}, 3.5f, dark);
      r.fillCircle(c + Vec2{-2.5f, 2}, 2.2f, pal::white);
      r.strokePolyline(arc(c, {9.5f, 10}, 15, 165, 8), f.lashes ? 3.5f : 2.5f, dark);
    }
    // Wrinkles at the outer corners. The angles are mirrored by side, -40 to 40 on the right and
    // 140 to 220 on the left, so both curves bulge away from the nose.
    if (f.age > 0.55f)
      r.strokePolyline(arc(c + Vec2{s * 14, -2}, {5, 5}, s > 0 ? -40 : 140, s > 0 ? 40 : 220, 5),
                       1.5f, shade(f.skin, 0.78f));
  }
  // Rosy cheeks.
  for (float s : {-1.f, 1.f})
    r.glow({kHead.x + s * 30 * f.width, kHead.y - 18}, 14,
           pal::withAlpha(rgba(240, 120, 120), 0.35f));
}

void nose(Raster& r, const Face& f) {
  r.strokePolyline(arc(kHead + Vec2{0, -14}, {6, 4}, 200, 340, 6), 3, shade(f.skin, 0.78f));
}

void mouth(Raster& r, const Face& f) {
  const Vec2 m = kHead + Vec2{0, -30};
  const Color lip = rgba(170, 70, 70);
  // The beard first, so the mouth shows through it.
  if (f.beard) {
    // The arc runs from left to right under the chin, and the two added points lead back from
    // right to left. They dip to 36 below the head's centre, so the upper edge passes beneath the
    // middle of the mouth.
    Pts beard = arc(kHead + Vec2{0, -26}, {26 * f.width, 30}, 190, 350, 14);
    beard.push_back(kHead + Vec2{14, -36});
    beard.push_back(kHead + Vec2{-14, -36});
    r.fillPolygon(beard, pal::withAlpha(f.hair, 0.85f));
    r.strokePolyline(arc(m + Vec2{0, 6}, {12, 6}, 200, 340, 8), 5, f.hair);  // the moustache
  }
  switch (f.mood) {
    case Mood::Talk: {
      r.fillEllipse(m + Vec2{0, -2}, {11, 8}, rgba(110, 40, 40));
      r.fillEllipse(m + Vec2{0, -6}, {7, 3}, rgba(220, 110, 110));
      break;
    }
    case Mood::Joy:
    case Mood::Explain: {
      // The lower half of an ellipse; closing the polygon draws its flat top, level with the upper
      // edge of the teeth painted next.
      Pts open = arc(m + Vec2{0, 2}, {18, 15}, 180, 360, 14);
      r.fillPolygon(open, rgba(120, 40, 40));
      r.fillRoundedRect(m + Vec2{-14, -3}, m + Vec2{14, 2}, 2, pal::white);
      r.fillEllipse(m + Vec2{0, -9}, {8, 3}, rgba(220, 110, 110));
      break;
    }
    case Mood::Pray:
    case Mood::Serene:
      r.strokePolyline(arc(m + Vec2{0, 6}, {10, 6}, 210, 330, 8), 3.5f, lip);
      break;
    case Mood::Smile:
      r.strokePolyline(arc(m + Vec2{0, 8}, {16, 12}, 205, 335, 10), 4, lip);
      break;
  }
  // The same age limit as the wrinkles in eyes, so both sets of lines appear together.
  if (f.age > 0.55f)
    for (float s : {-1.f, 1.f})
      r.strokePolyline(Pts{m + Vec2{s * 22, 12}, m + Vec2{s * 25, 2}, m + Vec2{s * 22, -6}}, 1.5f,
                       shade(f.skin, 0.78f));
}

// Hands: pressed together in prayer, or one raised with a finger up.
void hands(Raster& r, const Face& f) {
  // Smile, Talk and Serene add nothing here. Positions are absolute and this runs last in the
  // figure, so the raised hand of Explain would cover a book or teacup.
  if (f.mood == Mood::Pray) {
    Pts palms{{114, 22}, {142, 22}, {136, 78}, {128, 96}, {120, 78}};
    r.fillPolygon(palms, shade(f.skin, 0.95f));
    r.strokeLine({128, 28}, {128, 92}, 2, shade(f.skin, 0.75f));
  } else if (f.mood == Mood::Explain) {
    // A hand raised beside the face, one finger up: the sleeve, the palm, the finger, the thumb.
    r.fillRoundedRect({172, 0}, {214, 70}, 16, shade(f.robe, 1.1f));
    r.fillRoundedRect({172, 58}, {214, 66}, 3, f.trim);
    r.fillEllipse({193, 86}, {19, 22}, f.skin);
    // The radius is half the 13-pixel width, which gives a fully rounded fingertip.
    r.fillRoundedRect({186, 94}, {199, 136}, 6.5f, f.skin);
    r.fillEllipse({175, 88}, {6, 12}, shade(f.skin, 0.95f), 30);
    for (float y : {78.f, 86.f}) r.strokeLine({200, y}, {210, y}, 1.5f, shade(f.skin, 0.8f));
  } else if (f.mood == Mood::Joy) {
    for (Vec2 p : {Vec2{52, 196}, Vec2{204, 184}, Vec2{64, 120}, Vec2{196, 230}}) {
      r.glow(p, 14, pal::withAlpha(pal::goldPale, 0.8f));
      // Eight points alternate between 10 and 2.5 along the axes and diagonals, giving a thin
      // four-pointed star.
      Pts star{p + Vec2{0, 10},  p + Vec2{2.5f, 2.5f},   p + Vec2{10, 0},  p + Vec2{2.5f, -2.5f},
               p + Vec2{0, -10}, p + Vec2{-2.5f, -2.5f}, p + Vec2{-10, 0}, p + Vec2{-2.5f, 2.5f}};
      r.fillPolygon(star, pal::white);
    }
  }
}

// Runs after the face, so glasses lie over the eyes and hats over the hair. The checks are
// independent: several items can be worn, and a later branch paints over an earlier one.
void accessories(Raster& r, const Face& f) {
  const float w = 52 * f.width;
  if (wears(f, Wears::Mala)) {
    for (int i = 0; i < 13; ++i) {
      // Thirteen beads have twelve gaps, hence the division by 12: the first sits at 200 degrees,
      // the seventh at the lowest point, 270, and the last at 340.
      const float a = (200 + 140.f * static_cast<float>(i) / 12) * kDegToRad;
      const Vec2 p{128 + 48 * std::cos(a), 92 + 46 * std::sin(a)};
      r.fillCircle(p, 5, rgba(120, 50, 36));
      r.fillCircle(p + Vec2{-1.5f, 1.5f}, 1.5f, pal::withAlpha(pal::white, 0.6f));
    }
  }
  if (wears(f, Wears::Necklace)) {
    r.strokePolyline(arc({128, 92}, {34, 26}, 200, 340, 12), 3, pal::gold);
    // The chain's lowest point is y = 66, so the pendant centred at 64 covers it and appears to
    // hang from it.
    r.fillEllipse({128, 64}, {9, 12}, rgba(60, 170, 120));
    r.fillEllipse({126, 67}, {3, 4}, pal::withAlpha(pal::white, 0.6f));
  }
  if (wears(f, Wears::Towel)) {
    r.strokePolyline(arc({128, 92}, {40, 18}, 190, 350, 12), 12, rgba(240, 236, 226));
  }
  if (wears(f, Wears::Glasses)) {
    for (float s : {-1.f, 1.f})
      r.fillRing({kHead.x + s * 21 * f.width, kHead.y + 1}, 15, 3.5f, rgba(60, 44, 40));
    // The lenses move with the head's width, like the eyes, but the bridge has a fixed length. Its
    // ends overlap the rims at the widths used here; a much wider head would need a longer one.
    r.strokeLine({kHead.x - 7, kHead.y + 4}, {kHead.x + 7, kHead.y + 4}, 3, rgba(60, 44, 40));
  }
  if (wears(f, Wears::Flower)) {
    const Vec2 c = kHead + Vec2{w * 0.78f, 36};
    for (int i = 0; i < 5; ++i) {
      // Degrees, as fillEllipse expects for its rotation, and converted for cos and sin. Petals
      // stand at 90, 162, 234, 306 and 378, with the long axis pointing outward.
      const float a = static_cast<float>(i) * 72.f + 90;
      r.fillEllipse(c + Vec2{std::cos(a * kDegToRad), std::sin(a * kDegToRad)} * 10, {9, 6},
                    rgba(252, 248, 236), a);
    }
    // Painted last to cover the inner ends of the petals.
    r.fillCircle(c, 6, rgba(250, 206, 80));
  }
  if (wears(f, Wears::StrawHat)) {
    // Brim, crown, then ribbon: the crown must hide the middle of the brim, and the ribbon covers
    // the seam between them.
    r.fillEllipse(kHead + Vec2{0, 46}, {w + 46, 16}, rgba(214, 178, 106));
    r.fillEllipse(kHead + Vec2{0, 62}, {w * 0.75f, 24}, rgba(200, 160, 92));
    r.strokeLine(kHead + Vec2{-w * 0.7f, 48}, kHead + Vec2{w * 0.7f, 48}, 5, rgba(150, 60, 40));
  }
  if (wears(f, Wears::ConeHat)) {
    Pts cone{kHead + Vec2{-w - 40, 40}, kHead + Vec2{w + 40, 40}, kHead + Vec2{0, 100}};
    r.fillPolygon(cone, rgba(222, 190, 120));
    // Bands at a quarter, half and three quarters of the 60-pixel height. The half-width shrinks
    // in the same proportion, so the ends land on the cone's edges: the first is 15 above the base
    // at 0.75 of its width.
    for (int i = 1; i < 4; ++i)
      r.strokeLine(kHead + Vec2{-(w + 40) * (1 - 0.25f * static_cast<float>(i)),
                                40 + 15.f * static_cast<float>(i)},
                   kHead + Vec2{(w + 40) * (1 - 0.25f * static_cast<float>(i)),
                                40 + 15.f * static_cast<float>(i)},
                   2, rgba(190, 150, 90));
  }
  if (wears(f, Wears::Cap)) {
    r.fillEllipse(kHead + Vec2{0, 50}, {w + 2, 26}, rgba(40, 60, 110));
    r.fillRoundedRect(kHead + Vec2{-w - 2, 40}, kHead + Vec2{w + 2, 52}, 6, rgba(30, 46, 90));
  }
  if (wears(f, Wears::Book)) {
    r.fillRoundedRect({160, 18}, {222, 74}, 4, rgba(170, 50, 50));
    // The pages stop 4 pixels short of the cover at top and bottom and reach its right edge; the
    // spine then covers their left side.
    r.fillRoundedRect({164, 22}, {222, 70}, 3, rgba(246, 240, 226));
    r.fillRoundedRect({160, 18}, {172, 74}, 3, rgba(140, 40, 40));
  }
  if (wears(f, Wears::Teacup)) {
    r.fillRoundedRect({178, 40}, {214, 70}, 10, rgba(240, 246, 250));
    r.fillEllipse({196, 70}, {18, 5}, rgba(170, 120, 60));
    r.fillRing({216, 56}, 8, 3, rgba(240, 246, 250));
    for (float x : {188.f, 200.f})
      r.strokePolyline(Pts{{x, 78}, {x + 4, 88}, {x - 2, 98}, {x + 2, 108}}, 2.5f,
                       pal::withAlpha(pal::white, 0.6f));
  }
}

// A pilgrim's staff, standing behind the shoulder.
void staff(Raster& r) {
  // Drawn before the shoulders, so the robe hides the lower end.
  r.strokeLine({36, 0}, {44, 236}, 9, rgba(130, 90, 56));
  r.fillCircle({44, 236}, 9, rgba(150, 110, 70));
  r.fillRing({44, 222}, 10, 2.5f, pal::gold);
}

Raster paint(const Face& f) {
  Raster r(kSize, kSize);
  backdrop(r, f);
  // Handled here and not in accessories, which runs too late to put anything behind the body.
  if (wears(f, Wears::Staff)) staff(r);
  hairBack(r, f);
  shoulders(r, f);
  neckAndEars(r, f);
  head(r, f);
  hairFront(r, f);
  eyes(r, f);
  nose(r, f);
  mouth(r, f);
  accessories(r, f);
  hands(r, f);
  // Nothing strays outside the round frame; a gold rim closes it.
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - 128, dy = static_cast<float>(y) + 0.5f - 128;
      // Signed distance from the pixel's centre to the circle of radius 124, negative inside.
      // Pixels more than half a pixel inside are left untouched.
      const float d = std::sqrt(dx * dx + dy * dy) - 124;
      if (d < -0.5f) continue;
      Color c = r.pixel(x, y);
      // Alpha fades over one pixel: full at d = -0.5, half at 0, none from 0.5 outward. pixel
      // returns straight colour and setPixel premultiplies it again, so scaling alpha alone does
      // not darken the edge.
      c.w *= std::clamp(0.5f - d, 0.f, 1.f);
      r.setPixel(x, y, c);
    }
  // Must follow the crop. The ring spans 119.5 to 124.5, so it hides the faded edge, and cropping
  // afterwards would cut its own outer edge.
  r.fillRing({128, 128}, 122, 5, pal::gold);
  return r;
}

// The shrine keeper: a kindly woman of middle years, greying hair in a bun, in the maroon
// and saffron of the shrine.
Face keeper(Mood mood) {
  // Just the mood differs between the keeper's portraits, which keeps her recognisable. Her age of
  // 0.45 stays below the limit for wrinkles.
  Face f{rgba(246, 214, 170),
         rgba(236, 190, 152),
         rgba(92, 80, 78),
         Hair::Bun,
         rgba(128, 36, 44),
         rgba(232, 150, 44),
         0.45f,
         1.0f,
         false,
         false,
         true,
         mood,
         {}};
  return f;
}

// Ids count from 1. The lists follow Face's field order, from backdrop to wears.
Face visitor(int id) {
  switch (id) {
    case 1:  // the wandering pilgrim: a straw hat, a staff, a weathered brown cloak
      return {rgba(196, 214, 180),
              rgba(206, 156, 116),
              rgba(70, 56, 46),
              Hair::Short,
              rgba(128, 96, 70),
              rgba(200, 170, 110),
              0.5f,
              1.05f,
              false,
              true,
              false,
              Mood::Smile,
              {Wears::StrawHat, Wears::Staff}};
    case 2:  // the young novice: shaven head, saffron robe
      return {rgba(252, 222, 170),
              rgba(240, 196, 156),
              rgba(60, 44, 40),
              Hair::Shaved,
              rgba(232, 128, 30),
              rgba(196, 90, 20),
              0.05f,
              1.05f,
              true,
              false,
              false,
              Mood::Joy,
              {}};
    // Age 0.9 passes both limits, so she gets wrinkles and pale brows.
    case 3:  // the village grandmother: white hair, lines of laughter, a warm shawl
      return {rgba(240, 200, 200),
              rgba(226, 180, 148),
              rgba(236, 232, 226),
              Hair::Bun,
              rgba(150, 90, 120),
              rgba(236, 206, 150),
              0.9f,
              1.02f,
              false,
              false,
              false,
              Mood::Smile,
              {Wears::Glasses}};
    case 4:  // the flower seller: a blossom in her hair, a bright blouse
      return {rgba(250, 214, 224),
              rgba(226, 172, 132),
              rgba(40, 30, 30),
              Hair::Long,
              rgba(220, 90, 120),
              rgba(252, 220, 120),
              0.2f,
              0.96f,
              false,
              false,
              true,
              Mood::Joy,
              {Wears::Flower}};
    // Age 0.55 sits exactly on the wrinkle limit, and the strict comparison leaves the lines out.
    case 5:  // the tea merchant: a cap, a moustache, a cup still steaming
      return {rgba(200, 226, 214),
              rgba(214, 166, 124),
              rgba(50, 40, 36),
              Hair::Cropped,
              rgba(46, 90, 140),
              rgba(220, 190, 110),
              0.55f,
              1.08f,
              false,
              true,
              false,
              Mood::Talk,
              {Wears::Cap, Wears::Teacup}};
    case 6:  // the rice farmer: a cone hat against the sun, a towel round the neck
      return {rgba(214, 232, 170),
              rgba(190, 136, 96),
              rgba(40, 32, 30),
              Hair::Cropped,
              rgba(236, 232, 220),
              rgba(120, 160, 90),
              0.45f,
              1.06f,
              false,
              false,
              false,
              Mood::Joy,
              {Wears::ConeHat, Wears::Towel}};
    case 7:  // the curious student: round glasses and a book
      return {rgba(206, 214, 244),
              rgba(236, 196, 160),
              rgba(50, 36, 34),
              Hair::Short,
              rgba(60, 70, 110),
              rgba(240, 240, 236),
              0.12f,
              0.98f,
              false,
              false,
              false,
              Mood::Talk,
              {Wears::Glasses, Wears::Book}};
    // Serene closes the eyes as Pray does but brings no joined hands, which leaves the beads
    // uncovered.
    case 8:  // the elder monk: shaven head, white brows, maroon robe, beads
      return {rgba(236, 206, 160),
              rgba(222, 178, 140),
              rgba(200, 196, 190),
              Hair::Shaved,
              rgba(130, 34, 40),
              rgba(232, 160, 50),
              0.95f,
              1.04f,
              true,
              false,
              false,
              Mood::Serene,
              {Wears::Mala}};
    // Serves id 9 and any id without a case of its own, so a tenth name added without a case would
    // show this face again.
    default:  // the kind benefactor: silk of green and gold, a jade pendant
      return {rgba(236, 226, 186),
              rgba(240, 200, 166),
              rgba(34, 28, 30),
              Hair::Long,
              rgba(40, 120, 96),
              rgba(236, 190, 80),
              0.35f,
              0.97f,
              false,
              false,
              true,
              Mood::Smile,
              {Wears::Necklace}};
  }
}

}  // namespace

void registerPortraits(Resources& res) {
  // Paired by position with kAvatarNames, so it needs at least as many entries as there are names.
  // Serene is left to the elder monk.
  const Mood moods[] = {Mood::Smile, Mood::Talk, Mood::Explain, Mood::Pray, Mood::Joy};
  for (size_t i = 0; i < kAvatarNames.size(); ++i) {
    const std::string name(kAvatarNames[i]);
    const Mood mood = moods[i];
    // The callback holds its own copies of name and mood, because both are locals of this pass of
    // the loop and it may run after they are gone.
    res.registerSprite(name, [name, mood] { return paint(keeper(mood)).toSprite(name); });
  }
  for (size_t i = 0; i < kVisitorNames.size(); ++i) {
    const std::string name(kVisitorNames[i]);
    // Turns the index into visitor's numbering: index 0, "visitor1", becomes id 1.
    const int id = static_cast<int>(i) + 1;
    res.registerSprite(name, [name, id] { return paint(visitor(id)).toSprite(name); });
  }
}

}  // namespace kv::art
