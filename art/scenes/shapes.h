// Shapes for scenery beyond the engine's primitives: lumpy faceted blobs for rocks and
// leaves, terrain, tubes along a path, hip roofs with a lifted eave, a ring of far
// mountains. Every shape keeps the engine's winding rule and gives UVs in [0, 1] (the
// kit maps them into an atlas swatch) unless it says otherwise.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace kv::art::scenes {

// Adds triangles with the corners put in the order the intended normal asks for.
class MeshBuilder {
 public:
  uint32_t vertex(Vec3 p, Vec3 n, Vec2 uv);
  // The triangle faces the side `outward` points to.
  void triangle(uint32_t a, uint32_t b, uint32_t c, Vec3 outward);
  // A quad a-b-c-d (in order round its edge) facing `outward`.
  void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, Vec3 outward);
  Mesh& mesh() { return m_; }
  Mesh take() { return std::move(m_); }

 private:
  Mesh m_;
};

// Every triangle gets its own corners and its face's normal: the cut-stone, low-poly look.
Mesh faceted(const Mesh& smooth);

// A sphere pushed in and out by noise, scaled, faceted: rocks, bushes, crowns of leaves.
Mesh blob(float radius, Vec3 scale, float lumpiness, uint32_t seed, int segments = 9,
          int rings = 6);

// A grid of size x size metres centred on the origin, raised by height(x, z), with UVs in
// metres / uvMetres (for tiling ground textures, not the atlas).
Mesh terrain(float size, int cells, const std::function<float(float, float)>& height,
             float uvMetres);

// A tube along the points with a radius at each, `sides` round: trunks, bamboo, ropes.
Mesh tube(const std::vector<Vec3>& points, const std::vector<float>& radii, int sides = 8,
          bool capEnd = true);

// A cone-like lathe from radius r0 at the bottom to r1 at height h.
Mesh taper(float r0, float r1, float h, int segments = 10);

// A four-sided roof w wide and d deep whose eaves lift at the rim and whose slopes curve
// up to a ridge point h above them; the roof's underside is closed.
Mesh hipRoof(float w, float d, float h, float lift = 0.12f, float curve = 0.35f);

// A jagged ring of far mountains facing the centre: peaks between minH and maxH metres
// above y = 0 at about `radius`, the foot sunk below the horizon. v runs up the slope.
Mesh mountainRing(float radius, float minH, float maxH, int peaks, uint32_t seed,
                  float startDeg = 0, float spanDeg = 360);

// A box w x h x d with its base (not its centre) at the origin.
Mesh block(float w, float h, float d);

}  // namespace kv::art::scenes
