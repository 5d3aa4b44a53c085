// Effect prefabs and their particle textures.
//
// Effects on altar anchors work in world units (a statue is about a unit tall). Effects
// on interface labels work in canvas units. The tutorial's highlight lands on either, so
// it carries both: a world-unit emitter on its root (drawn by the cameras when the root is
// on a scene layer) and, for the interface, a glow image around the widget plus a child
// emitter on the "UI" layer that only a canvas draws.
#include "art/effects.h"

#include <cmath>
#include <string>

#include "art/palette.h"
#include "art/raster.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/components.h"
#include "engine/resources/resources.h"
#include "engine/ui/ui.h"

namespace kv::art {

namespace {

namespace pal = palette;

// --- particle textures ---

Raster sparkTexture() {
  Raster r(64, 64);
  Vec2 c{32, 32};
  r.glow(c, 30, pal::withAlpha(pal::white, 0.55f), 2.5f);
  // A four-pointed star: two thin diamonds crossed.
  std::vector<Vec2> a{{32, 2}, {36, 32}, {32, 62}, {28, 32}};
  std::vector<Vec2> b{{2, 32}, {32, 36}, {62, 32}, {32, 28}};
  r.fillPolygon(a, pal::white);
  r.fillPolygon(b, pal::white);
  r.fillCircle(c, 5, pal::white);
  return r;
}

Raster glowTexture() {
  Raster r(64, 64);
  r.glow({32, 32}, 32, pal::white, 2.2f);
  return r;
}

Raster moteTexture() {
  Raster r(32, 32);
  r.glow({16, 16}, 16, pal::withAlpha(pal::white, 0.7f), 1.5f);
  r.fillCircle({16, 16}, 4, pal::white);
  return r;
}

// A beam: bright at the top, fading downward and softly toward both sides.
Raster rayTexture() {
  Raster r(32, 128);
  for (int y = 0; y < 128; ++y) {
    float v = (y + 0.5f) / 128.f;
    for (int x = 0; x < 32; ++x) {
      float u = (x + 0.5f) / 32.f;
      float across = std::pow(std::max(0.f, 1.f - std::abs(2 * u - 1)), 1.6f);
      float along = std::pow(v, 1.4f);
      r.setPixel(x, y, pal::withAlpha(pal::white, across * along));
    }
  }
  return r;
}

// Light that fades along its length only: for the cone, whose texture wraps around it.
Raster fadeTexture() {
  Raster r(4, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 4; ++x)
      r.setPixel(x, y, pal::withAlpha(pal::white, std::pow((y + 0.5f) / 64.f, 1.6f)));
  return r;
}

// --- building blocks ---

TexturePtr tex(Resources& res, std::string_view sprite) {
  SpritePtr s = res.sprite(sprite);
  return s ? s->texture : nullptr;
}

// An additive emitter on its own child object; callers set the motion and look.
ParticleEmitter& emitter(Object& parent, std::string name, Vec3 at = {0, 0, 0}) {
  Object& o = parent.world().create(std::move(name), &parent);
  o.setLocalPosition(at);
  auto& e = o.addComponent<ParticleEmitter>();
  e.additive = true;
  e.playOnAwake = true;
  return e;
}

void oneShot(ParticleEmitter& e, float duration, float count) {
  e.looping = false;
  e.duration = duration;
  e.rate = count / duration;
  e.maxParticles = static_cast<int>(count) + 8;
}

void colours(ParticleEmitter& e, Color from, Color to) {
  e.startColor = from;
  e.endColor = to;
}

// A soft light that swells and fades where the effect stands.
void halo(Resources& res, Object& root, Vec3 at, float size, Color c, float life) {
  ParticleEmitter& h = emitter(root, "halo", at);
  oneShot(h, 0.2f, 4);
  h.lifetime = life;
  h.lifetimeJitter = 0.1f;
  h.startVelocity = {0, 0.05f, 0};
  h.velocityJitter = {0, 0, 0};
  h.startSize = size * 0.4f;
  h.endSize = size;
  colours(h, c, pal::withAlpha(c, 0));
  h.texture = tex(res, "fx/glow");
}

void spawnFx(Resources& res, Object& root) {
  ParticleEmitter& burst = emitter(root, "burst");
  oneShot(burst, 0.25f, 40);
  burst.lifetime = 1.1f;
  burst.startVelocity = {0, 1.1f, 0};
  burst.velocityJitter = {0.9f, 0.5f, 0.9f};
  burst.gravity = {0, -1.6f, 0};
  burst.spawnRadius = 0.1f;
  burst.startSize = 0.07f;
  burst.endSize = 0.015f;
  colours(burst, pal::goldPale, pal::withAlpha(pal::saffron, 0));
  burst.texture = tex(res, "fx/spark");

  ParticleEmitter& motes = emitter(root, "motes");
  oneShot(motes, 0.8f, 20);
  motes.lifetime = 1.6f;
  motes.startVelocity = {0, 0.6f, 0};
  motes.velocityJitter = {0.15f, 0.2f, 0.15f};
  motes.spawnRadius = 0.25f;
  motes.startSize = 0.03f;
  motes.endSize = 0.01f;
  colours(motes, pal::gold, pal::withAlpha(pal::gold, 0));
  motes.texture = tex(res, "fx/mote");
  halo(res, root, {0, 0.15f, 0}, 0.9f, pal::withAlpha(pal::candle, 0.5f), 0.9f);
}

void levelUpFx(Resources& res, Object& root) {
  ParticleEmitter& column = emitter(root, "column");
  oneShot(column, 1.6f, 72);
  column.lifetime = 2.2f;
  column.startVelocity = {0, 1.0f, 0};
  column.velocityJitter = {0.15f, 0.3f, 0.15f};
  column.spawnRadius = 0.35f;
  column.startSize = 0.05f;
  column.endSize = 0.015f;
  colours(column, pal::goldPale, pal::withAlpha(pal::saffron, 0));
  column.texture = tex(res, "fx/spark");

  // A ring that spreads over the table from the statue's feet.
  ParticleEmitter& ring = emitter(root, "ring", {0, 0.08f, 0});
  oneShot(ring, 0.15f, 45);
  ring.lifetime = 1.2f;
  ring.startVelocity = {0, 0.15f, 0};
  ring.velocityJitter = {1.6f, 0.1f, 1.6f};
  ring.startSize = 0.06f;
  ring.endSize = 0.02f;
  colours(ring, pal::gold, pal::withAlpha(pal::gold, 0));
  ring.texture = tex(res, "fx/spark");
  halo(res, root, {0, 0.9f, 0}, 1.6f, pal::withAlpha(pal::candle, 0.45f), 1.8f);
}

void prayFx(Resources& res, Object& root) {
  // Warm motes rising around the statue and a soft aureole behind its head.
  ParticleEmitter& light = emitter(root, "light");
  oneShot(light, 2.0f, 44);
  light.lifetime = 2.6f;
  light.startVelocity = {0, 0.45f, 0};
  light.velocityJitter = {0.1f, 0.15f, 0.1f};
  light.spawnRadius = 0.45f;
  light.startSize = 0.09f;
  light.endSize = 0.01f;
  colours(light, pal::withAlpha(pal::candle, 0.95f), pal::withAlpha(pal::candle, 0));
  light.texture = tex(res, "fx/mote");
  halo(res, root, {0, 0.85f, 0.2f}, 1.7f, pal::withAlpha(pal::candle, 0.45f), 2.4f);
}

// A ring of soft light lying round an anchor's foot.
void ring(Resources& res, Object& root, std::string name, float radius, Color colour, float y = 0) {
  Object& o = root.world().create(std::move(name), &root);
  o.setLocalPosition({0, y, 0});
  auto& mr = o.addComponent<MeshRenderer>();
  mr.mesh = std::make_shared<Mesh>(Mesh::torus(radius, 0.03f, 48, 6));
  mr.castShadow = false;
  mr.material.color = colour;
  mr.material.texture = tex(res, "fx/glow");
  mr.material.additive = true;
  mr.material.transparent = true;
  mr.material.unlit = true;
  mr.material.renderQueue = 3100;
}

void validMantraFx(Resources& res, Object& root) {
  // The statue answers the mantra at once with a bloom of lotus light, then keeps a ring
  // of it at its feet and motes rising round it for as long as the mantra plays.
  halo(res, root, {0, 0.85f, 0}, 1.4f, pal::withAlpha(pal::lotus, 0.4f), 2.0f);
  ring(res, root, "ring", 0.45f, pal::withAlpha(pal::lotus, 0.55f), 0.04f);

  ParticleEmitter& motes = emitter(root, "motes");
  motes.looping = true;
  motes.rate = 10;
  motes.lifetime = 3.2f;
  motes.startVelocity = {0, 0.3f, 0};
  motes.velocityJitter = {0.12f, 0.1f, 0.12f};
  motes.spawnRadius = 0.35f;
  motes.startSize = 0.045f;
  motes.endSize = 0.01f;
  motes.maxParticles = 40;
  colours(motes, pal::lotus, pal::withAlpha(pal::saffron, 0));
  motes.texture = tex(res, "fx/mote");

  ParticleEmitter& glow = emitter(root, "glow", {0, 0.85f, 0});
  glow.looping = true;
  glow.rate = 0.8f;
  glow.lifetime = 2.5f;
  glow.startVelocity = {0, 0, 0};
  glow.velocityJitter = {0, 0, 0};
  glow.startSize = 0.7f;
  glow.endSize = 0.9f;
  glow.maxParticles = 4;
  colours(glow, pal::withAlpha(pal::lotus, 0.18f), pal::withAlpha(pal::lotus, 0));
  glow.texture = tex(res, "fx/glow");
}

// Light falling from the anchor: crossed quads with a beam texture, each hung from its
// top so it can lean out of the vertical; three crossings read as a shaft from any side.
void beam(Resources& res, Object& root, std::string name, float leanDeg, float turnDeg, float width,
          float length, Color colour, Vec3 top = {0, 0, 0}) {
  Object& hinge = root.world().create(std::move(name), &root);
  hinge.setLocalPosition(top);
  hinge.setLocalEulerAngles({0, turnDeg, leanDeg});
  auto mesh = std::make_shared<Mesh>(Mesh::quad(width, length));
  for (float yaw : {0.f, 60.f, 120.f}) {
    Object& blade = root.world().create("blade", &hinge);
    blade.setLocalPosition({0, -length * 0.5f, 0});
    blade.setLocalEulerAngles({0, yaw, 0});
    auto& mr = blade.addComponent<MeshRenderer>();
    mr.mesh = mesh;
    mr.castShadow = false;
    mr.material.color = colour;
    mr.material.texture = tex(res, "fx/ray");
    mr.material.additive = true;
    mr.material.transparent = true;
    mr.material.unlit = true;
    mr.material.doubleSided = true;
    mr.material.renderQueue = 3100;
  }
}

// A faint cone of light under the anchor, open at the bottom, brightest at its apex: the
// profile climbs from the rim to the apex, so lowering it by its length puts the apex on
// the anchor and the rim on the altar.
void cone(Resources& res, Object& root, float radius, float length, Color colour) {
  Object& o = root.world().create("cone", &root);
  o.setLocalPosition({0, -length, 0});
  auto& mr = o.addComponent<MeshRenderer>();
  mr.mesh = std::make_shared<Mesh>(Mesh::lathe({{radius, 0}, {0, length}}, 32, false, false));
  mr.castShadow = false;
  mr.material.color = colour;
  mr.material.texture = tex(res, "fx/fade");
  mr.material.additive = true;
  mr.material.transparent = true;
  mr.material.unlit = true;
  mr.material.doubleSided = true;
  mr.material.renderQueue = 3050;
}

// Dust drifting down through the light.
void dust(Resources& res, Object& root, Vec3 at, float radius, float rate,
          Color colour = pal::goldPale) {
  ParticleEmitter& d = emitter(root, "dust", at);
  d.looping = true;
  d.rate = rate;
  d.lifetime = 4.5f;
  d.startVelocity = {0, -0.18f, 0};
  d.velocityJitter = {0.05f, 0.05f, 0.05f};
  d.spawnRadius = radius;
  d.startSize = 0.025f;
  d.endSize = 0.015f;
  d.maxParticles = static_cast<int>(rate * 5) + 4;
  colours(d, pal::withAlpha(colour, 0.8f), pal::withAlpha(colour, 0));
  d.texture = tex(res, "fx/mote");
}

constexpr float kRayLength = 3.0f;  // from the anchor above the altar down past the table top

// The five choices of the light-ray menu are five lights: the gold of candles, the silver
// of the moon, the rose of dawn, the green of jade, and the five colours of the Buddhist
// flag, one to a beam.
constexpr Color kFlagColours[] = {rgba(40, 110, 255), rgba(255, 214, 40), rgba(236, 50, 50),
                                  rgba(250, 250, 250), rgba(255, 140, 30)};

Color rayColour(int level, int beamIndex) {
  switch (level) {
    case 1:
      return pal::candle;
    case 2:
      return rgba(200, 220, 255);
    case 3:
      return rgba(255, 170, 196);
    case 4:
      return rgba(120, 240, 190);
    default:
      return kFlagColours[beamIndex % 5];
  }
}

void godrays(Resources& res, Object& root, int level) {
  auto c = [level](int beamIndex, float alpha) {
    return pal::withAlpha(rayColour(level, beamIndex), alpha);
  };
  switch (level) {
    case 1:
      cone(res, root, 1.2f, kRayLength, c(0, 0.12f));
      for (float lean : {-10.f, 0.f, 10.f})
        beam(res, root, "beam", lean, 0, 0.8f, kRayLength, c(0, 0.26f));
      dust(res, root, {0, -1.2f, 0}, 0.8f, 3, rayColour(level, 0));
      break;
    case 2:
      cone(res, root, 1.1f, kRayLength, c(0, 0.14f));
      for (float lean : {-16.f, 0.f, 16.f})
        beam(res, root, "beam", lean, 30, 0.5f, kRayLength, c(0, 0.22f));
      dust(res, root, {0, -1.2f, 0}, 0.9f, 4, rayColour(level, 0));
      break;
    case 3:
      for (float lean : {-24.f, -12.f, 0.f, 12.f, 24.f})
        beam(res, root, "beam", lean, lean * 2, 0.6f, kRayLength, c(0, 0.22f));
      dust(res, root, {0, -1.2f, 0}, 0.9f, 3, rayColour(level, 0));
      break;
    case 4:
      cone(res, root, 1.4f, kRayLength, c(0, 0.14f));
      for (float lean : {-12.f, 0.f, 12.f})
        beam(res, root, "beam", lean, 30, 0.7f, kRayLength, c(0, 0.22f));
      dust(res, root, {0, -1.2f, 0}, 0.8f, 3, rayColour(level, 0));
      break;
    default: {
      cone(res, root, 1.6f, kRayLength, pal::withAlpha(pal::candle, 0.12f));
      int i = 0;
      for (float lean : {-24.f, -12.f, 0.f, 12.f, 24.f})
        beam(res, root, "beam", lean, 15 + lean * 1.5f, 0.65f, kRayLength, c(i++, 0.26f));
      dust(res, root, {0, -1.2f, 0}, 1.0f, 5);
      // The rays warm what they fall on.
      Object& warm = root.world().create("warmth", &root);
      warm.setLocalPosition({0, -2.6f, 0});
      auto& l = warm.addComponent<Light>();
      l.type = Light::Type::Point;
      l.color = pal::candle;
      l.intensity = 0.6f;
      l.range = 4;
      break;
    }
  }
}

// The moment the tutorial reaches the shrine: a shaft of light on the main statue.
void shrineFx(Resources& res, Object& root) {
  constexpr float height = 2.8f;
  for (float lean : {-10.f, 0.f, 10.f})
    beam(res, root, "beam", lean, 20, 0.55f, height, pal::withAlpha(pal::candle, 0.3f),
         {0, height, 0});
  dust(res, root, {0, 1.4f, 0}, 0.5f, 4);
  halo(res, root, {0, 0.9f, 0}, 1.8f, pal::withAlpha(pal::candle, 0.5f), 2.5f);
}

void highlightFx(Resources& res, Object& root) {
  // Scene targets: sparkles circling up around the slot.
  auto& e = root.addComponent<ParticleEmitter>();
  e.additive = true;
  e.looping = true;
  e.rate = 10;
  e.lifetime = 1.2f;
  e.startVelocity = {0, 0.25f, 0};
  e.velocityJitter = {0.05f, 0.1f, 0.05f};
  e.spawnRadius = 0.3f;
  e.startSize = 0.08f;
  e.endSize = 0.02f;
  e.maxParticles = 24;
  colours(e, pal::goldPale, pal::withAlpha(pal::saffron, 0));
  e.texture = tex(res, "fx/spark");

  // And a ring of light round its foot, slowly breathing with the sparkles.
  auto& ring = root.addComponent<MeshRenderer>();
  ring.mesh = std::make_shared<Mesh>(Mesh::torus(0.32f, 0.025f, 40, 6));
  ring.castShadow = false;
  ring.material.color = pal::withAlpha(pal::goldPale, 0.8f);
  ring.material.texture = tex(res, "fx/glow");
  ring.material.additive = true;
  ring.material.transparent = true;
  ring.material.unlit = true;
  ring.material.renderQueue = 3100;

  // Interface targets: the root spans its widget, a glow rings it, sparkles rise from it.
  auto& rt = root.addComponent<RectTransform>();
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  rt.sizeDelta = {0, 0};
  Object& glow = root.world().create("glow", &root);
  auto& grt = glow.addComponent<RectTransform>();
  grt.anchorMin = {0, 0};
  grt.anchorMax = {1, 1};
  // The glow's clear middle starts 34 pixels into its sprite (the nine-slice border keeps
  // that in canvas units): reaching 34 units past each edge puts the light all round the
  // widget without covering it.
  grt.sizeDelta = {68, 68};
  auto& img = glow.addComponent<Image>();
  img.sprite = res.sprite("ui/glow_frame");
  img.color = pal::withAlpha(pal::goldPale, 0.9f);
  // The highlighted button must still take the tap the tutorial asks for.
  img.raycastTarget = false;

  Object& sparks = root.world().create("uiSparkles", &root);
  sparks.setLayer("UI");
  sparks.addComponent<RectTransform>();
  auto& s = sparks.addComponent<ParticleEmitter>();
  s.additive = true;
  s.looping = true;
  s.worldSpace = false;
  s.rate = 8;
  s.lifetime = 1.0f;
  s.startVelocity = {0, 30, 0};
  s.velocityJitter = {20, 10, 0};
  s.spawnRadius = 50;
  s.startSize = 14;
  s.endSize = 3;
  s.maxParticles = 16;
  colours(s, pal::goldPale, pal::withAlpha(pal::saffron, 0));
  s.texture = tex(res, "fx/spark");
}

// A blessing begins: a burst over its HUD label, in canvas units.
void blessingFx(Resources& res, Object& root, Color main, Color fade) {
  auto& rt = root.addComponent<RectTransform>();
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  rt.sizeDelta = {0, 0};
  auto& e = root.addComponent<ParticleEmitter>();
  e.additive = true;
  e.worldSpace = false;
  oneShot(e, 1.2f, 48);
  e.lifetime = 1.3f;
  e.startVelocity = {0, 60, 0};
  e.velocityJitter = {60, 30, 0};
  e.spawnRadius = 40;
  e.startSize = 16;
  e.endSize = 4;
  colours(e, main, pal::withAlpha(fade, 0));
  e.texture = tex(res, "fx/spark");

  Object& glow = root.world().create("halo", &root);
  glow.setLayer("UI");
  glow.addComponent<RectTransform>();
  auto& h = glow.addComponent<ParticleEmitter>();
  h.additive = true;
  h.worldSpace = false;
  oneShot(h, 0.3f, 3);
  h.lifetime = 2.5f;
  h.startVelocity = {0, 0, 0};
  h.velocityJitter = {0, 0, 0};
  h.startSize = 120;
  h.endSize = 200;
  colours(h, pal::withAlpha(main, 0.35f), pal::withAlpha(main, 0));
  h.texture = tex(res, "fx/glow");
}

}  // namespace

void registerEffects(Resources& res) {
  res.registerSprite("fx/spark", [] { return sparkTexture().toSprite("fx/spark"); });
  res.registerSprite("fx/glow", [] { return glowTexture().toSprite("fx/glow"); });
  res.registerSprite("fx/mote", [] { return moteTexture().toSprite("fx/mote"); });
  res.registerSprite("fx/ray", [] { return rayTexture().toSprite("fx/ray", false); });
  res.registerSprite("fx/fade", [] { return fadeTexture().toSprite("fx/fade", false); });

  res.registerPrefab("fx_spawn", [&res](Object& root) { spawnFx(res, root); });
  res.registerPrefab("fx_lvl_up", [&res](Object& root) { levelUpFx(res, root); });
  res.registerPrefab("fx_pray", [&res](Object& root) { prayFx(res, root); });
  res.registerPrefab("fx_valid_mantra", [&res](Object& root) { validMantraFx(res, root); });
  res.registerPrefab("fx_godrays5_b", [&res](Object& root) { shrineFx(res, root); });
  res.registerPrefab("fx_highlight", [&res](Object& root) { highlightFx(res, root); });
  res.registerPrefab("fx_blessing_don",
                     [&res](Object& root) { blessingFx(res, root, pal::goldPale, pal::gold); });
  res.registerPrefab("fx_blessing_ferv",
                     [&res](Object& root) { blessingFx(res, root, pal::lotus, pal::saffron); });
  for (int level = 1; level <= 5; ++level)
    res.registerPrefab("fx_godrays" + std::to_string(level),
                       [&res, level](Object& root) { godrays(res, root, level); });
}

}  // namespace kv::art
