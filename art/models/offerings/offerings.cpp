// The fifty-two offerings laid on a plate: apples, pears, oranges, bananas and
// persimmons (one, two, or a heaped set), mangoes, pineapples and watermelons, heaps of
// flowers in six colours and five mixes, banana-leaf cones and pink and white lotuses.
// The pieces are the model's direct children, each drawing itself, and take their colour
// from the offering atlas only: the game greys every piece as it withers (and writes an
// alpha of 0, so they stay opaque), which keeps their own colour white.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "art/models/families.h"
#include "art/models/kit/footprints.h"
#include "art/models/kit/shape.h"
#include "art/models/materials/noise.h"
#include "art/models/materials/surfaces.h"
#include "art/models/materials/textures.h"
#include "engine/core/object.h"
#include "engine/render/components.h"
#include "game/altar/food_rot_behavior.h"

namespace kv::art::models {

namespace {

// The position of each name is its cell number in the atlas. uv turns a name into a cell and
// offeringMaterial turns the cell back into a name for painting, so both must go through this
// enum. The 24 names fill the atlas exactly; one more needs a larger grid.
enum class Cell {
  Apple,
  Pear,
  Orange,
  Banana,
  Persimmon,
  Mango,
  Pineapple,
  Melon,
  Stem,
  Leaf,
  PineappleLeaf,
  Calyx,
  MelonFlesh,
  Pistil,
  BananaLeaf,
  LotusPink,
  Red,
  Blue,
  Yellow,
  Purple,
  Pink,
  OrangeFlower,
  White,
  LotusWhite,
};

// 8 by 3 cells of 64 pixels make a texture of 512 by 192.
const Atlas kAtlas(8, 3, 64);

UvRect uv(Cell c) {
  return kAtlas.cell(static_cast<int>(c));
}

Color cellColour(Cell c, float u, float v) {
  // Noise at f lattice steps across the cell, without a period since a cell does not tile. Each
  // use has its own seed so that no two cells share a pattern.
  auto n = [&](float f, uint32_t s) { return valueNoise(u * f, v * f, s); };
  switch (c) {
    case Cell::Apple:
      // Squaring the coarse noise keeps most of the skin red: 0.5 gives only 0.15 of yellow. Fine
      // noise above 0.8 adds flecks of 0.2 on top, so the mix never passes 0.8.
      return mix(rgba(196, 24, 30), rgba(236, 170, 60),
                 std::pow(n(3, 1), 2.f) * 0.6f + (n(40, 2) > 0.8f ? 0.2f : 0));
    case Cell::Pear:
      return mix(rgba(206, 200, 70), rgba(180, 150, 50), n(6, 3) * 0.5f);
    case Cell::Orange:
      return shade(rgba(246, 140, 26), 0.9f + 0.1f * n(60, 4));
    case Cell::Banana:
      return mix(rgba(250, 214, 60), rgba(150, 110, 40),
                 v > 0.9f || v < 0.06f ? 0.9f : n(20, 5) * 0.15f);
    case Cell::Persimmon:
      return shade(rgba(236, 110, 24), 0.92f + 0.1f * n(5, 6));
    case Cell::Mango:
      // The blush grows with v and noise makes its edge uneven: v = 0.5 with noise at 0.5 gives
      // 0.7 - 0.3 + 0.15 = 0.55.
      return mix(rgba(240, 190, 40), rgba(210, 60, 40),
                 std::clamp(v * 1.4f - 0.3f + n(3, 7) * 0.3f, 0.f, 1.f));
    case Cell::Pineapple: {
      // Two sets of slanting lines cross to form diamond scales, and edge is the distance to the
      // nearest line. At u = 0.5, v = 0.5 both fractions are 0.5, the middle of a scale; at u =
      // 0.5, v = 0 both are 0, a dark groove.
      float a = u * 10 + v * 7, b = u * 10 - v * 7;
      float fa = a - std::floor(a), fb = b - std::floor(b);
      float edge = std::min({fa, 1 - fa, fb, 1 - fb});
      return edge < 0.1f ? rgba(110, 70, 20) : mix(rgba(210, 150, 40), rgba(150, 120, 30), n(8, 8));
    }
    case Cell::Melon: {
      // Nine stripes go round the fruit. The noise shifts the phase by up to 3 radians, which
      // makes their edges waver, and the threshold of 0.2 leaves the dark stripes a little
      // narrower than the pale ones.
      float stripe = std::sin(u * 6.283f * 9 + n(4, 9) * 3);
      return stripe > 0.2f ? rgba(40, 100, 40) : rgba(110, 170, 70);
    }
    case Cell::Stem:
      return rgba(100, 70, 40);
    case Cell::Leaf:
      return mix(rgba(50, 130, 50), rgba(90, 160, 60), n(6, 10));
    case Cell::PineappleLeaf:
      return mix(rgba(60, 120, 70), rgba(110, 150, 90), v);
    case Cell::Calyx:
      return rgba(80, 100, 40);
    case Cell::MelonFlesh:
      return v > 0.85f ? rgba(230, 240, 200) : rgba(226, 50, 60);
    case Cell::Pistil:
      return rgba(250, 206, 60);
    case Cell::BananaLeaf:
      return mix(rgba(60, 140, 60), rgba(100, 170, 70), std::fabs(std::sin(u * 30)));
    case Cell::LotusPink:
      // The power holds the pale colour longer at low v: halfway along, the mix is only 0.35.
      return mix(rgba(250, 220, 230), rgba(232, 100, 150), std::pow(v, 1.5f));
    case Cell::Red:
      return mix(rgba(200, 20, 30), rgba(240, 60, 60), n(8, 11));
    case Cell::Blue:
      return mix(rgba(60, 80, 200), rgba(110, 140, 240), n(8, 12));
    case Cell::Yellow:
      return mix(rgba(250, 200, 30), rgba(250, 230, 90), n(8, 13));
    case Cell::Purple:
      return mix(rgba(120, 50, 170), rgba(170, 100, 210), n(8, 14));
    case Cell::Pink:
      return mix(rgba(240, 120, 170), rgba(250, 170, 200), n(8, 15));
    case Cell::OrangeFlower:
      return mix(rgba(246, 120, 20), rgba(250, 170, 40), n(8, 16));
    case Cell::White:
      return mix(rgba(246, 244, 236), rgba(230, 230, 214), n(8, 17));
    case Cell::LotusWhite:
      return mix(rgba(252, 250, 246), rgba(236, 230, 220), std::pow(v, 1.5f));
  }
  return {1, 1, 1, 1};
}

// Each offering asks for the same key, so they all name one atlas texture; the colours of a piece
// differ only by the cells its parts were given.
Material offeringMaterial(ModelKit& kit) {
  Material m =
      textured(kit.texture("offerings",
                           [] {
                             return kAtlas.paint("offerings", [](int cell, float u, float v) {
                               return cellColour(static_cast<Cell>(cell), u, v);
                             });
                           }),
               0.45f);
  return m;
}

// --- single fruit, each standing on y = 0 ---

void apple(Shape& s, const Mat4& m, float r = 0.041f) {
  // The outline runs from the axis at the bottom to the axis at the top, as radius and height. Its
  // first point lies above the second and its last below the one before, which hollows the base
  // and leaves a dimple for the stem.
  s.add(Mesh::lathe({{0, r * 0.15f},
                     {r * 0.7f, 0.0f},
                     {r, r * 0.7f},
                     {r * 0.85f, r * 1.5f},
                     {r * 0.2f, r * 1.55f},
                     {0, r * 1.35f}},
                    18, false, false),
        m, uv(Cell::Apple));
  // Starts at 1.3 r, just under the bottom of the dimple at 1.35 r, so no gap shows.
  s.add(limb({0, r * 1.3f, 0}, {r * 0.12f, r * 1.85f, 0}, r * 0.06f, r * 0.05f, 5), m,
        uv(Cell::Stem));
}

void pear(Shape& s, const Mat4& m) {
  const float r = 0.038f;
  s.add(Mesh::lathe({{0, 0.004f},
                     {r * 0.8f, 0},
                     {r, r * 0.7f},
                     {r * 0.7f, r * 1.6f},
                     {r * 0.45f, r * 2.3f},
                     {0.0f, r * 2.5f}},
                    18, false, false),
        m, uv(Cell::Pear));
  s.add(limb({0, r * 2.4f, 0}, {r * 0.2f, r * 2.9f, 0}, r * 0.06f, r * 0.05f, 5), m,
        uv(Cell::Stem));
}

void orange(Shape& s, const Mat4& m) {
  const float r = 0.041f;
  // Raised by its own half height, so the lowest point rests on y = 0. The persimmon, mango and
  // melon are placed the same way.
  s.add(ellipsoid({r, r * 0.92f, r}, 18, 12), m * at({0, r * 0.92f, 0}), uv(Cell::Orange));
  s.add(blade(0.03f, 0.016f, 0.2f, 0.1f, 4, 2), m * at({0, r * 1.8f, 0}, {-70, 30, 0}),
        uv(Cell::Leaf));
}

void persimmon(Shape& s, const Mat4& m) {
  const float r = 0.041f;
  s.add(ellipsoid({r, r * 0.75f, r}, 18, 12), m * at({0, r * 0.75f, 0}), uv(Cell::Persimmon));
  // Four sepals a quarter turn apart, set at 1.45 r, slightly below the fruit's top at 1.5 r, so
  // that they stay joined to it.
  for (int i = 0; i < 4; ++i)
    s.add(blade(0.022f, 0.018f, 0.1f, 0.2f, 3, 2), m * at({0, r * 1.45f, 0}, {-80, i * 90.f, 0}),
          uv(Cell::Calyx));
}

void banana(Shape& s, const Mat4& m, float bend) {
  std::vector<Vec3> path;
  std::vector<float> radii;
  for (int i = 0; i <= 8; ++i) {
    float t = static_cast<float>(i) / 8;
    // Nine points make an arch 0.15 long: the ends are at height 0.014 and, with a bend of 1, the
    // middle is at 0.044.
    path.push_back({(t - 0.5f) * 0.15f, 0.014f + bend * std::sin(t * 3.1416f) * 0.03f, 0});
    // The angle runs from 0.15 to 2.99, inside 0 to pi, so the root never gets a negative number.
    // The radius goes from about 0.007 at the tips to 0.014 in the middle.
    radii.push_back(0.012f * std::pow(std::sin(0.15f + t * 2.84f), 0.5f) + 0.002f);
  }
  s.add(tube(path, radii, 8, true), m, uv(Cell::Banana));
}

void mango(Shape& s, const Mat4& m) {
  s.add(ellipsoid({0.05f, 0.035f, 0.038f}, 18, 12), m * at({0, 0.035f, 0}, {0, 0, 10}),
        uv(Cell::Mango));
}

void pineapple(Shape& s, const Mat4& m, float size) {
  const float r = 0.045f * size, h = 0.12f * size;
  s.add(Mesh::lathe({{0, 0},
                     {r * 0.8f, 0.004f},
                     {r, h * 0.3f},
                     {r * 0.95f, h * 0.7f},
                     {r * 0.6f, h},
                     {0, h + 0.004f}},
                    18, false, false),
        m, uv(Cell::Pineapple));
  // Ten leaves, 36 degrees apart. The remainder of i by 3 cycles their tilt through -20, -32 and
  // -44 degrees, so neighbours do not lie at the same slope.
  for (int i = 0; i < 10; ++i)
    s.add(blade(0.07f * size, 0.014f * size, 0.2f, 0.2f, 4, 1),
          m * at({0, h - 0.005f, 0}, {-20.f - (i % 3) * 12.f, i * 36.f, 0}),
          uv(Cell::PineappleLeaf));
}

void melon(Shape& s, const Mat4& m, float size) {
  const float r = 0.075f * size;
  s.add(ellipsoid({r, r * 0.85f, r * 0.9f}, 22, 14), m * at({0, r * 0.85f, 0}), uv(Cell::Melon));
}

// A blossom facing up (+y): a ring of open petals, a ring of cupped ones, a bright centre.
void blossom(Shape& s, const Mat4& m, Cell petal, float r) {
  for (int i = 0; i < 7; ++i)
    s.add(blade(r, r * 0.66f, 0.25f, 0.12f, 2, 1), m * at({}, {-72, i * 360.f / 7, 0}), uv(petal));
  // Turned by 20 degrees and less tilted than the outer ring, so these petals stand up between the
  // open ones. Segment counts matter here: the largest flower heap draws 22 blossoms of 12 petals
  // each.
  for (int i = 0; i < 5; ++i)
    s.add(blade(r * 0.72f, r * 0.58f, 0.4f, -0.05f, 2, 1),
          m * at({0, r * 0.05f, 0}, {-40, i * 72.f + 20, 0}), uv(petal));
  s.add(ellipsoid({r * 0.3f, r * 0.2f, r * 0.3f}, 6, 4), m * at({0, r * 0.14f, 0}),
        uv(Cell::Pistil));
}

// A lotus: three rings of long pointed petals rising round a seed pod.
void lotus(Shape& s, const Mat4& m, Cell petal, float r) {
  // From the outside in, the rings have 8, 7 and 6 petals, tilted -46, -27 and -8 degrees, each
  // ring shorter and more upright than the last. The extra 23 degrees per ring keeps petals from
  // lining up.
  for (int ring = 0; ring < 3; ++ring) {
    int n = 8 - ring;
    for (int i = 0; i < n; ++i)
      s.add(blade(r * (1.15f - ring * 0.12f), r * 0.62f, 0.5f, -0.12f, 6, 2, 1.3f),
            m * at({}, {-46.f + ring * 19.f, i * 360.f / static_cast<float>(n) + ring * 23.f, 0}),
            uv(petal));
  }
  s.add(Mesh::lathe({{0, 0}, {r * 0.2f, r * 0.05f}, {r * 0.26f, r * 0.3f}, {0, r * 0.32f}}, 12,
                    false, false),
        m, uv(Cell::Pistil));
}

// --- arrangements ---

using Place = Mat4;
// Gives the places for n pieces, already lifted to the plate's floor. Only 1 and 2 have their own
// layouts; any other n gets the heap of five. The differing yaw angles stop equal pieces from
// looking like copies.
std::vector<Place> heap(int n, float spread) {
  if (n == 1) return {at({0, kPlateFloor, 0})};
  if (n == 2)
    return {at({-spread, kPlateFloor, 0}, {0, 30, 0}),
            at({spread, kPlateFloor, 0.01f}, {0, -40, 0})};
  // Four on the plate and one on top.
  return {at({-spread, kPlateFloor, -spread}, {0, 20, 0}),
          at({spread, kPlateFloor, -spread}, {0, 70, 0}),
          at({-spread, kPlateFloor, spread}, {0, 140, 0}),
          at({spread, kPlateFloor, spread}, {0, 200, 0}),
          at({0, kPlateFloor + 0.05f, 0}, {0, 10, 0})};
}

// One offering: its prefab name and the builder that draws it. The meaning of variant belongs to
// the builder, a fruit in one and a petal colour in another, and size runs from 1 to 3.
struct OfferingRow {
  std::string name;
  void (*build)(Shape&, int variant, int size);
  int variant, size;
};

// The variant is the fruit's index in the list in offeringRows, so the cases and that list must
// keep the same order. Sizes 1, 2 and 3 lay 1, 2 and 5 fruits.
void fruitSet(Shape& s, int variant, int size) {
  const int n = size == 1 ? 1 : (size == 2 ? 2 : 5);
  // In the heap of five a spread of 0.046 puts neighbours 0.092 apart, enough for fruit 0.082
  // across.
  for (const Place& p : heap(n, size == 3 ? 0.046f : 0.048f)) {
    switch (variant) {
      case 0:
        apple(s, p);
        break;
      case 1:
        pear(s, p);
        break;
      case 2:
        orange(s, p);
        break;
      case 4:
        persimmon(s, p);
        break;
      // Bananas (variant 3) pass through here without drawing and are laid after the loop.
      default:
        break;
    }
  }
  if (variant == 3) {  // bananas lie in a hand
    // Each banana moves 0.022 along z and turns 6 degrees more than the last, and odd ones lie
    // 0.018 higher. With four, the turn runs from -12 to 6 degrees.
    const int bananas = size == 1 ? 2 : (size == 2 ? 4 : 6);
    for (int i = 0; i < bananas; ++i)
      banana(s,
             at({0, kPlateFloor + (i % 2) * 0.018f, (i - bananas / 2) * 0.022f},
                {0, (i - bananas / 2) * 6.f, 0}),
             1.f);
  }
}

// For mangoes, size is the number of fruits handed to heap; for the pineapple and the melon it
// picks the scale of a single fruit.
void bigFruit(Shape& s, int variant, int size) {
  switch (variant) {
    case 0:
      for (const Place& p : heap(size, 0.04f)) mango(s, p);
      break;
    case 1:
      pineapple(s, at({0, kPlateFloor, 0}), size == 1 ? 0.85f : 1.1f);
      break;
    case 2:
      melon(s, at({0, kPlateFloor, 0}), size == 1 ? 0.8f : 1.1f);
      break;
    default:
      break;
  }
}

// Indexed directly by variants 0 to 5, and in rotation by the mixes.
constexpr Cell kFlowerColours[6] = {Cell::Red,    Cell::Blue, Cell::Yellow,
                                    Cell::Purple, Cell::Pink, Cell::OrangeFlower};

// Blossoms heaped in a dome on the plate, leaves round its foot.
void flowers(Shape& s, int variant, int size) {
  const int n = size == 1 ? 7 : (size == 2 ? 13 : 22);
  const float dome = size == 1 ? 0.055f : (size == 2 ? 0.075f : 0.095f);
  const float r = size == 1 ? 0.026f : 0.03f;
  // Lifted by 0.7 of a blossom's radius so that the lowest blossoms clear the plate.
  const Vec3 centre{0, kPlateFloor + r * 0.7f, 0};
  for (int i = 0; i < 7; ++i)
    s.add(blade(dome * 0.9f, dome * 0.45f, 0.2f, 0.3f, 4, 2),
          at({0, kPlateFloor + 0.005f, 0}, {-80, i * 360.f / 7 + 10, 0}), uv(Cell::Leaf));
  for (int i = 0; i < n; ++i) {
    // Spread evenly over the dome, from its top down toward the plate.
    float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
    // Equal steps in the cosine give each blossom an equal share of the dome's surface, where
    // equal steps in the angle would crowd the top. The factor 0.78 stops the spread at about 77
    // degrees, short of the rim.
    float polar = std::acos(1 - t * 0.78f);
    // About 137.5 degrees, the golden angle: successive blossoms never line up in rows.
    float azimuth = static_cast<float>(i) * 2.39996f;
    Vec3 dir{std::sin(polar) * std::cos(azimuth), std::cos(polar),
             std::sin(polar) * std::sin(azimuth)};
    Vec3 at0 = centre + Vec3{dir.x * dome, dir.y * dome * 0.7f, dir.z * dome};
    // A mix starts at its own place in the list and steps through the six colours: variant 7 gives
    // its blossom 1 index 8 % 6 = 2, yellow.
    Cell colour = variant < 6 ? kFlowerColours[variant] : kFlowerColours[(variant + i) % 6];
    // Replaces every fourth blossom of a mix, starting with the top one: 6 of 22.
    if (variant >= 6 && i % 4 == 0) colour = Cell::White;
    // A blossom is built facing +y, so it is turned to look outward from the dome.
    Mat4 face = Mat4::trs(at0, turnFromTo({0, 1, 0}, dir), {1, 1, 1});
    blossom(s, face, colour, r);
  }
}

// Lotus flowers on a round leaf: one, two, or two and a closed bud.
void lotuses(Shape& s, int variant, int size) {
  const Cell petal = variant == 0 ? Cell::LotusPink : Cell::LotusWhite;
  const float leaf = plateRadius(size) * 0.85f;
  // The leaf lies 0.001 above the plate's floor so that the two surfaces do not coincide, and
  // rises by 0.006 toward its centre.
  s.add(Mesh::lathe({{leaf, 0}, {leaf * 0.6f, 0.004f}, {0, 0.006f}}, 24, false, false),
        at({0, kPlateFloor + 0.001f, 0}), uv(Cell::Leaf));
  const float r = size == 1 ? 0.05f : 0.055f;
  if (size == 1) {
    lotus(s, at({0, kPlateFloor + 0.006f, 0}), petal, r);
  } else if (size == 2) {
    lotus(s, at({-0.045f, kPlateFloor + 0.006f, 0.01f}), petal, r * 0.9f);
    lotus(s, at({0.05f, kPlateFloor + 0.006f, -0.015f}, {0, 40, 0}), petal, r * 0.85f);
  } else {
    lotus(s, at({-0.06f, kPlateFloor + 0.006f, 0.025f}), petal, r);
    lotus(s, at({0.065f, kPlateFloor + 0.006f, 0.02f}, {0, 40, 0}), petal, r);
    // The bud: five steep petals, 72 degrees apart, set behind the two open flowers.
    for (int i = 0; i < 5; ++i)
      s.add(blade(0.05f, 0.03f, 0.6f, -0.2f, 6, 2, 1.4f),
            at({0, kPlateFloor + 0.006f, -0.065f}, {-18, i * 72.f, 0}), uv(petal));
  }
}

void bananaCone(Shape& s, int /*variant*/, int size) {
  // Rows exist only for sizes 2 and 3, so anything other than 2 means the large cone.
  const float h = size == 2 ? 0.13f : 0.17f, r = size == 2 ? 0.05f : 0.065f;
  s.add(Mesh::cone(r, h, 16), at({0, kPlateFloor, 0}), uv(Cell::BananaLeaf));
  // The rightmost transform acts first: a leaf is tilted and moved out to 0.78 of the cone's
  // radius, then turned to its place in the ring, then lifted to the plate.
  for (int i = 0; i < 8; ++i)
    s.add(blade(h * 0.55f, r * 0.7f, 0.3f, -0.05f, 4, 2),
          at({0, kPlateFloor + 0.012f, 0}) * at({}, {0, i * 45.f, 0}) *
              at({0, 0, -r * 0.78f}, {-18, 0, 0}),
          uv(Cell::BananaLeaf));
  blossom(s, at({0, kPlateFloor + h, 0}), Cell::White, 0.022f);
}

// Builds the whole table: 15 rows of fruit, 6 of large fruit, 18 of single-colour flowers, 5
// mixes, 2 cones and 6 lotuses. The names are the prefab names, so changing one breaks whoever
// looks it up.
std::vector<OfferingRow> offeringRows() {
  std::vector<OfferingRow> rows;
  const char* fruit[] = {"apple", "pear", "orange", "banana", "persimmon"};
  for (int size = 1; size <= 3; ++size)
    for (int f = 0; f < 5; ++f)
      rows.push_back(
          {std::string("inst_offering_") + fruit[f] + std::to_string(size), fruitSet, f, size});
  rows.push_back({"inst_offering_mango1", bigFruit, 0, 1});
  rows.push_back({"inst_offering_mango2", bigFruit, 0, 2});
  rows.push_back({"inst_offering_pineapple1", bigFruit, 1, 1});
  rows.push_back({"inst_offering_pineapple2", bigFruit, 1, 2});
  rows.push_back({"inst_offering_watermelon1", bigFruit, 2, 1});
  rows.push_back({"inst_offering_watermelon2", bigFruit, 2, 2});
  // Names count colours from 1 but variants count from 0, and the size becomes a letter: colour 3
  // in size 2 is "inst_offering_flower3b" with variant 2.
  for (int c = 1; c <= 6; ++c)
    for (int size = 1; size <= 3; ++size)
      rows.push_back(
          {"inst_offering_flower" + std::to_string(c) + static_cast<char>('a' + size - 1), flowers,
           c - 1, size});
  // Mixes exist only in the largest size, hence the fixed "c". Their variants run from 6 to 10,
  // which is what flowers tests for.
  for (int mixNo = 7; mixNo <= 11; ++mixNo)
    rows.push_back({"inst_offering_flower" + std::to_string(mixNo) + "c", flowers, mixNo - 1, 3});
  rows.push_back({"inst_offering_bcone1b", bananaCone, 0, 2});
  rows.push_back({"inst_offering_bcone1c", bananaCone, 0, 3});
  for (int c = 0; c < 2; ++c)
    for (int size = 1; size <= 3; ++size)
      rows.push_back(
          {"inst_offering_lotus" + std::to_string(c + 1) + static_cast<char>('a' + size - 1),
           lotuses, c, size});
  return rows;
}

}  // namespace

void addOfferings(ModelKit& kit) {
  for (const OfferingRow& row : offeringRows()) {
    // The row is copied, since the table is gone once the loop ends and the builder runs later.
    // The kit is held by reference and must outlive its builders.
    kit.add(row.name, [&kit, row](Object& root) {
      // The mesh key contains the offering's name, so each offering has its own merged shape,
      // while the material is common to all.
      part(root, "piece",
           kit.mesh("offering/" + row.name,
                    [&] {
                      Shape s;
                      row.build(s, row.variant, row.size);
                      return s.take();
                    }),
           offeringMaterial(kit));
      // Sits on the root, whose child is the piece added above.
      root.addComponent<game::FoodRotBehavior>();
    });
  }
}

}  // namespace kv::art::models
