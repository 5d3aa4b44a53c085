// Building one mesh out of many primitives: every model merges the parts that share a
// material into a single mesh (one draw call), and each part's own texture coordinates
// are moved into the cell of the material's atlas that colours it.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace kv::art::models {

// A rectangle of texture space that a part's 0..1 coordinates are squeezed into.
struct UvRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  Vec2 map(Vec2 uv) const { return {u0 + (u1 - u0) * uv.x, v0 + (v1 - v0) * uv.y}; }
};

// Position, Euler degrees and scale as one matrix (the engine's z, x, y order).
Mat4 at(Vec3 position, Vec3 eulerDeg = {}, Vec3 scale = {1, 1, 1});
// The shortest turn that brings direction a onto direction b.
Quat turnFromTo(Vec3 a, Vec3 b);

class Shape {
 public:
  // Appends m moved by `where`, its texture coordinates squeezed into `uv`.
  Shape& add(const Mesh& m, const Mat4& where = Mat4::identity(), UvRect uv = {});
  // Appends m moved by `where` and mirrored across x = 0 as well (left and right arms).
  Shape& addMirrored(const Mesh& m, const Mat4& where, UvRect uv = {});
  bool empty() const { return mesh_.positions.empty(); }
  const Mesh& mesh() const { return mesh_; }
  Mesh take() { return std::move(mesh_); }

 private:
  Mesh mesh_;
};

// --- primitives beyond the engine's own ---

// A sphere stretched to these radii.
Mesh ellipsoid(Vec3 radii, int segments = 16, int rings = 10);
// A rounded limb from a (radius ra) to b (radius rb), its ends closed by half spheres.
Mesh limb(Vec3 a, Vec3 b, float ra, float rb, int segments = 12);
// A tube through the points with a radius per point (or the last one given for the rest).
Mesh tube(const std::vector<Vec3>& path, const std::vector<float>& radii, int sides = 8,
          bool capEnds = true);
// A flat outline (x right, y up; either winding) made solid `depth` deep along z, centred
// on z = 0. Faces get coordinates from the outline's bounds, the rim runs u along it.
Mesh extrude(const std::vector<Vec2>& outline, float depth);
// A thin curved blade seen from both sides: from its base at the origin up +y for
// `length`, `width` at its widest, cupped toward -z by `cup` and bent back by `bend`.
Mesh blade(float length, float width, float cup, float bend, int along = 8, int across = 4,
           float tipSharpness = 1.f);
// A box whose faces carry texture coordinates in units of `uvPerUnit` per metre, with
// the texture's v running along the longest side (wood grain follows the board).
Mesh board(Vec3 size, float uvPerUnit);
// Texture coordinates projected from above: x and z over the given half extent.
void projectUvFromTop(Mesh& m, float halfExtent);

}  // namespace kv::art::models
