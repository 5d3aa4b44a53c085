// ms_scene3, Anggun: the court of a Balinese temple. The altar stands on the grey stone
// paving of the outer court; ahead a split gate of red brick opens on the inner court,
// where meru towers lift their black thatched roofs in odd numbers of tiers beside a stone
// lotus throne under yellow parasols. Open pavilions stand at the sides, frangipani and
// palms over the walls, a checked cloth wrapped round an old tree, flags on tall poles.
#include <cmath>

#include "art/scenes/builders.h"
#include "art/scenes/props.h"
#include "art/scenes/shapes.h"

namespace kv::art::scenes {

namespace {

// A meru: a brick plinth, a wooden body and a stack of close thatched roofs, each a little
// smaller, with a gilt finial.
void meru(SceneKit& k, Vec3 at, int tiers, float width, float yawDeg) {
  const Mat4 m = place(at, yawDeg);
  k.add(block(width * 1.3f, 1.0f, width * 1.3f), m, Tile::Brick);
  k.add(block(width * 1.4f, 0.15f, width * 1.4f), m * Mat4::translation({0, 1.0f, 0}),
        Tile::StoneGrey);
  k.add(block(width, 1.3f, width), m * Mat4::translation({0, 1.15f, 0}), Tile::WoodDark);
  k.add(block(width * 0.5f, 0.9f, 0.05f), m * Mat4::translation({0, 1.3f, -width * 0.51f}),
        Tile::Gold, Look::Gilded);
  float y = 2.45f;
  for (int i = 0; i < tiers; ++i) {
    const float f = 1 - 0.55f * static_cast<float>(i) / static_cast<float>(std::max(1, tiers - 1));
    const float w = width * 1.75f * f;
    k.add(hipRoof(w, w, 0.55f * f + 0.15f, 0.06f, 0.15f), m * Mat4::translation({0, y, 0}),
          Tile::Thatch);
    y += 0.42f * f + 0.16f;
    if (i + 1 < tiers)
      k.add(block(w * 0.45f, 0.2f, w * 0.45f), m * Mat4::translation({0, y - 0.24f, 0}),
            Tile::WoodDark);
  }
  k.add(Mesh::cone(0.14f, 0.8f, 8), m * Mat4::translation({0, y + 0.1f, 0}), Tile::Gold,
        Look::Gilded);
}

// One half of a split gate: a stepped tower with its inner face cut sheer; mirror < 0 for
// the left half.
void splitGateHalf(SceneKit& k, Vec3 at, float mirror) {
  float y = 0;
  const float w0 = 2.2f;
  for (int i = 0; i < 7; ++i) {
    const float f = 1 - 0.11f * static_cast<float>(i);
    const float w = w0 * f, h = i == 0 ? 1.6f : 0.75f;
    // The sheer face stays at x = 0; the steps climb the outer side.
    const Tile t = i % 2 ? Tile::StoneGrey : Tile::Brick;
    k.add(block(w, h, 2.2f * f), at + Vec3{mirror * w * 0.5f, y, 0}, t);
    if (i % 2 == 0)
      k.add(block(w * 0.9f, 0.12f, 2.3f * f), at + Vec3{mirror * w * 0.45f, y + h - 0.06f, 0},
            Tile::StoneGrey);
    y += h;
  }
  k.add(Mesh::cone(0.3f, 0.9f, 8), at + Vec3{mirror * 0.5f, y, 0}, Tile::StoneGrey);
}

// A tiered parasol on a pole.
void parasol(SceneKit& k, Vec3 at, float height, Tile cloth) {
  k.add(Mesh::cylinder(0.03f, height, 6), at + Vec3{0, height * 0.5f, 0}, Tile::Gold, Look::Gilded);
  k.add(Mesh::lathe({{0.62f, 0}, {0.6f, -0.18f}, {0.55f, -0.2f}, {0.05f, 0.22f}}, 16, false, false),
        at + Vec3{0, height - 0.1f, 0}, cloth);
  k.add(Mesh::cone(0.6f, 0.3f, 16), at + Vec3{0, height - 0.1f, 0}, cloth);
}

}  // namespace

void buildAnggun(SceneKit& k) {
  k.sky(Sky::Golden);
  k.lights(rgba(255, 226, 176), 1.3f, rgba(150, 176, 220), 0.4f);
  const Terrain land{-0.35f, 4, 41, 12};
  land.lay(k, Ground::Grass, 3);
  auto ground = [&](float x, float z) { return Vec3{x, land.groundHeight(x, z), z}; };
  mountains(k, 120, 14, 40, 6, Tile::HazeGreen, 42);
  mountains(k, 150, 30, 60, 3, Tile::HazeBlue, 43, 320, 80);  // the sacred mountain, far ahead

  // The outer court's paving and its brick walls.
  Rng pave(44);
  for (float z = -6.5f; z < 9.4f; z += 1.1f)
    for (float x = -6.f; x < 6.1f; x += 1.1f)
      k.add(block(1.06f, 0.05f, 1.06f), Vec3{x, -0.34f + pave.range(0, 0.015f), z},
            pave.unit() < 0.2f ? Tile::StoneMoss : Tile::StoneGrey);
  k.add(block(4.6f, 0.34f, 3.3f), Vec3{0, -0.35f, 0}, Tile::StoneGrey);
  for (float s : {-1.f, 1.f}) {
    wall(k, {s * 7.2f, -0.35f, -7}, {s * 7.2f, -0.35f, 10}, 1.8f, 0.5f, Tile::Brick, 0, 45);
    for (float z = -7; z <= 10.1f; z += 2.5f)
      k.add(block(0.7f, 2.3f, 0.7f), Vec3{s * 7.2f, -0.35f, z}, Tile::StoneGrey);
  }
  wall(k, {-7.2f, -0.35f, 10}, {-1.25f, -0.35f, 10}, 1.8f, 0.5f, Tile::Brick, 0, 46);
  wall(k, {1.25f, -0.35f, 10}, {7.2f, -0.35f, 10}, 1.8f, 0.5f, Tile::Brick, 0, 47);
  splitGateHalf(k, {-1.25f, -0.35f, 10}, -1);
  splitGateHalf(k, {1.25f, -0.35f, 10}, 1);
  steps(k, {0, -0.35f, 9.2f}, 2.4f, 2, 0.15f, 0.35f, Tile::StoneGrey);

  // The inner court: merus, the lotus throne and its parasols.
  meru(k, ground(-6.f, 17), 11, 1.9f, 0);
  meru(k, ground(5.5f, 16), 5, 1.7f, 0);
  meru(k, ground(-11.f, 14), 3, 1.5f, 20);
  meru(k, ground(10, 19.5f), 7, 1.6f, -10);
  {
    const Vec3 p = ground(0.5f, 18);
    float y = 0;
    for (int i = 0; i < 6; ++i) {
      const float w = 2.6f - 0.3f * static_cast<float>(i);
      k.add(block(w, 0.55f, w), p + Vec3{0, y, 0}, i % 2 ? Tile::StoneGrey : Tile::Basalt);
      y += 0.55f;
    }
    k.add(block(1.1f, 0.9f, 0.2f), p + Vec3{0, y, 0.45f}, Tile::Gold, Look::Gilded);
    k.add(block(1.1f, 0.12f, 1.f), p + Vec3{0, y, 0}, Tile::StoneGrey);
    parasol(k, p + Vec3{-1.8f, 0, -0.6f}, 3.4f, Tile::ClothYellow);
    parasol(k, p + Vec3{1.8f, 0, -0.6f}, 3.4f, Tile::ClothWhite);
  }

  // Open pavilions at the sides of the outer court.
  pavilion(k, {-5.f, -0.35f, 4.6f}, 2.8f, 2.2f, 2.f, 90, Tile::WoodWarm, Tile::Thatch, Tile::Brick);
  pavilion(k, {5.f, -0.35f, -4.2f}, 2.8f, 2.2f, 2.f, 90, Tile::WoodWarm, Tile::Thatch, Tile::Brick);
  // An old tree wrapped in the checked cloth, a shrine of offerings at its foot.
  {
    const Vec3 p{-4.6f, -0.35f, -4.2f};
    tree(k, p, 8.5f, Tile::LeafDark, 48, Tile::Bark, 1.5f);
    k.add(Mesh::cylinder(0.58f, 0.9f, 14), p + Vec3{0, 0.55f, 0}, Tile::Poleng);
    k.add(block(0.6f, 0.9f, 0.6f), p + Vec3{1.2f, 0, 0.4f}, Tile::StoneGrey);
    k.add(Mesh::cylinder(0.25f, 0.06f, 10), p + Vec3{1.2f, 0.93f, 0.4f}, Tile::LeafGreen);
    flowers(k, p + Vec3{1.2f, 0.98f, 0.4f}, 0.22f, 6, Tile::FlowerRed, 49);
  }
  for (Vec2 p :
       {Vec2{-10, 3}, Vec2{10, 6}, Vec2{-11, -6}, Vec2{11.5f, -3}, Vec2{3.5f, 22}, Vec2{-14, 18}})
    tree(k, ground(p.x, p.y), 5.5f, Tile::Frangipani,
         static_cast<uint32_t>(p.x * 7 + p.y * 3 + 400), Tile::BarkPale, 1.2f);
  Rng r(50);
  for (int i = 0; i < 16; ++i) {
    const float a = r.range(0, 360), d = r.range(17, 40);
    palm(k, ground(d * std::sin(a * kDegToRad), d * std::cos(a * kDegToRad)), r.range(8, 12),
         r.range(3, 12), r.range(0, 360), r.next());
  }
  for (int i = 0; i < 12; ++i) {
    const float a = r.range(0, 360), d = r.range(22, 45);
    tree(k, ground(d * std::sin(a * kDegToRad), d * std::cos(a * kDegToRad)), r.range(8, 12),
         Tile::LeafGreen, r.next(), Tile::Bark, 1.4f);
  }
  // Flags on tall poles either side of the gate.
  banner(k, {-3.2f, -0.35f, 9.2f}, 5.5f, 2.6f, Tile::ClothYellow, 180);
  banner(k, {3.2f, -0.35f, 9.2f}, 5.5f, 2.6f, Tile::ClothWhite, 180);
  // Offerings of flowers on the gate's steps.
  flowers(k, {-0.6f, -0.2f, 8.9f}, 0.25f, 6, Tile::FlowerYellow, 51);
  flowers(k, {0.6f, -0.2f, 8.9f}, 0.25f, 6, Tile::FlowerRed, 52);

  // The gems: in the pavilions, among the tree's roots, on the wall tops and pillars, on
  // a meru's plinth, in the paving's corners.
  k.gem({-5.f, 0.45f, 4.6f}, GemStone::Ruby);
  k.gem({5.f, 0.45f, -4.2f}, GemStone::Sapphire);
  k.gem({-3.4f, 0.8f, -4.f}, GemStone::Emerald);
  k.gem({-7.2f, 2.f, 0.75f}, GemStone::Amethyst);
  k.gem({7.2f, 2.f, -4.5f}, GemStone::Topaz);
  k.gem({-2.f, -0.28f, -6.3f}, GemStone::Emerald);
  k.gem({4.6f, -0.28f, 3.f}, GemStone::Ruby);
  k.gem({-4.6f, 1.4f, 14.f}, GemStone::Sapphire);
  k.gem({2.2f, -0.28f, -6.5f}, GemStone::Topaz);
  k.gem({-2.52f, -0.14f, 8.66f}, GemStone::Aquamarine);
}

}  // namespace kv::art::scenes
