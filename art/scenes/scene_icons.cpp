// The scenes' pictures in the upgrade panel, "icons_upg/ms_scene0" to "...12": a little
// painted card of each place, its sky and ground and the one thing that names it (the
// broken tower, the blossom, the bamboo under the moon, the thatched merus, the cave
// cliff, the fall, the boat at sunset, the great fig, the cave mouth, the flags of the
// pass, and the three halls growing in size).
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "art/palette.h"
#include "art/raster.h"
#include "art/scenes/noise.h"
#include "art/scenes/scenes.h"
#include "engine/resources/resources.h"

namespace kv::art {

namespace {

namespace pal = palette;
using Pts = std::vector<Vec2>;
// The pictures are drawn in pixels with y counting up from the bottom. Many of them hard-code 64
// as the centre and 122 as the far edge, and cardCover does the same with 64, so changing this
// size alone would leave the painting off centre.
constexpr int kSize = 128;
// With these values the card runs from 6 to 122 on both axes, and its corner arcs are centred 24
// pixels in from the canvas edges.
constexpr float kInset = 6, kRadius = 18;

// How much of a pixel lies inside the card's rounded square.
float cardCover(int x, int y) {
  const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
  // The inner box without the corner radius reaches 64 - 6 - 18 = 40 pixels from the centre.
  // Inside it both q values clamp to 0, beside it one of them counts, and past a corner both do,
  // which is what rounds the corners.
  const float qx = std::max(std::fabs(px - 64) - (64 - kInset - kRadius), 0.f);
  const float qy = std::max(std::fabs(py - 64) - (64 - kInset - kRadius), 0.f);
  const float d = std::sqrt(qx * qx + qy * qy) - kRadius;
  // The signed distance d turns into coverage over a one-pixel band. On the middle row, x = 6
  // gives d = -0.5 and full cover, while x = 5 gives d = 0.5 and none, so the straight sides are
  // crisp and only the corners get partial pixels.
  return std::clamp(0.5f - d, 0.f, 1.f);
}

// The card: a rounded square whose sky runs from `top` down to `horizon`.
void sky(Raster& r, Color top, Color horizon) {
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float py = static_cast<float>(y) + 0.5f;
      const float cover = cardCover(x, y);
      if (cover <= 0) continue;
      // The blend is flat at both ends: up to y = 40 it is pure horizon colour, from y = 120 it is
      // pure top colour, and y = 80 is an even mix. The low part is mostly hidden by ground
      // painted later.
      const float t = std::clamp((py - 40) / 80, 0.f, 1.f);
      Color c{horizon.x + (top.x - horizon.x) * t, horizon.y + (top.y - horizon.y) * t,
              horizon.z + (top.z - horizon.z) * t, cover};
      r.setPixel(x, y, c);
    }
}

// Ground across the bottom of the card, its top edge at y.
void ground(Raster& r, float y, Color c) {
  r.fillRoundedRect({kInset, kInset}, {kSize - kInset, y}, kRadius, c);
  // The first rectangle also rounds its two upper corners, which would leave notches of sky at the
  // card's sides. This band squares them off. It can spill over the card's round lower corners
  // (for y = 30 it starts at 16, below the arc centres at 24), and card() trims that.
  r.fillRoundedRect({kInset, y - 14}, {kSize - kInset, y}, 2, c);
}

// The card's gold rim.
void rim(Raster& r) {
  Pts outline;
  // Corners go bottom left, bottom right, top right, top left, each an arc of seven points in 15
  // degree steps. Each arc ends at the angle where the next begins, so joining consecutive points
  // also draws the straight sides; the left side is the join from the last point back to the
  // first.
  for (int i = 0; i < 4; ++i) {
    const float cx = i == 0 || i == 3 ? kInset + kRadius : kSize - kInset - kRadius;
    const float cy = i < 2 ? kInset + kRadius : kSize - kInset - kRadius;
    const float a0 = 180.f + 90.f * static_cast<float>(i);
    for (int k = 0; k <= 6; ++k) {
      const float a = (a0 + 15.f * static_cast<float>(k)) * kDegToRad;
      outline.push_back({cx + kRadius * std::cos(a), cy + kRadius * std::sin(a)});
    }
  }
  r.strokePolyline(outline, 3, pal::withAlpha(pal::gold, 0.9f), true);
}

// Gives each picture its canvas and shared frame. The painter runs at once, inside this call, and
// paints back to front, since later shapes cover earlier ones. It need not respect the card's
// outline, but must leave the rim to this function.
Raster card(const std::function<void(Raster&)>& paint) {
  Raster r(kSize, kSize);
  paint(r);
  // Whatever a picture painted past the card's corners is cut away.
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float cover = cardCover(x, y);
      if (cover >= 1) continue;
      Color c = r.pixel(x, y);
      // Only alpha is scaled, so colours at the rounded corners stay as painted and fade out
      // instead of darkening.
      c.w *= cover;
      r.setPixel(x, y, c);
    }
  // The rim comes after the trimming because its 3 pixel stroke is centred on the card's edge: on
  // the left it covers x = 4.5 to 7.5, and the outer half would otherwise be cut away.
  rim(r);
  return r;
}

