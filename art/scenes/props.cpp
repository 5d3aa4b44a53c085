// The shared scenery pieces, each built from a few shapes into the kit's merged meshes.
#include "art/scenes/props.h"

#include <algorithm>
#include <cmath>

#include "art/scenes/shapes.h"
#include "engine/core/object.h"
#include "engine/render/components.h"
#include "game/scenes/bobbing_boat.h"
#include "game/scenes/flag_wave.h"

namespace kv::art::scenes {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The angle runs from +z towards +x: 0 degrees gives (0, 0, radius) and 90 gives (radius, 0, 0).
// The yaws that `wall` and `prayerFlags` take from atan2(x, z) follow the same sense, so the two
// can be mixed.
Vec3 polarXZ(float radius, float deg) {
  return {radius * std::sin(deg * kDegToRad), 0, radius * std::cos(deg * kDegToRad)};
}

// A crown of leaves: a few lumps round a centre, the lower ones wider.
void crown(SceneKit& k, Vec3 centre, float radius, Tile leaves, Rng& r, int lumps) {
  k.add(blob(radius, {1.15f, 0.8f, 1.15f}, 0.3f, r.next()), centre, leaves);
  for (int i = 0; i < lumps; ++i) {
    // Even spacing plus up to 25 degrees of jitter either way. With three lumps, 120 degrees
    // apart, neighbours stay at least 70 degrees apart, so they can't bunch up on one side.
    const float a = static_cast<float>(i) * 360.f / static_cast<float>(lumps) + r.range(-25, 25);
    const Vec3 off =
        polarXZ(radius * r.range(0.55f, 0.8f), a) + Vec3{0, r.range(-0.35f, 0.2f) * radius, 0};
    k.add(blob(radius * r.range(0.55f, 0.75f), {1.1f, 0.85f, 1.1f}, 0.35f, r.next()), centre + off,
          leaves);
  }
}

}  // namespace

// Turns about the vertical axis only, so the piece stays upright; pieces that must lean go through
// `placeTilted`.
Mat4 place(Vec3 at, float yawDeg, Vec3 scale) {
  return Mat4::trs(at, Quat::euler(0, yawDeg, 0), scale);
}

Mat4 placeTilted(Vec3 at, Vec3 eulerDeg, Vec3 scale) {
  return Mat4::trs(at, Quat::euler(eulerDeg), scale);
}

// --- growing things ---

void tree(SceneKit& k, Vec3 at, float height, Tile leaves, uint32_t seed, Tile barkTile,
          float spread) {
  // One generator feeds the trunk, the forks and the crowns in turn. Adding, removing or moving a
  // draw changes all that follows it, and so the look of every tree already placed with a given
  // seed.
  Rng r(seed);
  const float trunkH = height * 0.55f, r0 = height * 0.045f;
  const Vec3 lean{r.range(-0.12f, 0.12f) * height, 0, r.range(-0.12f, 0.12f) * height};
  const Vec3 top = Vec3{0, trunkH, 0} + lean;
  // The points are relative to `at`. The foot starts 0.2 below it, so the trunk stays buried where
  // the ground is uneven. The middle point takes only 0.3 of the lean, less than half, which makes
  // the trunk curve instead of tilting as a straight pole.
  k.add(tube({{0, -0.2f, 0}, Vec3{0, trunkH * 0.5f, 0} + lean * 0.3f, top},
             {r0 * 1.4f, r0, r0 * 0.75f}, 7),
        at, barkTile);
  const int forks = 3;
  for (int b = 0; b < forks; ++b) {
    // Forks sit 120 degrees apart with up to 30 of jitter, so two of them are at least 60 degrees
    // apart.
    const float a = static_cast<float>(b) * 120.f + r.range(-30, 30);
    const Vec3 end =
        top + polarXZ(height * 0.2f * spread, a) + Vec3{0, height * r.range(0.14f, 0.24f), 0};
    // The middle point is lifted by a tenth of the height, so the branch bows upwards. It starts
    // at 0.6 of r0, thinner than the trunk's 0.75 at that point, which hides the joint inside the
    // trunk.
    k.add(tube({top, lerp(top, end, 0.5f) + Vec3{0, 0.1f * height, 0}, end},
               {r0 * 0.6f, r0 * 0.45f, r0 * 0.3f}, 5),
          at, barkTile);
    // The generator goes in by reference: the crown's draws move the sequence on for the next
    // fork.
    crown(k, at + end + Vec3{0, height * 0.06f, 0}, height * 0.2f * spread, leaves, r, 3);
  }
  // The top crown grows with the root of the spread, the side crowns with the spread itself: at a
  // spread of 4 the side ones are four times as wide and this one twice. Its centre is at 0.55 +
  // 0.32 = 0.87 of the height, plus the lean.
  crown(k, at + top + Vec3{0, height * 0.32f, 0}, height * 0.22f * std::sqrt(spread), leaves, r, 4);
}

void pine(SceneKit& k, Vec3 at, float height, uint32_t seed, bool snowy) {
  Rng r(seed);
  k.add(taper(height * 0.03f, height * 0.015f, height * 0.4f, 6), at, Tile::Bark);
  const int tiers = 4;
  for (int i = 0; i < tiers; ++i) {
    const float f = static_cast<float>(i) / tiers;
    // Tiers start at 0.18, 0.38, 0.58 and 0.78 of the height. They are 0.2 apart while the cones
    // are 0.33 to 0.36 tall, so each one tucks into the tier above and no bare trunk shows between
    // them.
    const float y = height * (0.18f + 0.2f * static_cast<float>(i));
    const float radius = height * (0.26f - 0.05f * static_cast<float>(i)) * r.range(0.9f, 1.1f);
    const float h = height * (0.36f - 0.04f * f);
    const float yaw = r.range(0, 60);
    k.add(faceted(Mesh::cone(radius, h, 7)), place(at + Vec3{0, y, 0}, yaw), Tile::Pine);
    // The cap shares the yaw and the seven sides of its cone, so their facets line up. At 0.47 of
    // the way up the cone has narrowed to 0.53 of its radius, so a cap of 0.72 covers it, and its
    // tip ends at 1.02, just over the green one. No random number is drawn here, so a seed gives
    // the same pine with or without snow.
    if (snowy)
      k.add(faceted(Mesh::cone(radius * 0.72f, h * 0.55f, 7)),
            place(at + Vec3{0, y + h * 0.47f, 0}, yaw), Tile::Snow);
  }
}

