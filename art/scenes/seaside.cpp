// ms_scene6, the seaside: the altar stands on a stone terrace above a sandy beach at
// sunset. Fishing boats rock on the water, a wooden pier runs out to them, a white stupa
// crowns a rocky islet offshore, a small pagoda keeps watch from the rocks on the left and
// palms lean over the sand.
#include <cmath>

#include "art/scenes/builders.h"
#include "art/scenes/props.h"
#include "art/scenes/shapes.h"

namespace kv::art::scenes {

namespace {

constexpr float kSea = -0.25f;  // the water line; the boats ride on it

// The beach falls into the sea beyond the terrace; dunes and hills rise behind the camera.
float shore(float x, float z) {
  float y = -0.35f;
  if (z > 4) y -= (z - 4) * 0.11f;
  if (z < -7) y += std::min(6.f, (-7 - z) * 0.12f) * (0.6f + 0.4f * fbm(x / 20, z / 20, 71));
  y += (fbm(x / 9, z / 9, 72) - 0.5f) * 0.3f * std::clamp(std::fabs(z) / 6 - 0.5f, 0.f, 1.f);
  return y;
}

}  // namespace

void buildSeaside(SceneKit& k) {
  k.sky(Sky::Sunset);
  k.lights(rgba(255, 196, 140), 1.15f, rgba(170, 150, 210), 0.55f);
  k.addGround(terrain(240, 80, shore, 4), Mat4::identity(), Ground::Sand, 4);
  k.addWater(Mesh::cylinder(160, 0.02f, 48), Mat4::translation({0, kSea, 60}),
             rgba(52, 106, 140, 235), true);
  mountains(k, 150, 6, 22, 5, Tile::HazeDusk, 73, 200, 140);  // hills along the coast behind

  // The terrace: stone slabs, a parapet toward the sea, steps down to the sand.
  k.add(block(9, 0.4f, 7), Vec3{0, -0.42f, 0.5f}, Tile::StoneGrey);
  Rng pave(74);
  for (float z = -2.6f; z < 3.7f; z += 1.f)
    for (float x = -4.f; x < 4.1f; x += 1.f)
      k.add(block(0.97f, 0.05f, 0.97f), Vec3{x, -0.04f - pave.range(0, 0.02f), z},
            pave.unit() < 0.12f ? Tile::StoneMoss : Tile::StoneGrey);
  wall(k, {-4.5f, 0, 4}, {-1.4f, 0, 4}, 0.7f, 0.35f, Tile::Whitewash, 0, 75);
  wall(k, {1.4f, 0, 4}, {4.5f, 0, 4}, 0.7f, 0.35f, Tile::Whitewash, 0, 76);
  steps(k, {0, -0.42f, 4.3f}, 2.6f, 3, 0.14f, 0.35f, Tile::StoneGrey, 180);

  // The pier on its posts, out to the boats.
  for (float z = 4.5f; z < 19; z += 0.6f) {
    k.add(block(1.6f, 0.08f, 0.55f), Vec3{6, 0.05f, z}, Tile::WoodGrey);
    if (static_cast<int>(z * 10) % 18 < 6)
      for (float s : {-1.f, 1.f})
        k.add(Mesh::cylinder(0.08f, 2.5f, 6), Vec3{6 + s * 0.7f, -1.1f, z}, Tile::WoodDark);
  }
  boat(k, {7.8f, kSea, 15}, 3.2f, 10, Tile::WoodWarm, Tile::ClothWhite);
  boat(k, {-6, kSea, 20}, 3.6f, -30, Tile::WoodRed, Tile::ClothSaffron);
  boat(k, {16, kSea, 28}, 4, 60, Tile::WoodDark, Tile::ClothRed);

  // The islet with its white stupa, and rocks along the shore.
  rock(k, {14, -1.5f, 32}, 6, Tile::RockGrey, 77, {1.3f, 0.6f, 1});
  rock(k, {10, -1.2f, 30}, 3, Tile::RockDark, 78);
  stupa(k, {14, 1.7f, 32}, 4.5f, Tile::Whitewash, Tile::Gold);
  Rng r(79);
  for (int i = 0; i < 16; ++i) {
    const float x = r.range(-22, 22), z = r.range(5, 12);
    if (std::fabs(x - 6) < 1.6f) continue;  // the pier
    rock(k, {x, shore(x, z), z}, r.range(0.4f, 1.2f), i % 3 ? Tile::RockGrey : Tile::RockDark,
         r.next());
  }
  // The rocks on the left and the little pagoda on them.
  rock(k, {-10, -0.6f, 8}, 3.2f, Tile::RockGrey, 80, {1.2f, 0.5f, 1.1f});
  rock(k, {-12.5f, -0.6f, 10}, 2.4f, Tile::RockDark, 81);
  pagoda(k, {-10, 0.7f, 8}, 3, 1.6f, 1.5f, Tile::WoodRed, Tile::RoofGreen, 15);

  // Palms along the beach and on the slope behind.
  for (auto [p, lean] : {std::pair{Vec2{-5.5f, 2}, 10.f},
                         {Vec2{5.5f, -1}, 14.f},
                         {Vec2{-7.5f, -3}, 6.f},
                         {Vec2{9, 3}, 18.f},
                         {Vec2{-13, 3}, 12.f},
                         {Vec2{12, -4}, 8.f},
                         {Vec2{-3, -9}, 6.f},
                         {Vec2{4, -11}, 10.f},
                         {Vec2{-16, -6}, 9.f},
                         {Vec2{17, 1}, 16.f}})
    palm(k, {p.x, shore(p.x, p.y), p.y}, r.range(6.5f, 9), lean,
         r.range(-40, 40) + (p.x > 0 ? 30 : -30), r.next());
  for (Vec2 p : {Vec2{-4.8f, -2.5f}, Vec2{4.9f, 2.5f}, Vec2{-9, -8}, Vec2{8, -9}})
    bush(k, {p.x, shore(p.x, p.y), p.y}, 0.6f, Tile::LeafOlive, r.next());
  for (int i = 0; i < 14; ++i) {
    const float x = r.range(-40, 40), z = r.range(-40, -14);
    tree(k, {x, shore(x, z), z}, r.range(7, 10), Tile::LeafDark, r.next(), Tile::Bark, 1.3f);
  }

  // The gems: on the islet's stupa, the parapet, the pier, in the bushes, by the palms
  // and up in the dunes behind.
  k.gem({14, 6.19f, 32}, GemStone::Ruby);
  k.gem({-4, 0.8f, 4}, GemStone::Sapphire);
  k.gem({-7.5f, -0.23f, -3.5f}, GemStone::Emerald);
  k.gem({-4.8f, 0.43f, -2.5f}, GemStone::Amethyst);
  k.gem({12, -0.22f, -4.5f}, GemStone::Topaz);
  k.gem({-13, -0.27f, 3.5f}, GemStone::Aquamarine);
  k.gem({2, 0.09f, -11}, GemStone::Emerald);
  k.gem({-9, 0.52f, -8}, GemStone::Ruby);
  k.gem({8, 0.74f, -9}, GemStone::Sapphire);
  k.gem({9, -0.26f, 3.5f}, GemStone::Topaz);
  k.gem({6.5f, 0.23f, 6.3f}, GemStone::Amethyst);
  k.gem({-3.01f, 0.1f, -10.84f}, GemStone::Aquamarine);
  k.gem({-10.02f, -0.22f, -5.73f}, GemStone::Emerald);
  k.gem({6.19f, -0.22f, -4.51f}, GemStone::Ruby);
  k.gem({-6.87f, 0.38f, -13.91f}, GemStone::Sapphire);
}

}  // namespace kv::art::scenes