// A ridge built from 17 noise samples, 7.25 pixels apart, closed along a flat bottom at `base`.
// Callers pass the same height to ground() so that no sky shows between the two. The seed fixes
// the outline, so the picture comes out the same each time.
void mountainsBehind(Raster& r, float base, float height, Color c, uint32_t seed) {
  Pts m{{kInset, base}};
  for (int i = 0; i <= 16; ++i) {
    const float x = kInset + (kSize - 2 * kInset) * static_cast<float>(i) / 16;
    // The constant 0.4 keeps the ridge off the base line: with base 40 and height 16, a noise
    // value of 0 gives 46.4 and a value of 1 gives 56.
    m.push_back({x, base + height * (0.4f + 0.6f * scenes::valueNoise(static_cast<float>(i) * 0.6f,
                                                                      0.5f, seed))});
  }
  m.push_back({kSize - kInset, base});
  r.fillPolygon(m, c);
}

// All sizes are fractions of h, measured from the foot of the trunk. For h = 40 the trunk is 24
// tall and the top lump is centred 28 up with radius 13.6, so the crown overlaps the trunk's end
// and the tree reaches 41.6, slightly more than h.
void roundTree(Raster& r, Vec2 base, float h, Color leaves, Color trunk) {
  r.strokeLine(base, base + Vec2{0, h * 0.6f}, h * 0.09f, trunk);
  for (auto [o, s] :
       {std::pair{Vec2{0, 0.7f}, 0.34f}, {Vec2{-0.25f, 0.55f}, 0.26f}, {Vec2{0.25f, 0.58f}, 0.27f}})
    r.fillCircle(base + o * h, s * h, leaves);
}

// A tiered roof: `tiers` wide flat triangles stacked, narrowing.
void tieredRoofs(Raster& r, Vec2 base, float w, int tiers, float step, Color roof, Color body) {
  for (int i = 0; i < tiers; ++i) {
    // Each tier loses 12% of the bottom width, so the factor stays positive for up to nine tiers;
    // a tenth would turn negative and flip the shapes.
    const float f = 1 - 0.12f * static_cast<float>(i);
    // base.y is the eave of the lowest roof, not the foot of the building: the first body hangs
    // half a step below it. With base 44 and step 14, the body fills 37 to 44, the roof 43 to 51,
    // and the next body starts exactly at 51.
    const float y = base.y + step * static_cast<float>(i);
    r.fillRoundedRect({base.x - w * 0.22f * f, y - step * 0.5f}, {base.x + w * 0.22f * f, y}, 1,
                      body);
    Pts t{{base.x - w * 0.5f * f, y - 1},
          {base.x + w * 0.5f * f, y - 1},
          {base.x + w * 0.2f * f, y + step * 0.5f},
          {base.x - w * 0.2f * f, y + step * 0.5f}};
    r.fillPolygon(t, roof);
  }
}

