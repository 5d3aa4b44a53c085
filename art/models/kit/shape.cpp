// The primitives the models are assembled from, beyond the engine's box, cylinder, cone,
// sphere, torus and lathe. Every triangle written here faces the way its normals point
// (the winding rule of engine/render/mesh.h).
#include "art/models/kit/shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kv::art::models {

namespace {

// Builds triangle meshes by pushing vertices and joining them through triangle(), which picks each
// triangle's corner order from the normals, so the loops need not track winding. Limbs and
// ellipsoids instead reshape the engine's lathe and sphere, and extrude cuts its flat faces with
// the ear clipper. Shape then collects finished meshes into one, moving each part's texture
// coordinates into its own rectangle. The functions share no state beyond the mesh they are
// handed.
constexpr float kPi = std::numbers::pi_v<float>;

uint32_t vertex(Mesh& m, Vec3 p, Vec3 n, Vec2 uv) {
  m.positions.push_back(p);
  m.normals.push_back(n);
  m.uvs.push_back(uv);
  return static_cast<uint32_t>(m.positions.size() - 1);
}

// A triangle turned so that it faces along `facing`.
void triangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c, Vec3 facing) {
  // The cross product's length is twice the triangle's area, so slivers and collapsed corners,
  // such as those where a blade narrows to a point, are dropped here before their direction is
  // judged.
  Vec3 f = cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
  if (dot(f, f) <= 1e-24f) return;
  if (dot(f, facing) < 0) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

// The corners' normals must already be in the mesh, since their sum decides which way the triangle
// faces.
void triangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
  triangle(m, a, b, c, m.normals[a] + m.normals[b] + m.normals[c]);
}

// Positive when b lies counter-clockwise of a: (1, 0) with (0, 1) gives 1, swapped gives -1.
float cross2(Vec2 a, Vec2 b) {
  return a.x * b.y - a.y * b.x;
}

// Expects the corners counter-clockwise. Points on an edge count as inside, so a vertex that
// merely touches a candidate ear blocks it.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  float d1 = cross2(b - a, p - a), d2 = cross2(c - b, p - b), d3 = cross2(a - c, p - c);
  return d1 >= 0 && d2 >= 0 && d3 >= 0;
}

// Ear clipping of a simple counter-clockwise polygon into index triples.
std::vector<uint32_t> triangulate(const std::vector<Vec2>& poly) {
  std::vector<uint32_t> out, left(poly.size());
  for (uint32_t i = 0; i < poly.size(); ++i) left[i] = i;
  // Each pass removes one corner or stops, so the guard is only a backstop. A unit square clips
  // corner 0 as (3, 0, 1) and leaves (1, 2, 3): n corners give n - 2 triangles.
  size_t guard = 0;
  while (left.size() > 3 && guard++ < poly.size() * poly.size()) {
    bool clipped = false;
    for (size_t i = 0; i < left.size(); ++i) {
      uint32_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i],
               ic = left[(i + 1) % left.size()];
      Vec2 a = poly[ia], b = poly[ib], c = poly[ic];
      // A corner on a straight line has a zero product and is passed over too.
      if (cross2(b - a, c - b) <= 0) continue;  // a reflex corner is no ear
      bool blocked = false;
      for (uint32_t j : left)
        if (j != ia && j != ib && j != ic && insideTriangle(poly[j], a, b, c)) {
          blocked = true;
          break;
        }
      if (blocked) continue;
      out.insert(out.end(), {ia, ib, ic});
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // not simple after all: what is left stays open
  }
  if (left.size() == 3) out.insert(out.end(), {left[0], left[1], left[2]});
  return out;
}

}  // namespace

Mat4 at(Vec3 position, Vec3 eulerDeg, Vec3 scale) {
  return Mat4::trs(position, Quat::euler(eulerDeg), scale);
}

Quat turnFromTo(Vec3 a, Vec3 b) {
  a = a.normalized();
  b = b.normalized();
  float d = dot(a, b);
  // For opposite directions the cross product and 1 + d both vanish, leaving nothing to normalise,
  // so a half turn about some perpendicular axis is used. The axis is crossed from x unless a
  // itself lies near x, which would make that product tiny.
  if (d < -0.9999f) {
    Vec3 axis = std::fabs(a.x) < 0.9f ? cross(a, Vec3{1, 0, 0}) : cross(a, Vec3{0, 1, 0});
    return Quat::axisAngle(axis, 180);
  }
  Vec3 c = cross(a, b);
  // The sum form gives the half angle without trigonometry: at 90 degrees the vector part and w
  // both have length 1, and normalising makes each 0.707.
  return Quat{c.x, c.y, c.z, 1 + d}.normalized();
}

