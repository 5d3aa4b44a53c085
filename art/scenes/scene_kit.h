// What every environment scene is built with. Scenery that never moves is gathered by
// look into a handful of merged meshes (one draw call each), so a scene of hundreds of
// stones, trees and beams costs a dozen calls; the few things that move (boats, flags,
// particles) and the hidden gems are objects of their own. The kit also paints the sky,
// retunes the main scene's two lights, and names the gems the way the game saves them.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "art/scenes/noise.h"
#include "art/scenes/textures.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace kv {
class Engine;
class Object;
class ParticleEmitter;
class Resources;
}  // namespace kv

namespace kv::art::scenes {

// How an atlas-painted piece is drawn.
enum class Look {
  Solid,     // lit, casts shadows: what stands near the altar
  Backdrop,  // lit, casts none: what stands too far for the shadow map, or overhead
  Glow,      // unlit: lantern paper, flames, far mountains in haze
  Gilded,    // lit like metal: gold finials, bronze bells
};

// The stones of the hidden gems.
enum class GemStone { Ruby, Sapphire, Emerald, Amethyst, Topaz, Aquamarine };

class SceneKit {
 public:
  SceneKit(Engine& engine, std::string_view sceneName, uint64_t seed);
  SceneKit(const SceneKit&) = delete;
  SceneKit& operator=(const SceneKit&) = delete;

  Engine& engine() { return engine_; }
  Resources& resources();
  Rng& rng() { return rng_; }
  const std::string& sceneName() const { return scene_; }
  // Everything the scene builds hangs under this root, so the next load removes it whole.
  Object& root() { return *root_; }

  // --- static scenery ---
  void add(const Mesh& shape, const Mat4& at, Tile tile, Look look = Look::Solid);
  void add(const Mesh& shape, Vec3 at, Tile tile, Look look = Look::Solid) {
    add(shape, Mat4::translation(at), tile, look);
  }
  // Large surfaces with a tiling texture; their UVs are taken from where they lie, one
  // texture repeat every `metres`.
  void addGround(const Mesh& shape, const Mat4& at, Ground ground, float metres,
                 bool castShadow = false);
  // Still water: translucent, a little glossy. Open sea is drawn unlit, its own colour
  // whatever the hour's light, as the sky it mirrors is.
  void addWater(const Mesh& shape, const Mat4& at, Color colour, bool unlit = false);

  // --- things of their own ---
  // One object with one renderer (a boat, a flag that waves).
  Object& piece(std::string name, Mesh mesh, const Material& material, Vec3 at,
                Vec3 euler = {0, 0, 0});
  // The atlas's material with a swatch's UVs applied to a mesh, for pieces.
  Material atlasMaterial(bool unlit = false);
  Mesh inTile(const Mesh& shape, Tile tile) const;
  // A particle emitter of the scene's own (petals, fireflies, snow).
  ParticleEmitter& emitter(std::string name, Vec3 at, std::string_view texture);

  // --- light and sky ---
  // A painted dome all round; the key light is turned to come from its sun.
  void sky(Sky sky);
  // Retunes the main scene's key and fill lights (every scene sets both, so none keeps
  // the last one's). The key's direction follows the sky unless given.
  void lights(Color key, float keyIntensity, Color fill, float fillIntensity,
              Vec3 fillEuler = {18, -55, 0});
  void keyDirection(Vec3 euler);
  // A warm point light of the scene's own (a lantern, a fire).
  void pointLight(Vec3 at, Color colour, float intensity, float range);

  // --- gems ---
  // The next hidden gem, "game_gem_" + j + "_" + scene, resting at `at`.
  Object& gem(Vec3 at, GemStone stone, float yawDeg = 0);
  int gemCount() const { return gems_; }

  // Turns the merged meshes into objects; call once, last.
  void finish();

 private:
  struct Batch {
    Mesh mesh;
    Material material;
    bool castShadow = true;
  };
  Batch& batch(const std::string& key, const Material& material, bool castShadow);

  Engine& engine_;
  std::string scene_;
  Rng rng_;
  Object* root_;
  Sky sky_ = Sky::Day;
  bool keyTurned_ = false;
  std::map<std::string, Batch> batches_;
  int gems_ = 0;
};

}  // namespace kv::art::scenes
