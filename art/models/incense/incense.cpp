// The twenty-three incense sets: joss sticks on red-dyed bamboo, pale sandalwood, dark
// spiced sticks, thick Labrang sticks, fine dark Kyara, and the tall red prosperity sticks
// with a gold dragon, as one, two or three sticks or a fanned bouquet. Every stick is a
// direct child with its burning behaviour, its body (0.4 tall at full height), its
// glowing tip and its thread of smoke; a bouquet's sticks are gathered into three bundles
// that burn down together.
#include <cmath>
#include <string>

#include "art/models/families.h"
#include "art/models/kit/footprints.h"
#include "art/models/kit/shape.h"
#include "art/models/materials/surfaces.h"
#include "engine/core/object.h"
#include "engine/render/components.h"
#include "game/altar/incense_stick_behavior.h"

namespace kv::art::models {

namespace {

enum class Kind { Joss, Sandalwood, Spiced, Labrang, Kyara, Prosperity };

struct IncenseRow {
  Kind kind;
  int count;  // sticks; 4 is the bouquet
};

IncenseRow rowOf(int n) {
  if (n >= 21) return {Kind::Prosperity, n - 20};
  const Kind kinds[] = {Kind::Joss, Kind::Sandalwood, Kind::Spiced, Kind::Labrang, Kind::Kyara};
  return {kinds[(n - 1) / 4], (n - 1) % 4 + 1};
}

struct Look {
  float radius;  // of one stick
  float length;  // share of the full 0.4
  float handle;  // share of the length that is bare stick below the incense
  Color paste, stick;
};

Look lookOf(Kind k) {
  switch (k) {
    case Kind::Joss:
      return {0.0024f, 1.f, 0.28f, rgba(150, 70, 46), rgba(196, 36, 40)};
    case Kind::Sandalwood:
      return {0.0021f, 0.95f, 0.22f, rgba(196, 152, 104), rgba(214, 180, 120)};
    case Kind::Spiced:
      return {0.0025f, 0.95f, 0.25f, rgba(92, 52, 34), rgba(180, 40, 40)};
    case Kind::Labrang:
      return {0.0034f, 0.8f, 0, rgba(150, 84, 62), rgba(150, 84, 62)};
    case Kind::Kyara:
      return {0.0017f, 0.62f, 0, rgba(72, 42, 50), rgba(72, 42, 50)};
    case Kind::Prosperity:
      return {0.006f, 1.15f, 0.22f, rgba(190, 28, 32), rgba(196, 36, 40)};
  }
  return {};
}

// Along the stick (v up): the bare stick, then the incense; gold rings and dragon marks
// on the prosperity sticks; a speckled paste on the spiced ones.
TexturePtr stickTexture(Kind k) {
  const Look l = lookOf(k);
  return paintTexture("incense", 16, 128, false, [l, k](float u, float v) {
    if (v < l.handle) return l.stick;
    Color c = l.paste;
    if (k == Kind::Spiced && std::fmod(u * 7 + v * 53, 1.f) < 0.12f) c = shade(c, 0.6f);
    if (k == Kind::Prosperity) {
      float band = std::fmod(v * 9, 1.f);
      if (band < 0.1f) c = rgba(246, 196, 80);
      float swirl = std::sin(u * 6.283f * 2 + v * 40);
      if (swirl > 0.8f) c = rgba(236, 176, 60);
    }
    return shade(c, 0.92f + 0.08f * std::sin(v * 200));
  });
}

struct StickPlace {
  Vec3 at;
  float tilt, turn;  // degrees
  int bundle;        // sticks gathered into one body
};

std::vector<StickPlace> placesOf(const IncenseRow& row) {
  const float sp = row.kind == Kind::Prosperity ? 0.022f : 0.014f;
  switch (row.count) {
    case 1:
      return {{{0, 0, 0}, 0, 0, 1}};
    case 2:
      return {{{-sp * 0.5f, 0, 0}, 4, 0, 1}, {{sp * 0.5f, 0, 0}, -4, 0, 1}};
    case 3:
      return {{{-sp, 0, 0}, 7, 0, 1}, {{0, 0, 0.002f}, 0, 0, 1}, {{sp, 0, 0}, -7, 0, 1}};
    default:  // the bouquet: three fanned bundles
      return {{{-0.01f, 0, 0}, 12, 0, 5}, {{0, 0, 0.004f}, 0, 0, 6}, {{0.01f, 0, 0}, -12, 0, 5}};
  }
}

// Offsets of the sticks in a bundle, packed round the middle.
std::vector<Vec2> bundleOffsets(int n, float r) {
  std::vector<Vec2> o{{0, 0}};
  for (int i = 1; i < n; ++i) {
    float a = static_cast<float>(i) * 6.283f / static_cast<float>(n - 1);
    o.push_back({std::cos(a) * r * 2.1f, std::sin(a) * r * 2.1f});
  }
  return o;
}

void buildIncense(ModelKit& kit, Object& root, const IncenseRow& row) {
  const Look l = lookOf(row.kind);
  const std::string kind = std::to_string(static_cast<int>(row.kind));
  Material body =
      textured(kit.texture("incense/" + kind, [&] { return stickTexture(row.kind); }), 0.8f);
  Material tip = flameMaterial(rgba(255, 110, 40), 2.2f);
  const std::vector<StickPlace> places = placesOf(row);
  for (size_t i = 0; i < places.size(); ++i) {
    const StickPlace& p = places[i];
    // Shorter sticks are smaller stick objects: the tip still sits at the top of the body.
    const float s = l.length;
    Object& stick = child(root, "inst_incense_stick" + std::to_string(i + 1),
                          {p.at.x, kStickFoot, p.at.z}, {0, p.turn, p.tilt}, {s, s, s});
    const float r = l.radius / s;
    const std::vector<Vec2> offs = bundleOffsets(p.bundle, r);
    const std::string bodyKey = kind + "/" + std::to_string(p.bundle);
    Object& b = child(stick, "incense");
    MeshRenderer& br =
        draw(b,
             kit.mesh("incense_body/" + bodyKey,
                      [&] {
                        Shape sh;
                        for (Vec2 o : offs)
                          sh.add(Mesh::cylinder(r, 0.4f, 6, true), at({o.x, 0.2f, o.y}));
                        return sh.take();
                      }),
             body);
    br.castShadow = false;
    Object& ember = child(stick, "flame", {0, 0.4f, 0});
    MeshRenderer& er = draw(ember,
                            kit.mesh("incense_tip/" + bodyKey,
                                     [&] {
                                       Shape sh;
                                       for (Vec2 o : offs) {
                                         sh.add(ellipsoid({r * 1.15f, r * 2.2f, r * 1.15f}, 8, 6),
                                                at({o.x, -r * 1.2f, o.y}));
                                       }
                                       return sh.take();
                                     }),
                            tip);
    er.castShadow = false;
    Object& smoke = child(stick, "smoke", {0, 0.4f, 0});
    auto& e = smoke.addComponent<ParticleEmitter>();
    e.rate = 4.f + static_cast<float>(p.bundle);
    e.lifetime = 2.6f;
    e.lifetimeJitter = 0.35f;
    e.startVelocity = {0, 0.09f, 0};
    e.velocityJitter = {0.012f, 0.02f, 0.012f};
    e.gravity = {0.004f, 0.01f, 0};
    e.startSize = 0.01f;
    e.endSize = 0.09f;
    e.startColor = {0.88f, 0.88f, 0.9f, 0.36f};
    e.endColor = {0.8f, 0.8f, 0.86f, 0};
    e.worldSpace = true;
    e.maxParticles = 20;

    auto& burn = stick.addComponent<game::IncenseStickBehavior>();
    burn.incenseSizeHeight = 1;
    burn.incenseSizeWidth = 1;
    burn.minYScale = 0.02f;
    burn.incense = &b;
    burn.flame = &ember;
    burn.smoke = &smoke;
  }
}

}  // namespace

void addIncense(ModelKit& kit) {
  for (int n = 1; n <= 23; ++n) {
    IncenseRow row = rowOf(n);
    kit.add("inst_incense" + std::to_string(n),
            [&kit, row](Object& root) { buildIncense(kit, root, row); });
  }
}

}  // namespace kv::art::models