void palm(SceneKit& k, Vec3 at, float height, float leanDeg, float yawDeg, uint32_t seed) {
  Rng r(seed);
  std::vector<Vec3> spine;
  std::vector<float> radii;
  const Vec3 dir = polarXZ(1, yawDeg);
  // The top ends up height * tan(lean) to the side: 6 high at 20 degrees gives about 2.2. The
  // tangent grows without limit towards 90 degrees, so keep the lean well below that.
  const float lean = std::tan(leanDeg * kDegToRad);
  for (int i = 0; i <= 6; ++i) {
    const float t = static_cast<float>(i) / 6;
    // The sideways part goes with t squared, so the trunk leaves the ground upright and bends more
    // and more towards the top.
    spine.push_back(Vec3{0, height * t, 0} + dir * (height * lean * t * t));
    radii.push_back(height * (0.03f - 0.012f * t));
  }
  k.add(tube(spine, radii, 7), at, Tile::BarkPale);
  const Vec3 top = at + spine.back();
  // Fronds: long drooping leaves, each a strip seen from above and below.
  const int fronds = 8;
  for (int f = 0; f < fronds; ++f) {
    const float a = static_cast<float>(f) * 360.f / fronds + r.range(-15, 15);
    const Vec3 out = polarXZ(1, a);
    // `out` turned a quarter circle in the ground plane. It is also of length one, so the widths
    // below need no normalising.
    const Vec3 side{out.z, 0, -out.x};
    const float len = height * r.range(0.32f, 0.42f);
    MeshBuilder b;
    constexpr int kSeg = 7;
    // Two sets of vertices at the same positions, because the upper and lower faces need opposite
    // normals. Each step along the leaf adds two entries to both lists, the s = -1 edge first, so
    // step i starts at index 2 * i.
    std::vector<uint32_t> up, down;
    for (int i = 0; i <= kSeg; ++i) {
      const float t = static_cast<float>(i) / kSeg;
      // The leaf rises slightly, to about 0.02 of its length at a sixth of the way out, then
      // droops to half its length below the crown at the tip.
      const Vec3 p = out * (len * t) + Vec3{0, len * (0.25f * t - 0.75f * t * t), 0};
      // Half the width at this step: narrow at the stem, widest near t = 0.41, nothing at the tip.
      // The clamp matters at the end: at t = 1 the argument would be 1.15, the sine would turn
      // negative and the two edges would swap sides.
      const float w = len * 0.12f * std::sin(kPi * std::min(1.f, t * 1.1f + 0.05f));
      for (float s : {-1.f, 1.f}) {
        up.push_back(b.vertex(p + side * (w * s), {0, 1, 0}, {t, s * 0.5f + 0.5f}));
        down.push_back(b.vertex(p + side * (w * s), {0, -1, 0}, {t, s * 0.5f + 0.5f}));
      }
    }
    for (int i = 0; i < kSeg; ++i) {
      const uint32_t j = static_cast<uint32_t>(i) * 2;
      // Both quads list their corners in the same order; the last argument is what tells the upper
      // face from the lower.
      b.quad(up[j], up[j + 1], up[j + 3], up[j + 2], {0, 1, 0});
      b.quad(down[j], down[j + 1], down[j + 3], down[j + 2], {0, -1, 0});
    }
    k.add(faceted(b.take()), top, Tile::Palm);
  }
  k.add(blob(height * 0.05f, {1, 0.8f, 1}, 0.3f, r.next()), top + Vec3{0, -height * 0.02f, 0},
        Tile::WoodDark);
}

void bamboo(SceneKit& k, Vec3 at, float radius, int stalks, float height, uint32_t seed, Tile stalk,
            Look look) {
  Rng r(seed);
  for (int i = 0; i < stalks; ++i) {
    // The square root spreads the stalks evenly over the disc. A draw of 0.25 lands at half the
    // radius, and the inner half of the radius holds a quarter of the area; without the root they
    // would crowd the middle.
    const Vec3 base = at + polarXZ(radius * std::sqrt(r.unit()), r.range(0, 360));
    const float h = height * r.range(0.75f, 1.1f);
    const float thick = r.range(0.04f, 0.065f);
    const Vec3 lean{r.range(-0.04f, 0.04f) * h, 0, r.range(-0.04f, 0.04f) * h};
    const Vec3 top = base + Vec3{0, h, 0} + lean;
    // The points already include `at`, so the tube goes in with the identity, unlike the trunks of
    // `tree` and `palm`.
    k.add(tube({base, top}, {thick, thick * 0.7f}, 6, false), Mat4::identity(), stalk, look);
    // The rings of its nodes.
    for (float y = 0.5f; y < h - 0.3f; y += r.range(0.45f, 0.6f)) {
      // The stalk rises exactly h from base to top, so y / h is also the fraction along its
      // leaning line. The ring follows the stalk's taper from 1 to 0.7 and adds 0.012 to stand
      // proud: a stalk 0.05 thick gets a ring of 0.0545 halfway up.
      const float t = y / h;
      k.add(Mesh::cylinder(thick * (1 - 0.3f * t) + 0.012f, 0.035f, 6), lerp(base, top, t), stalk,
            look);
    }
    // Leaves on the upper third, leaning out.
    for (int l = 0; l < 3; ++l) {
      const float t = r.range(0.65f, 0.98f);
      const Vec3 c = lerp(base, top, t) + polarXZ(r.range(0.2f, 0.45f), r.range(0, 360));
      // Leaves of a solid stalk are put in the backdrop look; with any other look they share the
      // stalk's.
      k.add(blob(r.range(0.25f, 0.4f), {1.3f, 0.35f, 1.3f}, 0.45f, r.next(), 7, 5), c,
            l % 2 ? Tile::LeafLight : Tile::LeafGreen, look == Look::Solid ? Look::Backdrop : look);
    }
  }
}

void bush(SceneKit& k, Vec3 at, float size, Tile leaves, uint32_t seed) {
  Rng r(seed);
  // The lump is lifted by 0.45 of the size but reaches about 0.75 down, so its underside is sunk
  // in the ground and the bush seems to grow from it.
  k.add(blob(size, {1.2f, 0.75f, 1.2f}, 0.35f, r.next()), at + Vec3{0, size * 0.45f, 0}, leaves);
  for (int i = 0; i < 2; ++i)
    k.add(blob(size * 0.7f, {1.1f, 0.8f, 1.1f}, 0.35f, r.next()),
          at + polarXZ(size * 0.7f, r.range(0, 360)) + Vec3{0, size * 0.3f, 0}, leaves);
}