Shape& Shape::add(const Mesh& m, const Mat4& where, UvRect uv) {
  // Taken before the append, so that only the new vertices are remapped and earlier parts stay in
  // their own rectangles.
  const size_t first = mesh_.positions.size();
  mesh_.append(m, where);
  for (size_t i = first; i < mesh_.uvs.size(); ++i) mesh_.uvs[i] = uv.map(mesh_.uvs[i]);
  return *this;
}

Shape& Shape::addMirrored(const Mesh& m, const Mat4& where, UvRect uv) {
  add(m, where, uv);
  // The mirror is applied after `where`, so it reflects across the shape's x = 0, not the part's
  // own: a part placed at x = 0.3 gets its twin at -0.3. Both use the same texture rectangle.
  return add(m, Mat4::trs({}, {}, {-1, 1, 1}) * where, uv);
}

Mesh ellipsoid(Vec3 radii, int segments, int rings) {
  Mesh out;
  out.append(Mesh::sphere(1, segments, rings), Mat4::trs({}, {}, radii));
  return out;
}

Mesh limb(Vec3 a, Vec3 b, float ra, float rb, int segments) {
  // The limb is turned on a lathe standing upright from the origin, then swung onto b - a and
  // moved to a. The caps reach past both points: with len 0.3, ra 0.05 and rb 0.04 the profile
  // runs from y = -0.05 to 0.34.
  const float len = (b - a).length();
  std::vector<Vec2> profile;
  constexpr int kCap = 4;
  for (int i = 0; i <= kCap; ++i) {  // the lower half sphere, pole first
    float t = -kPi / 2 + kPi / 2 * static_cast<float>(i) / kCap;
    profile.push_back({ra * std::cos(t), ra * std::sin(t)});
  }
  for (int i = 0; i <= kCap; ++i) {  // the upper half sphere
    float t = kPi / 2 * static_cast<float>(i) / kCap;
    profile.push_back({rb * std::cos(t), len + rb * std::sin(t)});
  }
  // The cosine of a float quarter turn is not exactly 0, so the poles are pinned to the axis to
  // close the ends without a pinhole.
  profile.front().x = 0;
  profile.back().x = 0;
  Mesh shaft = Mesh::lathe(profile, segments, false, false);
  Mesh out;
  out.append(shaft, Mat4::trs(a, turnFromTo({0, 1, 0}, b - a), {1, 1, 1}));
  return out;
}

Mesh tube(const std::vector<Vec3>& path, const std::vector<float>& radii, int sides, bool capEnds) {
  Mesh m;
  if (path.size() < 2 || radii.empty()) return m;
  sides = std::max(3, sides);
  // Two radii on a four-point path give the second radius to points 1, 2 and 3.
  auto radius = [&](size_t i) { return radii[std::min(i, radii.size() - 1)]; };
  // Frames carried along the path so the rings never twist.
  Vec3 t0 = (path[1] - path[0]).normalized();
  // The helper axis is switched for a nearly vertical start, where crossing with y would give
  // almost nothing.
  Vec3 normal = std::fabs(t0.y) < 0.9f ? cross(t0, Vec3{0, 1, 0}).normalized()
                                       : cross(t0, Vec3{1, 0, 0}).normalized();
  float length = 0;
  std::vector<uint32_t> rings;
  for (size_t i = 0; i < path.size(); ++i) {
    Vec3 t = i + 1 < path.size() ? path[i + 1] - path[i] : path[i] - path[i - 1];
    // Inner points take the direction between their neighbours, so a ring at a bend splits the
    // angle between the two segments.
    if (i > 0 && i + 1 < path.size()) t = (path[i + 1] - path[i - 1]);
    t = t.normalized();
    // The previous ring's normal, less its part along the new direction, becomes this ring's, so
    // both start at nearly the same side and the quads between them stay straight.
    normal = (normal - t * dot(normal, t)).normalized();
    Vec3 binormal = cross(t, normal);
    if (i > 0) length += (path[i] - path[i - 1]).length();
    rings.push_back(static_cast<uint32_t>(m.positions.size()));
    // One vertex more than there are sides: the last repeats the first position with u = 1 instead
    // of 0, so the texture does not run backwards across the closing side.
    for (int s = 0; s <= sides; ++s) {
      float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(sides);
      Vec3 n = normal * std::cos(a) + binormal * std::sin(a);
      vertex(m, path[i] + n * radius(i), n, {static_cast<float>(s) / sides, length});
    }
  }
  // v holds distance along the path until the total is known. This must precede the caps, whose
  // fixed coordinates should not be divided.
  for (Vec2& uv : m.uvs) uv.y = length > 0 ? uv.y / length : 0;
  for (size_t i = 0; i + 1 < rings.size(); ++i)
    for (uint32_t s = 0; s < static_cast<uint32_t>(sides); ++s) {
      uint32_t a = rings[i] + s, b = rings[i + 1] + s;
      triangle(m, a, a + 1, b + 1);
      triangle(m, a, b + 1, b);
    }
  if (capEnds) {
    for (int end = 0; end < 2; ++end) {
      size_t i = end == 0 ? 0 : path.size() - 1;
      Vec3 dir = (end == 0 ? path[0] - path[1] : path[i] - path[i - 1]).normalized();
      // Caps get their own vertices because their normals point along the tube, which keeps the
      // edge hard. All of them sample the middle of the texture, so a cap is one flat colour.
      uint32_t centre = vertex(m, path[i], dir, {0.5f, 0.5f});
      uint32_t first = static_cast<uint32_t>(m.positions.size());
      for (int s = 0; s <= sides; ++s) {
        Vec3 p = m.positions[rings[i] + static_cast<uint32_t>(s)];
        vertex(m, p, dir, {0.5f, 0.5f});
      }
      for (uint32_t s = 0; s < static_cast<uint32_t>(sides); ++s)
        triangle(m, centre, first + s, first + s + 1, dir);
    }
  }
  return m;
}

