// Painting each material's atlas: one cell per part of a figure.
#include "art/models/statues/statue_materials.h"

#include <string>

#include "art/models/materials/noise.h"
#include "art/models/materials/surfaces.h"
#include "art/models/materials/textures.h"

namespace kv::art::models {

namespace {

// Cells of 40 pixels: enough for a statue a few hundred pixels tall, and quick to paint.
const Atlas kAtlas(4, 4, 40);

// Painted porcelain: each figure in its own colours.
struct Painted {
  Color robe, skin, hem, inner;
};

// Three figures share the gilt skin and the other four bring their own. A value outside the enum
// gets a value-initialised Painted.
Painted paintedOf(Figure f) {
  const Color gilt = rgba(238, 196, 110);
  switch (f) {
    case Figure::Amitabha:
      return {rgba(196, 50, 36), gilt, rgba(240, 190, 80), rgba(150, 30, 26)};
    case Figure::Shakyamuni:
      return {rgba(224, 140, 36), gilt, rgba(150, 40, 30), rgba(190, 90, 30)};
    case Figure::Medicine:
      return {rgba(176, 40, 34), rgba(58, 84, 170), rgba(240, 190, 80), rgba(120, 24, 24)};
    case Figure::Maitreya:
      return {rgba(230, 176, 60), gilt, rgba(190, 50, 40), rgba(60, 120, 90)};
    case Figure::GreenTara:
      return {rgba(200, 60, 60), rgba(52, 150, 96), rgba(240, 190, 80), rgba(60, 80, 170)};
    case Figure::WhiteTara:
      return {rgba(200, 70, 90), rgba(248, 246, 240), rgba(240, 190, 80), rgba(70, 130, 180)};
    case Figure::Guanyin:
      return {rgba(248, 246, 240), rgba(250, 230, 214), rgba(120, 170, 150), rgba(230, 230, 220)};
  }
  return {};
}

// How the whole figure takes light. It belongs to the material rather than to a cell, so hair or
// jewels can differ from the body in colour but not in shine.
struct TierLook {
  float metallic, roughness, glow;
};

// A glow above 0 is what makes statueMaterial set an emission, so Emerald, Ruby and Jade get one.
TierLook lookOf(Tier t) {
  switch (t) {
    case Tier::Wood:
      return {0, 0.62f, 0};
    case Tier::Stone:
      return {0, 0.92f, 0};
    case Tier::Ceramic:
      return {0, 0.2f, 0};
    case Tier::Marble:
      return {0, 0.32f, 0};
    case Tier::Bronze:
      return {1, 0.4f, 0};
    case Tier::Silver:
      return {1, 0.26f, 0};
    case Tier::Gold:
      return {1, 0.24f, 0};
    case Tier::Emerald:
      return {0.35f, 0.07f, 0.12f};
    case Tier::Ruby:
      return {0.35f, 0.07f, 0.12f};
    case Tier::Jade:
      return {0, 0.22f, 0.08f};
  }
  return {};
}

// Colours one sample of one part's cell. Outside Ceramic, and the Vessel of the three metals, the
// result must not depend on fig: statueMaterial gives the figures one shared texture key there, so
// one figure's colours would show on the others.
Color cellColour(Tier tier, Figure fig, Role role, float u, float v) {
  const Painted p = paintedOf(fig);
  // A different seed for each part, from Robe 3 and Skin 10 up to Shadow 108, so the cells don't
  // all repeat one pattern.
  const uint32_t seed = static_cast<uint32_t>(role) * 7u + 3u;
  switch (tier) {
    case Tier::Wood: {
      Grain g = grainOf(Wood::Plain);
      g.light = rgba(176, 120, 70);
      g.dark = rgba(120, 74, 40);
      g.rings = 5;
      // Wood takes no seed; each part reads a stretch of grain shifted by 0.1 instead. With u from
      // 0 to 1, Robe covers 0 to 0.5 and Hair 0.2 to 0.7.
      Color c = woodAt(g, u * 0.5f + 0.1f * static_cast<float>(role), v * 0.5f);
      if (role == Role::Hair || role == Role::Dark) c = shade(c, 0.55f);
      if (role == Role::Lips) c = mix(c, rgba(150, 60, 40), 0.4f);
      if (role == Role::Halo || role == Role::Base) c = shade(c, 0.85f);
      return c;
    }
    case Tier::Stone: {
      Color c = stoneAt(rgba(150, 148, 140), u, v, seed);
      if (role == Role::Hair || role == Role::Dark) c = shade(c, 0.62f);
      return c;
    }
    case Tier::Marble: {
      Color c = marbleAt(rgba(240, 238, 232), rgba(150, 150, 156), u, v, seed);
      if (role == Role::Hair || role == Role::Dark) c = shade(c, 0.7f);
      return c;
    }
    case Tier::Jade: {
      Color c = cloudyAt(rgba(110, 170, 120), rgba(200, 230, 200), 0.7f, u, v, seed);
      if (role == Role::Hair || role == Role::Dark) c = shade(c, 0.62f);
      return c;
    }
    case Tier::Emerald:
    case Tier::Ruby: {
      Color base = tier == Tier::Emerald ? rgba(20, 150, 84) : rgba(186, 14, 46);
      Color c = cloudyAt(base, shade(base, 1.5f), 0.4f, u, v, seed);
      if (role == Role::Hair || role == Role::Dark) c = shade(c, 0.55f);
      if (role == Role::Jewel) c = rgba(246, 200, 90);
      return c;
    }
    case Tier::Bronze:
    case Tier::Silver:
    case Tier::Gold: {
      Metal m =
          tier == Tier::Gold ? Metal::Gold : (tier == Tier::Silver ? Metal::Silver : Metal::Bronze);
      Color c = metalAt(metalColor(m), u, v, seed);
      // Hair swaps the metal's pattern for a flat colour. The tests from here on name different
      // parts, so at most one changes c.
      if (role == Role::Hair) c = tier == Tier::Silver ? rgba(120, 126, 140) : rgba(40, 60, 130);
      if (role == Role::Dark) c = shade(c, 0.35f);
      if (role == Role::Lips) c = mix(c, rgba(180, 40, 40), 0.45f);
      if (tier == Tier::Bronze && (role == Role::Base || role == Role::Petals))
        c = mix(c, rgba(80, 140, 110), 0.35f * fbm(u * 4, v * 4, 3, seed, 4, 4));  // old patina
      if (role == Role::Jewel && tier != Tier::Gold) c = metalColor(Metal::Gold);
      // The healing bowl is lapis, as on the gilded statues it is copied from.
      if (role == Role::Vessel && fig == Figure::Medicine) c = rgba(38, 64, 168);
      return c;
    }
    case Tier::Ceramic:
      // Flat colours, with u and v unused. Robe, Skin, Hem and Inner come from the figure's row,
      // and Vessel singles out Medicine.
      switch (role) {
        case Role::Robe:
          return p.robe;
        case Role::Skin:
          return p.skin;
        case Role::Hair:
          return rgba(34, 40, 70);
        case Role::Petals:
          return rgba(240, 150, 170);
        case Role::Base:
          return rgba(60, 130, 100);
        case Role::Halo:
          return rgba(240, 190, 80);
        case Role::Jewel:
          return rgba(246, 200, 90);
        case Role::Dark:
          return rgba(30, 24, 30);
        case Role::Lips:
          return rgba(200, 60, 60);
        case Role::Vessel:
          return fig == Figure::Medicine ? rgba(40, 70, 170) : rgba(246, 246, 240);
        case Role::Hem:
          return p.hem;
        case Role::Flower:
          return rgba(120, 150, 220);
        case Role::Leaf:
          return rgba(60, 140, 80);
        case Role::Inner:
          return p.inner;
        case Role::Light:
          return rgba(250, 246, 236);
        case Role::Shadow:
          return rgba(80, 60, 60);
      }
  }
  return {1, 1, 1, 1};
}

}  // namespace

// A role's number is its cell, here and in the painters below, which cast it back. Sixteen roles
// fill the 4 by 4 grid, so another one needs a larger atlas.
UvRect roleUv(Role r) {
  return kAtlas.cell(static_cast<int>(r));
}

Material statueMaterial(ModelKit& kit, Tier tier, Figure figure) {
  // Painted porcelain differs by figure, and the metals by the Medicine Buddha's bowl.
  const bool own = tier == Tier::Ceramic ||
                   (figure == Figure::Medicine &&
                    (tier == Tier::Gold || tier == Tier::Silver || tier == Tier::Bronze));
  // Figures count from 1, so 0 is free to stand for the shared texture.
  const int figKey = own ? static_cast<int>(figure) : 0;
  // GreenTara in Ceramic gets statue/3/5, Medicine in Gold statue/7/3, the other Gold figures
  // statue/7/0 and all Jade ones statue/10/0.
  const std::string key =
      "statue/" + std::to_string(static_cast<int>(tier)) + "/" + std::to_string(figKey);
  Material m;
  // The painter holds tier and figure by reference, so it has to run before this function returns.
  m.texture = kit.texture(key, [&] {
    return kAtlas.paint("statue", [&](int cell, float u, float v) {
      return cellColour(tier, figure, static_cast<Role>(cell), u, v);
    });
  });
  const TierLook look = lookOf(tier);
  m.metallic = look.metallic;
  m.roughness = look.roughness;
  // Jade is the last branch of the tint, so a new glowing tier would take its green unless given
  // its own.
  if (look.glow > 0) {
    Color tint = tier == Tier::Emerald
                     ? rgba(40, 200, 110)
                     : (tier == Tier::Ruby ? rgba(230, 30, 70) : rgba(150, 210, 150));
    m.emission = {tint.x, tint.y, tint.z, look.glow};
  }
  return m;
}

// The finish is set on each call and isn't part of the key, so callers can share a texture under
// different finishes. Different paints need different keys.
Material paletteMaterial(ModelKit& kit, const char* key, RolePaint paint, float metallic,
                         float roughness) {
  Material m;
  m.texture = kit.texture(std::string("palette/") + key, [&] {
    return kAtlas.paint("palette", [&](int cell, float u, float v) {
      return paint(static_cast<Role>(cell), u, v);
    });
  });
  m.metallic = metallic;
  m.roughness = roughness;
  return m;
}

}  // namespace kv::art::models
