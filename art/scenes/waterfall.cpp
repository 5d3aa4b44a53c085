// ms_scene5, the waterfall: a green gorge where a white fall drops from mossy cliffs into
// a pool behind the altar. Spray hangs over the pool, a stream runs past on the right
// under a wooden footbridge, a small shrine sits on a rock by the water, and trees lean
// out from the cliff tops.
#include <cmath>

#include "art/scenes/builders.h"
#include "art/scenes/props.h"
#include "art/scenes/shapes.h"
#include "engine/render/components.h"

namespace kv::art::scenes {

namespace {

// A flat band along the points, `width` across, lying level: the stream's water.
Mesh ribbon(const std::vector<Vec3>& points, float width) {
  MeshBuilder b;
  std::vector<uint32_t> left, right;
  for (size_t i = 0; i < points.size(); ++i) {
    const Vec3 t =
        (points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0]).normalized();
    const Vec3 side = Vec3{t.z, 0, -t.x} * (width * 0.5f);
    const float v = static_cast<float>(i) / static_cast<float>(points.size() - 1);
    left.push_back(b.vertex(points[i] - side, {0, 1, 0}, {0, v}));
    right.push_back(b.vertex(points[i] + side, {0, 1, 0}, {1, v}));
  }
  for (size_t i = 0; i + 1 < points.size(); ++i)
    b.quad(left[i], right[i], right[i + 1], left[i + 1], {0, 1, 0});
  return b.take();
}

}  // namespace