Mesh extrude(const std::vector<Vec2>& outline, float depth) {
  Mesh m;
  if (outline.size() < 3) return m;
  std::vector<Vec2> poly = outline;
  float area = 0;
  // This sums to twice the signed area. A clockwise outline comes out negative and is reversed,
  // because both the ear test and the rim normals below rely on counter-clockwise order.
  for (size_t i = 0; i < poly.size(); ++i) area += cross2(poly[i], poly[(i + 1) % poly.size()]);
  if (area < 0) std::reverse(poly.begin(), poly.end());
  Vec2 lo = poly[0], hi = poly[0];
  for (Vec2 p : poly) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  Vec2 span{std::max(hi.x - lo.x, 1e-6f), std::max(hi.y - lo.y, 1e-6f)};
  const std::vector<uint32_t> tris = triangulate(poly);
  const float h = depth * 0.5f;
  for (int side = 0; side < 2; ++side) {
    Vec3 n{0, 0, side == 0 ? -1.f : 1.f};
    uint32_t base = static_cast<uint32_t>(m.positions.size());
    for (Vec2 p : poly) {
      Vec2 uv{(p.x - lo.x) / span.x, (p.y - lo.y) / span.y};
      // Flipped on one face, so that a picture reads the same way round from either side.
      if (side == 1) uv.x = 1 - uv.x;
      vertex(m, {p.x, p.y, side == 0 ? -h : h}, n, uv);
    }
    for (size_t i = 0; i + 2 < tris.size(); i += 3)
      triangle(m, base + tris[i], base + tris[i + 1], base + tris[i + 2], n);
  }
  // The rim: one quad per edge with its own normal, so corners stay crisp.
  float run = 0, perimeter = 0;
  for (size_t i = 0; i < poly.size(); ++i)
    perimeter += (poly[(i + 1) % poly.size()] - poly[i]).length();
  for (size_t i = 0; i < poly.size(); ++i) {
    Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
    Vec2 d = b - a;
    float len = d.length();
    // Repeated points, such as an outline closed by its first point, would otherwise divide by
    // zero.
    if (len <= 1e-7f) continue;
    // A bottom edge running along +x gives (0, -1), pointing down and out.
    Vec3 n{d.y / len, -d.x / len, 0};  // outward for a counter-clockwise outline
    float u0 = run / perimeter, u1 = (run + len) / perimeter;
    run += len;
    uint32_t q0 = vertex(m, {a.x, a.y, -h}, n, {u0, 0});
    uint32_t q1 = vertex(m, {b.x, b.y, -h}, n, {u1, 0});
    uint32_t q2 = vertex(m, {b.x, b.y, h}, n, {u1, 1});
    uint32_t q3 = vertex(m, {a.x, a.y, h}, n, {u0, 1});
    triangle(m, q0, q1, q2, n);
    triangle(m, q0, q2, q3, n);
  }
  return m;
}

