// The twenty-two incense holders: a turned wooden cup, clay pots, carved stone bowls, iron
// tripods, copper bowls with ring handles, bronze tripods with upright handles, silver
// lotus bowls and golden footed bowls, each in the capacities the catalogue sells. Every
// holder is filled with sand to the same height, where the incense sticks stand.
#include <cmath>
#include <numbers>
#include <string>

#include "art/models/families.h"
#include "art/models/kit/footprints.h"
#include "art/models/kit/shape.h"
#include "art/models/materials/surfaces.h"
#include "engine/core/object.h"
#include "engine/render/components.h"

namespace kv::art::models {

namespace {

enum class Kind { Wood, Clay, Stone, Iron, Copper, Bronze, Silver, Gold };

struct CenserRow {
  Kind kind;
  int capacity;
};

// "inst_censer" + n for n = 1..22 (the resource numbers do not follow the catalogue ids).
CenserRow rowOf(int n) {
  if (n == 1) return {Kind::Wood, 1};
  if (n >= 20) return {Kind::Stone, n - 18};
  const Kind kinds[] = {Kind::Clay,   Kind::Iron,   Kind::Copper,
                        Kind::Bronze, Kind::Silver, Kind::Gold};
  return {kinds[(n - 2) / 3], (n - 2) % 3 + 2};
}

Material censerMaterial(ModelKit& kit, Kind k) {
  switch (k) {
    case Kind::Wood: {
      Material m = woodMaterial(kit, Wood::Hongmu);
      m.textureScale = {3, 1};
      return m;
    }
    case Kind::Clay:
      return terracotta(kit);
    case Kind::Stone:
      return carvedStone(kit);
    case Kind::Iron:
      return metalMaterial(kit, Metal::Iron);
    case Kind::Copper:
      return metalMaterial(kit, Metal::Copper);
    case Kind::Bronze:
      return metalMaterial(kit, Metal::Bronze);
    case Kind::Silver:
      return metalMaterial(kit, Metal::Silver);
    case Kind::Gold:
      return metalMaterial(kit, Metal::Gold);
  }
  return {};
}

// A bowl's walls from the foot up to the rim and back down inside to the sand.
std::vector<Vec2> bowlProfile(const std::vector<Vec2>& outside, float wall) {
  std::vector<Vec2> p = outside;
  const Vec2 rim = outside.back();
  p.push_back({rim.x - wall, rim.y});
  p.push_back({rim.x - wall * 1.4f, kSandLevel - 0.004f});
  return p;
}

// The outside of each holder's bowl, foot to rim, and its wall's thickness.
struct Bowl {
  std::vector<Vec2> outside;
  float wall;
  int sides;
};

constexpr float kLegH = 0.03f;  // the tripods stand this high

Bowl bowlOf(Kind k, float R) {
  switch (k) {
    case Kind::Wood:
      return {
          {{0, 0}, {R * 0.8f, 0}, {R * 0.85f, 0.012f}, {R * 0.9f, 0.07f}, {R, 0.094f}}, 0.008f, 28};
    case Kind::Clay:
      return {{{0, 0},
               {R * 0.55f, 0},
               {R * 0.62f, 0.01f},
               {R * 0.98f, 0.05f},
               {R, 0.075f},
               {R * 0.86f, 0.093f},
               {R * 0.9f, 0.1f}},
              0.007f,
              28};
    case Kind::Stone:
      return {{{0, 0.02f}, {R * 0.75f, 0.02f}, {R * 0.95f, 0.05f}, {R, 0.098f}}, 0.014f, 8};
    case Kind::Iron:
    case Kind::Bronze:
      return {{{0, kLegH},
               {R * 0.7f, kLegH},
               {R * 0.95f, kLegH + 0.02f},
               {R, kLegH + 0.05f},
               {R * 0.94f, 0.093f},
               {R * 0.98f, 0.1f}},
              0.006f,
              28};
    case Kind::Copper:
      return {{{0, 0},
               {R * 0.6f, 0},
               {R * 0.62f, 0.012f},
               {R * 0.7f, 0.016f},
               {R * 0.98f, 0.05f},
               {R, 0.085f},
               {R * 1.04f, 0.096f}},
              0.006f,
              32};
    case Kind::Silver:
      return {
          {{R * 0.35f, 0.022f}, {R * 0.8f, 0.04f}, {R * 0.98f, 0.08f}, {R, 0.097f}}, 0.006f, 28};
    case Kind::Gold:
      return {{{0, 0},
               {R * 0.62f, 0},
               {R * 0.62f, 0.008f},
               {R * 0.34f, 0.016f},
               {R * 0.3f, 0.03f},
               {R * 0.82f, 0.045f},
               {R * 0.98f, 0.072f},
               {R * 1.02f, 0.1f}},
              0.006f,
              32};
  }
  return {};
}

// The sand reaches the inside of the wall (an eight-sided bowl's flats).
float sandRadius(Kind k, float R) {
  Bowl b = bowlOf(k, R);
  float r = b.outside.back().x - b.wall * 1.4f + 0.0015f;
  return b.sides == 8 ? r * 0.93f : r;
}

Mesh censerMesh(Kind k, float R) {
  Shape s;
  const Bowl bowl = bowlOf(k, R);
  s.add(Mesh::lathe(bowlProfile(bowl.outside, bowl.wall), bowl.sides, false, false),
        at({}, {0, bowl.sides == 8 ? 22.5f : 0.f, 0}));
  switch (k) {
    case Kind::Wood:
    case Kind::Clay:
      break;
    case Kind::Stone:
      // Eight-sided and thick-walled, on a square plinth.
      s.add(board({R * 1.6f, 0.02f, R * 1.6f}, 6), at({0, 0.01f, 0}));
      break;
    case Kind::Iron:
    case Kind::Bronze: {
      // A tripod cauldron: round belly on three legs, two handles on the rim.
      const float legH = kLegH;
      for (int i = 0; i < 3; ++i) {
        float a = (90 + i * 120.f) * kDegToRad;
        Vec3 top{std::cos(a) * R * 0.62f, legH + 0.012f, std::sin(a) * R * 0.62f};
        Vec3 foot{std::cos(a) * R * 0.75f, 0.004f, std::sin(a) * R * 0.75f};
        s.add(limb(foot, top, R * 0.09f, R * 0.13f, 8));
      }
      for (float side : {-1.f, 1.f}) {
        if (k == Kind::Bronze) {
          // Upright loop handles standing on the rim.
          s.add(Mesh::torus(R * 0.22f, R * 0.045f, 16, 6),
                at({side * R * 0.82f, 0.1f + R * 0.2f, 0}, {90, 0, 0}, {0.8f, 1, 1.2f}));
        } else {
          s.add(Mesh::torus(R * 0.2f, R * 0.04f, 16, 6),
                at({side * (R + R * 0.12f), 0.075f, 0}, {0, 0, 90}));
        }
      }
      break;
    }
    case Kind::Copper:
      for (float side : {-1.f, 1.f}) {  // lion masks holding rings
        s.add(ellipsoid({R * 0.14f, R * 0.16f, R * 0.07f}),
              at({side * R * 0.97f, 0.065f, 0}, {0, 90, 0}));
        s.add(Mesh::torus(R * 0.15f, R * 0.03f, 14, 6),
              at({side * (R * 1.05f), 0.045f, 0}, {0, 0, 90}));
      }
      break;
    case Kind::Silver: {
      // A lotus: the bowl's wall rises in petals.
      std::vector<Vec2> foot{{0, 0}, {R * 0.55f, 0}, {R * 0.5f, 0.01f}, {R * 0.35f, 0.022f}};
      s.add(Mesh::lathe(foot, 28, false, false));
      for (int i = 0; i < 10; ++i) {
        float a = i * 36.f;
        s.add(blade(0.07f, R * 0.62f, 0.3f, -0.1f, 6, 3),
              at({std::sin(a * kDegToRad) * R * 0.6f, 0.028f, -std::cos(a * kDegToRad) * R * 0.6f},
                 {-28, -a, 0}));
      }
      break;
    }
    case Kind::Gold: {
      // A footed bowl with bands round its waist.
      s.add(Mesh::torus(R * 0.9f, 0.004f, 32, 6), at({0, 0.06f, 0}));
      s.add(Mesh::torus(R * 0.5f, 0.004f, 24, 6), at({0, 0.04f, 0}));
      break;
    }
  }
  return s.take();
}

void buildCenser(ModelKit& kit, Object& root, CenserRow row) {
  const float R = censerRadius(row.capacity);
  const std::string key =
      std::to_string(static_cast<int>(row.kind)) + "/" + std::to_string(row.capacity);
  part(root, "censer", kit.mesh("censer/" + key, [&] { return censerMesh(row.kind, R); }),
       censerMaterial(kit, row.kind));
  // The sand the sticks stand in, a little heaped in the middle, grey with old ash.
  Material sand;
  sand.color = rgba(178, 168, 150);
  sand.roughness = 0.95f;
  sand.texture = kit.texture("sand", [] {
    return paintTexture("sand", 64, 64, true,
                        [](float u, float v) { return stoneAt(rgba(190, 180, 160), u, v, 61); });
  });
  MeshRenderer& top = part(root, "sand",
                           kit.mesh("sand/" + key,
                                    [&] {
                                      float r = sandRadius(row.kind, R);
                                      return Mesh::lathe({{r, kSandLevel - 0.004f},
                                                          {r * 0.6f, kSandLevel - 0.0005f},
                                                          {0, kSandLevel + 0.002f}},
                                                         20, false, false);
                                    }),
                           sand);
  top.castShadow = false;
}

}  // namespace

void addCensers(ModelKit& kit) {
  for (int n = 1; n <= 22; ++n) {
    CenserRow row = rowOf(n);
    kit.add("inst_censer" + std::to_string(n),
            [&kit, row](Object& root) { buildCenser(kit, root, row); });
  }
}

}  // namespace kv::art::models