void rock(SceneKit& k, Vec3 at, float size, Tile tile, uint32_t seed, Vec3 squash) {
  Rng r(seed);
  // No lift is added here, unlike in `bush` and `flowers`: the y the caller gives decides how deep
  // the rock sits.
  k.add(blob(size, squash, 0.45f, r.next(), 8, 6), place(at, r.range(0, 360)), tile);
}

void flowers(SceneKit& k, Vec3 at, float radius, int count, Tile flower, uint32_t seed) {
  Rng r(seed);
  k.add(blob(radius, {1, 0.3f, 1}, 0.3f, r.next(), 8, 5), at + Vec3{0, radius * 0.12f, 0},
        Tile::LeafGreen);
  // Built on the first call and shared by every later one, so it is made at unit size and scaled
  // for each bloom.
  static const Mesh kBloom = faceted(Mesh::sphere(1, 5, 4));
  for (int i = 0; i < count; ++i) {
    const Vec3 p = at + polarXZ(radius * 0.85f * std::sqrt(r.unit()), r.range(0, 360)) +
                   Vec3{0, radius * 0.3f, 0};
    k.add(kBloom, place(p, 0, Vec3{1, 0.7f, 1} * r.range(0.05f, 0.08f)), flower);
  }
}

// --- built things ---

void stupa(SceneKit& k, Vec3 at, float height, Tile body, Tile spire, Look spireLook) {
  const float s = height;
  // Pairs of radius and height for a stupa one unit tall, from the foot upwards. A radius repeated
  // at two heights is a riser, and a height repeated at two radii is a ledge. The last point lies
  // on the axis, so the dome closes itself.
  const std::vector<Vec2> base = {{0.5f, 0},      {0.5f, 0.06f},  {0.44f, 0.06f}, {0.44f, 0.12f},
                                  {0.38f, 0.12f}, {0.38f, 0.17f}, {0.35f, 0.17f}, {0.37f, 0.24f},
                                  {0.36f, 0.32f}, {0.31f, 0.4f},  {0.22f, 0.46f}, {0.1f, 0.49f},
                                  {0, 0.5f}};
  std::vector<Vec2> scaled;
  for (Vec2 p : base) scaled.push_back(p * s);
  k.add(Mesh::lathe(scaled, 20, true, false), at, body);
  // The harmika, then the spire of parasols narrowing to a point.
  k.add(block(0.16f * s, 0.07f * s, 0.16f * s), at + Vec3{0, 0.48f * s, 0}, body);
  // The cone runs from 0.55 to 0.97 of the height. The five discs on it shrink from 0.075 to 0.027
  // while the cone at those heights goes from about 0.065 to 0.022, so each still sticks out.
  // Changing one taper alone can swallow the upper discs.
  k.add(Mesh::cone(0.07f * s, 0.42f * s, 10), at + Vec3{0, 0.55f * s, 0}, spire, spireLook);
  for (int i = 0; i < 5; ++i)
    k.add(Mesh::cylinder(0.075f * s * (1 - 0.16f * static_cast<float>(i)), 0.012f * s, 10),
          at + Vec3{0, (0.58f + 0.065f * static_cast<float>(i)) * s, 0}, spire, spireLook);
}

void chorten(SceneKit& k, Vec3 at, float height, float yawDeg) {
  const float s = height;
  // Three steps 0.6, 0.5 and 0.4 of the height wide, each 0.1 tall, which brings the dome's foot
  // to 0.3.
  for (int i = 0; i < 3; ++i) {
    const float w = (0.6f - 0.1f * static_cast<float>(i)) * s;
    k.add(block(w, 0.1f * s, w), place(at + Vec3{0, 0.1f * s * static_cast<float>(i), 0}, yawDeg),
          Tile::Whitewash);
  }
  k.add(Mesh::lathe({{0.22f * s, 0},
                     {0.26f * s, 0.08f * s},
                     {0.24f * s, 0.2f * s},
                     {0.14f * s, 0.28f * s},
                     {0, 0.3f * s}},
                    16, true, false),
        at + Vec3{0, 0.3f * s, 0}, Tile::Whitewash);
  // Starts at 0.58, a little under the dome's top at 0.6, so no gap shows; it ends at 0.64, where
  // the spire begins.
  k.add(block(0.14f * s, 0.06f * s, 0.14f * s), place(at + Vec3{0, 0.58f * s, 0}, yawDeg),
        Tile::ClothRed);
  k.add(Mesh::cone(0.06f * s, 0.3f * s, 8), at + Vec3{0, 0.64f * s, 0}, Tile::Gold, Look::Gilded);
  k.add(Mesh::cylinder(0.09f * s, 0.02f * s, 10), at + Vec3{0, 0.9f * s, 0}, Tile::Gold,
        Look::Gilded);
}

void column(SceneKit& k, Vec3 at, float height, float radius, Tile tile, bool broken,
            uint32_t seed) {
  Rng r(seed);
  const float shaft = broken ? height * r.range(0.3f, 0.8f) : height;
  const float rb = radius * 1.35f;
  // The mouldings have fixed heights rather than shares of the column, and the profile must keep
  // rising. A whole column therefore has to be taller than 0.6, and a broken one, cut as low as
  // 0.3 of its height, needs a height above 1.
  std::vector<Vec2> profile = {{rb, 0}, {rb, 0.14f}, {radius * 1.12f, 0.22f}, {radius, 0.3f}};
  if (!broken) {
    profile.push_back({radius * 0.9f, shaft - 0.3f});
    profile.push_back({radius * 1.12f, shaft - 0.2f});
    profile.push_back({rb, shaft - 0.12f});
    profile.push_back({rb, shaft});
  } else {
    // The shaft stops here with no capital. A flattened lump of the same radius goes on top below,
    // to hide the clean cut.
    profile.push_back({radius * 0.95f, shaft});
  }
  k.add(Mesh::lathe(profile, 12, true, true), place(at, r.range(0, 360)), tile);
  if (broken)
    k.add(blob(radius * 0.95f, {1, 0.45f, 1}, 0.5f, r.next(), 8, 5), at + Vec3{0, shaft, 0}, tile);
}

