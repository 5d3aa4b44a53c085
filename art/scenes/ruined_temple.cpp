// ms_scene0, the ruined temple: the altar stands on the old laterite platform of a
// roofless hall, between rows of broken columns, facing a great weathered Buddha at the
// far end; corn-cob towers and stupas rise behind, trees have taken the walls, and a
// stone path winds in from the meadow. A new player walks that path to the altar, so it
// is laid where the first look falls: the camera starts behind the hall, looking east.
#include <cmath>

#include "art/scenes/builders.h"
#include "art/scenes/props.h"
#include "art/scenes/shapes.h"

namespace kv::art::scenes {

namespace {

// A corn-cob tower (prang) on stepped terraces, with a dark doorway toward the altar.
void prang(SceneKit& k, Vec3 at, float h, float yawDeg, Tile tile) {
  const Mat4 base = place(at, yawDeg);
  float y = 0;
  for (int i = 0; i < 3; ++i) {
    const float w = h * (0.5f - 0.06f * static_cast<float>(i));
    k.add(block(w, h * 0.07f, w), base * Mat4::translation({0, y, 0}), tile);
    y += h * 0.07f;
  }
  k.add(block(h * 0.3f, h * 0.22f, h * 0.3f), base * Mat4::translation({0, y, 0}), tile);
  k.add(block(h * 0.09f, h * 0.14f, h * 0.02f), base * Mat4::translation({0, y, -h * 0.151f}),
        Tile::RockDark);
  y += h * 0.22f;
  std::vector<Vec2> cob;
  constexpr int kSwells = 7;
  for (int i = 0; i <= kSwells * 2; ++i) {
    const float t = static_cast<float>(i) / (kSwells * 2);
    const float swell = (i % 2) ? 1.1f : 0.95f;
    cob.push_back({h * 0.19f * (1 - t * 0.88f) * swell, h * (0.6f - 0.21f) * t});
  }
  cob.push_back({0, h * 0.41f});
  k.add(faceted(Mesh::lathe(cob, 8, false, false)),
        base * Mat4::trs({0, y, 0}, Quat::euler(0, 22.5f, 0), Vec3::one()), tile);
  k.add(Mesh::cylinder(h * 0.008f, h * 0.08f, 6), base * Mat4::translation({0, y + h * 0.44f, 0}),
        Tile::Bronze, Look::Gilded);
}

}  // namespace

void buildRuinedTemple(SceneKit& k) {
  k.sky(Sky::Morning);
  k.lights(rgba(255, 228, 186), 1.3f, rgba(150, 172, 214), 0.4f);
  const Terrain land{-0.35f, 5, 11, 9};
  land.lay(k, Ground::Meadow, 3.5f);
  auto ground = [&](float x, float z) { return Vec3{x, land.groundHeight(x, z), z}; };
  mountains(k, 125, 8, 24, 9, Tile::HazeGreen, 12);
  mountains(k, 155, 16, 42, 7, Tile::HazeBlue, 13);

  // The old platform of the hall, the altar on it, steps down at the front.
  k.add(block(8, 0.3f, 16), Vec3{0, -0.36f, 5}, Tile::Laterite);
  k.add(block(8.6f, 0.12f, 16.6f), Vec3{0, -0.42f, 5}, Tile::StoneMoss);
  // Its paving: worn slabs, a few sunk or gone, grass between.
  {
    Rng pave(7);
    for (float z = -2.6f; z < 13; z += 0.8f)
      for (float x = -3.6f; x < 3.7f; x += 0.8f) {
        if (pave.unit() < 0.06f) continue;
        const float sink = pave.unit() < 0.15f ? -0.04f : 0.f;
        const float pick = pave.unit();
        const Tile t = pick < 0.25f  ? Tile::StoneMoss
                       : pick < 0.3f ? Tile::Sandstone
                                     : Tile::StoneGrey;
        k.add(block(0.76f, 0.06f, 0.76f),
              placeTilted({x + pave.range(-0.02f, 0.02f), -0.06f + sink, z},
                          {pave.range(-1, 1), pave.range(-3, 3), pave.range(-1, 1)}),
              t);
      }
  }
  steps(k, {0, -0.36f, -3.2f}, 3, 2, 0.18f, 0.4f, Tile::Laterite);

  // Two rows of columns, most of them broken, and the hall's crumbling side walls.
  uint32_t seed = 100;
  for (float z : {1.5f, 4.5f, 7.5f, 10.5f})
    for (float x : {-3.4f, 3.4f}) {
      const bool broken = !(z == 4.5f && x > 0) && !(z == 10.5f);
      ++seed;
      column(k, {x, 0, z}, 4.6f, 0.38f, (seed % 2) ? Tile::Laterite : Tile::Sandstone, broken,
             seed);
    }
  wall(k, {-4.6f, -0.36f, -2.5f}, {-4.6f, -0.36f, 12.5f}, 1.9f, 0.55f, Tile::Brick, 0.75f, 21);
  wall(k, {4.6f, -0.36f, -2.5f}, {4.6f, -0.36f, 12.5f}, 1.9f, 0.55f, Tile::Brick, 0.8f, 22);
  wall(k, {-4.6f, -0.36f, 13.2f}, {-1.8f, -0.36f, 13.2f}, 3.2f, 0.55f, Tile::Brick, 0.35f, 23);
  wall(k, {1.8f, -0.36f, 13.2f}, {4.6f, -0.36f, 13.2f}, 3.2f, 0.55f, Tile::Brick, 0.5f, 24);
  // Drums of fallen columns in the grass.
  const Mesh drum = Mesh::cylinder(0.3f, 0.55f, 12);
  for (auto [p, yaw] : {std::pair{Vec3{2.6f, 0.3f, -1.6f}, 20.f},
                        {Vec3{3.3f, 0.3f, -0.7f}, 70.f},
                        {Vec3{-6.4f, -0.06f, 3.f}, 10.f},
                        {Vec3{6.6f, -0.06f, 8.f}, 80.f}})
    k.add(drum, placeTilted(p, {0, yaw, 90}), Tile::Laterite);

  // The great Buddha at the end of the hall, looking at the altar.
  seatedBuddha(k, {0, 0, 14.8f}, 5.2f, 0, Tile::StoneGrey, Tile::StoneMoss);

  // Towers and stupas beyond the hall, weathered and mossy.
  prang(k, ground(-9.5f, 19), 15, 10, Tile::Laterite);
  prang(k, ground(24, 12), 14, -70, Tile::Laterite);
  prang(k, ground(17, 31), 12, -15, Tile::Laterite);
  stupa(k, ground(14, 20), 4, Tile::StoneMoss, Tile::StoneGrey, Look::Solid);
  prang(k, ground(-17, 9), 9, 40, Tile::Laterite);
  stupa(k, ground(13, 9), 6.5f, Tile::StoneMoss, Tile::StoneGrey, Look::Solid);
  stupa(k, ground(-12, -4), 5, Tile::StoneMoss, Tile::StoneGrey, Look::Solid);
  stupa(k, ground(4, 25), 8, Tile::StoneMoss, Tile::StoneGrey, Look::Solid);

  // Trees: great ones that have taken the walls, palms, and a wood beyond.
  tree(k, ground(-7.5f, 9), 9, Tile::LeafGreen, 31, Tile::Bark, 1.5f);
  tree(k, ground(8, 4), 8, Tile::LeafDark, 32, Tile::Bark, 1.4f);
  tree(k, ground(-8, -6), 7, Tile::LeafLight, 33);
  tree(k, ground(15, -4), 9, Tile::LeafGreen, 34, Tile::Bark, 1.3f);
  tree(k, ground(-4, 24), 10, Tile::LeafDark, 35, Tile::Bark, 1.4f);
  tree(k, ground(17, 15), 8, Tile::LeafLight, 36);
  palm(k, ground(7, 14), 8, 12, 200, 41);
  palm(k, ground(-14, 14), 9, 10, 120, 42);
  palm(k, ground(11, -9), 7, 14, 300, 43);
  Rng r(51);
  for (int i = 0; i < 26; ++i) {
    const float a = r.range(0, 360), d = r.range(26, 48);
    const Vec3 p = ground(d * std::sin(a * kDegToRad), d * std::cos(a * kDegToRad));
    const Tile leaves = i % 3 == 0   ? Tile::LeafDark
                        : i % 3 == 1 ? Tile::LeafGreen
                                     : Tile::LeafLight;
    tree(k, p, r.range(8, 13), leaves, 60 + static_cast<uint32_t>(i), Tile::Bark, r.range(1, 1.5f));
  }
  const Tile bushes[] = {Tile::LeafDark, Tile::LeafGreen, Tile::LeafOlive};
  for (auto p : {Vec2{-6, -2}, Vec2{6.5f, 1}, Vec2{-9, 5}, Vec2{9.5f, 11}, Vec2{-3, -8},
                 Vec2{4, -9}, Vec2{-11, 12}, Vec2{12, -1}})
    bush(k, ground(p.x, p.y), r.range(0.6f, 1.0f), bushes[r.below(0, 3)], r.next());
  for (auto p : {Vec2{-5.5f, -4}, Vec2{5.6f, 12}, Vec2{-10, 1}, Vec2{11, 6}, Vec2{-3, 20}})
    rock(k, ground(p.x, p.y), r.range(0.5f, 0.9f), Tile::StoneMoss, r.next());
  for (auto p : {Vec2{-2.4f, -5.5f}, Vec2{2.5f, -6}, Vec2{6, 16}})
    flowers(k, ground(p.x, p.y), 0.7f, 9, Tile::FlowerYellow, r.next());

  // The path in from the meadow: from behind the hall round the east side to the steps.
  std::vector<Vec3> walk;
  for (Vec2 p : {Vec2{-1, 21}, Vec2{4, 19.5f}, Vec2{9, 16}, Vec2{12.5f, 9}, Vec2{12, 1},
                 Vec2{9, -5}, Vec2{4, -7.5f}, Vec2{0, -5.5f}})
    walk.push_back(ground(p.x, p.y));
  path(k, walk, 1.1f, Tile::StoneGrey, 71);
  // A row of small chedis along its first stretch, as the old monasteries had.
  for (Vec2 p : {Vec2{4.5f, 23.f}, Vec2{6.6f, 19.6f}, Vec2{9.9f, 17.2f}, Vec2{12.4f, 14.2f},
                 Vec2{7.4f, 13.6f}, Vec2{9.6f, 10.2f}})
    stupa(k, ground(p.x, p.y), 2.2f, Tile::StoneMoss, Tile::Laterite, Look::Solid);
  for (Vec2 p : {Vec2{1, 23}, Vec2{8, 22}, Vec2{15, 17}})
    tree(k, ground(p.x, p.y), 6, Tile::Frangipani, static_cast<uint32_t>(p.x * 10 + p.y),
         Tile::BarkPale);

  // The gems: one on a fallen drum by the altar (the tutorial's), the rest up on the
  // broken columns and walls, in the Buddha's lap, in the bushes and the grass round about.
  k.gem({2.6f, 0.68f, -1.6f}, GemStone::Ruby, 20);
  k.gem({-3.4f, 2.22f, 1.5f}, GemStone::Emerald);
  k.gem({-4.6f, 1.08f, 5.f}, GemStone::Sapphire);
  k.gem({0, 2.0f, 14.15f}, GemStone::Topaz);
  k.gem({-6.f, 0.57f, -2.f}, GemStone::Amethyst);
  k.gem({6.5f, 0.85f, 1.f}, GemStone::Aquamarine);
  k.gem({-6.4f, 0.36f, 3.f}, GemStone::Emerald);
  k.gem({2.5f, 0.07f, -6.f}, GemStone::Ruby);
  k.gem({-10.f, 0.2f, 1.f}, GemStone::Sapphire);
  k.gem({3.4f, 3.77f, 1.5f}, GemStone::Topaz);
}

}  // namespace kv::art::scenes