Raster ruinedTemple() {
  return card([](Raster& r) {
    sky(r, rgba(110, 160, 220), rgba(250, 226, 196));
    mountainsBehind(r, 40, 16, rgba(130, 170, 130), 3);
    ground(r, 40, rgba(100, 150, 70));
    // A corn-cob tower and broken columns.
    const Color laterite = rgba(168, 100, 76);
    r.fillRoundedRect({46, 36}, {82, 48}, 2, laterite);
    Pts tower{{50, 48}, {78, 48}, {72, 82}, {64, 104}, {56, 82}};
    r.fillPolygon(tower, laterite);
    for (float y : {60.f, 70.f, 80.f}) r.strokeLine({55, y}, {73, y}, 2, rgba(130, 74, 56));
    r.fillRoundedRect({58, 38}, {70, 54}, 2, rgba(60, 40, 36));
    // Pairs of centre x and height, all standing on y = 30, where the stone floor painted last has
    // its top edge.
    for (auto [x, h] : {std::pair{24.f, 34.f}, {36.f, 22.f}, {92.f, 28.f}, {104.f, 16.f}})
      r.fillRoundedRect({x - 4, 30}, {x + 4, 30 + h}, 2, rgba(190, 150, 120));
    // The right-hand leaves reach about x = 133, well past the card's edge at 122, and rely on
    // card() to cut them off.
    roundTree(r, {112, 30}, 40, rgba(70, 120, 60), rgba(100, 70, 50));
    r.fillRoundedRect({kInset, kInset}, {kSize - kInset, 30}, kRadius, rgba(150, 146, 138));
  });
}

Raster sakura() {
  return card([](Raster& r) {
    sky(r, rgba(150, 190, 236), rgba(252, 232, 230));
    ground(r, 34, rgba(212, 204, 188));
    // A pagoda on the left, a cherry tree in bloom filling the right.
    tieredRoofs(r, {38, 44}, 34, 4, 14, rgba(90, 94, 100), rgba(190, 50, 40));
    r.strokeLine({38, 96}, {38, 108}, 2, pal::goldDeep);
    r.strokeLine({86, 34}, {82, 64}, 7, rgba(90, 60, 50));
    r.strokeLine({84, 58}, {100, 74}, 4, rgba(90, 60, 50));
    for (auto [c, s] : {std::pair{Vec2{84, 78}, 22.f},
                        {Vec2{104, 72}, 17.f},
                        {Vec2{68, 70}, 15.f},
                        {Vec2{94, 92}, 16.f}})
      r.fillCircle(c, s, rgba(246, 176, 200));
    // Fourteen petals in two slanting rows: x steps by 8 and starts again after seven, while y
    // keeps climbing by 4.2. Petal 6 sits at (108, 65.2) and petal 7 is back at x = 60, y = 69.4.
    for (int i = 0; i < 14; ++i)
      r.fillCircle(
          {60 + 4.f * static_cast<float>(i % 7) * 2, 40 + 3.f * static_cast<float>(i) * 1.4f}, 1.8f,
          rgba(255, 220, 230));
  });
}

Raster bambooNight() {
  return card([](Raster& r) {
    sky(r, rgba(14, 20, 48), rgba(50, 60, 100));
    r.glow({92, 96}, 22, pal::withAlpha(rgba(230, 236, 255), 0.5f));
    r.fillCircle({92, 96}, 10, rgba(240, 242, 255));
    ground(r, 26, rgba(40, 50, 40));
    // The stalks come after the moon so that it shines from behind them; the one with i = 6
    // crosses its disc. They start at y = 20, under the ground's edge at 26, so they are rooted in
    // it.
    for (int i = 0; i < 9; ++i) {
      const float x = 16 + 12.f * static_cast<float>(i);
      const Color c = i % 3 ? rgba(70, 120, 70) : rgba(110, 150, 80);
      r.strokeLine({x, 20}, {x + 3, 120}, 4.5f, c);
      // Joints fall at 34, 52, 70, 88 and 106. Each mark runs from x - 3 to x + 5 because the
      // stalk leans 3 pixels on its way up, and one fixed span then fits it at every height.
      for (float y = 34; y < 118; y += 18)
        r.strokeLine({x - 3, y}, {x + 5, y + 1}, 2, rgba(40, 70, 40));
    }
    // A stone lantern aglow.
    r.fillRoundedRect({56, 26}, {72, 30}, 1, rgba(120, 124, 130));
    r.fillRoundedRect({61, 30}, {67, 42}, 1, rgba(120, 124, 130));
    // The glow goes down before the window and roof, which keeps their edges sharp against the
    // light.
    r.glow({64, 48}, 16, pal::withAlpha(rgba(255, 190, 110), 0.7f));
    r.fillRoundedRect({57, 42}, {71, 54}, 2, rgba(255, 210, 140));
    Pts roof{{52, 54}, {76, 54}, {64, 62}};
    r.fillPolygon(roof, rgba(120, 124, 130));
  });
}

