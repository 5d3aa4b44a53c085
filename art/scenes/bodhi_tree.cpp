// ms_scene7, the bodhi tree: a vast old fig of many trunks spreads its crown behind the
// altar, a stone railing round its roots and a seat of stone beneath it, prayer flags
// strung from its boughs. A tall pyramidal temple tower rises beyond, little votive
// stupas stand about the grass and lotuses flower in a pond, in warm afternoon light.
#include <cmath>

#include "art/scenes/builders.h"
#include "art/scenes/props.h"
#include "art/scenes/shapes.h"

namespace kv::art::scenes {

namespace {

// The great fig: several trunks twisting up together, boughs reaching out, a crown as wide
// as a courtyard, roots hanging down.
void bodhiTree(SceneKit& k, Vec3 at) {
  Rng r(81);
  for (int t = 0; t < 5; ++t) {
    const float a = static_cast<float>(t) * 72.f;
    std::vector<Vec3> pts;
    for (int i = 0; i <= 6; ++i) {
      const float f = static_cast<float>(i) / 6;
      const float twist = a + f * 80;
      const float spread = 0.9f * (1 - f) + 0.35f;
      pts.push_back(at + Vec3{spread * std::sin(twist * kDegToRad), -0.3f + 4.8f * f,
                              spread * std::cos(twist * kDegToRad)});
    }
    k.add(tube(pts, {0.75f, 0.6f, 0.55f, 0.5f, 0.45f, 0.4f, 0.35f}, 9), Mat4::identity(),
          Tile::BarkPale);
  }
  const Vec3 top = at + Vec3{0, 4.5f, 0};
  for (int b = 0; b < 7; ++b) {
    const float a = static_cast<float>(b) * 51.f + r.range(-10, 10);
    const float reach = r.range(6.5f, 9);
    const Vec3 end = top + Vec3{reach * std::sin(a * kDegToRad), r.range(0.5f, 2.f),
                                reach * std::cos(a * kDegToRad)};
    k.add(tube({top, lerp(top, end, 0.5f) + Vec3{0, 1.2f, 0}, end}, {0.45f, 0.3f, 0.15f}, 7),
          Mat4::identity(), Tile::BarkPale, Look::Backdrop);
    for (int c = 0; c < 3; ++c)
      k.add(blob(r.range(2.4f, 3.4f), {1.3f, 0.7f, 1.3f}, 0.35f, r.next()),
            end + Vec3{r.range(-1.5f, 1.5f), r.range(-0.4f, 1.f), r.range(-1.5f, 1.5f)},
            Tile::BodhiLeaf, Look::Backdrop);
    // A root hanging from the bough to the ground.
    const Vec3 hang = lerp(top, end, 0.7f);
    k.add(tube({hang, hang + Vec3{0.2f, -(hang.y - at.y) * 0.6f, 0.1f}}, {0.06f, 0.04f}, 5, false),
          Mat4::identity(), Tile::BarkPale, Look::Backdrop);
  }
  for (int c = 0; c < 6; ++c)
    k.add(blob(r.range(3, 4), {1.3f, 0.65f, 1.3f}, 0.3f, r.next()),
          top + Vec3{r.range(-3.5f, 3.5f), r.range(2.5f, 4), r.range(-3.5f, 3.5f)}, Tile::BodhiLeaf,
          Look::Backdrop);
  // Roots spreading over the ground.
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * 45.f + r.range(-15, 15);
    const Vec3 out{std::sin(a * kDegToRad), 0, std::cos(a * kDegToRad)};
    k.add(tube({at + out * 0.8f + Vec3{0, 0.1f, 0}, at + out * 2.2f + Vec3{0, -0.15f, 0},
                at + out * 3.2f + Vec3{0, -0.35f, 0}},
               {0.3f, 0.18f, 0.06f}, 6),
          Mat4::identity(), Tile::BarkPale);
  }
}

// The tall temple tower: a square pyramid of storeys over a base, four small towers at its
// corners, a gilt finial.
void templeTower(SceneKit& k, Vec3 at, float h) {
  k.add(block(h * 0.42f, h * 0.14f, h * 0.42f), at, Tile::Sandstone);
  float y = h * 0.14f;
  for (int i = 0; i < 9; ++i) {
    const float f = 1 - static_cast<float>(i) / 10.f;
    k.add(block(h * 0.26f * f, h * 0.075f, h * 0.26f * f), at + Vec3{0, y, 0},
          i % 2 ? Tile::Sandstone : Tile::Plaster);
    k.add(block(h * 0.27f * f, h * 0.012f, h * 0.27f * f), at + Vec3{0, y + h * 0.075f, 0},
          Tile::StoneGrey);
    y += h * 0.087f;
  }
  k.add(Mesh::lathe({{h * 0.04f, 0}, {h * 0.05f, h * 0.03f}, {0.01f, h * 0.1f}}, 12, true, false),
        at + Vec3{0, y, 0}, Tile::Gold, Look::Gilded);
  for (float sx : {-1.f, 1.f})
    for (float sz : {-1.f, 1.f})
      stupa(k, at + Vec3{sx * h * 0.17f, h * 0.14f, sz * h * 0.17f}, h * 0.25f, Tile::Sandstone,
            Tile::Gold);
  k.add(block(h * 0.07f, h * 0.1f, 0.1f), at + Vec3{0, h * 0.14f, -h * 0.13f}, Tile::RockDark);
}

}  // namespace

