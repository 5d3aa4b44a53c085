// Item icons. A model icon builds the model in a world of its own whose components never
// wake (no smoke, no waving, no ageing), stages it as the player knows it (fruit on a
// plate, incense in a censer), turns its added-light flames into ordinary blended ones
// (added light over a clear background would leave no trace) and asks the renderer for
// a picture. Painted icons use the same canvas as the interface's icons.
#include "art/item_icons.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "art/models/kit/model_kit.h"
#include "art/models/materials/textures.h"
#include "art/palette.h"
#include "art/raster.h"
#include "engine/engine.h"
#include "engine/render/components.h"
#include "game/altar/incense_stick_behavior.h"

namespace kv::art {

namespace {

namespace pal = palette;
using models::shade;
using Pts = std::vector<Vec2>;

// --- drinks ---

struct DrinkLook {
  Color liquid;
  int vessel;  // 0 bowl, 1 glass, 2 bottle, 3 tea cup, 4 teapot, 5 can, 6 wine cup, 7 gourd, 8
               // snifter
};

DrinkLook drinkLook(int n) {
  switch (n) {
    case 1:
      return {rgba(120, 200, 240, 200), 0};
    case 2:
      return {rgba(150, 210, 240, 170), 1};
    case 3:
      return {rgba(110, 190, 240, 190), 2};
    case 4:
      return {rgba(252, 248, 236, 255), 1};
    case 5:
      return {rgba(214, 120, 40, 230), 3};
    case 6:
      return {rgba(190, 110, 30, 240), 4};
    case 7:
      return {rgba(200, 30, 40, 240), 5};
    case 8:
      return {rgba(250, 236, 200, 200), 6};
    case 9:
      return {rgba(250, 232, 190, 210), 7};
    default:
      return {rgba(150, 60, 10, 230), 8};
  }
}

Pts arc(Vec2 c, float rx, float ry, float from, float to, int n = 16) {
  Pts p;
  for (int i = 0; i <= n; ++i) {
    float a = (from + (to - from) * static_cast<float>(i) / static_cast<float>(n)) * kDegToRad;
    p.push_back(c + Vec2{std::cos(a) * rx, std::sin(a) * ry});
  }
  return p;
}

Raster drinkIcon(int n) {
  Raster r(128, 128);
  const DrinkLook d = drinkLook(n);
  const Color glass = rgba(220, 236, 246, 140), rim = rgba(250, 252, 255, 200);
  const Color porcelain = rgba(246, 244, 236), blue = rgba(50, 80, 170);
  switch (d.vessel) {
    case 0: {  // a bowl catching rain
      for (Vec2 p : {Vec2{40, 108}, Vec2{66, 118}, Vec2{90, 104}, Vec2{54, 94}, Vec2{80, 90}}) {
        Pts drop{p + Vec2{0, 9}, p + Vec2{-5, -1}, p + Vec2{5, -1}};
        r.fillPolygon(drop, d.liquid);
        r.fillCircle(p + Vec2{0, -2}, 5, d.liquid);
      }
      Pts bowl = arc({64, 62}, 46, 44, 180, 360);
      r.fillPolygon(bowl, porcelain);
      r.fillEllipse({64, 62}, {46, 10}, shade(porcelain, 0.8f));
      r.fillEllipse({64, 61}, {40, 7}, d.liquid);
      r.fillRoundedRect({44, 14}, {84, 22}, 3, shade(porcelain, 0.85f));
      r.strokeArc({64, 62}, 36, 200, 340, 3, blue);
      break;
    }
    case 1: {  // a glass
      Pts body{{38, 110}, {90, 110}, {84, 14}, {44, 14}};
      Pts fill{{40.5f, 88}, {87.5f, 88}, {84, 16}, {44, 16}};
      r.fillPolygon(fill, d.liquid);
      r.fillPolygon(body, glass);
      r.fillEllipse({64, 88}, {23.5f, 5}, shade(d.liquid, 1.05f));
      r.strokeLine({38, 110}, {44, 14}, 3, rim);
      r.strokeLine({90, 110}, {84, 14}, 3, rim);
      r.fillEllipse({64, 110}, {26, 5}, rgba(250, 252, 255, 90));
      r.strokeLine({50, 96}, {52, 28}, 4, rgba(255, 255, 255, 120));
      break;
    }
    case 2: {  // a water bottle with a blue cap and label
      r.fillRoundedRect({40, 10}, {88, 92}, 12, d.liquid);
      Pts shoulder{{40, 88}, {88, 88}, {74, 108}, {54, 108}};
      r.fillPolygon(shoulder, d.liquid);
      r.fillRoundedRect({54, 106}, {74, 122}, 3, rgba(40, 90, 200));
      r.fillRoundedRect({40, 40}, {88, 64}, 2, rgba(250, 250, 250));
      r.fillRoundedRect({46, 46}, {82, 58}, 2, rgba(70, 150, 220));
      r.strokeLine({48, 20}, {48, 84}, 4, rgba(255, 255, 255, 130));
      break;
    }
    case 3: {  // a tea cup with steam
      for (int k = 0; k < 2; ++k) {
        Pts steam;
        for (int i = 0; i <= 10; ++i)
          steam.push_back({54.f + k * 20 + 5 * std::sin(i * 0.9f + k), 86.f + i * 3.6f});
        r.strokePolyline(steam, 4, rgba(255, 255, 255, 120));
      }
      Pts cup = arc({64, 76}, 42, 50, 180, 360);
      r.fillPolygon(cup, porcelain);
      r.fillEllipse({64, 76}, {42, 9}, shade(porcelain, 0.8f));
      r.fillEllipse({64, 75}, {37, 6.5f}, d.liquid);
      r.fillRoundedRect({46, 22}, {82, 30}, 3, shade(porcelain, 0.85f));
      r.strokeArc({64, 70}, 30, 205, 335, 4, blue);
      break;
    }
    case 4: {  // a teapot and its cup
      r.fillCircle({56, 58}, 36, rgba(150, 70, 40));
      r.fillEllipse({56, 92}, {20, 6}, rgba(120, 54, 30));
      r.fillCircle({56, 100}, 6, rgba(230, 180, 70));
      Pts spout{{86, 62}, {112, 90}, {116, 86}, {90, 50}};
      r.fillPolygon(spout, rgba(150, 70, 40));
      r.fillRing({22, 60}, 14, 5, rgba(120, 54, 30));
      r.fillRing({56, 58}, 34, 3, rgba(230, 180, 70));
      Pts cup = arc({100, 30}, 20, 22, 180, 360);
      r.fillPolygon(cup, porcelain);
      r.fillEllipse({100, 30}, {20, 5}, d.liquid);
      break;
    }
    case 5: {  // a red can with a straw and bubbles
      r.fillRoundedRect({38, 10}, {90, 104}, 8, d.liquid);
      r.fillRoundedRect({40, 100}, {88, 112}, 5, rgba(200, 200, 206));
      r.fillRoundedRect({38, 46}, {90, 70}, 0, rgba(250, 250, 250));
      std::vector<Vec2> wave;
      for (int i = 0; i <= 12; ++i)
        wave.push_back({38 + i * 52 / 12.f, 58 + 6 * std::sin(i * 0.8f)});
      r.strokePolyline(wave, 5, d.liquid);
      r.strokeLine({70, 108}, {82, 126}, 5, rgba(250, 250, 250));
      r.strokeLine({46, 18}, {46, 96}, 4, rgba(255, 255, 255, 110));
      break;
    }
    case 6: {  // a porcelain wine bottle and a tiny cup
      r.fillCircle({48, 46}, 30, porcelain);
      r.fillRoundedRect({40, 60}, {56, 110}, 6, porcelain);
      r.fillRoundedRect({38, 106}, {58, 114}, 3, rgba(200, 40, 40));
      r.strokeArc({48, 46}, 22, 200, 340, 3, blue);
      r.fillRing({48, 46}, 12, 3, blue);
      Pts cup = arc({96, 36}, 22, 22, 180, 360);
      r.fillPolygon(cup, porcelain);
      r.fillEllipse({96, 36}, {22, 5}, d.liquid);
      r.fillRoundedRect({88, 10}, {104, 15}, 2, shade(porcelain, 0.85f));
      break;
    }
    case 7: {  // a gourd bottle with a red label, gold-tied
      r.fillCircle({54, 40}, 32, rgba(214, 200, 150));
      r.fillCircle({54, 88}, 20, rgba(214, 200, 150));
      r.fillRoundedRect({48, 104}, {60, 120}, 3, rgba(120, 70, 40));
      r.fillRoundedRect({40, 60}, {68, 66}, 2, rgba(230, 180, 70));
      r.fillRoundedRect({36, 20}, {72, 50}, 4, rgba(200, 40, 40));
      r.fillRoundedRect({44, 28}, {64, 42}, 2, rgba(240, 200, 90));
      Pts cup = arc({100, 34}, 20, 20, 180, 360);
      r.fillPolygon(cup, porcelain);
      r.fillEllipse({100, 34}, {20, 5}, d.liquid);
      break;
    }
    default: {  // a brandy glass: a round bowl narrowing to its mouth, on a short stem
      Pts bowl{{46, 96}};
      Pts fill;
      for (int i = 0; i <= 24; ++i) {
        float a = (140 + 260.f * static_cast<float>(i) / 24) * kDegToRad;
        bowl.push_back(Vec2{64, 62} + Vec2{std::cos(a), std::sin(a)} * 36);
      }
      bowl.push_back({82, 96});
      for (int i = 0; i <= 16; ++i) {
        float a = (195 + 150.f * static_cast<float>(i) / 16) * kDegToRad;
        fill.push_back(Vec2{64, 62} + Vec2{std::cos(a), std::sin(a)} * 34);
      }
      r.fillPolygon(fill, d.liquid);
      r.fillEllipse({64, 53}, {33, 5}, shade(d.liquid, 1.15f));
      r.fillPolygon(bowl, glass);
      r.strokePolyline(bowl, 3, rim);
      r.strokeLine({64, 26}, {64, 10}, 6, glass);
      r.fillEllipse({64, 10}, {22, 5}, glass);
      r.strokeLine({42, 72}, {46, 50}, 4, rgba(255, 255, 255, 130));
      break;
    }
  }
  r.shadeVertical(0.9f, 1.06f);
  return r;
}

// --- donation boxes: wood, lacquer, bronze-bound, silver, gold, more coins each size ---

Raster donationIcon(int n) {
  Raster r(128, 128);
  const int tier = (n - 1) / 4;  // 0..4
  const Color bodies[] = {pal::wood, rgba(170, 30, 30), rgba(110, 60, 30), rgba(70, 40, 60),
                          rgba(120, 20, 24)};
  const Color trims[] = {pal::woodDark, pal::gold, rgba(190, 130, 70), rgba(214, 218, 226),
                         pal::gold};
  const Color body = bodies[tier], trim = trims[tier];
  // Coins heaped in front, more for the larger boxes.
  const int coins = std::min(18, 2 + n);
  r.fillRoundedRect({18, 16}, {110, 82}, 8, body);
  r.fillRoundedRect({12, 76}, {116, 94}, 6, shade(body, 0.8f));
  r.fillRoundedRect({40, 83}, {88, 88}, 2, rgba(30, 14, 8));
  r.fillRoundedRect({18, 16}, {110, 24}, 3, trim);
  if (tier >= 1) {
    r.strokeLine({18, 50}, {110, 50}, 4, trim);
    for (float x : {24.f, 104.f}) r.fillRoundedRect({x - 6, 16}, {x + 6, 90}, 2, trim);
  }
  r.fillCircle({64, 50}, 14, trim);
  r.fillRing({64, 50}, 9, 3, shade(trim, 0.7f));
  for (int i = 0; i < coins; ++i) {
    float row = static_cast<float>(i / 6), col = static_cast<float>(i % 6);
    Vec2 p{22 + col * 17 + row * 6, 8 + row * 7};
    r.fillEllipse(p, {9, 5}, pal::goldDeep);
    r.fillEllipse(p + Vec2{0, 1}, {8, 4}, pal::gold);
  }
  r.shadeVertical(0.88f, 1.08f);
  // The size in a badge.
  r.fillCircle({104, 108}, 17, pal::maroonDeep);
  r.fillRing({104, 108}, 17, 2.5f, pal::gold);
  drawDigits(r, std::to_string(n), {104, 108}, 16, 3.2f, pal::goldPale);
  return r;
}

int numberAfter(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return 0;
  std::string_view digits = name.substr(prefix.size());
  int n = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  return ec == std::errc() && end == digits.data() + digits.size() ? n : 0;
}

// --- icons from models ---

// Added light shows only over something; on an icon's clear background a flame is drawn
// as ordinary glowing colour instead.
void blendGlows(Object& root) {
  std::vector<MeshRenderer*> renderers;
  root.getComponentsInChildren(renderers);
  for (MeshRenderer* r : renderers)
    if (r->material.additive) {
      r->material.additive = false;
      r->material.transparent = true;
    }
}

// Incense sticks are a few pixels wide in a square: the icon draws them thicker, with
// bigger glowing tips, so the sets read apart.
void thickenSticks(Object& model) {
  for (const auto& stick : model.children())
    if (auto* b = stick->getComponent<game::IncenseStickBehavior>()) {
      if (Object* body = b->incense.get()) body->setLocalScale({3.2f, 1, 3.2f});
      if (Object* tip = b->flame.get()) tip->setLocalScale({3, 3, 3});
    }
}

// What an item sits in or on when the player sees it: fruit and flowers on a white plate
// that holds them, incense in a clay pot.
const char* stageOf(std::string_view prefab, const Object& model) {
  if (prefab.starts_with("inst_incense")) return "inst_censer2";
  if (!prefab.starts_with("inst_offering_")) return nullptr;
  std::vector<MeshRenderer*> rs;
  model.getComponentsInChildren(rs);
  float reach = 0;
  for (const MeshRenderer* r : rs)
    if (r->mesh)
      for (const Vec3& p : r->mesh->positions)
        reach = std::max({reach, std::fabs(p.x), std::fabs(p.z)});
  return reach <= 0.1f ? "inst_dish4" : (reach <= 0.125f ? "inst_dish5" : "inst_dish6");
}

// How far the item leans toward the icon's camera: flat things are seen from higher up.
float tiltOf(std::string_view prefab) {
  if (prefab.starts_with("inst_offering_") || prefab.starts_with("inst_dish")) return 32;
  if (prefab.starts_with("inst_censer")) return 22;
  if (prefab.starts_with("inst_cup")) return 6;  // the painted side shows
  if (prefab.starts_with("inst_incense")) return 8;
  return 0;
}

SpritePtr modelIcon(Engine& engine, const models::ModelKit& kit, std::string_view prefab) {
  const models::ModelKit::Builder* build = kit.builder(prefab);
  if (!build) return nullptr;
  World scratch(&engine);
  scratch.beginBuild();
  // The icon's camera keeps to the root's front; the item leans toward it below the root.
  Object& root = scratch.create("icon");
  Object& lean = scratch.create("lean", &root);
  lean.setLocalEulerAngles({-tiltOf(prefab), 0, 0});
  Object& model = scratch.create(std::string(prefab), &lean);
  (*build)(model);
  if (const char* stage = stageOf(prefab, model))
    if (const models::ModelKit::Builder* holder = kit.builder(stage))
      (*holder)(scratch.create(stage, &lean));
  blendGlows(root);
  thickenSticks(model);
  TexturePtr texture = engine.renderer().renderIcon(root, kItemIconSize);
  // Torn down before the build scope closes: nothing in it ever wakes.
  scratch.destroyAll();
  scratch.endBuild();
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::string(kItemIconPrefix) + std::string(prefab);
  sprite->texture = std::move(texture);
  return sprite;
}

}  // namespace

void registerItemIcons(Engine& engine, std::shared_ptr<models::ModelKit> kit) {
  Resources& res = engine.resources();
  const std::string prefix(kItemIconPrefix);
  for (int n = 1; n <= 10; ++n) {
    std::string name = prefix + "inst_drink" + std::to_string(n);
    res.registerSprite(name, [n, name] { return drinkIcon(n).toSprite(name); });
  }
  for (int n = 1; n <= 20; ++n) {
    std::string name = prefix + "dbox" + std::to_string(n);
    res.registerSprite(name, [n, name] { return donationIcon(n).toSprite(name); });
  }
  // Drawn from models: a family, so it never goes to the helper threads that make
  // painted sprites ahead; the renderer draws on its own thread only.
  res.registerSpriteFamily(prefix + "inst_",
                           [&engine, kit, prefix](std::string_view name) -> SpritePtr {
                             std::string_view prefab = name.substr(prefix.size());
                             if (numberAfter(prefab, "inst_drink") > 0) return nullptr;
                             return modelIcon(engine, *kit, prefab);
                           });
}

}  // namespace kv::art