Raster anggun() {
  return card([](Raster& r) {
    sky(r, rgba(120, 160, 214), rgba(252, 214, 150));
    ground(r, 32, rgba(150, 148, 140));
    // Two merus with black thatched tiers and the two halves of the split gate.
    tieredRoofs(r, {40, 46}, 30, 7, 8, rgba(40, 36, 34), rgba(90, 60, 40));
    tieredRoofs(r, {92, 46}, 26, 5, 8, rgba(40, 36, 34), rgba(90, 60, 40));
    r.fillRoundedRect({24, 30}, {56, 46}, 2, rgba(170, 80, 56));
    r.fillRoundedRect({76, 30}, {108, 46}, 2, rgba(170, 80, 56));
    // s mirrors one outline about x = 64. The inner sides stand upright at 59 and 69, leaving a 10
    // pixel passage, while the outer sides step inward as they rise. Being painted after the
    // merus, the gate stands in front of them.
    for (float s : {-1.f, 1.f}) {
      Pts half;
      const float x0 = 64 + s * 5;
      half = {{x0, 24}, {x0 + s * 22, 24}, {x0 + s * 16, 62}, {x0 + s * 8, 84}, {x0, 90}};
      r.fillPolygon(half, rgba(176, 86, 60));
      // The bands shorten with height to stay inside the tapering outline: at y = 40 a band is
      // about 16.5 long where the half is about 19.5 wide.
      for (float y : {40.f, 56.f, 70.f})
        r.strokeLine({x0, y}, {x0 + s * (20 - (y - 24) * 0.22f), y}, 2.5f, rgba(150, 146, 140));
    }
    r.fillCircle({64, 104}, 5, pal::gold);
  });
}

Raster desertTemple() {
  return card([](Raster& r) {
    sky(r, rgba(70, 130, 210), rgba(246, 226, 196));
    r.glow({100, 104}, 18, pal::withAlpha(rgba(255, 250, 220), 0.8f));
    // The cliff with its caves and the red facade.
    r.fillRoundedRect({kInset, 34}, {kSize - kInset, 84}, 4, rgba(200, 150, 100));
    for (int i = 0; i < 5; ++i) {
      const float x = 18 + 23.f * static_cast<float>(i);
      // The middle cave would be centred on x = 64, behind the facade that spans 50 to 78, so it
      // is left out. Its neighbours end at 46 and begin at 82, clear of the facade.
      if (i == 2) continue;
      r.fillRoundedRect({x - 5, 50}, {x + 5, 64}, 4, rgba(70, 46, 36));
      r.fillRoundedRect({x - 4, 68}, {x + 4, 78}, 3, rgba(70, 46, 36));
    }
    r.fillRoundedRect({50, 34}, {78, 74}, 1, rgba(180, 50, 40));
    for (float y : {48.f, 62.f, 76.f}) {
      Pts roof{{44, y}, {84, y}, {78, y + 4}, {50, y + 4}};
      r.fillPolygon(roof, rgba(60, 120, 90));
    }
    r.fillRoundedRect({59, 34}, {69, 44}, 2, rgba(60, 40, 30));
    // Dunes.
    Pts dunes{{kInset, 20},        {30, 40}, {60, 30}, {90, 42}, {kSize - kInset, 30},
              {kSize - kInset, 20}};
    // Painted over the cliff's foot to put the sand in front. The dip at x = 60 keeps the sand
    // below the doorway, which starts at y = 34: at its right side, x = 69, the sand has risen
    // only to 33.6.
    r.fillPolygon(dunes, rgba(226, 190, 136));
    r.fillRoundedRect({kInset, kInset}, {kSize - kInset, 24}, kRadius, rgba(226, 190, 136));
  });
}

