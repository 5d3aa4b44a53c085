// The builders of the environment scenes, one per scene or family of scenes, each in its
// own file. Every builder lays out scenery, lights, sky and the scene's gems on the kit.
#pragma once

#include "art/scenes/scene_kit.h"

namespace kv::art::scenes {

void buildRuinedTemple(SceneKit& k);  // ms_scene0
void buildSakura(SceneKit& k);        // ms_scene1
void buildBambooNight(SceneKit& k);   // ms_scene2
void buildAnggun(SceneKit& k);        // ms_scene3
void buildDesertTemple(SceneKit& k);  // ms_scene4
void buildWaterfall(SceneKit& k);     // ms_scene5
void buildSeaside(SceneKit& k);       // ms_scene6
void buildBodhiTree(SceneKit& k);     // ms_scene7
void buildSnowCave(SceneKit& k);      // ms_scene8
void buildSnowPass(SceneKit& k);      // ms_scene9
// The three wooden halls, small (0), medium (1) and big (2).
void buildWoodenTemple(SceneKit& k, int size);  // ms_scene10 to ms_scene12

// The ground of an outdoor scene: level at `base` round the altar, rolling into hills up
// to `hills` metres high farther out. groundHeight gives its height anywhere, for setting
// things on it; lay() adds it to the kit with the tiling ground texture.
struct Terrain {
  float base = -0.35f;
  float hills = 4;
  uint32_t seed = 1;
  float flatRadius = 9;  // level ground this far from the altar
  float groundHeight(float x, float z) const;
  void lay(SceneKit& k, Ground ground, float metresPerRepeat = 4, float size = 240,
           int cells = 60) const;
};

}  // namespace kv::art::scenes