void buildWaterfall(SceneKit& k) {
  k.sky(Sky::Day);
  k.lights(rgba(255, 246, 228), 1.2f, rgba(150, 186, 214), 0.5f);
  const Terrain land{-0.35f, 5, 61, 12};
  land.lay(k, Ground::Grass, 3);
  auto ground = [&](float x, float z) { return Vec3{x, land.groundHeight(x, z), z}; };
  mountains(k, 130, 14, 34, 8, Tile::HazeGreen, 62);

  // The gorge: cliffs in a horseshoe behind the pool, the fall at its head.
  cliff(k, {-24, -0.35f, 11}, {-9, -0.35f, 21}, 15, 6, Tile::RockGrey, 63);
  cliff(k, {-9, -0.35f, 22}, {-3, -0.35f, 22}, 17, 5, Tile::StoneMoss, 64);
  cliff(k, {3, -0.35f, 22}, {9, -0.35f, 22}, 17, 5, Tile::StoneMoss, 65);
  cliff(k, {9, -0.35f, 21}, {26, -0.35f, 10}, 14, 6, Tile::RockGrey, 66);
  k.add(block(8, 15, 3), Vec3{0, -0.35f, 21}, Tile::RockDark, Look::Backdrop);
  // The fall: a bright sheet from the lip to the pool, foam where it lands.
  {
    MeshBuilder b;
    constexpr int kRows = 8;
    std::vector<uint32_t> ids;
    for (int j = 0; j <= kRows; ++j) {
      const float t = static_cast<float>(j) / kRows;
      // Bowed out a little as water leaving a lip does.
      const float z = 19.3f - 0.8f * std::sin(t * 3.14159f) - 0.6f * (1 - t);
      for (int i = 0; i <= 1; ++i)
        ids.push_back(b.vertex({(i ? 1.9f : -1.9f) * (1 - 0.15f * t), -0.3f + 14.2f * t, z},
                               {0, 0, -1}, {static_cast<float>(i), t}));
    }
    for (int j = 0; j < kRows; ++j) {
      const uint32_t a = ids[static_cast<size_t>(j) * 2];
      b.quad(a, a + 1, a + 3, a + 2, {0, 0, -1});
    }
    k.add(b.take(), Mat4::identity(), Tile::Ice, Look::Glow);
  }
  for (int i = 0; i < 6; ++i)
    k.add(blob(0.9f, {1.3f, 0.5f, 1}, 0.4f, 70 + static_cast<uint32_t>(i)),
          Vec3{-1.8f + 0.7f * static_cast<float>(i), -0.15f, 18.2f}, Tile::Snow);
  ParticleEmitter& spray = k.emitter("spray", {0, 0.4f, 17.6f}, "soft");
  spray.rate = 14;
  spray.lifetime = 3;
  spray.spawnRadius = 2;
  spray.startVelocity = {0, 0.6f, -0.5f};
  spray.velocityJitter = {0.5f, 0.3f, 0.4f};
  spray.startSize = 0.6f;
  spray.endSize = 1.6f;
  spray.startColor = rgba(255, 255, 255, 90);
  spray.endColor = rgba(240, 248, 255, 0);
  spray.maxParticles = 48;

  // The pool and the stream running out of it to the right and away.
  k.addWater(Mesh::cylinder(5.5f, 0.02f, 32), Mat4::translation({0, -0.3f, 14.5f}),
             rgba(70, 140, 150, 210));
  std::vector<Vec3> stream;
  for (Vec2 p :
       {Vec2{3, 11}, Vec2{6.5f, 7}, Vec2{9, 2}, Vec2{10, -4}, Vec2{12.5f, -12}, Vec2{18, -22}})
    stream.push_back({p.x, -0.3f, p.y});
  k.addWater(ribbon(stream, 3.2f), Mat4::identity(), rgba(80, 150, 160, 210));
  k.add(ribbon(stream, 4.0f), Mat4::translation({0, -0.34f, 0}), Tile::RockDark);
  archBridge(k, {9.3f, -0.3f, 0}, 5, 1.2f, 0.7f, 80, Tile::WoodWarm, Tile::WoodDark);
  Rng r(67);
  for (size_t i = 0; i + 1 < stream.size(); ++i)
    for (int j = 0; j < 3; ++j) {
      const Vec3 p = lerp(stream[i], stream[i + 1], r.unit());
      const float side = r.unit() < 0.5f ? -1.f : 1.f;
      rock(k, p + Vec3{side * 2.2f, 0, r.range(-0.5f, 0.5f)}, r.range(0.4f, 0.8f), Tile::StoneMoss,
           r.next());
    }
  for (int i = 0; i < 12; ++i) {
    const float a = static_cast<float>(i) * 30.f + r.range(-8, 8);
    if (std::fabs(a - 150) < 25) continue;  // where the stream leaves
    rock(k, {5.8f * std::sin(a * kDegToRad), -0.3f, 14.5f + 5.8f * std::cos(a * kDegToRad)},
         r.range(0.5f, 1.1f), i % 2 ? Tile::StoneMoss : Tile::RockGrey, r.next());
  }

  // A little shrine on a flat rock by the pool.
  rock(k, {-5.5f, -0.4f, 9.5f}, 1.6f, Tile::RockGrey, 68, {1.2f, 0.35f, 1.1f});
  pavilion(k, {-5.5f, 0.05f, 9.5f}, 1.4f, 1.2f, 1.3f, 20, Tile::WoodRed, Tile::RoofGrey,
           Tile::StoneGrey);
  k.add(Mesh::sphere(0.18f, 10, 8), Vec3{-5.5f, 0.75f, 9.5f}, Tile::Gold, Look::Gilded);

  // The dais, trees and ferns.
  k.add(block(4.4f, 0.33f, 3.2f), Vec3{0, -0.35f, 0}, Tile::StoneMoss);
  for (Vec2 p : {Vec2{-7, 2}, Vec2{-9, -6}, Vec2{-4.5f, -8}, Vec2{6, -8}, Vec2{14, 4}, Vec2{-12, 6},
                 Vec2{-9.5f, 10.5f}, Vec2{5.5f, 5.5f}})
    tree(k, ground(p.x, p.y), r.range(6, 9), p.x < 0 ? Tile::LeafGreen : Tile::LeafDark, r.next(),
         Tile::Bark, 1.3f);
  for (Vec3 p :
       {Vec3{-10, 12, 17}, Vec3{-5, 15, 21}, Vec3{5, 15, 21}, Vec3{11, 12, 18}, Vec3{-15, 10, 15}})
    tree(k, p, 6, Tile::LeafDark, r.next(), Tile::Bark, 1.2f);
  for (Vec2 p :
       {Vec2{-3.6f, -2}, Vec2{3.6f, 3}, Vec2{-4, 5}, Vec2{4.5f, -3}, Vec2{-2.5f, 9}, Vec2{2.8f, 9}})
    bush(k, ground(p.x, p.y), 0.6f, Tile::LeafLight, r.next());
  for (int i = 0; i < 20; ++i) {
    const float a = r.range(0, 360), d = r.range(20, 42);
    const Vec3 p = ground(d * std::sin(a * kDegToRad), d * std::cos(a * kDegToRad));
    if (p.z > 8) continue;  // the gorge is there
    tree(k, p, r.range(8, 12), i % 2 ? Tile::LeafGreen : Tile::LeafDark, r.next(), Tile::Bark,
         1.3f);
  }

  // The gems: in the shrine, on the bridge, in the ferns, at the pool's edge, by the stream
  // and under the trees.
  k.gem({-5.5f, 1.05f, 9.5f}, GemStone::Ruby);
  k.gem({9.3f, 0.57f, 0.f}, GemStone::Sapphire);
  k.gem({-3.6f, 0.47f, -2.f}, GemStone::Emerald);
  k.gem({4.5f, 0.46f, -3.f}, GemStone::Amethyst);
  k.gem({-4.f, 0.48f, 5.f}, GemStone::Topaz);
  k.gem({-1.84f, -0.19f, 12.88f}, GemStone::Aquamarine);
  k.gem({8.27f, -0.21f, -1.97f}, GemStone::Emerald);
  k.gem({-8.62f, -0.2f, -4.61f}, GemStone::Ruby);
  k.gem({10.35f, -0.19f, -8.37f}, GemStone::Sapphire);
  k.gem({-6.84f, -0.16f, 8.88f}, GemStone::Topaz);
}

}  // namespace kv::art::scenes
