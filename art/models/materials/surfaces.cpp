// The altar's surfaces: colours, roughness and metalness chosen to read as what they are
// under the scene's warm key light, with their textures painted once per game.
#include "art/models/materials/surfaces.h"

#include <string>

namespace kv::art::models {

// The values follow the field order of Grain: light, dark, rings, warp, fibres, knots, figure,
// contrast, seed. A 0 for knots or figure skips that step in woodAt. Ring counts stay whole so
// that the pattern meets itself at the tile's edge.
Grain grainOf(Wood w) {
  Grain g;
  switch (w) {
    case Wood::Old:  // weathered, greyed, open grain
      g = {rgba(150, 128, 102), rgba(86, 70, 56), 7, 0.5f, 0.4f, 0.3f, 0, 0.9f, 11};
      break;
    case Wood::Plain:
      g = {rgba(168, 110, 64), rgba(112, 66, 34), 8, 0.35f, 0.18f, 0, 0, 0.9f, 12};
      break;
    case Wood::Pine:  // pale with strong late-wood lines and knots
      g = {rgba(226, 186, 128), rgba(172, 112, 58), 6, 0.4f, 0.12f, 0.8f, 0, 1.2f, 13};
      break;
    case Wood::Elm:  // light brown, wild cathedral grain
      g = {rgba(186, 132, 82), rgba(120, 74, 40), 5, 0.75f, 0.2f, 0, 0.25f, 1.1f, 14};
      break;
    case Wood::LacqueredCedar:  // red lacquer: the grain barely shows through
      // With contrast at 0.35 a ring reaches at most 0.35 * 0.8 = 0.28 of the way to the dark
      // colour.
      g = {rgba(170, 34, 26), rgba(132, 22, 18), 6, 0.3f, 0.05f, 0, 0, 0.35f, 15};
      break;
    case Wood::Hongmu:  // dark red rosewood
      g = {rgba(128, 52, 32), rgba(70, 24, 14), 14, 0.3f, 0.12f, 0, 0.1f, 1.f, 16};
      break;
    case Wood::Zitan:  // almost black, purple, very fine
      g = {rgba(70, 34, 36), rgba(30, 14, 16), 22, 0.25f, 0.08f, 0, 0, 0.9f, 17};
      break;
    case Wood::Huanghuali:  // golden amber with swirling figure
      g = {rgba(196, 146, 88), rgba(136, 86, 46), 16, 0.4f, 0.12f, 0, 0.45f, 0.9f, 18};
      break;
  }
  return g;
}

float woodRoughness(Wood w) {
  switch (w) {
    case Wood::Old:
      return 0.9f;
    case Wood::Plain:
      return 0.65f;
    case Wood::Pine:
      return 0.6f;
    case Wood::Elm:
      return 0.55f;
    case Wood::LacqueredCedar:
      return 0.16f;
    case Wood::Hongmu:
      return 0.3f;
    case Wood::Zitan:
      return 0.24f;
    case Wood::Huanghuali:
      return 0.3f;
  }
  // Reached only by a value outside the enum, as each wood returns above.
  return 0.6f;
}

Material woodMaterial(ModelKit& kit, Wood w) {
  Material m;
  // The key ends in the enum's number (Elm gives "wood/4"), so each wood has its own texture. The
  // outer lambda copies w, while the inner one can refer to the local g because paintTexture calls
  // it only before returning.
  m.texture = kit.texture("wood/" + std::to_string(static_cast<int>(w)), [w] {
    Grain g = grainOf(w);
    return paintTexture("wood", 160, 160, true, [&](float u, float v) { return woodAt(g, u, v); });
  });
  m.roughness = woodRoughness(w);
  return m;
}

Color metalColor(Metal m) {
  switch (m) {
    case Metal::Gold:
      return rgba(244, 190, 84);
    case Metal::Silver:
      return rgba(222, 224, 230);
    case Metal::Bronze:
      return rgba(184, 124, 70);
    case Metal::Copper:
      return rgba(214, 118, 80);
    case Metal::Iron:
      return rgba(74, 72, 72);
    case Metal::Brass:
      return rgba(214, 170, 84);
  }
  // White stands in for a value outside the enum.
  return {1, 1, 1, 1};
}

Material metalMaterial(ModelKit& kit, Metal metal) {
  Material m;
  const int key = static_cast<int>(metal);
  // The number of the metal serves twice: in the key, and added to 40 as the noise seed, so Gold
  // uses 40 and Brass 45 and no two metals share a pattern.
  m.texture = kit.texture("metal/" + std::to_string(key), [metal, key] {
    Color base = metalColor(metal);
    return paintTexture("metal", 64, 64, true, [&](float u, float v) {
      return metalAt(base, u, v, 40u + static_cast<uint32_t>(key));
    });
  });
  // Iron is the exception here: less metallic and much rougher than the others. Bronze keeps full
  // metalness but sits between iron and the bright metals in roughness.
  m.metallic = metal == Metal::Iron ? 0.6f : 1.f;
  m.roughness = metal == Metal::Iron ? 0.6f : (metal == Metal::Bronze ? 0.38f : 0.26f);
  return m;
}

Material porcelain(Color tint) {
  Material m;
  m.color = tint;
  m.roughness = 0.18f;
  return m;
}

Material plastic(Color c) {
  Material m;
  m.color = c;
  m.roughness = 0.38f;
  return m;
}

Material terracotta(ModelKit& kit) {
  Material m;
  // The key must differ from the one in carvedStone: both paint with stoneAt, but with another
  // base colour, size and seed.
  m.texture = kit.texture("terracotta", [] {
    return paintTexture("terracotta", 64, 64, true,
                        [](float u, float v) { return stoneAt(rgba(176, 96, 62), u, v, 51); });
  });
  m.roughness = 0.85f;
  return m;
}

Material carvedStone(ModelKit& kit) {
  Material m;
  m.texture = kit.texture("stone", [] {
    return paintTexture("stone", 128, 128, true,
                        [](float u, float v) { return stoneAt(rgba(150, 148, 140), u, v, 52); });
  });
  m.roughness = 0.9f;
  return m;
}

Material wax(Color c) {
  Material m;
  m.color = c;
  m.roughness = 0.5f;
  // Light held inside the wax: a candle is never as dark as painted wood beside it.
  m.emission = {c.x, c.y, c.z, 0.08f};
  return m;
}

Material liquidBody() {
  Material m;
  m.transparent = true;
  m.roughness = 0.1f;
  return m;
}

Material liquidSurface() {
  Material m;
  m.transparent = true;
  // Smoother than the liquid's body (0.04 against 0.1) and slightly metallic, so the top reflects
  // more sharply than the sides.
  m.roughness = 0.04f;
  m.metallic = 0.1f;
  return m;
}

Material flameMaterial(Color c, float strength) {
  Material m;
  m.color = c;
  m.unlit = true;
  m.additive = true;
  // Only the part of strength above 1 goes into the fourth component: the default 1.6 stores 0.6,
  // and a strength of 1 stores 0.
  m.emission = {c.x, c.y, c.z, strength - 1.f};
  return m;
}

// Leaves the material's own colour untouched, so a caller that tints it later starts from the
// default.
Material textured(TexturePtr t, float roughness, float metallic) {
  Material m;
  m.texture = std::move(t);
  m.roughness = roughness;
  m.metallic = metallic;
  return m;
}

}  // namespace kv::art::models