void buildBodhiTree(SceneKit& k) {
  k.sky(Sky::Golden);
  k.lights(rgba(255, 222, 170), 1.25f, rgba(160, 176, 214), 0.45f);
  const Terrain land{-0.35f, 3, 82, 12};
  land.lay(k, Ground::Meadow, 3.5f);
  auto ground = [&](float x, float z) { return Vec3{x, land.groundHeight(x, z), z}; };
  mountains(k, 130, 5, 14, 9, Tile::HazeGreen, 83);

  // The tree, its railing and the stone seat under it.
  const Vec3 fig = ground(0, 10);
  bodhiTree(k, fig);
  for (int i = 0; i < 28; ++i) {
    const float a = static_cast<float>(i) * 360.f / 28;
    if (std::fabs(a - 180) < 12) continue;  // the opening toward the altar
    const Vec3 p = fig + Vec3{4.6f * std::sin(a * kDegToRad), 0, 4.6f * std::cos(a * kDegToRad)};
    k.add(block(0.22f, 1.1f, 0.22f), place(p, a), Tile::Sandstone);
    // The rails run on to the next post.
    if (std::fabs(a + 360.f / 28 - 180) < 12) continue;
    const float mid = a + 180.f / 28;
    const Vec3 q =
        fig + Vec3{4.58f * std::sin(mid * kDegToRad), 0, 4.58f * std::cos(mid * kDegToRad)};
    k.add(Mesh::box({1.04f, 0.12f, 0.1f}), place(q + Vec3{0, 0.95f, 0}, mid), Tile::Sandstone);
    k.add(Mesh::box({1.04f, 0.1f, 0.08f}), place(q + Vec3{0, 0.5f, 0}, mid), Tile::Sandstone);
  }
  k.add(block(2.4f, 0.45f, 1.6f), fig + Vec3{0, -0.1f, -2.4f}, Tile::Basalt);
  k.add(block(2.5f, 0.06f, 1.7f), fig + Vec3{0, 0.35f, -2.4f}, Tile::ClothSaffron);
  // A paved walk from the altar to it.
  for (float z = 2; z < 5.6f; z += 0.85f)
    k.add(block(1.8f, 0.05f, 0.8f), Vec3{0, -0.34f, z}, Tile::Sandstone);
  k.add(block(4.4f, 0.33f, 3.2f), Vec3{0, -0.35f, 0}, Tile::Sandstone);

  // Prayer flags from the boughs to poles round about.
  for (auto [a, b] : {std::pair{Vec3{-3, 4.6f, 8}, Vec3{-9, 2.6f, 3}},
                      {Vec3{3, 4.8f, 8}, Vec3{9, 2.6f, 3.5f}},
                      {Vec3{-4, 5.f, 11}, Vec3{-11, 3.f, 14}},
                      {Vec3{4, 5.f, 12}, Vec3{11, 3.f, 15}}}) {
    prayerFlags(k, a, b, 0.8f, 14);
    k.add(Mesh::cylinder(0.05f, b.y + 0.35f, 6), Vec3{b.x, (b.y - 0.35f) * 0.5f, b.z},
          Tile::WoodDark);
  }

  templeTower(k, ground(-15, 22), 30);
  for (auto [p, h] : {std::pair{Vec2{-6, 2}, 1.6f},
                      {Vec2{6.5f, 1}, 1.4f},
                      {Vec2{-8, 7}, 2.f},
                      {Vec2{8, 8}, 1.8f},
                      {Vec2{-5, -5}, 1.2f},
                      {Vec2{5, -6}, 1.3f},
                      {Vec2{-10, -1}, 1.5f},
                      {Vec2{11, -2}, 1.4f}})
    stupa(k, ground(p.x, p.y), h, Tile::Sandstone, Tile::Gold);

  // The lotus pond on the right.
  const Vec3 pond = ground(12, 10);
  k.addWater(Mesh::cylinder(4, 0.02f, 28), Mat4::translation(pond + Vec3{0, 0.05f, 0}),
             rgba(70, 120, 110, 220));
  k.add(Mesh::cylinder(4.3f, 0.05f, 28), pond, Tile::StoneGrey);
  Rng r(84);
  for (int i = 0; i < 14; ++i) {
    const Vec3 p = pond + Vec3{r.range(-3, 3), 0.09f, r.range(-3, 3)};
    if ((p - pond).length() > 3.4f) continue;
    k.add(Mesh::cylinder(r.range(0.25f, 0.4f), 0.02f, 10), p, Tile::LeafGreen);
    if (i % 2)
      k.add(blob(0.16f, {1, 0.8f, 1}, 0.3f, r.next(), 8, 5), p + Vec3{0, 0.12f, 0},
            Tile::LotusPink);
  }
  for (int i = 0; i < 18; ++i) {
    const float a = r.range(0, 360), d = r.range(22, 42);
    const Vec3 p = ground(d * std::sin(a * kDegToRad), d * std::cos(a * kDegToRad));
    if (i % 3 == 0)
      palm(k, p, r.range(8, 11), r.range(3, 10), r.range(0, 360), r.next());
    else
      tree(k, p, r.range(7, 11), Tile::LeafGreen, r.next(), Tile::Bark, 1.3f);
  }
  for (Vec2 p : {Vec2{-3.8f, -3}, Vec2{4, -3.5f}, Vec2{-7, 12}, Vec2{7, 14}})
    flowers(k, ground(p.x, p.y), 0.6f, 9, p.x < 0 ? Tile::FlowerYellow : Tile::FlowerRed, r.next());

  // The gems: at the feet of the votive stupas, in the flower beds, on a lotus leaf, by
  // the flag poles and out in the meadow.
  k.gem({6.9f, -0.21f, 0.2f}, GemStone::Ruby);
  k.gem({-5.8f, -0.21f, -5.6f}, GemStone::Sapphire);
  k.gem({5.6f, -0.21f, -6.7f}, GemStone::Emerald);
  k.gem({-10.8f, -0.21f, -1.3f}, GemStone::Amethyst);
  k.gem({11.7f, -0.21f, -2.5f}, GemStone::Topaz);
  k.gem({-3.8f, 0.03f, -3.f}, GemStone::Aquamarine);
  k.gem({4.f, 0.04f, -3.5f}, GemStone::Emerald);
  k.gem({11.6f, -0.19f, 7.6f}, GemStone::Ruby);
  k.gem({-7.04f, -0.21f, -3.03f}, GemStone::Sapphire);
  k.gem({1.92f, -0.21f, -7.52f}, GemStone::Topaz);
  k.gem({-9.45f, -0.21f, -5.41f}, GemStone::Amethyst);
  k.gem({12.24f, -0.2f, -8.2f}, GemStone::Aquamarine);
  k.gem({-10.54f, -0.21f, 2.15f}, GemStone::Emerald);
  k.gem({-3.1f, -0.21f, 1.24f}, GemStone::Ruby);
  k.gem({-9.4f, -0.21f, 3.3f}, GemStone::Sapphire);
}

}  // namespace kv::art::scenes