void stoneLantern(SceneKit& k, Vec3 at, float height, bool lit, float yawDeg) {
  const float s = height;
  const Mat4 base = place(at, yawDeg);
  // Positions are in the lantern's own frame, so the whole lantern turns with the yaw. Blocks are
  // given by the height of their foot, cylinders by that of their middle: the stem at 0.3, 0.36
  // tall, spans 0.12 to 0.48.
  auto add = [&](const Mesh& m, Vec3 p, Tile t, Look l = Look::Solid) {
    k.add(m, base * Mat4::translation(p), t, l);
  };
  add(Mesh::lathe({{0.22f * s, 0}, {0.2f * s, 0.08f * s}, {0.1f * s, 0.12f * s}}, 6, true, true),
      {0, 0, 0}, Tile::StoneGrey);
  add(Mesh::cylinder(0.06f * s, 0.36f * s, 8), {0, 0.3f * s, 0}, Tile::StoneGrey);
  add(Mesh::lathe({{0.09f * s, 0}, {0.2f * s, 0.07f * s}, {0.2f * s, 0.1f * s}}, 6, true, true),
      {0, 0.46f * s, 0}, Tile::StoneGrey);
  add(block(0.22f * s, 0.2f * s, 0.22f * s), {0, 0.56f * s, 0}, Tile::StoneGrey);
  // Windows on each side: light within when lit, shadow when not.
  const Tile window = lit ? Tile::LanternGlow : Tile::RockDark;
  const Look wl = lit ? Look::Glow : Look::Solid;
  // Two bars crossing inside the box make all four windows. They are 0.235 long against the box's
  // 0.22, so their ends stand out by 0.0075 of the height and don't share a plane with the stone,
  // which would flicker.
  add(block(0.235f * s, 0.11f * s, 0.12f * s), {0, 0.6f * s, 0}, window, wl);
  add(block(0.12f * s, 0.11f * s, 0.235f * s), {0, 0.6f * s, 0}, window, wl);
  add(hipRoof(0.44f * s, 0.44f * s, 0.16f * s, 0.18f, 0.4f), {0, 0.76f * s, 0}, Tile::StoneGrey);
  add(Mesh::sphere(0.045f * s, 8, 6), {0, 0.95f * s, 0}, Tile::StoneGrey);
}

void paperLantern(SceneKit& k, Vec3 hangFrom, float drop, float size, Tile paper, bool lit) {
  k.add(block(0.015f, drop, 0.015f), hangFrom - Vec3{0, drop, 0}, Tile::Lacquer, Look::Backdrop);
  // The paper reaches 0.65 of the size above its centre (0.5 stretched by 1.3), but the centre
  // hangs only 0.6 below the cord's end, so the two overlap and the lantern doesn't float.
  const Vec3 c = hangFrom - Vec3{0, drop + size * 0.6f, 0};
  k.add(Mesh::sphere(size * 0.5f, 14, 10), place(c, 0, {1, 1.3f, 1}), paper,
        lit ? Look::Glow : Look::Backdrop);
  // The caps cover 0.56 to 0.68 of the size from the centre, hiding the points where the paper
  // closes at 0.65.
  k.add(Mesh::cylinder(size * 0.28f, size * 0.12f, 10), c + Vec3{0, size * 0.62f, 0}, Tile::Lacquer,
        Look::Backdrop);
  k.add(Mesh::cylinder(size * 0.28f, size * 0.12f, 10), c - Vec3{0, size * 0.62f, 0}, Tile::Lacquer,
        Look::Backdrop);
}

void pagoda(SceneKit& k, Vec3 at, int tiers, float width, float tierHeight, Tile body, Tile roof,
            float yawDeg) {
  const Mat4 base = place(at, yawDeg);
  float y = 0;
  k.add(block(width * 1.25f, tierHeight * 0.25f, width * 1.25f), base, Tile::StoneGrey);
  y += tierHeight * 0.25f;
  for (int i = 0; i < tiers; ++i) {
    // Each tier loses 0.12 of the first one's width. The ninth is down to 0.04 of it and a tenth
    // would be negative, so nine tiers is the limit.
    const float w = width * (1 - 0.12f * static_cast<float>(i));
    const float bh = tierHeight * (i == 0 ? 0.75f : 0.45f);
    k.add(block(w, bh, w), base * Mat4::translation({0, y, 0}), body);
    y += bh;
    k.add(hipRoof(w * 1.7f, w * 1.7f, tierHeight * 0.32f, 0.22f, 0.45f),
          base * Mat4::translation({0, y, 0}), roof);
    // Moves up less than the roof's own 0.32, so the next body rises out of the roof and hides its
    // peak. With a tier height of 2 the roof is 0.64 tall and the next body starts 0.4 above its
    // foot.
    y += tierHeight * 0.2f;
  }
  // y is now 0.2 above the last roof's foot, with the peak 0.12 higher. The mast starts 0.05 below
  // y, inside the roof, and the first ring at 0.15 just clears the peak.
  k.add(Mesh::cylinder(width * 0.04f, tierHeight * 1.2f, 8),
        base * Mat4::translation({0, y + tierHeight * 0.55f, 0}), Tile::Bronze, Look::Gilded);
  for (int i = 0; i < 5; ++i)
    k.add(
        Mesh::cylinder(width * 0.09f, 0.03f, 10),
        base * Mat4::translation({0, y + tierHeight * (0.15f + 0.14f * static_cast<float>(i)), 0}),
        Tile::Bronze, Look::Gilded);
}

void wall(SceneKit& k, Vec3 a, Vec3 b, float height, float thickness, Tile tile, float ruin,
          uint32_t seed) {
  Rng r(seed);
  const Vec3 d = b - a;
  const float len = Vec3{d.x, 0, d.z}.length();
  // Turns the block's z axis, its long side, towards b. The length above ignores height, and the
  // pieces stay level while their feet follow the slope from a to b.
  const float yaw = std::atan2(d.x, d.z) * kRadToDeg;
  // Rounds down, so pieces are 0.8 or longer: a wall of 5 gets 6 pieces of about 0.83. A wall
  // shorter than 0.8 is one piece.
  const int n = std::max(1, static_cast<int>(len / 0.8f));
  const float piece = len / static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
    // Neighbouring pieces are only 0.45 of a noise cell apart, so the top sinks and rises in
    // stretches instead of jumping at random. With `broken` at 0.5 a piece keeps 0.4 of its
    // height; the floor of 0.12 leaves a stump at the worst.
    const float broken = ruin * valueNoise(static_cast<float>(i) * 0.45f, 0.5f, seed);
    const float h = height * std::max(0.12f, 1 - broken * 1.2f) * r.range(0.96f, 1.02f);
    // The test on `ruin` comes first, so a sound wall draws no number here. A gap leaves before
    // the later draws, which is why changing `ruin` also alters the pieces after it.
    if (ruin > 0 && r.unit() < ruin * 0.15f) continue;  // a gap where the stones fell
    const Vec3 p = lerp(a, b, t);
    // One percent too long, so neighbours overlap and no light shows through the joints.
    k.add(block(thickness * r.range(0.96f, 1.04f), h, piece * 1.01f), place(p, yaw), tile);
    if (ruin > 0 && r.unit() < ruin * 0.5f) {
      // A fallen stone at its foot.
      const Vec3 side = Vec3{d.z, 0, -d.x}.normalized() *
                        (thickness * r.range(0.8f, 1.6f) * (r.unit() < 0.5f ? -1.f : 1.f));
      k.add(block(0.35f, 0.22f, 0.5f),
            placeTilted(p + side, {r.range(-12, 12), r.range(0, 360), r.range(-12, 12)}), tile);
    }
  }
}

