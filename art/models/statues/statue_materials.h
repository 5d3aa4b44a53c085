// What the statues are made of: the ten materials of the catalogue, each a single engine
// material whose atlas colours the parts of a figure (robe, skin, hair, lotus throne,
// halo, jewels, eyes, the vessel it holds...). Gold and bronze Buddhas keep their blue
// hair, painted porcelain shows each figure in its own colours (a green and a white
// Tara), the stones and gems keep their own.
#pragma once

#include "art/models/kit/model_kit.h"
#include "art/models/kit/shape.h"

namespace kv::art::models {

enum class Tier { Wood = 1, Stone, Ceramic, Marble, Bronze, Silver, Gold, Emerald, Ruby, Jade };
enum class Figure { Amitabha = 1, Shakyamuni, Medicine, Maitreya, GreenTara, WhiteTara, Guanyin };
inline constexpr int kFigureCount = 7;

// The parts of a figure that may differ in colour: cells of the atlas.
enum class Role {
  Robe,
  Skin,
  Hair,
  Petals,
  Base,
  Halo,
  Jewel,
  Dark,
  Lips,
  Vessel,
  Hem,
  Flower,
  Leaf,
  Inner,
  Light,
  Shadow,
};

UvRect roleUv(Role r);
Material statueMaterial(ModelKit& kit, Tier tier, Figure figure);

// A material of the same atlas with colours of its own (the extras: a golden cat with a red
// collar, a brass frog with red eyes), made once under `key`.
using RolePaint = Color (*)(Role role, float u, float v);
Material paletteMaterial(ModelKit& kit, const char* key, RolePaint paint, float metallic,
                         float roughness);

}  // namespace kv::art::models
