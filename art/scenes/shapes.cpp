// The scenery's own shapes.
#include "art/scenes/shapes.h"

#include <algorithm>
#include <cmath>

#include "art/scenes/noise.h"

namespace kv::art::scenes {

namespace {

// Generates scenery meshes by formula. Most generators feed vertices to a MeshBuilder, whose
// triangles are wound to face a given outward hint, so corners may be listed in either direction.
// terrain, the roof slopes and mountainRing store provisional normals and recalculate them once
// the triangles exist, while tube and the roof's underside keep the normals they write. faceted
// goes the other way, splitting shared vertices so each triangle shades flat; blob relies on it
// for its rocky look.
constexpr float kPi = std::numbers::pi_v<float>;

// Smooth noise in space: three planes of value noise averaged, enough to lump a blob.
float spaceNoise(Vec3 p, uint32_t seed) {
  return (valueNoise(p.x + 13.1f, p.y, seed) + valueNoise(p.z, p.y + 7.7f, seed + 1) +
          valueNoise(p.x + 3.3f, p.z + 5.1f, seed + 2)) /
         3.f;
}

}  // namespace

// Returns the index that triangle and quad expect; the three arrays grow together, so one index
// serves them all.
uint32_t MeshBuilder::vertex(Vec3 p, Vec3 n, Vec2 uv) {
  m_.positions.push_back(p);
  m_.normals.push_back(n);
  m_.uvs.push_back(uv);
  return static_cast<uint32_t>(m_.positions.size() - 1);
}

void MeshBuilder::triangle(uint32_t a, uint32_t b, uint32_t c, Vec3 outward) {
  const Vec3 pa = m_.positions[a], pb = m_.positions[b], pc = m_.positions[c];
  const Vec3 face = cross(pb - pa, pc - pa);
  // Drops triangles with practically no area, whose direction would be meaningless. Shapes may
  // therefore pinch to a point: on the short sides of hipRoof the top corners coincide, and each
  // last quad keeps just one triangle.
  if (dot(face, face) <= 1e-14f) return;
  // A face pointing away from the hint has two corners swapped, which reverses its winding.
  if (dot(face, outward) < 0) std::swap(b, c);
  m_.indices.insert(m_.indices.end(), {a, b, c});
}

// The corners must go round the outline in order, since the quad is split along the diagonal from
// a to c.
void MeshBuilder::quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, Vec3 outward) {
  triangle(a, b, c, outward);
  triangle(a, c, d, outward);
}

Mesh faceted(const Mesh& smooth) {
  Mesh out;
  // Rounds down to whole triangles, so stray trailing indices are ignored.
  const size_t n = smooth.indices.size() / 3 * 3;
  out.positions.reserve(n);
  out.normals.reserve(n);
  out.uvs.reserve(n);
  out.indices.reserve(n);
  for (size_t i = 0; i < n; i += 3) {
    const uint32_t ia = smooth.indices[i], ib = smooth.indices[i + 1], ic = smooth.indices[i + 2];
    const Vec3 a = smooth.positions[ia], b = smooth.positions[ib], c = smooth.positions[ic];
    const Vec3 normal = cross(b - a, c - a).normalized();
    // Every corner gets its own copy of the vertex, because a shared one could hold only one
    // face's normal.
    for (uint32_t k : {ia, ib, ic}) {
      out.positions.push_back(smooth.positions[k]);
      out.normals.push_back(normal);
      out.uvs.push_back(k < smooth.uvs.size() ? smooth.uvs[k] : Vec2{});
      out.indices.push_back(static_cast<uint32_t>(out.positions.size() - 1));
    }
  }
  return out;
}

Mesh blob(float radius, Vec3 scale, float lumpiness, uint32_t seed, int segments, int rings) {
  Mesh m = Mesh::sphere(1, segments, rings);
  const float freq = 1.7f;
  // Noise is sampled on the unit sphere before scaling, so radius and scale resize a blob without
  // changing its pattern of lumps. With lumpiness 0.2, a noise value of 0.75 gives a bump of 1.1,
  // pushing the point out by a tenth.
  for (Vec3& p : m.positions) {
    // The seam's doubled vertices and the poles land on the same noise, so nothing cracks.
    const float bump =
        1 + lumpiness * (spaceNoise(p * freq + Vec3{0.5f, 0.5f, 0.5f}, seed) - 0.5f) * 2;
    p = Vec3{p.x * scale.x, p.y * scale.y, p.z * scale.z} * (radius * bump);
  }
  return faceted(m);
}