Raster waterfall() {
  return card([](Raster& r) {
    sky(r, rgba(100, 160, 220), rgba(210, 230, 240));
    r.fillRoundedRect({kInset, 30}, {54, 110}, 8, rgba(110, 126, 110));
    r.fillRoundedRect({74, 30}, {kSize - kInset, 104}, 8, rgba(96, 114, 100));
    // This crown tops out near y = 127, above the card's upper edge at 122, so card() trims it.
    roundTree(r, {24, 104}, 22, rgba(60, 110, 60), rgba(90, 70, 50));
    roundTree(r, {104, 98}, 20, rgba(50, 100, 60), rgba(90, 70, 50));
    // The fall is two pixels wider than the gap between the cliffs on each side, so no sky shows
    // beside the water.
    r.fillRoundedRect({52, 34}, {76, 108}, 3, rgba(230, 244, 255));
    for (float x : {57.f, 63.f, 69.f}) r.strokeLine({x, 40}, {x, 104}, 1.5f, rgba(190, 220, 240));
    ground(r, 30, rgba(80, 140, 70));
    // The pool and then the foam are painted after the ground, because they must cover both its
    // edge at y = 30 and the fall's square foot at y = 34.
    r.fillEllipse({64, 28}, {34, 8}, rgba(70, 140, 160));
    r.fillEllipse({64, 33}, {18, 5}, rgba(245, 250, 255));
  });
}

Raster seaside() {
  return card([](Raster& r) {
    sky(r, rgba(90, 70, 140), rgba(252, 170, 96));
    r.glow({64, 52}, 30, pal::withAlpha(rgba(255, 220, 150), 0.7f));
    r.fillCircle({64, 54}, 10, rgba(255, 230, 160));
    // The sea has to follow the sun: its top edge at y = 50 hides the lower 6 pixels of a disc
    // that spans 44 to 64, which makes the sun appear to be setting.
    r.fillRoundedRect({kInset, 30}, {kSize - kInset, 50}, 2, rgba(50, 110, 140));
    for (float y : {36.f, 42.f, 47.f})
      r.strokeLine({44, y}, {84, y}, 1.5f, pal::withAlpha(rgba(255, 210, 150), 0.6f));
    ground(r, 28, rgba(226, 196, 146));
    // A fishing boat with its sail.
    Pts hull{{22, 40}, {52, 40}, {46, 34}, {28, 34}};
    r.fillPolygon(hull, rgba(120, 60, 40));
    r.strokeLine({37, 40}, {37, 70}, 2, rgba(80, 50, 30));
    Pts sail{{38, 44}, {38, 68}, {52, 50}};
    r.fillPolygon(sail, rgba(240, 150, 60));
    // A stupa on a rock offshore.
    r.fillEllipse({98, 46}, {14, 6}, rgba(80, 80, 90));
    r.fillCircle({98, 56}, 7, rgba(244, 240, 232));
    Pts spire{{95, 62}, {101, 62}, {98, 72}};
    r.fillPolygon(spire, pal::gold);
  });
}

Raster bodhiTree() {
  return card([](Raster& r) {
    sky(r, rgba(110, 150, 200), rgba(252, 214, 150));
    ground(r, 32, rgba(120, 160, 80));
    r.strokeLine({64, 30}, {64, 70}, 14, rgba(170, 156, 136));
    r.strokeLine({64, 62}, {40, 80}, 6, rgba(170, 156, 136));
    r.strokeLine({64, 62}, {90, 82}, 6, rgba(170, 156, 136));
    for (auto [c, s] : {std::pair{Vec2{64, 92}, 28.f},
                        {Vec2{34, 84}, 20.f},
                        {Vec2{94, 86}, 21.f},
                        {Vec2{50, 104}, 16.f},
                        {Vec2{80, 104}, 17.f}})
      r.fillCircle(c, s, rgba(70, 130, 60));
    // Prayer flags from the crown.
    const Color flags[] = {rgba(44, 96, 176), rgba(240, 236, 226), rgba(190, 40, 42),
                           rgba(52, 140, 72), rgba(236, 190, 48)};
    for (int i = 0; i < 7; ++i) {
      // The flags drop from left to right and level out as they go: y is 66 - 3i + 0.15i², so the
      // first step falls 2.85 pixels and the last 1.35, ending at 53.4. The colour index wraps, so
      // flags 5 and 6 repeat the first two colours.
      const float x = 16 + 6.f * static_cast<float>(i),
                  y = 66 - 3.f * static_cast<float>(i) + 0.5f * static_cast<float>(i * i) * 0.3f;
      r.fillRoundedRect({x, y - 6}, {x + 4, y}, 0.5f, flags[i % 5]);
    }
    for (float x : {34.f, 94.f})
      r.fillRoundedRect({x - 3, 30}, {x + 3, 40}, 1, rgba(210, 170, 120));
    r.strokeLine({24, 36}, {104, 36}, 2, rgba(210, 170, 120));
  });
}