Mesh blade(float length, float width, float cup, float bend, int along, int across,
           float tipSharpness) {
  Mesh front;
  along = std::max(2, along);
  across = std::max(1, across);
  auto point = [&](float t, float s) {
    // The width is zero at both ends and the sine peaks near t = 0.4, below the middle. At t = 1
    // rounding can push the sine just under zero, and a fractional power of a negative is NaN,
    // hence the clamp.
    float w = width * 0.5f * std::pow(std::max(0.f, std::sin(kPi * std::pow(t, 0.75f))), 0.6f) *
              (1.f - 0.35f * t * tipSharpness);
    float x = s * w;
    float y = t * length;
    // The cup is deepest on the midline (s = 0) and gone at the edges; the bend grows with the
    // square of t, so halfway up it has reached a quarter.
    float z = cup * w * (1 - s * s) + bend * length * t * t;
    return Vec3{x, y, z};
  };
  for (int i = 0; i <= along; ++i)
    for (int j = 0; j <= across * 2; ++j) {
      // `across` counts columns per half, so s runs from -1 to 1 and a column falls on the
      // midline: 4 gives 9 columns.
      float t = static_cast<float>(i) / along, s = static_cast<float>(j) / across - 1.f;
      vertex(front, point(t, s), {0, 0, -1}, {0.5f + 0.5f * s, t});
    }
  const uint32_t stride = static_cast<uint32_t>(across * 2 + 1);
  for (uint32_t i = 0; i < static_cast<uint32_t>(along); ++i)
    for (uint32_t j = 0; j + 1 < stride; ++j) {
      uint32_t a = i * stride + j, b = a + 1, c = a + stride, d = c + 1;
      front.indices.insert(front.indices.end(), {a, c, d, a, d, b});
    }
  // Replaces the placeholder normals above, and has to run before the copies below, which read
  // them for offset and facing.
  front.recalculateNormals();
  // Make every triangle agree with its smoothed normals, then add the back as a copy
  // facing the other way a hair behind.
  Mesh m;
  for (int side = 0; side < 2; ++side) {
    uint32_t base = static_cast<uint32_t>(m.positions.size());
    for (size_t v = 0; v < front.positions.size(); ++v) {
      Vec3 n = side == 0 ? front.normals[v] : -front.normals[v];
      Vec3 p = front.positions[v] + n * (-0.0002f);
      vertex(m, p, n, front.uvs[v]);
    }
    for (size_t i = 0; i + 2 < front.indices.size(); i += 3)
      triangle(m, base + front.indices[i], base + front.indices[i + 1],
               base + front.indices[i + 2]);
  }
  return m;
}

Mesh board(Vec3 size, float uvPerUnit) {
  Mesh m = Mesh::box(size);
  // The longest side's axis, 0 to 2 for x to z; ties go to the earlier axis.
  int grain = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
  // Boards of different sizes start their grain at different places.
  Vec2 offset{std::fmod(size.x * 7.31f + size.z * 3.17f, 1.f), std::fmod(size.y * 5.13f, 1.f)};
  for (size_t i = 0; i < m.positions.size(); ++i) {
    Vec3 p = m.positions[i], n = m.normals[i];
    float c[3] = {p.x, p.y, p.z};
    int axis = std::fabs(n.x) > 0.5f ? 0 : (std::fabs(n.y) > 0.5f ? 1 : 2);
    int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
    int vAxis = a2, uAxis = a1;
    // v must follow the grain wherever the face contains it. On a board longest in x, the top
    // already has v along x, the z faces need the swap, and the end faces keep the default.
    if (grain == a1) std::swap(vAxis, uAxis);
    // Scaled by size rather than fitted to 0..1, so grain looks equally fine on every board, but
    // the coordinates can run past the edge of a texture rectangle.
    m.uvs[i] = Vec2{c[uAxis], c[vAxis]} * uvPerUnit + offset;
  }
  return m;
}

// Overwrites existing coordinates: the centre maps to 0.5 and plus or minus halfExtent to 1 and 0.
// Height is ignored, so upright walls smear one line of the texture. halfExtent must not be zero.
void projectUvFromTop(Mesh& m, float halfExtent) {
  for (size_t i = 0; i < m.positions.size(); ++i)
    m.uvs[i] = {0.5f + 0.5f * m.positions[i].x / halfExtent,
                0.5f + 0.5f * m.positions[i].z / halfExtent};
}

}  // namespace kv::art::models