Mesh terrain(float size, int cells, const std::function<float(float, float)>& height,
             float uvMetres) {
  MeshBuilder b;
  // At least one cell, or the step below would divide by zero.
  cells = std::max(1, cells);
  const float step = size / static_cast<float>(cells), half = size * 0.5f;
  for (int j = 0; j <= cells; ++j)
    for (int i = 0; i <= cells; ++i) {
      // The grid is centred on the origin: size 240 with 80 cells steps by 3 from -120 to 120.
      const float x = -half + step * static_cast<float>(i),
                  z = -half + step * static_cast<float>(j);
      b.vertex({x, height(x, z), z}, {0, 1, 0}, {x / uvMetres, z / uvMetres});
    }
  const uint32_t stride = static_cast<uint32_t>(cells) + 1;
  for (uint32_t j = 0; j < static_cast<uint32_t>(cells); ++j)
    for (uint32_t i = 0; i < static_cast<uint32_t>(cells); ++i) {
      // Vertices were stored row by row, one more per row than there are cells. With 80 cells the
      // stride is 81, so cell i = 2, j = 1 starts at vertex 83.
      const uint32_t a = j * stride + i;
      b.quad(a, a + 1, a + 1 + stride, a + stride, {0, 1, 0});
    }
  Mesh m = b.take();
  m.recalculateNormals();
  return m;
}

// Sweeps a ring of vertices along the points. Fewer than two points give an empty mesh. radii
// needs at least one entry; if it is shorter than points, its last value serves the rest.
Mesh tube(const std::vector<Vec3>& points, const std::vector<float>& radii, int sides,
          bool capEnd) {
  MeshBuilder b;
  const size_t n = points.size();
  if (n < 2) return {};
  sides = std::max(3, sides);
  std::vector<uint32_t> firsts;
  Vec3 side{1, 0, 0};
  for (size_t i = 0; i < n; ++i) {
    // The direction at an inner point runs between its two neighbours, so a ring at a bend sits
    // midway between the segments; the end points use their single segment.
    const Vec3 t = (points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0]).normalized();
    // Carry the side axis along the bend so the rings do not twist.
    side = (side - t * dot(side, t));
    // The carried axis vanishes when the tube runs along it, as with a first segment along x. A
    // new one is then taken across the vertical, or along x if the tube itself is nearly vertical.
    if (side.length() < 1e-3f)
      side = std::fabs(t.y) < 0.9f ? cross(t, Vec3{0, 1, 0}) : Vec3{1, 0, 0};
    side = side.normalized();
    const Vec3 other = cross(t, side).normalized();
    const float r = radii[std::min(i, radii.size() - 1)];
    firsts.push_back(static_cast<uint32_t>(b.mesh().positions.size()));
    // One vertex more than sides: the last repeats the first position with u = 1, so the texture
    // closes without running backwards.
    for (int s = 0; s <= sides; ++s) {
      const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(sides);
      const Vec3 dir = side * std::cos(a) + other * std::sin(a);
      b.vertex(points[i] + dir * r, dir,
               {static_cast<float>(s) / static_cast<float>(sides),
                static_cast<float>(i) / static_cast<float>(n - 1)});
    }
  }
  for (size_t i = 0; i + 1 < n; ++i)
    for (uint32_t s = 0; s < static_cast<uint32_t>(sides); ++s) {
      const uint32_t a = firsts[i] + s, c = firsts[i + 1] + s;
      const Vec3 out = b.mesh().normals[a] + b.mesh().normals[a + 1];
      b.quad(a, a + 1, c + 1, c, out);
    }
  if (capEnd) {
    const Vec3 t = (points[n - 1] - points[n - 2]).normalized();
    const uint32_t centre = b.vertex(points[n - 1], t, {0.5f, 1});
    std::vector<uint32_t> rim;
    // The rim is duplicated because the cap needs normals along the tube while the wall keeps its
    // radial ones. The starting end stays open.
    for (int s = 0; s <= sides; ++s)
      rim.push_back(
          b.vertex(b.mesh().positions[firsts[n - 1] + static_cast<uint32_t>(s)], t, {0, 1}));
    for (int s = 0; s < sides; ++s) b.triangle(centre, rim[s], rim[s + 1], t);
  }
  return b.take();
}

Mesh taper(float r0, float r1, float h, int segments) {
  return Mesh::lathe({{r0, 0}, {r1, h}}, segments, true, true);
}