void steps(SceneKit& k, Vec3 at, float width, int count, float rise, float run, Tile tile,
           float yawDeg) {
  // Every step is a solid block from the ground up, so there are no undersides to close. `at` is
  // the middle of the top step and the others go out towards -z: with three steps and a run of
  // 0.35 they lie at -0.7, -0.35 and 0, one, two and three rises high.
  for (int i = 0; i < count; ++i)
    k.add(block(width, rise * static_cast<float>(i + 1), run),
          place(at, yawDeg) * Mat4::translation({0, 0, -run * static_cast<float>(count - i - 1)}),
          tile);
}

void path(SceneKit& k, const std::vector<Vec3>& points, float width, Tile tile, uint32_t seed,
          float gap) {
  Rng r(seed);
  static const Mesh kSlab = faceted(Mesh::cylinder(0.5f, 0.08f, 7));
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vec3 a = points[i], b = points[i + 1];
    const float len = (b - a).length();
    // Must come out above zero, because the loop below advances by it until it passes the end. A
    // width of 1 with a gap of 0.1 puts the slabs 0.9 apart.
    const float step = width * 0.8f + gap;
    // Each stretch starts afresh with a slab on its first point; the very last point gets none.
    // Two equal points give no slab at all, so the division by `len` isn't reached with zero.
    for (float s = 0; s < len; s += step) {
      const Vec3 p =
          lerp(a, b, s / len) + Vec3{r.range(-0.08f, 0.08f), 0, r.range(-0.08f, 0.08f)} * width;
      k.add(kSlab,
            place(p + Vec3{0, 0.02f, 0}, r.range(0, 360),
                  Vec3{width * r.range(0.8f, 1.0f), 1, width * r.range(0.7f, 0.9f)}),
            tile);
    }
  }
}

void prayerFlags(SceneKit& k, Vec3 a, Vec3 b, float sag, int flags) {
  // 4t(1 - t) is 0 at both ends and 1 in the middle, so the cord meets a and b exactly and `sag`
  // is its drop at the midpoint.
  auto along = [&](float t) { return lerp(a, b, t) - Vec3{0, sag * 4 * t * (1 - t), 0}; };
  std::vector<Vec3> cord;
  for (int i = 0; i <= 8; ++i) cord.push_back(along(static_cast<float>(i) / 8));
  k.add(tube(cord, {0.01f}, 3, false), Mat4::identity(), Tile::ClothWhite, Look::Backdrop);
  const Tile colours[] = {Tile::ClothBlue, Tile::ClothWhite, Tile::ClothRed, Tile::ClothGreen,
                          Tile::ClothYellow};
  const Vec3 d = b - a;
  // The yaw alone would point a flag's thin z side along the cord; the extra 90 degrees lays its
  // width along it.
  const float yaw = std::atan2(d.x, d.z) * kRadToDeg + 90;
  // There is no seed parameter, so the tilts come from the end points and the same string looks
  // the same on each run. The absolute value is needed because converting a negative float to an
  // unsigned integer is undefined.
  Rng r(static_cast<uint64_t>(std::fabs(a.x * 13 + a.z * 7 + b.y)) + 3);
  for (int i = 0; i < flags; ++i) {
    const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(flags);
    // At most 0.32, otherwise 0.8 of the spacing so that flags don't touch: a string 4 long gets
    // 0.32 with 10 flags and 0.16 with 20.
    const float size = std::min(0.32f, d.length() / static_cast<float>(flags) * 0.8f);
    k.add(block(size, size * 1.1f, 0.01f),
          placeTilted(along(t) - Vec3{0, size * 1.12f, 0}, {r.range(-8, 8), yaw, r.range(-6, 6)}),
          colours[i % 5], Look::Backdrop);
  }
}

Object& banner(SceneKit& k, Vec3 at, float height, float clothLength, Tile cloth, float yawDeg) {
  k.add(tube({{0, 0, 0}, {0, height, 0}}, {0.035f, 0.025f}, 6), at, Tile::WoodDark);
  k.add(Mesh::sphere(0.05f, 8, 6), at + Vec3{0, height, 0}, Tile::Gold, Look::Gilded);
  // A hanging cloth 0.4 wide from the top of the pole: a small grid, so it ripples.
  MeshBuilder b;
  constexpr int kCols = 3, kRows = 8;
  const float w = 0.4f;
  for (int j = 0; j <= kRows; ++j)
    for (int i = 0; i <= kCols; ++i) {
      const float u = static_cast<float>(i) / kCols, v = static_cast<float>(j) / kRows;
      // The cloth hangs down from y = 0, so the object's origin is its top edge; v is 0 at the
      // bottom and 1 at the top. It starts at x = 0.04, just outside the pole's radius.
      b.vertex({0.04f + w * u, -clothLength * (1 - v), 0}, {0, 0, -1}, {u, v});
    }
  for (uint32_t j = 0; j < static_cast<uint32_t>(kRows); ++j)
    for (uint32_t i = 0; i < static_cast<uint32_t>(kCols); ++i) {
      // A row holds kCols + 1 = 4 vertices. For j = 1 and i = 2 this is 6, and the quad joins 6,
      // 7, 11 and 10.
      const uint32_t a = j * (kCols + 1) + i;
      b.quad(a, a + 1, a + kCols + 2, a + kCols + 1, {0, 0, -1});
    }
  Material m = k.atlasMaterial();
  // The cloth is a single layer, unlike the palm's leaves, so without this its back would vanish.
  // The change is made on a local copy of the material.
  m.doubleSided = true;
  // The pole goes into the kit's meshes, but the cloth has to be an object of its own for the wave
  // component to be attached to it.
  Object& o = k.piece("banner", k.inTile(b.take(), cloth), m, at + Vec3{0, height - 0.08f, 0},
                      {0, yawDeg, 0});
  auto& wave = o.addComponent<game::FlagWave>();
  wave.globalScale = 3.5f;
  wave.randomize = true;
  wave.waveY = false;
  return o;
}

