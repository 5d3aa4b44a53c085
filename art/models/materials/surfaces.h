// The surfaces the altar is made of, as engine materials: the eight table woods, the
// metals of censers, plates and statues, porcelain, plastic, wax, liquids and flames.
// Painted textures are made once per game through the kit.
#pragma once

#include "art/models/kit/model_kit.h"
#include "art/models/materials/textures.h"
#include "engine/render/material.h"

namespace kv::art::models {

// The woods of the tables, in catalogue order (the first is 1).
enum class Wood { Old = 1, Plain, Pine, Elm, LacqueredCedar, Hongmu, Zitan, Huanghuali };
inline constexpr int kWoodCount = 8;

// The grain of a wood; `tone` shifts it lighter (>1) or darker (<1) for small carved parts.
Grain grainOf(Wood w);
float woodRoughness(Wood w);
// A tiling wood: its texture repeats once per metre times what the mesh's coordinates say.
Material woodMaterial(ModelKit& kit, Wood w);

enum class Metal { Gold, Silver, Bronze, Copper, Iron, Brass };
Color metalColor(Metal m);
Material metalMaterial(ModelKit& kit, Metal m);

// Glazed porcelain, white unless painted by a texture.
Material porcelain(Color tint = {1, 1, 1, 1});
// Moulded plastic in a colour.
Material plastic(Color c);
// Fired clay, unglazed.
Material terracotta(ModelKit& kit);
// Carved grey stone.
Material carvedStone(ModelKit& kit);
// Candle wax (the body of every candle).
Material wax(Color c);

// The drink in a cup: blended, coloured by the game from the drink, white until then.
Material liquidBody();
Material liquidSurface();
// Flames and glowing tips: added light, drawn without shading.
Material flameMaterial(Color c, float strength = 1.6f);
// A texture-coloured material whose colour comes entirely from its texture (fruit: the
// game tints it grey as it withers, so its own colour must stay white).
Material textured(TexturePtr t, float roughness = 0.6f, float metallic = 0.f);

}  // namespace kv::art::models
