// The scene table: each "ms_scene" name with its builder, and the ground the outdoor
// scenes share.
#include "art/scenes/scenes.h"

#include <cmath>
#include <functional>

#include "art/scenes/builders.h"
#include "art/scenes/shapes.h"
#include "art/scenes/textures.h"
#include "engine/engine.h"

namespace kv::art {

namespace scenes {

// Terrain shapes ground that is level near the origin and swells into noise-made hills, while
// registerScenes ties each scene name to a builder run on a fresh SceneKit at load. Height stays
// at base out to flatRadius, then the hills fade in over 30 units along a smoothstep, so no crease
// shows where they begin. Dips are limited to a fifth of hills below base.
float Terrain::groundHeight(float x, float z) const {
  const float r = std::sqrt(x * x + z * z);
  const float rise = std::clamp((r - flatRadius) / 30.f, 0.f, 1.f);
  const float shaped = rise * rise * (3 - 2 * rise);
  const float n = fbm(x / 28.f + 17, z / 28.f + 5, seed) - 0.35f;
  return base + std::max(-0.2f, n) * hills * shaped;
}

void Terrain::lay(SceneKit& k, Ground ground, float metresPerRepeat, float size, int cells) const {
  // Laid untransformed, so groundHeight gives the drawn height at each grid vertex; between
  // vertices the surface is flat triangles.
  Mesh m = terrain(
      size, cells, [this](float x, float z) { return groundHeight(x, z); }, metresPerRepeat);
  k.addGround(m, Mat4::identity(), ground, metresPerRepeat);
}

}  // namespace scenes

std::string sceneName(int n) {
  return "ms_scene" + std::to_string(n);
}

void registerScenes(Resources& res) {
  using Builder = std::function<void(scenes::SceneKit&)>;
  // Position is the scene number. A missing entry would leave an empty function that throws when
  // called.
  const Builder builders[kSceneCount] = {
      scenes::buildRuinedTemple,
      scenes::buildSakura,
      scenes::buildBambooNight,
      scenes::buildAnggun,
      scenes::buildDesertTemple,
      scenes::buildWaterfall,
      scenes::buildSeaside,
      scenes::buildBodhiTree,
      scenes::buildSnowCave,
      scenes::buildSnowPass,
      [](scenes::SceneKit& k) { scenes::buildWoodenTemple(k, 0); },
      [](scenes::SceneKit& k) { scenes::buildWoodenTemple(k, 1); },
      [](scenes::SceneKit& k) { scenes::buildWoodenTemple(k, 2); },
  };
  scenes::registerSceneTextures(res);
  for (int n = 0; n < kSceneCount; ++n) {
    const std::string name = sceneName(n);
    // Captured by value, because the callback outlives this loop and the local array.
    res.registerScene(name, [name, build = builders[n], n](Engine& engine) {
      scenes::SceneKit kit(engine, name, 1000 + static_cast<uint64_t>(n));
      build(kit);
      kit.finish();
    });
  }
}

}  // namespace kv::art
