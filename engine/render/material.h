// Surface description of a renderer. Each renderer owns its material (changing one cup's
// liquid colour never recolours another cup). Metalness and roughness make gold, silver,
// bronze, jade, marble, wood and ceramic read differently under the same lights.
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace kv {

struct Material {
  Color color{1, 1, 1, 1};
  TexturePtr texture;               // main texture; none = plain colour
  Vec2 textureScale{1, 1};          // tiling
  Vec2 textureOffset{0, 0};
  float metallic = 0.f;
  float roughness = 0.6f;
  Color emission{0, 0, 0, 0};       // added light (flames, glowing tips), rgb * w
  bool transparent = false;         // blended, drawn back to front after opaque objects
  bool additive = false;            // light rays and glows
  bool doubleSided = false;
  bool unlit = false;
  int renderQueue = 2000;           // drawing order within the material's pass
  std::map<std::string, float> floats;  // named extra properties ("_BumpScale")
  std::set<std::string> keywords;       // enabled feature words ("_NORMALMAP")

  // Only a material marked so blends: a late render queue orders drawing (an offering drawn
  // after the plate it lies on) and never makes an opaque surface fade with its alpha.
  bool isTransparent() const { return transparent || additive; }
};

}  // namespace kv