void mountains(SceneKit& k, float radius, float minH, float maxH, int peaks, Tile haze,
               uint32_t seed, float startDeg, float spanDeg) {
  // Takes no position: the ring stands round the scene's origin.
  k.add(mountainRing(radius, minH, maxH, peaks, seed, startDeg, spanDeg), Mat4::identity(), haze,
        Look::Glow);
}

Object& boat(SceneKit& k, Vec3 at, float length, float yawDeg, Tile hull, Tile sail) {
  // The hull: half a long bowl; a cabin of bamboo and a square sail on a mast.
  Mesh parts;
  const float s = length;
  Mesh bowl =
      Mesh::lathe({{0, -0.16f}, {0.3f, -0.12f}, {0.46f, -0.02f}, {0.5f, 0.08f}}, 14, false, false);
  // The bowl has radius 0.5, so the scale makes the hull `length` long and 0.28 of that wide: a
  // boat of 5 is 1.4 across. Every part is appended to one mesh with its tile already applied, so
  // hull, mast and sail bob as one object.
  parts.append(k.inTile(bowl, hull), Mat4::trs({0, 0, 0}, Quat{}, {s * 0.28f, s * 0.8f, s}));
  // The y scale stays 1, so the deck is 0.02 thick whatever the boat's length.
  parts.append(k.inTile(Mesh::box({0.9f, 0.02f, 1.9f}), Tile::WoodWarm),
               Mat4::trs({0, 0.06f * s, 0}, Quat{}, {s * 0.28f, 1, s * 0.5f}));
  parts.append(k.inTile(block(0.22f * s, 0.16f * s, 0.3f * s), Tile::Thatch),
               Mat4::translation({0, 0.06f * s, -0.12f * s}));
  parts.append(k.inTile(Mesh::cylinder(0.012f * s, 0.9f * s, 6), Tile::WoodDark),
               Mat4::translation({0, 0.5f * s, 0.12f * s}));
  parts.append(k.inTile(Mesh::box({0.01f, 0.5f * s, 0.34f * s}), sail),
               Mat4::translation({0.02f * s, 0.62f * s, 0.12f * s}));
  Object& o = k.piece("boat", std::move(parts), k.atlasMaterial(), at, {0, yawDeg, 0});
  o.addComponent<game::BobbingBoat>();
  return o;
}

namespace {

// A sloping band round a building's body: the pent roof of a two-roofed hall, from an
// outer rim (w + 2 overhang by d + 2 overhang) at its foot up to the walls.
Mesh eaveBand(float w, float d, float overhang, float rise) {
  MeshBuilder b;
  const float hw = w * 0.5f, hd = d * 0.5f, ow = hw + overhang, od = hd + overhang;
  // Corners go round in order, and `inner` matches `outer` index for index, so side i lies between
  // corners i and i + 1, with the last wrapping back to 0.
  const Vec3 outer[4] = {{-ow, 0, -od}, {ow, 0, -od}, {ow, 0, od}, {-ow, 0, od}};
  const Vec3 inner[4] = {{-hw, rise, -hd}, {hw, rise, -hd}, {hw, rise, hd}, {-hw, rise, hd}};
  const Vec3 out[4] = {{0, 1, -1}, {1, 1, 0}, {0, 1, 1}, {-1, 1, 0}};
  Mesh all;
  for (int i = 0; i < 4; ++i) {
    // Each side has its own vertices, so the corners keep a sharp edge and every side spans the
    // full tile.
    MeshBuilder side;
    const int j = (i + 1) % 4;
    const uint32_t a = side.vertex(outer[i], out[i], {0, 0}),
                   c = side.vertex(outer[j], out[i], {1, 0});
    const uint32_t e = side.vertex(inner[j], out[i], {1, 1}),
                   f = side.vertex(inner[i], out[i], {0, 1});
    side.quad(a, c, e, f, out[i]);
    const uint32_t ua = side.vertex(outer[i], {0, -1, 0}, {0, 0}),
                   uc = side.vertex(outer[j], {0, -1, 0}, {1, 0});
    // The inner corners are dropped by `rise` back to the foot's level, which makes a flat soffit
    // to close the band from below.
    const uint32_t ue = side.vertex(inner[j] - Vec3{0, rise, 0}, {0, -1, 0}, {1, 1});
    const uint32_t uf = side.vertex(inner[i] - Vec3{0, rise, 0}, {0, -1, 0}, {0, 1});
    side.quad(ua, uc, ue, uf, {0, -1, 0});
    all.append(side.take(), Mat4::identity());
  }
  return all;
}

}  // namespace

