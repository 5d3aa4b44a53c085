// The thirty-four offering plates: wooden, plastic (white and six colours), red prayer
// plates, porcelain (plain, plum blossom, dragon, intricate), bronze, silver and gold, each
// in the sizes the catalogue sells. Every plate's floor lies at the same height, so any
// offering lies on any plate; the largest plate of a capacity holds the largest offering.
#include <cmath>
#include <numbers>
#include <string>

#include "art/models/families.h"
#include "art/models/kit/footprints.h"
#include "art/models/kit/shape.h"
#include "art/models/materials/surfaces.h"
#include "art/raster.h"
#include "engine/core/object.h"
#include "engine/render/components.h"

namespace kv::art::models {

namespace {

enum class Finish {
  Wood,
  Plastic,
  Prayer,
  Porcelain,
  Blossom,
  Dragon,
  Intricate,
  Bronze,
  Silver,
  Gold
};

struct PlateRow {
  Finish finish;
  int capacity;
  Color colour;  // plastic
};

constexpr Color kWhite = {0.86f, 0.86f, 0.84f, 1};
constexpr Color kColours[6] = {rgba(214, 40, 40), rgba(40, 96, 210),  rgba(240, 196, 40),
                               rgba(50, 160, 70), rgba(130, 60, 170), rgba(240, 120, 30)};

// Rows in resource order: "inst_dish1" is the first.
std::vector<PlateRow> plateRows() {
  std::vector<PlateRow> rows;
  for (int c = 1; c <= 3; ++c) rows.push_back({Finish::Wood, c, kWhite});
  for (int c = 1; c <= 3; ++c) rows.push_back({Finish::Plastic, c, kWhite});
  for (const Color& col : kColours) rows.push_back({Finish::Plastic, 2, col});
  for (const Color& col : kColours) rows.push_back({Finish::Plastic, 3, col});
  for (Finish f : {Finish::Prayer, Finish::Porcelain, Finish::Blossom, Finish::Dragon,
                   Finish::Intricate, Finish::Bronze, Finish::Silver, Finish::Gold}) {
    rows.push_back({f, 2, kWhite});
    rows.push_back({f, 3, kWhite});
  }
  return rows;
}

// The plate turned on a lathe, from the middle of its underside out over the foot and
// the rim and back in over the dish to the middle of its floor.
Mesh plateMesh(float R, bool deep) {
  // A broad rim that rises well above the floor, so the dish reads as a dish.
  const float rim = deep ? 0.046f : 0.04f;
  std::vector<Vec2> p = {{0, 0.008f},
                         {0.46f * R, 0.008f},
                         {0.5f * R, 0},
                         {0.57f * R, 0},
                         {0.62f * R, 0.011f},
                         {0.9f * R, 0.026f},
                         {R, rim},
                         {0.985f * R, rim + 0.004f},
                         {0.955f * R, rim + 0.003f},
                         {0.8f * R, rim - 0.006f},
                         {0.66f * R, kPlateFloor + 0.002f},
                         {0, kPlateFloor}};
  Mesh m = Mesh::lathe(p, 40, false, false);
  projectUvFromTop(m, R);
  return m;
}

// Painted from above: the middle of the texture is the middle of the plate.
TexturePtr plateTexture(Finish f) {
  constexpr int S = 256;
  const Vec2 c{S / 2.f, S / 2.f};
  Raster r(S, S);
  auto rings = [&](Color base, Color line, float width) {
    r.clear(base);
    for (float rad : {0.98f, 0.9f, 0.72f}) r.fillRing(c, rad * S / 2, width, line);
  };
  switch (f) {
    case Finish::Prayer: {
      rings(rgba(176, 26, 24), rgba(240, 190, 80), 3);
      // A lotus of gold petals in the middle, a band of little lotuses round the rim.
      for (int k = 0; k < 8; ++k) {
        float a = k * 45.f;
        Vec2 d{std::cos(a * kDegToRad), std::sin(a * kDegToRad)};
        r.fillEllipse(c + d * 30, {22, 9}, rgba(240, 190, 80), a);
      }
      r.fillCircle(c, 14, rgba(250, 214, 120));
      for (int k = 0; k < 16; ++k) {
        float a = k * 22.5f * kDegToRad;
        r.fillCircle(c + Vec2{std::cos(a), std::sin(a)} * (0.81f * S / 2), 5, rgba(240, 190, 80));
      }
      break;
    }
    case Finish::Porcelain:
      rings(rgba(246, 246, 240), rgba(40, 70, 160), 3);
      r.fillRing(c, 0.98f * S / 2 - 4, 6, rgba(40, 70, 160));
      break;
    case Finish::Blossom: {
      rings(rgba(248, 246, 240), rgba(200, 90, 110), 2);
      // Plum branches with pink five-petal blossoms.
      std::vector<Vec2> branch{{40, 70}, {90, 100}, {130, 96}, {170, 130}, {200, 170}};
      r.strokePolyline(branch, 5, rgba(90, 60, 50));
      r.strokeLine({130, 96}, {150, 60}, 4, rgba(90, 60, 50));
      for (Vec2 b : {Vec2{90, 100}, Vec2{150, 60}, Vec2{170, 130}, Vec2{200, 170}, Vec2{60, 82},
                     Vec2{120, 150}, Vec2{180, 80}}) {
        for (int k = 0; k < 5; ++k) {
          float a = (k * 72.f + 18) * kDegToRad;
          r.fillCircle(b + Vec2{std::cos(a), std::sin(a)} * 7, 6, rgba(240, 150, 170));
        }
        r.fillCircle(b, 3.5f, rgba(250, 210, 90));
      }
      break;
    }
    case Finish::Dragon: {
      rings(rgba(246, 246, 240), rgba(36, 64, 160), 3);
      // A coiling blue dragon with a flaming pearl.
      std::vector<Vec2> body;
      for (int i = 0; i <= 40; ++i) {
        float t = static_cast<float>(i) / 40;
        float a = t * 5.2f;
        float rad = 70 - t * 40;
        body.push_back(c + Vec2{std::cos(a) * rad, std::sin(a) * rad});
      }
      r.strokePolyline(body, 14, rgba(36, 64, 160));
      r.strokePolyline(body, 6, rgba(90, 130, 210));
      for (size_t i = 2; i < body.size(); i += 3) r.fillCircle(body[i], 3, rgba(20, 40, 120));
      r.fillEllipse(body.front(), {16, 11}, rgba(36, 64, 160), 20);
      r.fillCircle(c + Vec2{-20, 10}, 9, rgba(200, 60, 50));
      break;
    }
    case Finish::Intricate: {
      rings(rgba(248, 244, 232), rgba(200, 150, 60), 4);
      for (int k = 0; k < 12; ++k) {  // famille-rose panels round the well
        float a = k * 30.f * kDegToRad;
        Vec2 p = c + Vec2{std::cos(a), std::sin(a)} * 96;
        r.fillCircle(p, 11, k % 2 ? rgba(220, 90, 120) : rgba(60, 140, 110));
        r.fillCircle(p, 4, rgba(250, 210, 90));
      }
      r.fillRing(c, 60, 5, rgba(60, 90, 170));
      for (int k = 0; k < 6; ++k) {
        float a = k * 60.f;
        Vec2 d{std::cos(a * kDegToRad), std::sin(a * kDegToRad)};
        r.fillEllipse(c + d * 26, {20, 9}, rgba(220, 90, 120), a);
      }
      r.fillCircle(c, 12, rgba(250, 200, 80));
      break;
    }
    case Finish::Bronze:
    case Finish::Silver:
    case Finish::Gold: {
      Color base =
          metalColor(f == Finish::Bronze ? Metal::Bronze
                                         : (f == Finish::Silver ? Metal::Silver : Metal::Gold));
      rings(base, shade(base, 0.7f), 2);
      r.fillRing(c, 0.62f * S / 2, 2, shade(base, 0.75f));
      for (int k = 0; k < 24; ++k) {  // a chased band of beads
        float a = k * 15.f * kDegToRad;
        r.fillCircle(c + Vec2{std::cos(a), std::sin(a)} * (0.81f * S / 2), 3, shade(base, 0.8f));
      }
      break;
    }
    default: {
      // Moulded plastic: ridges round the well and a thickened rim, tinted by the colour.
      r.clear(rgba(255, 255, 255));
      for (float rad : {0.96f, 0.9f, 0.84f}) r.fillRing(c, rad * S / 2, 4, rgba(176, 176, 176));
      for (float rad : {0.5f, 0.56f}) r.fillRing(c, rad * S / 2, 3, rgba(196, 196, 196));
      break;
    }
  }
  TexturePtr t = r.toTexture("plate");
  return t;
}

Material plateMaterial(ModelKit& kit, const PlateRow& row) {
  switch (row.finish) {
    case Finish::Wood: {
      Material m = woodMaterial(kit, Wood::Plain);
      m.textureScale = {2, 2};
      return m;
    }
    case Finish::Plastic: {
      Material m = plastic(row.colour);
      m.texture = kit.texture("plate/plastic", [] { return plateTexture(Finish::Plastic); });
      return m;
    }
    case Finish::Bronze:
    case Finish::Silver:
    case Finish::Gold: {
      Material m =
          metalMaterial(kit, row.finish == Finish::Bronze
                                 ? Metal::Bronze
                                 : (row.finish == Finish::Silver ? Metal::Silver : Metal::Gold));
      m.texture = kit.texture("plate/" + std::to_string(static_cast<int>(row.finish)),
                              [&] { return plateTexture(row.finish); });
      return m;
    }
    default: {
      Material m = porcelain();
      if (row.finish == Finish::Prayer) m.roughness = 0.25f;
      m.texture = kit.texture("plate/" + std::to_string(static_cast<int>(row.finish)),
                              [&] { return plateTexture(row.finish); });
      return m;
    }
  }
}

}  // namespace

void addPlates(ModelKit& kit) {
  const std::vector<PlateRow> rows = plateRows();
  for (size_t i = 0; i < rows.size(); ++i) {
    PlateRow row = rows[i];
    kit.add("inst_dish" + std::to_string(i + 1), [&kit, row](Object& root) {
      const float R = plateRadius(row.capacity);
      const bool deep = row.finish == Finish::Wood || row.finish == Finish::Bronze;
      MeshRenderer& r = part(root, "plate",
                             kit.mesh("plate/" + std::to_string(row.capacity) + (deep ? "d" : ""),
                                      [&] { return plateMesh(R, deep); }),
                             plateMaterial(kit, row));
      // Flat on the table: its shadow would only darken the fruit's.
      r.castShadow = false;
    });
  }
}

}  // namespace kv::art::models
