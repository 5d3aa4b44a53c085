// ms_scene4, the desert temple: a cave temple cut into a sandstone cliff at the edge of
// the dunes. The cliff is honeycombed with shrine caves, a red wooden facade of stacked
// roofs fronts the greatest of them with a seated Buddha in its mouth, mud-brick stupas
// crumble in the sand, and date palms ring a small oasis pool under a hot blue sky.
#include <cmath>

#include "art/scenes/builders.h"
#include "art/scenes/props.h"
#include "art/scenes/shapes.h"

namespace kv::art::scenes {

namespace {

// A storey of the facade against the cliff: a red wall with a dark doorway, a roof out front.
void facadeStorey(SceneKit& k, Vec3 at, float w, float h, bool door) {
  k.add(block(w, h, 0.4f), at, Tile::WoodRed);
  if (door) k.add(block(w * 0.35f, h * 0.75f, 0.1f), at + Vec3{0, 0.05f, -0.22f}, Tile::RockDark);
  for (float x = -w * 0.5f + 0.3f; x < w * 0.5f; x += w / 6)
    k.add(block(0.16f, h, 0.16f), at + Vec3{x, 0, -0.26f}, Tile::WoodDark);
  // A lean-to roof of green tiles out over the storey below.
  k.add(Mesh::box({w + 1.4f, 0.14f, 1.7f}),
        placeTilted(at + Vec3{0, h + 0.05f, -0.85f}, {28, 0, 0}), Tile::RoofGreen);
  k.add(block(w + 1.5f, 0.16f, 0.2f), at + Vec3{0, h + 0.36f, -0.2f}, Tile::WoodDark);
}

}  // namespace

void buildDesertTemple(SceneKit& k) {
  k.sky(Sky::Desert);
  k.lights(rgba(255, 238, 208), 1.3f, rgba(176, 196, 236), 0.42f);
  const Terrain land{-0.35f, 9, 51, 11};
  land.lay(k, Ground::Sand, 4);
  auto ground = [&](float x, float z) { return Vec3{x, land.groundHeight(x, z), z}; };
  mountains(k, 125, 6, 18, 10, Tile::HazeSand, 52);
  mountains(k, 155, 12, 30, 6, Tile::HazeBlue, 53);

  // The terrace before the caves: worn sandstone slabs, a low parapet, steps at the front.
  k.add(block(9, 0.3f, 11.5f), Vec3{0, -0.38f, 2.4f}, Tile::Sandstone);
  {
    Rng pave(60);
    for (float z = -2.9f; z < 7.9f; z += 1.2f)
      for (float x = -3.9f; x < 4; x += 1.2f)
        k.add(block(1.16f, 0.08f, 1.16f), Vec3{x, -0.08f - pave.range(0, 0.03f), z},
              pave.unit() < 0.25f ? Tile::Plaster : Tile::Sandstone);
  }
  for (float s : {-1.f, 1.f})
    wall(k, {s * 4.5f, -0.08f, -2.5f}, {s * 4.5f, -0.08f, 7.5f}, 0.6f, 0.4f, Tile::Sandstone, 0.3f,
         54);
  steps(k, {0, -0.38f, -3.35f}, 3, 2, 0.15f, 0.4f, Tile::Sandstone);

  // The cliff, and the caves cut into it: dark mouths, some with a Buddha seated inside.
  cliff(k, {-45, -0.35f, 17}, {45, -0.35f, 17}, 26, 10, Tile::RockBrown, 55, Look::Backdrop);
  cliff(k, {-50, -0.35f, 22}, {50, -0.35f, 22}, 34, 10, Tile::Sandstone, 56, Look::Backdrop);
  k.add(block(40, 18, 3), Vec3{0, -0.35f, 12.5f}, Tile::Sandstone, Look::Backdrop);
  Rng r(57);
  for (int row = 0; row < 3; ++row)
    for (int i = 0; i < 8; ++i) {
      const float x = -14 + 4 * static_cast<float>(i) + r.range(-0.6f, 0.6f);
      if (std::fabs(x) < 4) continue;  // the facade stands there
      const float y = 0.6f + 4.5f * static_cast<float>(row);
      const float w = r.range(1.3f, 2.f), h = w * 1.3f;
      k.add(block(w, h, 0.3f), Vec3{x, y, 10.9f}, Tile::RockDark, Look::Backdrop);
      k.add(block(w + 0.4f, 0.25f, 0.6f), Vec3{x, y - 0.25f, 10.8f}, Tile::Sandstone);
      if (row == 0 && i % 2 == 0)
        seatedBuddha(k, {x, y, 10.7f}, h * 0.8f, 0, Tile::Clay, Tile::Gold);
    }
  // The great facade of four storeys and the Buddha in its doorway.
  for (int i = 0; i < 4; ++i)
    facadeStorey(k, {0, -0.35f + 3.2f * static_cast<float>(i), 10.8f},
                 7.5f - 0.8f * static_cast<float>(i), 2.7f, i == 0);
  seatedBuddha(k, {0, -0.35f, 10.1f}, 2.2f, 0, Tile::Sandstone, Tile::Gold);

  // Mud-brick stupas in the sand, worn into soft shapes.
  for (auto [p, h] : {std::pair{Vec2{-9.5f, 6}, 5.f},
                      {Vec2{10, 8}, 6.5f},
                      {Vec2{-13, -3}, 3.5f},
                      {Vec2{14, -6}, 4.f},
                      {Vec2{-18, 12}, 7.f}})
    stupa(k, ground(p.x, p.y), h, Tile::Clay, Tile::Clay, Look::Solid);
  wall(k, ground(-15, -8), ground(-9, -11), 2.2f, 0.7f, Tile::Clay, 0.7f, 58);
  wall(k, ground(9, -12), ground(16, -10), 1.8f, 0.7f, Tile::Clay, 0.8f, 59);

  // The oasis: a pool, palms round it, rushes.
  const Vec3 pool = ground(9.5f, -1);
  k.addWater(Mesh::cylinder(3.2f, 0.02f, 28), Mat4::translation(pool + Vec3{0, 0.05f, 0}),
             rgba(60, 150, 160, 210));
  k.add(Mesh::cylinder(3.4f, 0.04f, 28), pool, Tile::Dirt);
  for (int i = 0; i < 7; ++i) {
    const float a = static_cast<float>(i) * 51.f + r.range(-12, 12);
    palm(k, pool + Vec3{4.f * std::sin(a * kDegToRad), 0, 4.f * std::cos(a * kDegToRad)},
         r.range(6, 9), r.range(4, 14), a + 180, r.next());
  }
  for (int i = 0; i < 6; ++i)
    bush(k, pool + Vec3{r.range(-3, 3), 0, r.range(-3.5f, -2.8f)}, 0.45f, Tile::LeafOlive,
         r.next());
  for (Vec2 p : {Vec2{-5, -6}, Vec2{5.5f, -7}, Vec2{-7.5f, 10}, Vec2{-4, -10}})
    rock(k, ground(p.x, p.y), r.range(0.5f, 0.9f), Tile::Sandstone, r.next());
  banner(k, {-2.9f, -0.08f, 7.f}, 5, 2.4f, Tile::ClothSaffron, 180);
  banner(k, {2.9f, -0.08f, 7.f}, 5, 2.4f, Tile::ClothRed, 180);

  // The gems: on cave ledges low and high, a stupa's shoulder, by the oasis, at a flag's
  // foot, on the parapet, out in the sand.
  k.gem({-10.f, 0.72f, 10.55f}, GemStone::Ruby);
  k.gem({-6.f, 5.22f, 10.55f}, GemStone::Sapphire);
  k.gem({-13.f, 2.74f, -3.f}, GemStone::Emerald);
  k.gem({9.5f, -0.23f, -5.2f}, GemStone::Amethyst);
  k.gem({6.2f, -0.21f, -0.8f}, GemStone::Topaz);
  k.gem({-2.9f, 0.1f, 7.f}, GemStone::Aquamarine);
  k.gem({-3.01f, -0.2f, -10.84f}, GemStone::Emerald);
  k.gem({-8.89f, -0.21f, 0.98f}, GemStone::Ruby);
  k.gem({12.96f, -0.22f, -2.17f}, GemStone::Sapphire);
  k.gem({-4.48f, 0.13f, -2.27f}, GemStone::Topaz);
}

}  // namespace kv::art::scenes
