// ms_scene2, bamboo at night: a clearing in a tall bamboo grove under the moon. Stone
// lanterns glow along a mossy path, paper lanterns hang from a cord between the stalks, a
// small wooden shrine stands at the clearing's far edge and fireflies drift in the dark.
#include <cmath>

#include "art/scenes/builders.h"
#include "art/scenes/props.h"
#include "art/scenes/shapes.h"
#include "engine/render/components.h"

namespace kv::art::scenes {

void buildBambooNight(SceneKit& k) {
  k.sky(Sky::Night);
  // Moonlight, cool and faint, and a little of the night sky's blue in the shadows; the
  // lanterns and the altar's own candles do the rest.
  k.lights(rgba(160, 180, 255), 0.42f, rgba(70, 90, 150), 0.25f);
  const Terrain land{-0.35f, 3, 31, 10};
  land.lay(k, Ground::ForestFloor, 3);
  auto ground = [&](float x, float z) { return Vec3{x, land.groundHeight(x, z), z}; };
  mountains(k, 130, 12, 30, 8, Tile::HazeDusk, 32);

  // A moss-edged stone dais and the path through the clearing.
  k.add(block(4.4f, 0.33f, 3.2f), Vec3{0, -0.35f, 0}, Tile::StoneMoss);
  std::vector<Vec3> walk;
  for (Vec2 p : {Vec2{0, -14}, Vec2{0.5f, -8}, Vec2{-0.3f, -3}, Vec2{0, -1.8f}})
    walk.push_back(ground(p.x, p.y));
  path(k, walk, 1.0f, Tile::StoneGrey, 33);
  std::vector<Vec3> back;
  for (Vec2 p : {Vec2{0, 1.8f}, Vec2{0.4f, 5}, Vec2{-0.2f, 8.5f}}) back.push_back(ground(p.x, p.y));
  path(k, back, 1.0f, Tile::StoneGrey, 34);

  // The shrine at the clearing's far edge: a little gabled house on posts.
  pavilion(k, ground(0, 10.5f), 2.6f, 2.f, 1.7f, 0, Tile::WoodDark, Tile::RoofGrey,
           Tile::StoneMoss);
  k.add(block(1.2f, 0.9f, 0.8f), ground(0, 10.7f) + Vec3{0, 0.5f, 0}, Tile::WoodWarm);
  k.add(block(0.5f, 0.4f, 0.05f), ground(0, 10.28f) + Vec3{0, 0.75f, 0}, Tile::LanternGlow,
        Look::Glow);
  gate(k, ground(0, 7.4f), 2.2f, 2.7f, 0, Tile::WoodRed, Tile::RoofGrey);

  // Lanterns along the paths, lit.
  for (auto [x, z] : {std::pair{-1.6f, -4.5f},
                      {1.6f, -4.5f},
                      {-1.6f, 4.f},
                      {1.6f, 4.f},
                      {-1.5f, -9.f},
                      {1.5f, -9.f}})
    stoneLantern(k, ground(x, z), 1.5f, true, x > 0 ? 0 : 180);
  k.pointLight({-1.6f, 0.8f, 4.f}, rgba(255, 196, 120), 1.3f, 5);
  k.pointLight({1.6f, 0.8f, -4.5f}, rgba(255, 196, 120), 1.3f, 5);

  // The grove: clumps all round the clearing, the far ones without shadows.
  Rng r(35);
  for (int i = 0; i < 34; ++i) {
    const float a = static_cast<float>(i) * 360.f / 34 + r.range(-5, 5);
    const float d = r.range(6.5f, 9.5f);
    const Vec3 p = ground(d * std::sin(a * kDegToRad), d * std::cos(a * kDegToRad));
    // The paths go through.
    if (std::fabs(p.x) < 1.6f) continue;
    bamboo(k, p, 1.1f, 7, 9.f, r.next(), i % 4 ? Tile::BambooGreen : Tile::BambooYellow,
           Look::Backdrop);
  }
  for (int i = 0; i < 26; ++i) {
    const float a = r.range(0, 360), d = r.range(11, 22);
    const Vec3 p = ground(d * std::sin(a * kDegToRad), d * std::cos(a * kDegToRad));
    if (std::fabs(p.x) < 1.8f) continue;
    bamboo(k, p, 1.5f, 6, 11.f, r.next(), Tile::BambooGreen, Look::Backdrop);
  }
  for (Vec2 p :
       {Vec2{-3.2f, -2}, Vec2{3.5f, 2.5f}, Vec2{-4.2f, 5.5f}, Vec2{4, -6.5f}, Vec2{-3.6f, -7.5f}})
    rock(k, ground(p.x, p.y), r.range(0.4f, 0.7f), Tile::StoneMoss, r.next());
  for (Vec2 p : {Vec2{-4.5f, 1}, Vec2{4.6f, -2.5f}, Vec2{3.3f, 7}, Vec2{-2.8f, 8.5f}})
    bush(k, ground(p.x, p.y), 0.6f, Tile::LeafDark, r.next());

  // Paper lanterns on a cord across the clearing, between two stalks.
  for (float x = -4.f; x <= 4.01f; x += 2.f)
    paperLantern(k, {x, 4.2f - 0.25f * (4 - std::fabs(x)) * 0.2f, 2.5f}, 0.4f, 0.45f,
                 static_cast<int>(x) % 4 ? Tile::Paper : Tile::ClothRed, true);
  k.add(tube({{-6.5f, 4.3f, 2.5f}, {0, 3.9f, 2.5f}, {6.5f, 4.3f, 2.5f}}, {0.012f}, 3, false),
        Mat4::identity(), Tile::Lacquer, Look::Backdrop);

  // Fireflies.
  ParticleEmitter& flies = k.emitter("fireflies", {0, 1.2f, 1}, "soft");
  flies.rate = 5;
  flies.lifetime = 6;
  flies.lifetimeJitter = 0.5f;
  flies.spawnRadius = 7;
  flies.startVelocity = {0, 0.05f, 0};
  flies.velocityJitter = {0.25f, 0.12f, 0.25f};
  flies.startSize = 0.06f;
  flies.endSize = 0.03f;
  flies.startColor = rgba(230, 255, 140, 255);
  flies.endColor = rgba(170, 255, 90, 0);
  flies.additive = true;
  flies.maxParticles = 36;

  // The gems: on lantern roofs, between the stalks, up in a spray of bamboo leaves.
  k.gem({-1.6f, 1.2f, -4.5f}, GemStone::Ruby);
  k.gem({-6.68f, -0.21f, -2.87f}, GemStone::Sapphire);
  k.gem({7.45f, -0.21f, -1.78f}, GemStone::Emerald);
  k.gem({11.42f, -0.2f, -1.92f}, GemStone::Amethyst);
  k.gem({-7.85f, 3.37f, 0.56f}, GemStone::Topaz);
  k.gem({-3.6f, 0.3f, -7.5f}, GemStone::Aquamarine);
  k.gem({1.5f, 1.2f, -9.f}, GemStone::Emerald);
  k.gem({-4.96f, -0.21f, 5.37f}, GemStone::Ruby);
  k.gem({4.f, 0.3f, -6.5f}, GemStone::Sapphire);
  k.gem({-10.85f, -0.19f, -5.2f}, GemStone::Topaz);
}

}  // namespace kv::art::scenes