void hall(SceneKit& k, Vec3 at, float w, float d, float h, float yawDeg, const HallStyle& st) {
  const Mat4 m = place(at, yawDeg);
  // All positions are in the hall's own frame, with the front towards -z.
  auto put = [&](const Mesh& mesh, Vec3 p, Tile t, Look l = Look::Solid) {
    k.add(mesh, m * Mat4::translation(p), t, l);
  };
  const float hb = 0.6f;
  put(block(w + 1.4f, hb, d + 1.4f), {0, 0, 0}, st.base);
  // Half a run (0.175) out from the platform's edge, so the top step's back touches it; three
  // rises of hb / 3 reach its top exactly. `steps` builds its own placement, so it gets a world
  // point and the yaw.
  steps(k, m.transformPoint({0, 0, -(d + 1.4f) * 0.5f - 0.175f}), 2.6f, 3, hb / 3, 0.35f, st.base,
        yawDeg);
  // The pillars round the edge, about two metres apart.
  const int nx = std::max(2, static_cast<int>(w / 2.2f) + 1),
            nz = std::max(2, static_cast<int>(d / 2.2f) + 1);
  const Mesh post = Mesh::cylinder(0.2f, h, 10);
  auto pillar = [&](float x, float z) { put(post, {x, hb + h * 0.5f, z}, st.pillar); };
  for (int i = 0; i < nx; ++i) {
    // Both counts are at least 2, so the division is sound even for a tiny hall. A width of 8
    // gives four pillars about 2.67 apart.
    const float x = -w * 0.5f + w * static_cast<float>(i) / static_cast<float>(nx - 1);
    pillar(x, -d * 0.5f);
    pillar(x, d * 0.5f);
  }
  // Leaves out the first and last rows, whose corner pillars the loop above has placed.
  for (int j = 1; j + 1 < nz; ++j) {
    const float z = -d * 0.5f + d * static_cast<float>(j) / static_cast<float>(nz - 1);
    pillar(-w * 0.5f, z);
    pillar(w * 0.5f, z);
  }
  // Plastered walls over a wooden dado on three sides; paper screens in a wooden lattice at
  // the front, and a dark open door in the middle bay.
  const float wallH = h, dado = h * 0.22f;
  put(block(w, wallH - dado, 0.12f), {0, hb + dado, d * 0.5f - 0.05f}, st.wall);
  put(block(w, dado, 0.14f), {0, hb, d * 0.5f - 0.05f}, st.beam);
  for (float s : {-1.f, 1.f}) {
    put(block(0.12f, wallH - dado, d), {s * (w * 0.5f - 0.05f), hb + dado, 0}, st.wall);
    put(block(0.14f, dado, d), {s * (w * 0.5f - 0.05f), hb, 0}, st.beam);
  }
  const float bay = w / static_cast<float>(nx - 1);
  put(block(w, wallH * 0.85f, 0.08f), {0, hb, -d * 0.5f + 0.05f}, Tile::Paper);
  // The layers at the front are set by depth: the door's face is 0.04 in front of the paper's, and
  // the lattice 0.02 in front of the door's. Keep that order, or the paper covers the door.
  put(block(bay * 0.8f, wallH * 0.8f, 0.1f), {0, hb, -d * 0.5f + 0.02f}, Tile::RockDark);
  for (float x = -w * 0.5f + 0.4f; x < w * 0.5f - 0.2f; x += 0.45f)
    if (std::fabs(x) > bay * 0.42f)
      put(block(0.05f, wallH * 0.85f, 0.1f), {x, hb, -d * 0.5f}, st.beam);
  for (float y = 0.5f; y < wallH * 0.85f; y += 0.55f) {
    // The rails stop at the doorway. For a width of 8 and a bay of 2.67, each side is 2.88 long
    // and centred at 2.56, so it runs from 1.12 to the corner at 4.
    const float side = (w - bay * 0.84f) * 0.5f;
    for (float s : {-1.f, 1.f})
      put(block(side, 0.05f, 0.1f), {s * (bay * 0.42f + side * 0.5f), hb + y, -d * 0.5f}, st.beam);
  }
  put(block(w, wallH * 0.15f, 0.12f), {0, hb + wallH * 0.85f, -d * 0.5f + 0.05f}, st.wall);
  // Beams round the top, a pent roof round the body if it has two, then the roof.
  put(block(w + 0.4f, 0.3f, 0.34f), {0, hb + h - 0.15f, -d * 0.5f}, st.beam);
  put(block(w + 0.4f, 0.3f, 0.34f), {0, hb + h - 0.15f, d * 0.5f}, st.beam);
  for (float s : {-1.f, 1.f})
    put(block(0.34f, 0.3f, d + 0.4f), {s * w * 0.5f, hb + h - 0.15f, 0}, st.beam);
  if (st.doubleRoof)
    put(eaveBand(w, d, 1.2f, 0.55f), {0, hb + h * 0.5f, 0}, st.roof, Look::Backdrop);
  // The roof's foot lies 0.03 below the top of the beams, which leaves no slit between them.
  put(hipRoof(w + 2.6f, d + 2.6f, h * 0.8f, 0.18f, 0.35f), {0, hb + h + 0.12f, 0}, st.roof,
      Look::Backdrop);
}

void gate(SceneKit& k, Vec3 at, float w, float h, float yawDeg, Tile post, Tile roof) {
  const Mat4 m = place(at, yawDeg);
  for (float s : {-1.f, 1.f}) {
    k.add(Mesh::cylinder(0.2f, h, 10), m * Mat4::translation({s * w * 0.5f, h * 0.5f, 0}), post);
    k.add(block(0.6f, 0.35f, 0.6f), m * Mat4::translation({s * w * 0.5f, 0, 0}), Tile::StoneGrey);
  }
  k.add(block(w + 0.8f, 0.3f, 0.35f), m * Mat4::translation({0, h - 0.45f, 0}), post);
  // Sits on top of the posts, while the beam before it passes through them. The roof starts 0.03
  // below this beam's top, so the two join.
  k.add(block(w + 1.2f, 0.25f, 0.4f), m * Mat4::translation({0, h, 0}), post);
  k.add(hipRoof(w + 2.0f, 1.5f, 0.7f, 0.25f, 0.4f), m * Mat4::translation({0, h + 0.22f, 0}), roof);
}

void pavilion(SceneKit& k, Vec3 at, float w, float d, float h, float yawDeg, Tile post, Tile roof,
              Tile plinth) {
  const Mat4 m = place(at, yawDeg);
  // The plinth is 0.5 high and `h` is the posts' height alone, so the roof starts at 0.5 + h.
  k.add(block(w, 0.5f, d), m, plinth);
  for (float sx : {-1.f, 1.f})
    for (float sz : {-1.f, 1.f})
      k.add(
          Mesh::cylinder(0.1f, h, 8),
          m * Mat4::translation({sx * (w * 0.5f - 0.2f), 0.5f + h * 0.5f, sz * (d * 0.5f - 0.2f)}),
          post);
  k.add(hipRoof(w * 1.45f, d * 1.45f, h * 0.85f, 0.1f, 0.25f),
        m * Mat4::translation({0, 0.5f + h, 0}), roof, Look::Backdrop);
}

