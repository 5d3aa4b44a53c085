// Scenery pieces the scenes share: trees of several kinds, bamboo, rocks, stupas,
// columns, lanterns, pagodas, walls, steps, paths, prayer flags and far mountains.
// Each adds its static parts to the kit's merged meshes; a seed gives each its own shape.
#pragma once

#include <cstdint>
#include <vector>

#include "art/scenes/scene_kit.h"

namespace kv::art::scenes {

// Placement: at a point, turned about the vertical, scaled.
Mat4 place(Vec3 at, float yawDeg = 0, Vec3 scale = {1, 1, 1});
// The same tilted too (fallen columns, leaning palms).
Mat4 placeTilted(Vec3 at, Vec3 eulerDeg, Vec3 scale = {1, 1, 1});

// --- growing things ---
// A broad-leaved tree: a trunk that forks, crowned by lumps of leaves.
void tree(SceneKit& k, Vec3 at, float height, Tile leaves, uint32_t seed,
          Tile barkTile = Tile::Bark, float spread = 1);
// A conifer of stacked tiers, snow on them when snowy.
void pine(SceneKit& k, Vec3 at, float height, uint32_t seed, bool snowy = false);
// A palm leaning toward yawDeg.
void palm(SceneKit& k, Vec3 at, float height, float leanDeg, float yawDeg, uint32_t seed);
// A clump of bamboo stalks with leafy tops.
void bamboo(SceneKit& k, Vec3 at, float radius, int stalks, float height, uint32_t seed,
            Tile stalk = Tile::BambooGreen, Look look = Look::Solid);
void bush(SceneKit& k, Vec3 at, float size, Tile leaves, uint32_t seed);
void rock(SceneKit& k, Vec3 at, float size, Tile tile, uint32_t seed, Vec3 squash = {1, 0.7f, 1});
// A round bed of little flowers.
void flowers(SceneKit& k, Vec3 at, float radius, int count, Tile flower, uint32_t seed);

// --- built things ---
// A bell-shaped stupa on stepped terraces, with rings up its spire.
void stupa(SceneKit& k, Vec3 at, float height, Tile body, Tile spire,
           Look spireLook = Look::Gilded);
// A Himalayan chorten: a white stepped base, a vase, a gilt spire.
void chorten(SceneKit& k, Vec3 at, float height, float yawDeg = 0);
// A round column with base and capital; a broken one ends in a jagged stump.
void column(SceneKit& k, Vec3 at, float height, float radius, Tile tile, bool broken,
            uint32_t seed = 1);
// A Japanese stone lantern; a lit one glows in its window.
void stoneLantern(SceneKit& k, Vec3 at, float height, bool lit, float yawDeg = 0);
// A paper lantern on a cord from `hangFrom`.
void paperLantern(SceneKit& k, Vec3 hangFrom, float drop, float size, Tile paper = Tile::Paper,
                  bool lit = true);
// A pagoda of `tiers` roofs, `width` across at the bottom.
void pagoda(SceneKit& k, Vec3 at, int tiers, float width, float tierHeight, Tile body, Tile roof,
            float yawDeg = 0);
// A wall from a to b; ruin (0 to 1) breaks its top and knocks stones from it.
void wall(SceneKit& k, Vec3 a, Vec3 b, float height, float thickness, Tile tile, float ruin,
          uint32_t seed = 1);
// A flight of steps rising toward yawDeg (0: toward +z).
void steps(SceneKit& k, Vec3 at, float width, int count, float rise, float run, Tile tile,
           float yawDeg = 0);
// Flat stones along a polyline on the ground.
void path(SceneKit& k, const std::vector<Vec3>& points, float width, Tile tile, uint32_t seed,
          float gap = 0.15f);
// Five-coloured flags on a cord from a to b, sagging in the middle.
void prayerFlags(SceneKit& k, Vec3 a, Vec3 b, float sag, int flags);
// A pole with a long cloth that waves (its own object, a small mesh).
Object& banner(SceneKit& k, Vec3 at, float height, float clothLength, Tile cloth, float yawDeg);
// A great seated Buddha on a lotus pedestal, h tall, facing -z (turned by yaw); `moss`
// for the pedestal and the knot on the head.
void seatedBuddha(SceneKit& k, Vec3 at, float h, float yawDeg, Tile stone, Tile moss);
// A ring of far mountains in haze.
void mountains(SceneKit& k, float radius, float minH, float maxH, int peaks, Tile haze,
               uint32_t seed, float startDeg = 0, float spanDeg = 360);
// A wooden boat that rocks on the water (its own object).
Object& boat(SceneKit& k, Vec3 at, float length, float yawDeg, Tile hull, Tile sail);

}  // namespace kv::art::scenes

namespace kv::art::scenes {

// The tiles of a timber hall.
struct HallStyle {
  Tile base = Tile::StoneGrey, pillar = Tile::WoodRed, wall = Tile::Plaster, beam = Tile::WoodDark,
       roof = Tile::RoofGrey;
  bool doubleRoof = false;
};
// A timber hall on a stone base, w wide (x) and d deep (z), its open front toward -z
// (turned by yaw); pillars round the edge, walls between them but at the front, a hip roof.
void hall(SceneKit& k, Vec3 at, float w, float d, float h, float yawDeg, const HallStyle& style);
// A gateway of two posts, a lintel and a little roof, w wide, facing along z.
void gate(SceneKit& k, Vec3 at, float w, float h, float yawDeg, Tile post, Tile roof);
// An open pavilion: posts on a plinth under a thatched or tiled roof.
void pavilion(SceneKit& k, Vec3 at, float w, float d, float h, float yawDeg, Tile post, Tile roof,
              Tile plinth);
// An arched footbridge over water, `span` long along yaw, lacquered rails.
void archBridge(SceneKit& k, Vec3 at, float span, float width, float rise, float yawDeg, Tile deck,
                Tile rail);
// A cliff: a wall of great faceted boulders from a to b, `height` tall.
void cliff(SceneKit& k, Vec3 a, Vec3 b, float height, float depth, Tile tile, uint32_t seed,
           Look look = Look::Solid);

}  // namespace kv::art::scenes
