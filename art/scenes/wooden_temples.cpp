// ms_scene10 to ms_scene12, the wooden temples: the altar stands inside a timber hall, a
// small one, a medium one and a great one. Red lacquered pillars on stone plinths hold up
// a coffered ceiling of dark beams; paper windows glow along the walls; lanterns hang from
// the beams and banners from the ceiling; the big doors behind the camera stand open onto
// a courtyard. The larger halls add more pillars, cushions in rows for the monks, a drum
// and a bell, and shelves of small gilt Buddhas along the walls.
#include <cmath>

#include "art/scenes/builders.h"
#include "art/scenes/props.h"
#include "art/scenes/shapes.h"

namespace kv::art::scenes {

namespace {

struct HallSize {
  float w, d, h;   // inside width (x), depth (z) and height to the beams
  float front;     // z of the front wall, behind the camera
  int pillarRows;  // pairs of pillar rows: 1 along the walls, 2 with an inner pair
  int banners;     // waving ones
  bool drum, bell, shelves, cushions;
};

constexpr HallSize kSizes[3] = {
    {9, 12, 4.2f, -7.5f, 1, 2, false, false, false, false},
    {13, 16, 5.2f, -9.f, 1, 2, true, false, true, true},
    {18, 22, 6.6f, -11.f, 2, 2, true, true, true, true},
};

// A small gilt Buddha for the shelves: few faces, as there are many of them.
void miniBuddha(SceneKit& k, Vec3 at, float h) {
  static const Mesh kBall = Mesh::sphere(1, 8, 6);
  k.add(kBall, place(at + Vec3{0, h * 0.12f, 0}, 0, Vec3{0.38f, 0.12f, 0.26f} * h), Tile::Gold,
        Look::Gilded);
  k.add(
      Mesh::lathe({{0.17f * h, 0}, {0.18f * h, 0.2f * h}, {0.06f * h, 0.38f * h}}, 8, false, true),
      at + Vec3{0, h * 0.18f, 0}, Tile::Gold, Look::Gilded);
  k.add(kBall, place(at + Vec3{0, h * 0.68f, 0}, 0, Vec3{0.1f, 0.12f, 0.1f} * h), Tile::Gold,
        Look::Gilded);
  k.add(kBall, place(at + Vec3{0, h * 0.82f, 0}, 0, Vec3{0.05f, 0.05f, 0.05f} * h), Tile::Gold,
        Look::Gilded);
  // The halo behind.
  k.add(Mesh::cylinder(0.26f * h, 0.02f, 12),
        placeTilted(at + Vec3{0, h * 0.6f, 0.1f * h}, {90, 0, 0}), Tile::Gold, Look::Gilded);
}

// A pillar: a stone plinth, a red shaft with gilt bands, a bracket under the beam.
void pillar(SceneKit& k, Vec3 at, float h) {
  k.add(Mesh::lathe({{0.42f, 0}, {0.42f, 0.12f}, {0.3f, 0.28f}}, 8, true, true), at,
        Tile::StoneGrey);
  k.add(Mesh::cylinder(0.24f, h, 14), at + Vec3{0, h * 0.5f + 0.2f, 0}, Tile::WoodRed);
  for (float y : {0.55f, h - 0.3f})
    k.add(Mesh::cylinder(0.255f, 0.08f, 14), at + Vec3{0, y, 0}, Tile::Gold, Look::Gilded);
  k.add(block(0.7f, 0.28f, 0.5f), at + Vec3{0, h - 0.1f, 0}, Tile::WoodDark, Look::Backdrop);
}

}  // namespace

void buildWoodenTemple(SceneKit& k, int size) {
  const HallSize& s = kSizes[std::clamp(size, 0, 2)];
  k.sky(Sky::Day);
  // Daylight through the open doors behind the camera, warm lamplight within.
  k.keyDirection({24, 10, 0});
  k.lights(rgba(255, 226, 180), 0.95f, rgba(255, 196, 140), 0.4f, {30, 200, 0});
  const float hw = s.w * 0.5f, back = s.front + s.d, mid = (s.front + back) * 0.5f;

  // Outside the doors: a courtyard and trees, for the view out.
  const Terrain yard{-0.36f, 3, 111 + static_cast<uint32_t>(size), 16};
  yard.lay(k, Ground::Grass, 3);
  for (Vec2 p : {Vec2{-6, -16}, Vec2{7, -18}, Vec2{-12, -22}, Vec2{14, -14}, Vec2{0, -26}})
    tree(k, {p.x, -0.36f, p.y}, 8, Tile::LeafGreen, static_cast<uint32_t>(p.x * 3 - p.y),
         Tile::Bark, 1.3f);
  mountains(k, 130, 10, 28, 8, Tile::HazeGreen, 112);

  // The floor: long planks, a step up to the dais the altar stands on.
  Rng r(113 + static_cast<uint32_t>(size));
  k.add(block(s.w + 1, 0.3f, s.d + 1), Vec3{0, -0.4f, mid}, Tile::StoneGrey);
  for (float x = -hw + 0.15f; x < hw; x += 0.3f)
    k.add(block(0.29f, 0.06f, s.d), Vec3{x, -0.11f, mid},
          r.unit() < 0.2f ? Tile::WoodDark : Tile::WoodWarm);
  k.add(block(5.2f, 0.12f, 4), Vec3{0, -0.12f, 0.2f}, Tile::WoodDark);

  // Walls: dark panels below, glowing paper windows between the posts, plaster above.
  const float wallTop = s.h + 0.4f;
  for (float side : {-1.f, 1.f}) {
    const float x = side * hw;
    k.add(block(0.2f, wallTop, s.d), Vec3{x + side * 0.1f, -0.1f, mid}, Tile::Plaster,
          Look::Backdrop);
    k.add(block(0.24f, 1.0f, s.d), Vec3{x, -0.1f, mid}, Tile::WoodDark, Look::Backdrop);
    for (float z = s.front + 1.8f; z < back - 1.5f; z += 3.f) {
      k.add(block(0.06f, 1.7f, 1.8f), Vec3{x, 1.2f, z}, Tile::Paper, Look::Glow);
      for (float dz = -0.75f; dz <= 0.76f; dz += 0.375f)
        k.add(block(0.1f, 1.7f, 0.05f), Vec3{x - side * 0.03f, 1.2f, z + dz}, Tile::WoodDark,
              Look::Backdrop);
      for (float dy = 0.4f; dy < 1.7f; dy += 0.42f)
        k.add(block(0.1f, 0.05f, 1.8f), Vec3{x - side * 0.03f, 1.2f + dy, z}, Tile::WoodDark,
              Look::Backdrop);
      k.add(block(0.3f, 0.1f, 2.f), Vec3{x - side * 0.05f, 1.15f, z}, Tile::WoodDark);  // the sill
    }
  }
  // The back wall: dark lacquer with a great gilt halo behind the altar.
  k.add(block(s.w + 0.4f, wallTop, 0.2f), Vec3{0, -0.1f, back + 0.1f}, Tile::Lacquer,
        Look::Backdrop);
  k.add(Mesh::torus(0.9f + s.w * 0.07f, 0.08f, 40, 8),
        placeTilted({0, 2.1f + s.h * 0.2f, back - 0.05f}, {90, 0, 0}), Tile::Gold, Look::Gilded);
  k.add(Mesh::cylinder(0.8f + s.w * 0.07f, 0.04f, 40),
        placeTilted({0, 2.1f + s.h * 0.2f, back - 0.02f}, {90, 0, 0}), Tile::ClothMaroon,
        Look::Backdrop);
  // The front wall with its doors standing open.
  for (float side : {-1.f, 1.f}) {
    k.add(block(hw - 1.6f, wallTop, 0.2f), Vec3{side * (hw + 1.6f) * 0.5f, -0.1f, s.front - 0.1f},
          Tile::WoodDark, Look::Backdrop);
    k.add(block(0.1f, 3.2f, 1.5f),
          placeTilted({side * 1.6f, -0.1f, s.front - 0.85f}, {0, side * 20, 0}), Tile::WoodRed,
          Look::Backdrop);
  }
  k.add(block(3.2f, wallTop - 3.2f, 0.2f), Vec3{0, 3.1f, s.front - 0.1f}, Tile::WoodDark,
        Look::Backdrop);

  // Pillars in rows, the beams they carry and the coffered ceiling above.
  std::vector<float> rows = {hw - 1.2f};
  if (s.pillarRows > 1) rows.push_back(hw * 0.42f);
  for (float px : rows)
    for (float z = s.front + 2.f; z < back - 0.5f; z += 3.5f)
      for (float side : {-1.f, 1.f}) pillar(k, {side * px, -0.05f, z}, s.h);
  for (float z = s.front + 2.f; z < back; z += 3.5f)
    k.add(block(s.w, 0.4f, 0.35f), Vec3{0, s.h + 0.05f, z}, Tile::WoodDark, Look::Backdrop);
  for (float px : rows)
    for (float side : {-1.f, 1.f})
      k.add(block(0.35f, 0.4f, s.d), Vec3{side * px, s.h + 0.05f, mid}, Tile::WoodDark,
            Look::Backdrop);
  k.add(block(s.w + 0.4f, 0.15f, s.d + 0.4f), Vec3{0, s.h + 1.2f, mid}, Tile::WoodDark,
        Look::Backdrop);
  for (float x = -hw + 1; x < hw; x += 2)
    for (float z = s.front + 1; z < back; z += 2) {
      k.add(block(1.7f, 0.05f, 1.7f), Vec3{x, s.h + 1.15f, z}, Tile::WoodRed, Look::Backdrop);
      k.add(block(0.4f, 0.04f, 0.4f), Vec3{x, s.h + 1.12f, z}, Tile::Gold, Look::Backdrop);
    }
  for (float x = -hw; x <= hw + 0.01f; x += 2)
    k.add(block(0.12f, 0.7f, s.d), Vec3{x, s.h + 0.45f, mid}, Tile::WoodDark, Look::Backdrop);

  // Lanterns from the beams, a few of them lighting the hall.
  for (float z = s.front + 2.f; z < back; z += 3.5f)
    for (float x : {-hw * 0.7f, hw * 0.7f})
      paperLantern(k, {x, s.h + 0.05f, z}, 0.7f + r.range(0, 0.4f), 0.55f,
                   r.unit() < 0.3f ? Tile::ClothRed : Tile::Paper, true);
  k.pointLight({-hw * 0.6f, s.h - 1, 2}, rgba(255, 190, 120), 1.1f, s.w * 0.7f);
  k.pointLight({hw * 0.6f, s.h - 1, 2}, rgba(255, 190, 120), 1.1f, s.w * 0.7f);

  // Banners hanging from the ceiling: a couple wave in the draught from the doors.
  const Tile cloths[] = {Tile::ClothSaffron, Tile::ClothRed, Tile::ClothYellow};
  for (int i = 0; i < s.banners; ++i) {
    const float x = (i % 2 ? 1.f : -1.f) * (hw - 2.4f),
                z = back - 2.5f - 4.f * static_cast<float>(i / 2);
    banner(k, {x, s.h - 2.6f, z}, 2.4f, 2.6f, cloths[i % 3], 90);
  }
  int hung = 0;
  for (float z = s.front + 3.5f; z < back - 2; z += 3.5f, ++hung)
    for (float side : {-1.f, 1.f}) {
      const float x = side * (hw - 0.5f);
      k.add(block(0.5f, 2.6f, 0.02f), placeTilted({x, s.h - 2.7f, z}, {0, 90, 0}), cloths[hung % 3],
            Look::Backdrop);
    }

  // The larger halls' furnishings.
  if (s.shelves)
    for (float side : {-1.f, 1.f}) {
      const float x = side * (hw - 0.45f);
      for (float z0 = mid + 1.f; z0 < back - 1.5f; z0 += 3.f) {
        for (int row = 0; row < 2; ++row) {
          const float y = 0.95f + 0.75f * static_cast<float>(row);
          k.add(block(0.6f, 0.06f, 2.4f), Vec3{x, y, z0}, Tile::WoodDark);
          for (float dz = -0.9f; dz <= 0.91f; dz += 0.45f)
            miniBuddha(k, {x, y + 0.06f, z0 + dz}, 0.5f);
        }
      }
    }
  if (s.cushions)
    for (float z = s.front + 1.5f; z < -2.5f; z += 1.2f)
      for (float x = -hw + 2.2f; x < hw - 2; x += 1.2f) {
        if (std::fabs(x) < 1.3f) continue;  // the aisle
        k.add(Mesh::cylinder(0.3f, 0.14f, 10), Vec3{x, -0.01f, z},
              (static_cast<int>(x + 20) % 2) ? Tile::ClothMaroon : Tile::ClothSaffron);
      }
  if (s.drum) {
    const Vec3 p{-hw + 2.f, -0.05f, back - 2.5f};
    k.add(block(0.15f, 1.0f, 1.2f), p + Vec3{-0.6f, 0, 0}, Tile::WoodDark);
    k.add(block(0.15f, 1.0f, 1.2f), p + Vec3{0.6f, 0, 0}, Tile::WoodDark);
    k.add(Mesh::cylinder(0.7f, 1.0f, 16), placeTilted(p + Vec3{0, 1.3f, 0}, {0, 0, 90}),
          Tile::WoodRed);
    k.add(Mesh::cylinder(0.65f, 1.04f, 16), placeTilted(p + Vec3{0, 1.3f, 0}, {0, 0, 90}),
          Tile::Paper);
  }
  if (s.bell) {
    const Vec3 p{hw - 2.f, -0.05f, back - 2.5f};
    for (float dz : {-0.7f, 0.7f})
      k.add(block(0.2f, 2.6f, 0.2f), p + Vec3{0, 0, dz}, Tile::WoodDark);
    k.add(block(0.3f, 0.2f, 1.8f), p + Vec3{0, 2.6f, 0}, Tile::WoodDark);
    k.add(Mesh::lathe({{0.55f, 0}, {0.5f, 0.15f}, {0.45f, 0.9f}, {0.25f, 1.1f}, {0, 1.12f}}, 18,
                      true, false),
          p + Vec3{0, 1.4f, 0}, Tile::Bronze, Look::Gilded);
  }
  // An incense burner before the altar's dais and a pair of lamps either side.
  k.add(Mesh::lathe({{0.25f, 0}, {0.35f, 0.35f}, {0.3f, 0.5f}, {0.38f, 0.55f}}, 14, true, false),
        Vec3{0, -0.05f, -3.4f}, Tile::Bronze, Look::Gilded);
  for (float side : {-1.f, 1.f}) stoneLantern(k, {side * 2.9f, -0.05f, 0.8f}, 1.4f, true);

  // The gems: on the plinths and sills, among the cushions and the little Buddhas, by the
  // lanterns, the drum and the bell, in the corners, out by the doors.
  const std::vector<Vec3> gems[3] = {
      {{1.52f, 0.09f, -5.98f},
       {-2.68f, 0.09f, -5.24f},
       {-4.26f, 0.09f, -1.22f},
       {4.29f, 0.09f, -0.93f},
       {-2.79f, 0.09f, 1.54f},
       {1.67f, -0.22f, -8.82f},
       {4.48f, 1.04f, -6.75f},
       {-4.44f, 2.63f, -0.37f},
       {3.1f, 0.09f, -3.76f},
       {-4.53f, 1.04f, -7.35f},
       {-1.33f, -0.22f, -8.22f},
       {4.48f, 2.63f, -3.55f},
       {4.44f, 2.63f, -0.55f},
       {-1.8f, 0.04f, 3.96f},
       {-4.4f, 1.39f, -3.37f}},
      {{1.52f, 0.09f, -5.98f},  {5.91f, 0.09f, -8.83f}, {5.27f, 0.09f, -1.8f},
       {-2.42f, 0.09f, -7.98f}, {-3.f, 0.09f, -3.06f},  {-5.59f, 0.09f, -0.86f},
       {-6.32f, 1.39f, -3.38f}, {-4.4f, 2.04f, 4.27f},  {-3.36f, 0.09f, 1.72f},
       {2.73f, 0.2f, -3.75f},   {-4.1f, 0.04f, -5.79f}, {-0.96f, -0.22f, -10.56f},
       {-3.01f, 0.09f, 6.66f},  {6.03f, 1.99f, 0.1f},   {6.48f, 2.63f, -3.61f},
       {-2.36f, 0.09f, 4.24f},  {6.54f, 1.04f, -5.73f}, {-5.44f, 0.09f, -8.92f},
       {-6.03f, 0.09f, 5.03f},  {-6.42f, 2.63f, 1.58f}},
      {{1.52f, 0.2f, -5.98f},   {5.91f, 0.09f, -8.83f},  {6.21f, 0.09f, -1.48f},
       {-7.17f, 0.09f, -4.1f},  {-6.62f, 0.09f, 0.73f},  {-4.91f, 0.09f, 6.38f},
       {-8.63f, 2.f, 1.38f},    {-1.72f, 0.09f, -4.38f}, {2.73f, 0.2f, -3.75f},
       {-3.56f, 0.09f, 3.49f},  {-1.23f, 0.09f, -9.59f}, {8.79f, 0.09f, 2.72f},
       {-2.06f, 0.09f, 6.39f},  {-4.97f, 0.09f, -2.23f}, {8.54f, 2.14f, 0.05f},
       {-3.63f, 0.09f, -7.62f}, {8.33f, 0.09f, -7.07f},  {-6.f, 0.04f, -8.64f},
       {6.7f, 0.09f, -5.03f},   {-2.9f, 1.45f, 0.8f},    {2.87f, 0.2f, -9.23f},
       {-8.88f, 1.04f, -1.2f},  {-8.71f, 1.9f, 5.84f},   {8.82f, 1.39f, -3.09f},
       {-8.98f, 2.63f, -6.17f}},
  };
  const GemStone stones[] = {GemStone::Ruby,     GemStone::Sapphire, GemStone::Emerald,
                             GemStone::Amethyst, GemStone::Topaz,    GemStone::Aquamarine};
  int i = 0;
  for (Vec3 g : gems[std::clamp(size, 0, 2)]) {
    k.gem(g, stones[i % 6], static_cast<float>(i) * 37);
    ++i;
  }
}

}  // namespace kv::art::scenes