Raster snowCave() {
  return card([](Raster& r) {
    sky(r, rgba(120, 150, 200), rgba(226, 232, 244));
    mountainsBehind(r, 44, 40, rgba(240, 244, 252), 9);
    ground(r, 44, rgba(236, 240, 248));
    // The dark rock round the cave mouth, lamps on its ledges.
    r.setErasing(false);
    // One concave polygon: up the outer left side, across the top, down the right, then back along
    // the arch of the mouth. Whatever was painted before shows through the opening, 72 pixels wide
    // at the bottom and 102 high, so the mountains and snow must come first.
    Pts rock{{kInset, kInset}, {kInset, 122}, {122, 122}, {122, kInset},
             {100, kInset},    {100, 70},     {92, 92},   {76, 102},
             {52, 102},        {36, 92},      {28, 70},   {28, kInset}};
    r.fillPolygon(rock, rgba(74, 70, 70));
    for (float x : {14.f, 20.f, 108.f, 114.f}) {
      r.glow({x, 46}, 6, pal::withAlpha(rgba(255, 190, 110), 0.8f));
      r.fillCircle({x, 44}, 2, rgba(255, 220, 150));
    }
    const Color flags[] = {rgba(44, 96, 176), rgba(240, 236, 226), rgba(190, 40, 42),
                           rgba(52, 140, 72), rgba(236, 190, 48)};
    for (int i = 0; i < 8; ++i) {
      // Half a sine wave makes the cord sag. As y points up, subtracting lowers the middle: the
      // ends hang from 90 and the centre flags from about 86.
      const float x = 34 + 8.f * static_cast<float>(i),
                  y = 90 - 4 * std::sin(static_cast<float>(i) / 7 * 3.14f);
      r.fillRoundedRect({x, y - 7}, {x + 5, y}, 0.5f, flags[i % 5]);
    }
  });
}

Raster snowPass() {
  return card([](Raster& r) {
    sky(r, rgba(110, 150, 210), rgba(220, 230, 244));
    // The taller, bluer ridge goes first so that the lower, whiter one overlaps it and looks
    // nearer. Different seeds keep their outlines from matching.
    mountainsBehind(r, 40, 56, rgba(190, 204, 230), 12);
    mountainsBehind(r, 40, 30, rgba(244, 247, 252), 13);
    ground(r, 40, rgba(244, 247, 252));
    // A white chorten and lines of flags.
    r.fillRoundedRect({48, 30}, {80, 38}, 1, rgba(236, 234, 228));
    r.fillRoundedRect({52, 38}, {76, 44}, 1, rgba(236, 234, 228));
    r.fillCircle({64, 52}, 10, rgba(240, 238, 232));
    Pts spire{{60, 60}, {68, 60}, {64, 80}};
    r.fillPolygon(spire, pal::gold);
    const Color flags[] = {rgba(44, 96, 176), rgba(240, 236, 226), rgba(190, 40, 42),
                           rgba(52, 140, 72), rgba(236, 190, 48)};
    for (int line = 0; line < 2; ++line)
      for (int i = 0; i < 9; ++i) {
        const float t = static_cast<float>(i) / 8;
        // The two lines mirror each other, running from beside the spire's tip at y = 80 out to x
        // = 12 and x = 116, where they have come down to 46, just above the snow.
        const float x = line ? 66 + 50 * t : 62 - 50 * t;
        const float y = 80 - 34 * t + 8 * t * (1 - t) * 4 * 0.3f;
        r.fillRoundedRect({x - 2, y - 8}, {x + 3, y - 1}, 0.5f, flags[i % 5]);
      }
  });
}

