// The twenty-three cups a drink is poured into: plastic tumblers in seven colours, tea
// bowls in porcelain (plain, decorated, plum blossom, dragon, intricate), footed cups in
// bronze, silver and gold, and larger versions of the porcelain and metal cups. The
// drink itself is part of the cup: "liquid_volume" rises from the cup's inner floor and
// sinks as the drink runs out, holding the liquid's body ("glass_liquid") and its
// surface ("refraction"), both coloured by the game from the drink poured.
#include <algorithm>
#include <cmath>
#include <string>

#include "art/models/families.h"
#include "art/models/kit/shape.h"
#include "art/models/materials/surfaces.h"
#include "art/raster.h"
#include "engine/core/object.h"
#include "engine/render/components.h"
#include "game/altar/catalogue.h"
#include "game/altar/cup_behavior.h"

namespace kv::art::models {

namespace {

enum class CupKind { Tumbler, Bowl, Footed };
enum class Finish {
  Plastic,
  Porcelain,
  Decorated,
  Blossom,
  Dragon,
  Intricate,
  Bronze,
  Silver,
  Gold
};

struct CupRow {
  CupKind kind;
  Finish finish;
  bool large;
  Color colour;
};

// The cup's walls as radius over height, inside and out.
struct CupForm {
  std::vector<Vec2> outside;           // foot to rim
  std::vector<Vec2> inside;            // rim down to the inner floor (last point at radius 0)
  float floorY, floorR, fillY, fillR;  // the liquid, full
};

CupForm formOf(CupKind kind, bool large) {
  const float s = large ? 1.2f : 1.f;
  CupForm f;
  switch (kind) {
    case CupKind::Tumbler:
      f.outside = {{0, 0}, {0.027f, 0}, {0.029f, 0.004f}, {0.038f, 0.075f}, {0.039f, 0.078f}};
      f.inside = {{0.037f, 0.078f}, {0.026f, 0.008f}, {0, 0.008f}};
      break;
    case CupKind::Bowl:
      // A wide, shallow offering bowl: from above its whole floor shows, so a low drink
      // still shows as a low drink.
      f.outside = {{0, 0.004f},      {0.02f, 0.004f},  {0.021f, 0},       {0.026f, 0},
                   {0.028f, 0.008f}, {0.041f, 0.026f}, {0.0475f, 0.042f}, {0.048f, 0.044f}};
      f.inside = {{0.045f, 0.044f}, {0.039f, 0.03f}, {0.031f, 0.015f}, {0, 0.013f}};
      break;
    case CupKind::Footed:
      f.outside = {{0, 0},           {0.028f, 0},     {0.028f, 0.006f},
                   {0.012f, 0.012f}, {0.01f, 0.026f}, {0.032f, 0.032f},
                   {0.043f, 0.048f}, {0.046f, 0.06f}, {0.047f, 0.062f}};
      f.inside = {{0.044f, 0.062f}, {0.04f, 0.05f}, {0.032f, 0.04f}, {0, 0.037f}};
      break;
  }
  for (Vec2& p : f.outside) p = p * s;
  for (Vec2& p : f.inside) p = p * s;
  // The full drink fills the inside to just under the rim.
  const Vec2 rimIn = f.inside.front(), bottomIn = f.inside[f.inside.size() - 2];
  f.floorY = f.inside.back().y;
  f.floorR = bottomIn.x * 0.96f;
  f.fillY = f.floorY + (rimIn.y - f.floorY) * 0.82f;
  // The radius of the inside at the fill height, along its walls.
  float r = rimIn.x;
  for (size_t i = 0; i + 1 < f.inside.size(); ++i) {
    Vec2 a = f.inside[i], b = f.inside[i + 1];
    if (f.fillY <= a.y && f.fillY >= b.y && a.y > b.y) {
      r = a.x + (b.x - a.x) * (a.y - f.fillY) / (a.y - b.y);
      break;
    }
  }
  f.fillR = r * 0.97f;
  return f;
}

constexpr Color kColours[6] = {rgba(214, 40, 40), rgba(40, 96, 210),  rgba(240, 196, 40),
                               rgba(50, 160, 70), rgba(130, 60, 170), rgba(240, 120, 30)};

std::vector<CupRow> cupRows() {
  const Color white{0.95f, 0.95f, 0.94f, 1};
  std::vector<CupRow> rows{{CupKind::Tumbler, Finish::Plastic, false, white}};
  for (const Color& c : kColours) rows.push_back({CupKind::Tumbler, Finish::Plastic, false, c});
  for (bool large : {false, true}) {
    if (!large)
      rows.push_back({CupKind::Bowl, Finish::Porcelain, false, white});
    else
      rows.push_back({CupKind::Bowl, Finish::Porcelain, true, white});
    for (Finish f : {Finish::Decorated, Finish::Blossom, Finish::Dragon, Finish::Intricate})
      rows.push_back({CupKind::Bowl, f, large, white});
    for (Finish f : {Finish::Bronze, Finish::Silver, Finish::Gold})
      rows.push_back({CupKind::Footed, f, large, white});
  }
  return rows;
}

// The painting wrapped round a cup: u goes round it, v from the foot (0) to the rim (1).
// The inside is plain glaze, taken from the texture's lowest row.
TexturePtr cupTexture(Finish f) {
  constexpr int W = 256, H = 128;
  Raster r(W, H);
  const Color glaze = rgba(246, 246, 240);
  r.clear(glaze);
  const Color blue = rgba(36, 64, 160), gold = rgba(226, 176, 70);
  auto band = [&](float y0, float y1, Color c) {
    r.fillRoundedRect({0, y0}, {float(W), y1}, 0, c);
  };
  switch (f) {
    case Finish::Decorated:
      band(116, 121, blue);
      band(70, 74, blue);
      for (int k = 0; k < 8; ++k) r.fillRing({16.f + k * 32, 95}, 11, 4, blue);
      break;
    case Finish::Blossom:
      band(117, 121, rgba(200, 90, 110));
      for (int k = 0; k < 6; ++k) {
        Vec2 b{20.f + k * 43, k % 2 ? 102.f : 88.f};
        r.strokeLine(b + Vec2{-20, -12}, b, 3, rgba(90, 60, 50));
        for (int p = 0; p < 5; ++p) {
          float a = (p * 72.f + 18) * kDegToRad;
          r.fillCircle(b + Vec2{std::cos(a), std::sin(a)} * 6, 5.5f, rgba(240, 150, 170));
        }
        r.fillCircle(b, 3, rgba(250, 210, 90));
      }
      break;
    case Finish::Dragon: {
      band(116, 121, blue);
      std::vector<Vec2> body;
      for (int i = 0; i <= 48; ++i) {
        float x = i * W / 48.f;
        body.push_back({x, 94 + 11 * std::sin(i * 0.5f)});
      }
      r.strokePolyline(body, 11, blue);
      r.strokePolyline(body, 4, rgba(90, 130, 210));
      for (size_t i = 1; i < body.size(); i += 2) r.fillCircle(body[i], 2.5f, rgba(20, 40, 120));
      break;
    }
    case Finish::Intricate:
      band(114, 121, gold);
      band(70, 76, gold);
      for (int k = 0; k < 8; ++k) {
        Vec2 p{16.f + k * 32, 95};
        r.fillCircle(p, 12, k % 2 ? rgba(220, 90, 120) : rgba(60, 140, 110));
        r.fillRing(p, 12, 2.5f, gold);
        r.fillCircle(p, 4, rgba(250, 210, 90));
      }
      break;
    default:
      break;
  }
  // The lowest rows stay plain for the inside of the cup.
  band(0, 12, glaze);
  return r.toTexture("cup");
}

Material cupMaterial(ModelKit& kit, const CupRow& row) {
  switch (row.finish) {
    case Finish::Plastic:
      return plastic(row.colour);
    case Finish::Bronze:
      return metalMaterial(kit, Metal::Bronze);
    case Finish::Silver:
      return metalMaterial(kit, Metal::Silver);
    case Finish::Gold:
      return metalMaterial(kit, Metal::Gold);
    default: {
      Material m = porcelain();
      m.texture = kit.texture("cup/" + std::to_string(static_cast<int>(row.finish)),
                              [&] { return cupTexture(row.finish); });
      return m;
    }
  }
}

Mesh cupMesh(const CupForm& f) {
  Shape s;
  // Outside takes the painting, inside the plain glaze of the lowest rows.
  s.add(Mesh::lathe(f.outside, 32, false, false), Mat4::identity(), {0, 0.12f, 1, 1});
  s.add(Mesh::lathe(f.inside, 32, false, false), Mat4::identity(), {0, 0, 1, 0.08f});
  s.add(Mesh::lathe({f.outside.back(), f.inside.front()}, 32, false, false), Mat4::identity(),
        {0, 0, 1, 0.08f});
  return s.take();
}

void buildCup(ModelKit& kit, Object& root, const CupRow& row) {
  const CupForm f = formOf(row.kind, row.large);
  const std::string key = std::to_string(static_cast<int>(row.kind)) + (row.large ? "L" : "S");
  // Too small for its shadow to show; the step it stands on keeps the frame's draws down.
  part(root, "cup", kit.mesh("cup/" + key, [&] { return cupMesh(f); }), cupMaterial(kit, row))
      .castShadow = false;

  // The liquid: full height and width at scale 1, sinking from the inner floor.
  Object& volume = child(root, "liquid_volume", {0, f.floorY + 0.0005f, 0});
  const float h = f.fillY - f.floorY - 0.0005f;
  const Color start = game::liquidColor("");
  Material body = liquidBody();
  body.color = start;
  MeshRenderer& glass =
      part(volume, "glass_liquid",
           kit.mesh("liquid/" + key,
                    [&] {
                      return Mesh::lathe({{f.floorR, 0}, {f.fillR, h}}, 24, true, false);
                    }),
           body);
  glass.castShadow = false;
  Material surface = liquidSurface();
  surface.color = start;
  MeshRenderer& top = part(volume, "refraction",
                           kit.mesh("liquid_top/" + key,
                                    [&] {
                                      // Walked inward, so the disc faces up.
                                      return Mesh::lathe({{f.fillR, 0}, {0, 0}}, 24, false, false);
                                    }),
                           surface, {0, h, 0});
  top.castShadow = false;
  // The liquid's own surface is drawn after its body, so the highlight lies on top.
  top.material.renderQueue = 3001;

  auto& cup = root.addComponent<game::CupBehavior>();
  cup.liquidSizeHeight = 1;
  cup.liquidSizeWidth = 1;
  cup.minYScale = 0.02f;
  cup.liquid = &volume;
}

}  // namespace

void addCups(ModelKit& kit) {
  const std::vector<CupRow> rows = cupRows();
  for (size_t i = 0; i < rows.size(); ++i) {
    CupRow row = rows[i];
    kit.add("inst_cup" + std::to_string(i + 1),
            [&kit, row](Object& root) { buildCup(kit, root, row); });
  }
}

}  // namespace kv::art::models
