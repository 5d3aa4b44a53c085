// ms_scene8 and ms_scene9, high in the snow mountains.
//
// The cave: the altar stands in a hermit's cave whose mouth opens behind it onto white
// peaks. Butter lamps glow on the rock ledges, painted cloths hang on the walls, icicles
// fringe the mouth, prayer flags cross it, a little chorten and piles of carved stones
// stand on the floor.
//
// The pass: the altar stands on the saddle of a high pass in the snow, among white
// chortens and cairns of carved stones, lines of prayer flags running to every side,
// great peaks all round and snow falling softly.
#include <cmath>

#include "art/scenes/builders.h"
#include "art/scenes/props.h"
#include "art/scenes/shapes.h"
#include "engine/render/components.h"

namespace kv::art::scenes {

namespace {

// A hollow of rock round the origin, seen from inside, with its mouth toward +z.
Mesh caveShell(Vec3 radii, float mouthHalfDeg, float mouthTop, uint32_t seed) {
  const Mesh sphere = Mesh::sphere(1, 28, 16);
  MeshBuilder b;
  for (size_t i = 0; i + 2 < sphere.indices.size(); i += 3) {
    Vec3 p[3];
    bool open = true, below = true;
    for (int c = 0; c < 3; ++c) {
      const Vec3 u = sphere.positions[sphere.indices[i + static_cast<size_t>(c)]];
      const float bump =
          1 + 0.16f * (fbm(u.x * 2.1f + 5, u.y * 2.1f + u.z * 1.3f, seed) - 0.5f) * 2;
      p[c] = Vec3{u.x * radii.x, u.y * radii.y, u.z * radii.z} * bump;
      // The mouth: toward +z, below its top.
      const float yaw = std::atan2(u.x, u.z) * kRadToDeg;
      open = open && std::fabs(yaw) < mouthHalfDeg && p[c].y < mouthTop;
      below = below && p[c].y < -0.6f;
    }
    if (open || below) continue;
    const Vec3 centre = (p[0] + p[1] + p[2]) / 3.f;
    const uint32_t a = b.vertex(p[0], {}, {0, 0}), c1 = b.vertex(p[1], {}, {1, 0}),
                   c2 = b.vertex(p[2], {}, {0.5f, 1});
    b.triangle(a, c1, c2, -centre);  // facing in
  }
  Mesh m = b.take();
  return faceted(m);
}

// A butter lamp: a little brass bowl and its flame.
void butterLamp(SceneKit& k, Vec3 at) {
  k.add(Mesh::lathe({{0.03f, 0}, {0.05f, 0.03f}, {0.08f, 0.1f}}, 10, true, false), at, Tile::Bronze,
        Look::Gilded);
  k.add(Mesh::sphere(0.035f, 8, 6), place(at + Vec3{0, 0.14f, 0}, 0, {1, 1.8f, 1}), Tile::FireGlow,
        Look::Glow);
}

// A pile of carved prayer stones.
void maniStones(SceneKit& k, Vec3 at, float size, uint32_t seed) {
  Rng r(seed);
  for (int i = 0; i < 7; ++i) {
    const Vec3 p = at + Vec3{r.range(-0.5f, 0.5f), 0, r.range(-0.5f, 0.5f)} * size +
                   Vec3{0, r.range(0, 0.5f) * size, 0};
    k.add(blob(size * r.range(0.2f, 0.32f), {1, 0.45f, 0.8f}, 0.3f, r.next(), 7, 5),
          place(p, r.range(0, 360)), i % 3 ? Tile::StoneGrey : Tile::Whitewash);
  }
}

void snowyPines(SceneKit& k, const Terrain& land, int count, float rMin, float rMax, uint32_t seed,
                float skipZ = 1e9f) {
  Rng r(seed);
  for (int i = 0; i < count; ++i) {
    const float a = r.range(0, 360), d = r.range(rMin, rMax);
    const float x = d * std::sin(a * kDegToRad), z = d * std::cos(a * kDegToRad);
    if (z < skipZ) pine(k, {x, land.groundHeight(x, z), z}, r.range(6, 10), r.next(), true);
  }
}

ParticleEmitter& snowfall(SceneKit& k, Vec3 at, float radius, float rate) {
  ParticleEmitter& snow = k.emitter("snow", at, "flake");
  snow.rate = rate;
  snow.lifetime = 8;
  snow.spawnRadius = radius;
  snow.startVelocity = {0.2f, -0.8f, 0};
  snow.velocityJitter = {0.2f, 0.1f, 0.2f};
  snow.startSize = 0.05f;
  snow.endSize = 0.04f;
  snow.startColor = rgba(255, 255, 255, 230);
  snow.endColor = rgba(255, 255, 255, 0);
  snow.maxParticles = static_cast<int>(rate * 8) + 8;
  return snow;
}

}  // namespace

void buildSnowCave(SceneKit& k) {
  k.sky(Sky::Snowy);
  // The day comes in at the mouth behind the altar; the lamps warm the rest.
  k.keyDirection({28, 180, 0});
  k.lights(rgba(214, 228, 255), 0.95f, rgba(255, 190, 130), 0.45f, {20, 160, 0});
  const Terrain land{-0.35f, 7, 91, 11};
  land.lay(k, Ground::Snow, 4);
  mountains(k, 110, 20, 50, 7, Tile::HazeSnow, 92);
  mountains(k, 150, 35, 70, 5, Tile::HazeSnow, 93);

  // The cave and its floor of worn rock.
  k.add(caveShell({9, 6.2f, 11}, 42, 4.6f, 94), Vec3{0, -0.5f, 0.5f}, Tile::RockGrey,
        Look::Backdrop);
  k.add(Mesh::cylinder(9, 0.2f, 28), place({0, -0.42f, 0.5f}, 0, {1, 1, 1.2f}), Tile::RockDark);
  k.add(block(4.4f, 0.35f, 3.2f), Vec3{0, -0.35f, 0}, Tile::StoneGrey);
  // Ledges round the walls with lamps on them, and painted cloths between.
  Rng r(95);
  for (int i = 0; i < 9; ++i) {
    const float a = -150 + 300.f * static_cast<float>(i) / 8;
    if (std::fabs(a) < 48) continue;
    const Vec3 dir{std::sin(a * kDegToRad), 0, std::cos(a * kDegToRad)};
    const Vec3 p = Vec3{dir.x * 7.2f, 0.7f + r.range(0, 0.6f), 0.5f + dir.z * 8.6f};
    k.add(block(1.4f, 0.18f, 0.7f), place(p, a), Tile::RockGrey);
    for (float off : {-0.45f, 0.f, 0.45f})
      butterLamp(k, p + Vec3{dir.z, 0, -dir.x} * off + Vec3{0, 0.18f, 0});
    k.add(block(1.f, 1.4f, 0.04f), place(p + Vec3{0, 0.9f, 0} + dir * 0.25f, a),
          i % 2 ? Tile::ClothRed : Tile::ClothYellow);
  }
  k.pointLight({-5.5f, 1.6f, -4.f}, rgba(255, 180, 110), 1.2f, 6);
  k.pointLight({5.5f, 1.6f, -4.f}, rgba(255, 180, 110), 1.2f, 6);

  // Icicles along the top of the mouth; prayer flags across it.
  for (int i = 0; i < 22; ++i) {
    const float a = -40 + 80.f * static_cast<float>(i) / 21;
    const float x = 8.2f * std::sin(a * kDegToRad), z = 0.5f + 10.f * std::cos(a * kDegToRad);
    const float len = r.range(0.3f, 0.9f);
    k.add(Mesh::cone(0.06f, -len, 6), Vec3{x, 3.9f + r.range(0, 0.3f), z - 0.3f}, Tile::Ice,
          Look::Backdrop);
  }
  prayerFlags(k, {-6, 3.4f, 8.2f}, {6, 3.4f, 8.2f}, 0.7f, 18);
  prayerFlags(k, {-7, 2.6f, 7.f}, {7, 2.8f, 7.4f}, 0.6f, 20);

  // The floor: a chorten, carved stones, a low table of offerings, snow blown in.
  chorten(k, {-4.2f, -0.35f, 5.2f}, 2.6f, 10);
  maniStones(k, {4.4f, -0.35f, 4.8f}, 1.2f, 96);
  maniStones(k, {-5.8f, -0.35f, -1.5f}, 0.9f, 97);
  k.add(block(1.2f, 0.45f, 0.6f), Vec3{4.8f, -0.35f, -2.2f}, Tile::WoodRed);
  for (float x : {4.5f, 4.8f, 5.1f}) butterLamp(k, {x, 0.1f, -2.2f});
  for (int i = 0; i < 6; ++i)
    k.add(blob(r.range(0.6f, 1.1f), {1.4f, 0.3f, 1}, 0.3f, r.next()),
          Vec3{r.range(-5, 5), -0.4f, r.range(7, 10)}, Tile::Snow);

  // Outside the mouth: snowy pines down the slope, a cairn.
  snowyPines(k, land, 18, 14, 40, 98);
  maniStones(k, {2.5f, land.groundHeight(2.5f, 13), 13}, 1.4f, 99);

  // The gems: on the lamp ledges and the rock of the walls, by the chorten and the carved
  // stones, in the snow at the mouth.
  k.gem({-3.78f, -0.2f, 12.37f}, GemStone::Ruby);
  k.gem({3.73f, 1.28f, -7.08f}, GemStone::Sapphire);
  k.gem({7.04f, -0.18f, -1.68f}, GemStone::Emerald);
  k.gem({6.57f, 1.42f, -2.99f}, GemStone::Amethyst);
  k.gem({-6.57f, 1.27f, -2.99f}, GemStone::Topaz);
  k.gem({-5.68f, 3.03f, 7.38f}, GemStone::Aquamarine);
  k.gem({-3.28f, -0.18f, 6.f}, GemStone::Emerald);
  k.gem({-1.51f, -0.18f, 10.6f}, GemStone::Ruby);
  k.gem({4.67f, -0.18f, -4.59f}, GemStone::Sapphire);
  k.gem({-6.56f, -0.18f, -3.61f}, GemStone::Topaz);
  k.gem({7.17f, 1.25f, -5.99f}, GemStone::Amethyst);
  k.gem({1.14f, -0.18f, -6.27f}, GemStone::Aquamarine);
  k.gem({-9.13f, 0.87f, 2.71f}, GemStone::Emerald);
  k.gem({-4.74f, -0.18f, -1.45f}, GemStone::Ruby);
  k.gem({-3.53f, -0.18f, 1.81f}, GemStone::Sapphire);
}

void buildSnowPass(SceneKit& k) {
  k.sky(Sky::Snowy);
  k.lights(rgba(236, 242, 255), 1.15f, rgba(160, 180, 230), 0.55f);
  const Terrain land{-0.35f, 10, 101, 9};
  land.lay(k, Ground::Snow, 4);
  auto ground = [&](float x, float z) { return Vec3{x, land.groundHeight(x, z), z}; };
  mountains(k, 90, 25, 55, 8, Tile::HazeSnow, 102);
  mountains(k, 140, 40, 80, 6, Tile::HazeSnow, 103);

  k.add(block(4.4f, 0.35f, 3.2f), Vec3{0, -0.35f, 0}, Tile::StoneGrey);
  // Rocky outcrops through the snow.
  Rng r(104);
  for (int i = 0; i < 24; ++i) {
    const float a = r.range(0, 360), d = r.range(6, 26);
    const float x = d * std::sin(a * kDegToRad), z = d * std::cos(a * kDegToRad);
    rock(k, ground(x, z), r.range(0.5f, 2.2f), i % 3 ? Tile::RockGrey : Tile::RockDark, r.next());
  }
  // The chortens of the pass and its cairns.
  chorten(k, ground(-5, 6), 3.2f, 15);
  chorten(k, ground(5.5f, 7), 2.6f, -10);
  chorten(k, ground(0, 12), 4.2f, 0);
  chorten(k, ground(-9, -4), 2.2f, 40);
  for (Vec2 p : {Vec2{3.5f, 3}, Vec2{-3.5f, 2.5f}, Vec2{8, -2}, Vec2{-7, 12}, Vec2{1.5f, -8}})
    maniStones(k, ground(p.x, p.y), 1.1f, r.next());
  // Lines of flags from the cairns and chortens to poles and rocks round about.
  const Vec3 hub = ground(0, 12) + Vec3{0, 4.4f, 0};
  for (Vec3 end : {ground(-9, 8), ground(9, 9), ground(-5, 20), ground(6, 22), ground(-13, 14),
                   ground(13, 15)}) {
    const Vec3 top = end + Vec3{0, 2.8f, 0};
    k.add(Mesh::cylinder(0.05f, 3.2f, 6), end + Vec3{0, 1.4f, 0}, Tile::WoodDark);
    prayerFlags(k, hub, top, 0.9f, 16);
  }
  prayerFlags(k, ground(-5, 6) + Vec3{0, 3.0f, 0}, ground(5.5f, 7) + Vec3{0, 2.5f, 0}, 0.8f, 18);
  banner(k, ground(-2.2f, 4), 4.5f, 2.2f, Tile::ClothYellow, 180);
  banner(k, ground(2.4f, 4.2f), 4.5f, 2.2f, Tile::ClothBlue, 180);
  snowyPines(k, land, 16, 20, 45, 105, -5);
  snowfall(k, {0, 8, 2}, 12, 16);

  // The gems: on the cairns and rocks, at the feet of the chortens, out in the snow.
  k.gem({1.72f, 0.51f, -6.75f}, GemStone::Ruby);
  k.gem({-1.78f, -0.21f, 6.83f}, GemStone::Sapphire);
  k.gem({5.88f, -0.21f, -2.f}, GemStone::Emerald);
  k.gem({-2.81f, -0.22f, -9.26f}, GemStone::Amethyst);
  k.gem({-3.23f, -0.21f, -3.29f}, GemStone::Topaz);
  k.gem({-7.53f, -0.21f, 0.83f}, GemStone::Aquamarine);
  k.gem({-4.96f, -0.21f, 4.82f}, GemStone::Emerald);
  k.gem({6.66f, -0.22f, -9.68f}, GemStone::Ruby);
  k.gem({9.4f, -0.19f, 2.73f}, GemStone::Sapphire);
  k.gem({-4.32f, 0.8f, -5.75f}, GemStone::Topaz);
  k.gem({10.61f, -0.15f, -7.11f}, GemStone::Amethyst);
  k.gem({-6.56f, 0.69f, -3.61f}, GemStone::Aquamarine);
  k.gem({6.85f, -0.21f, 0.34f}, GemStone::Emerald);
  k.gem({-10.07f, -0.17f, -2.35f}, GemStone::Ruby);
  k.gem({-5.3f, 0.47f, -10.53f}, GemStone::Sapphire);
}

}  // namespace kv::art::scenes