// A timber hall from outside: `roofs` roofs, `bays` bays of red pillars.
Raster woodenHall(int bays, int roofs) {
  // bays must be at least 1, as the pillar spacing divides by it. The eaves are w + 24 wide: 88
  // for two bays, but 124 for five, more than the card's 116, so the largest hall has its eave
  // tips trimmed by card().
  return card([bays, roofs](Raster& r) {
    sky(r, rgba(100, 160, 220), rgba(230, 236, 240));
    ground(r, 30, rgba(170, 160, 140));
    const float w = 40 + 12.f * static_cast<float>(bays);
    const float left = 64 - w * 0.5f, right = 64 + w * 0.5f;
    r.fillRoundedRect({left - 6, 30}, {right + 6, 36}, 1, rgba(150, 146, 140));
    r.fillRoundedRect({left, 36}, {right, 62}, 1, rgba(236, 226, 206));
    for (int i = 0; i <= bays; ++i) {
      const float x = left + w * static_cast<float>(i) / static_cast<float>(bays);
      r.fillRoundedRect({x - 2.5f, 36}, {x + 2.5f, 64}, 1, rgba(180, 44, 34));
    }
    // The door follows the pillars because an even number of bays puts one at the centre, x = 64,
    // and the door then covers its lower part.
    r.fillRoundedRect({60, 36}, {68, 54}, 1, rgba(60, 40, 30));
    for (int i = 0; i < roofs; ++i) {
      // Each storey takes 16 pixels: 12 of roof and 4 of wall, the wall being skipped above the
      // topmost roof. Three roofs start at 62, 78 and 94 and shrink by factors 1, 0.78 and 0.56.
      // The first starts below the pillar tops at 64 and so covers their heads.
      const float y = 62 + 16.f * static_cast<float>(i);
      const float f = 1 - 0.22f * static_cast<float>(i);
      Pts roof{{64 - (w * 0.5f + 12) * f, y},
               {64 + (w * 0.5f + 12) * f, y},
               {64 + w * 0.3f * f, y + 12},
               {64 - w * 0.3f * f, y + 12}};
      r.fillPolygon(roof, rgba(80, 84, 92));
      if (i + 1 < roofs)
        r.fillRoundedRect({64 - w * 0.3f * f, y + 12}, {64 + w * 0.3f * f, y + 16}, 1,
                          rgba(236, 226, 206));
    }
    r.glow({64 - w * 0.5f - 2, 50}, 5, pal::withAlpha(rgba(255, 190, 110), 0.8f));
    r.glow({64 + w * 0.5f + 2, 50}, 5, pal::withAlpha(rgba(255, 190, 110), 0.8f));
  });
}

}  // namespace

void registerSceneIcons(Resources& res) {
  // The position in this list is the scene number, so its order must follow the scenes. An entry
  // left out at the end would still compile but leave an empty function, which throws when called.
  const std::function<Raster()> painters[kSceneCount] = {ruinedTemple,
                                                         sakura,
                                                         bambooNight,
                                                         anggun,
                                                         desertTemple,
                                                         waterfall,
                                                         seaside,
                                                         bodhiTree,
                                                         snowCave,
                                                         snowPass,
                                                         [] { return woodenHall(2, 1); },
                                                         [] { return woodenHall(3, 2); },
                                                         [] { return woodenHall(5, 3); }};
  for (int n = 0; n < kSceneCount; ++n) {
    const std::string name = "icons_upg/" + sceneName(n);
    // The painter and the name are captured by value, since the array and the string are gone by
    // the time a later call could use them. Nothing is painted here; each call of the registered
    // function paints its card anew.
    res.registerSprite(name, [paint = painters[n], name] { return paint().toSprite(name); });
  }
}

}  // namespace kv::art