Mesh hipRoof(float w, float d, float h, float lift, float curve) {
  // Rings of the outline from the eave (t = 0) to the ridge (t = 1): the long sides meet in
  // a ridge w - d long, the short ones in a point at each end of it.
  constexpr int kBands = 6, kAlong = 6;
  const float hw = w * 0.5f, hd = d * 0.5f;
  // Half the ridge length: w = 8 and d = 4 give 2, a ridge 4 long. When w is no greater than d it
  // is 0 and the roof becomes a pyramid.
  const float ridge = std::max(0.f, hw - hd);
  auto ringPoint = [&](float t, int side, int j) {
    const float x = ridge + (hw - ridge) * (1 - t), z = hd * (1 - t);
    const Vec3 corners[4] = {{-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}};
    const float s = static_cast<float>(j) / kAlong;
    Vec3 p = lerp(corners[side], corners[(side + 1) % 4], s);
    // The slope steepens toward the ridge; the eave turns up toward the corners.
    const float rise = t + curve * (t * t - t);
    // Zero at the middle of a side and 1 at its corners, so the eave gets 0.35 of the lift in the
    // middle and all of it at the corners. The (1 - t) squared factor removes the lift by the
    // ridge.
    const float corner = std::pow(std::fabs(2 * s - 1), 3.f);
    p.y = h * rise + h * lift * (1 - t) * (1 - t) * (0.35f + 0.65f * corner);
    return p;
  };
  const Vec3 outwards[4] = {{0, 1, -1}, {1, 1, 0}, {0, 1, 1}, {-1, 1, 0}};
  Mesh all;
  for (int side = 0; side < 4; ++side) {
    // Each slope is a mesh of its own, sharing no vertices with the next, so recalculated normals
    // keep the edges between slopes crisp.
    MeshBuilder b;
    for (int i = 0; i <= kBands; ++i)
      for (int j = 0; j <= kAlong; ++j)
        b.vertex(ringPoint(static_cast<float>(i) / kBands, side, j), outwards[side],
                 {static_cast<float>(j) / kAlong, static_cast<float>(i) / kBands});
    for (uint32_t i = 0; i < static_cast<uint32_t>(kBands); ++i)
      for (uint32_t j = 0; j < static_cast<uint32_t>(kAlong); ++j) {
        const uint32_t a = i * (kAlong + 1) + j, c = a + kAlong + 1;
        b.quad(a, a + 1, c + 1, c, outwards[side]);
      }
    Mesh m = b.take();
    m.recalculateNormals();
    all.append(m, Mat4::identity());
  }
  // The underside, seen when looking up from beneath the eave.
  MeshBuilder under;
  const uint32_t centre = under.vertex({0, h * lift * 0.2f, 0}, {0, -1, 0}, {0.5f, 0.5f});
  std::vector<uint32_t> rim;
  for (int side = 0; side < 4; ++side)
    for (int j = 0; j < kAlong; ++j) {
      const Vec3 p = ringPoint(0, side, j);
      rim.push_back(under.vertex(p, {0, -1, 0}, {0.5f + p.x / w, 0.5f + p.z / d}));
    }
  for (size_t k = 0; k < rim.size(); ++k)
    under.triangle(centre, rim[k], rim[(k + 1) % rim.size()], {0, -1, 0});
  all.append(under.take(), Mat4::identity());
  return all;
}

Mesh mountainRing(float radius, float minH, float maxH, int peaks, uint32_t seed, float startDeg,
                  float spanDeg) {
  MeshBuilder b;
  const int columns = std::max(8, peaks * 6);
  constexpr float kFoot = -8;
  std::vector<uint32_t> feet, tops;
  for (int i = 0; i <= columns; ++i) {
    const float f = static_cast<float>(i) / columns;
    const float a = (startDeg + spanDeg * f) * kDegToRad;
    // Ridged noise: sharp crests and soft valleys, wrapping round a closed ring.
    const float u = f * static_cast<float>(peaks);
    // Folds the noise so that 0.5 becomes a crest of 1 while 0 and 1 both fall to 0.
    float ridgeLine = 1 - std::fabs(tiledNoise(u, 0.5f, std::max(1, peaks), seed) * 2 - 1);
    ridgeLine = ridgeLine * 0.7f + tiledNoise(u * 3, 1.5f, std::max(1, peaks * 3), seed + 9) * 0.3f;
    // Squaring keeps the low stretches low: with heights from 6 to 22, a ridge value of 0.5 gives
    // 10, not 14.
    const float top = minH + (maxH - minH) * ridgeLine * ridgeLine;
    const float r =
        radius * (1 + 0.08f * (tiledNoise(u * 2, 2.5f, std::max(1, peaks * 2), seed + 3) - 0.5f));
    const Vec3 dir{std::sin(a), 0, std::cos(a)};
    const Vec3 in = -dir;
    auto v = [&](float y) { return (y - kFoot) / (maxH - kFoot); };
    feet.push_back(b.vertex(dir * (r * 1.05f) + Vec3{0, kFoot, 0}, in, {f, v(kFoot)}));
    tops.push_back(b.vertex(dir * r + Vec3{0, top, 0}, in, {f, std::clamp(v(top), 0.f, 1.f)}));
  }
  for (int i = 0; i < columns; ++i) {
    const Vec3 a = b.mesh().positions[feet[i]];
    // The faces point toward the centre, as the ring is viewed from inside.
    const Vec3 in = Vec3{-a.x, 0, -a.z}.normalized();
    b.quad(feet[i], feet[i + 1], tops[i + 1], tops[i], in);
  }
  Mesh m = b.take();
  m.recalculateNormals();
  return m;
}

Mesh block(float w, float h, float d) {
  Mesh out;
  // Raised by half its height so the base rests at y = 0; a block 0.4 high placed at y = -0.42 has
  // its top at -0.02.
  out.append(Mesh::box({w, h, d}), Mat4::translation({0, h * 0.5f, 0}));
  return out;
}

}  // namespace kv::art::scenes