void archBridge(SceneKit& k, Vec3 at, float span, float width, float rise, float yawDeg, Tile deck,
                Tile rail) {
  const Mat4 m = place(at, yawDeg);
  constexpr int kSeg = 10;
  // The same curve as in `prayerFlags`, turned upwards: 0 at both ends and `rise` in the middle.
  // The span runs along z, centred on `at`.
  auto arc = [&](float t) { return Vec3{0, rise * 4 * t * (1 - t), span * (t - 0.5f)}; };
  std::vector<Vec3> left, right;
  for (int i = 0; i < kSeg; ++i) {
    const float t0 = static_cast<float>(i) / kSeg, t1 = static_cast<float>(i + 1) / kSeg;
    const Vec3 a = arc(t0), b = arc(t1);
    const Vec3 mid = (a + b) * 0.5f;
    // A positive turn about x dips the +z end, so the sign is flipped to make the plank climb
    // where the arc climbs.
    const float pitch = -std::atan2(b.y - a.y, b.z - a.z) * kRadToDeg;
    // The extra 0.02 makes planks overlap, hiding the wedges that open where the pitch changes.
    k.add(Mesh::box({width, 0.1f, (b - a).length() + 0.02f}),
          m * Mat4::trs(mid, Quat::euler(pitch, 0, 0), Vec3::one()), deck);
  }
  for (int i = 0; i <= kSeg; ++i) {
    const Vec3 p = arc(static_cast<float>(i) / kSeg);
    for (float s : {-1.f, 1.f}) {
      const Vec3 base = p + Vec3{s * width * 0.5f, 0, 0};
      // Posts stand at every second point, six a side, but the handrail takes all eleven so that
      // it stays smooth.
      if (i % 2 == 0)
        k.add(Mesh::cylinder(0.05f, 0.8f, 6), m * Mat4::translation(base + Vec3{0, 0.4f, 0}), rail);
      (s < 0 ? left : right).push_back(m.transformPoint(base + Vec3{0, 0.8f, 0}));
    }
  }
  // The rail points were already taken to world space, hence the identity.
  k.add(tube(left, {0.04f}, 5), Mat4::identity(), rail);
  k.add(tube(right, {0.04f}, 5), Mat4::identity(), rail);
}

void cliff(SceneKit& k, Vec3 a, Vec3 b, float height, float depth, Tile tile, uint32_t seed,
           Look look) {
  Rng r(seed);
  const Vec3 d = b - a;
  const float len = d.length();
  // Each boulder lies along the cliff: wide along it, `depth` deep across it.
  const float along = std::atan2(-d.z, d.x) * kRadToDeg;
  // Boulders lie about 0.45 of the height apart, while the smallest is about 0.84 of it wide, so
  // they overlap into one face. A cliff 20 long and 4 high gets n = 11 and so 12 boulders, both
  // ends included.
  const int n = std::max(2, static_cast<int>(len / (height * 0.45f)));
  for (int i = 0; i <= n; ++i) {
    const Vec3 p = lerp(a, b, static_cast<float>(i) / static_cast<float>(n));
    const float hh = height * r.range(0.7f, 1.1f);
    // Dividing by `hh` cancels the radius of hh / 2, so the boulder is about `depth` deep however
    // tall it turned out.
    k.add(blob(hh * 0.5f, {1.2f, 1.05f, depth / hh}, 0.35f, r.next(), 9, 7),
          place(p + Vec3{0, hh * 0.4f, 0}, along + r.range(-12, 12)), tile, look);
    if (r.unit() < 0.6f)
      k.add(blob(hh * 0.3f, {1.2f, 0.8f, depth / hh * 1.5f}, 0.4f, r.next(), 8, 6),
            place(p + Vec3{r.range(-1, 1), hh * 0.85f, 0}, along + r.range(-20, 20)), tile, look);
  }
}

void seatedBuddha(SceneKit& k, Vec3 at, float h, float yawDeg, Tile stone, Tile moss) {
  const Mat4 base = place(at, yawDeg);
  // Offsets and sizes are fractions of the figure's height. The sphere has radius 1, so its scale
  // gives half sizes; the cylinders are 1 tall, so theirs gives the full height. The figure faces
  // -z, as the hall does.
  auto put = [&](const Mesh& m, Vec3 p, Vec3 s, Tile t, Vec3 euler = {0, 0, 0}) {
    k.add(m, base * Mat4::trs(p * h, Quat::euler(euler), s * h), t);
  };
  const Mesh sphere = Mesh::sphere(1, 18, 12);
  // Pedestal: a drum and a ring of petals.
  put(Mesh::cylinder(1, 1, 18), {0, 0.07f, 0}, {0.42f, 0.14f, 0.32f}, moss);
  for (int i = 0; i < 12; ++i) {
    const float a = static_cast<float>(i) * 30.f * kDegToRad;
    put(sphere, {std::sin(a) * 0.4f, 0.17f, std::cos(a) * 0.3f}, {0.07f, 0.05f, 0.07f}, stone);
  }
  // Crossed legs, then the body narrowing to the shoulders.
  put(sphere, {0, 0.26f, 0}, {0.38f, 0.1f, 0.24f}, stone);
  // This profile is already in fractions of the height, so its scale is 1 except in z, where 0.7
  // flattens the body from front to back.
  put(Mesh::lathe({{0.19f, 0}, {0.21f, 0.12f}, {0.2f, 0.26f}, {0.17f, 0.33f}, {0.06f, 0.37f}}, 18,
                  true, true),
      {0, 0.28f, 0.02f}, {1, 1, 0.7f}, stone);
  // Arms down the sides to the hands in the lap.
  for (float s : {-1.f, 1.f}) {
    // The roll changes sign with the side, so the arms mirror each other.
    put(sphere, {s * 0.2f, 0.5f, 0.01f}, {0.06f, 0.12f, 0.07f}, stone, {0, 0, -s * 12});
    put(sphere, {s * 0.16f, 0.34f, -0.08f}, {0.05f, 0.05f, 0.1f}, stone);
  }
  put(sphere, {0, 0.33f, -0.12f}, {0.09f, 0.035f, 0.06f}, stone);
  // Head, the knot of wisdom on top, and the long ears.
  put(Mesh::cylinder(1, 1, 12), {0, 0.66f, 0.02f}, {0.05f, 0.05f, 0.05f}, stone);
  put(sphere, {0, 0.76f, 0.02f}, {0.1f, 0.12f, 0.1f}, stone);
  put(sphere, {0, 0.88f, 0.03f}, {0.055f, 0.05f, 0.055f}, moss);
  put(Mesh::cone(1, 1, 10), {0, 0.91f, 0.03f}, {0.02f, 0.06f, 0.02f}, stone);
  for (float s : {-1.f, 1.f}) put(sphere, {s * 0.1f, 0.74f, 0.03f}, {0.018f, 0.06f, 0.03f}, stone);
}

}  // namespace kv::art::scenes
