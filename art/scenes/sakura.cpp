// ms_scene1, sakura: a temple garden in cherry-blossom time. The altar stands in a raked
// gravel court lined with stone lanterns before a red-pillared hall with a double roof; a
// five-storey pagoda rises to the left, a red bridge arches over a pond to the right, a
// gate stands behind the camera, and petals drift down from the trees all round.
#include <cmath>

#include "art/scenes/builders.h"
#include "art/scenes/props.h"
#include "art/scenes/shapes.h"
#include "engine/render/components.h"

namespace kv::art::scenes {

void buildSakura(SceneKit& k) {
  k.sky(Sky::Morning);
  k.lights(rgba(255, 238, 222), 1.2f, rgba(176, 182, 226), 0.45f);
  const Terrain land{-0.35f, 4, 21, 12};
  land.lay(k, Ground::PetalGrass, 3.5f);
  auto ground = [&](float x, float z) { return Vec3{x, land.groundHeight(x, z), z}; };
  mountains(k, 120, 10, 26, 8, Tile::HazeGreen, 22);
  mountains(k, 150, 22, 50, 6, Tile::HazeSnow, 23);

  // The court: raked gravel, a low stone dais for the altar, a stone walk to the hall.
  k.addGround(Mesh::plane(14, 24), Mat4::translation({0, -0.33f, 3}), Ground::Gravel, 3);
  k.add(block(4.4f, 0.35f, 3.2f), Vec3{0, -0.35f, 0}, Tile::StoneGrey);
  for (float z = 2.2f; z < 12.f; z += 0.9f)
    k.add(block(1.6f, 0.05f, 0.8f), Vec3{0, -0.33f, z}, Tile::StoneGrey);
  for (float z = -9.f; z < -2.5f; z += 0.9f)
    k.add(block(1.6f, 0.05f, 0.8f), Vec3{0, -0.33f, z}, Tile::StoneGrey);
  // Clipped hedges along the court's sides, gaps between them onto the garden.
  for (float s : {-1.f, 1.f})
    for (float z : {-6.f, -1.f, 6.5f, 11.5f})
      k.add(
          blob(1.3f, {0.6f, 0.55f, 1.6f}, 0.15f, static_cast<uint32_t>(z * 10 + s * 3 + 50), 10, 6),
          Vec3{s * 7.4f, 0.2f, z}, Tile::LeafDark);

  HallStyle style;
  style.doubleRoof = true;
  hall(k, {0, -0.35f, 16.f}, 10, 7, 3.6f, 0, style);
  pagoda(k, ground(-10.5f, 15), 5, 3.0f, 2.2f, Tile::WoodRed, Tile::RoofGrey, 12);
  gate(k, {0, -0.35f, -10}, 4, 4.2f, 0, Tile::WoodRed, Tile::RoofGrey);

  for (float z : {-3.f, 1.5f, 6.f, 9.5f})
    for (float x : {-3.2f, 3.2f}) stoneLantern(k, {x, -0.33f, z}, 1.7f, false, x > 0 ? 0 : 180);

  // Cherry trees round the court and beyond the walls; a pine or two for the green.
  uint32_t seed = 200;
  const Vec2 cherries[] = {{-5, -6},   {5.5f, -7}, {-9.5f, 2}, {-10, 8}, {10, 10},  {-4.5f, 19},
                           {5.5f, 19}, {13, -3},   {-14, -4},  {15, 16}, {-16, 13}, {9, -13}};
  for (Vec2 p : cherries) {
    ++seed;
    tree(k, ground(p.x, p.y), 6.5f + static_cast<float>(seed % 3),
         seed % 2 ? Tile::SakuraPink : Tile::SakuraPale, seed, Tile::Bark, 1.5f);
  }
  for (Vec2 p : {Vec2{-13, 19}, Vec2{17, 6}, Vec2{-18, -10}}) pine(k, ground(p.x, p.y), 9, ++seed);
  Rng r(29);
  for (int i = 0; i < 22; ++i) {
    const float a = r.range(0, 360), d = r.range(25, 45);
    tree(k, ground(d * std::sin(a * kDegToRad), d * std::cos(a * kDegToRad)), r.range(7, 11),
         i % 3 ? Tile::SakuraPink : Tile::LeafDark, 300 + static_cast<uint32_t>(i), Tile::Bark,
         1.4f);
  }

  // The pond on the right with its bridge, rocks round the edge.
  k.addWater(Mesh::cylinder(4.2f, 0.02f, 32), Mat4::translation({11.5f, -0.3f, 3}),
             rgba(90, 140, 150, 200));
  k.add(Mesh::cylinder(4.4f, 0.04f, 32), Vec3{11.5f, -0.36f, 3}, Tile::RockDark);
  archBridge(k, {11.5f, -0.3f, 3}, 8.6f, 1.4f, 1.2f, 0, Tile::WoodWarm, Tile::WoodRed);
  for (int i = 0; i < 10; ++i) {
    const float a = static_cast<float>(i) * 36.f + r.range(-10, 10);
    if (std::fabs(std::fmod(a + 360, 180.f)) < 20) continue;  // where the bridge lands
    rock(k, {11.5f + 4.3f * std::sin(a * kDegToRad), -0.3f, 3 + 4.3f * std::cos(a * kDegToRad)},
         r.range(0.35f, 0.6f), Tile::StoneMoss, r.next());
  }
  for (Vec2 p : {Vec2{-5.5f, -2}, Vec2{-5.8f, 5}, Vec2{5.6f, -3}, Vec2{-8.5f, -8}})
    bush(k, ground(p.x, p.y), 0.7f, Tile::LeafDark, r.next());
  flowers(k, ground(-5.2f, 9), 0.8f, 10, Tile::FlowerRed, r.next());

  // Petals drifting down over the court.
  ParticleEmitter& petals = k.emitter("petals", {0, 7, 3}, "petal");
  petals.rate = 14;
  petals.lifetime = 9;
  petals.spawnRadius = 10;
  petals.startVelocity = {0.35f, -0.7f, 0.15f};
  petals.velocityJitter = {0.25f, 0.15f, 0.25f};
  petals.startSize = 0.07f;
  petals.endSize = 0.06f;
  petals.startColor = rgba(255, 206, 220, 240);
  petals.endColor = rgba(255, 220, 232, 0);
  petals.maxParticles = 96;

  // The gems: on lantern roofs, the bridge, the hedges, the pagoda's first eave, by the
  // gate behind the camera.
  k.gem({-3.2f, 1.48f, 6.f}, GemStone::Ruby);
  k.gem({11.5f, 1.04f, 3.5f}, GemStone::Sapphire);
  k.gem({-7.2f, 1.f, -6.f}, GemStone::Emerald);
  k.gem({5.6f, 0.59f, -3.f}, GemStone::Amethyst);
  k.gem({-1.5f, -0.23f, -10.4f}, GemStone::Topaz);
  k.gem({-5.5f, 0.56f, -2.f}, GemStone::Aquamarine);
  k.gem({7.2f, 1.01f, 6.5f}, GemStone::Sapphire);
  k.gem({-8.6f, 2.19f, 15.f}, GemStone::Ruby);
  k.gem({3.55f, -0.21f, -2.6f}, GemStone::Emerald);
  k.gem({-5.5f, 0.6f, 5.f}, GemStone::Topaz);
}

}  // namespace kv::art::scenes
