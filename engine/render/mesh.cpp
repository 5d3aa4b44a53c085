// The procedural shapes and mesh utilities. Every triangle goes through addTriangle(),
// which orders its corners by the normals so the winding rule of mesh.h holds however a
// shape walks its vertices, and drops zero-area triangles (poles, cone tips).
#include "engine/render/mesh.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace kv {

namespace {

constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;

uint32_t addVertex(Mesh& m, Vec3 p, Vec3 n, Vec2 uv) {
  m.positions.push_back(p);
  m.normals.push_back(n);
  m.uvs.push_back(uv);
  return static_cast<uint32_t>(m.positions.size() - 1);
}

void addTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
  const Vec3 pa = m.positions[a], pb = m.positions[b], pc = m.positions[c];
  Vec3 face = cross(pb - pa, pc - pa);
  if (dot(face, face) <= 1e-30f) return;  // nothing to draw
  Vec3 wanted = m.normals[a] + m.normals[b] + m.normals[c];
  if (dot(face, wanted) < 0) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

// A rectangle of cols x rows quads centred on `centre`, spanning `right` (u) and `up` (v).
void addGrid(Mesh& m, Vec3 centre, Vec3 right, Vec3 up, Vec3 normal, float w, float h, int cols,
             int rows) {
  cols = std::max(1, cols);
  rows = std::max(1, rows);
  const uint32_t base = static_cast<uint32_t>(m.positions.size());
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= cols; ++c) {
      float u = static_cast<float>(c) / static_cast<float>(cols);
      float v = static_cast<float>(r) / static_cast<float>(rows);
      addVertex(m, centre + right * (w * (u - 0.5f)) + up * (h * (v - 0.5f)), normal, {u, v});
    }
  const uint32_t stride = static_cast<uint32_t>(cols) + 1;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      uint32_t i00 = base + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(c);
      uint32_t i10 = i00 + 1, i01 = i00 + stride, i11 = i01 + 1;
      addTriangle(m, i00, i10, i11);
      addTriangle(m, i00, i11, i01);
    }
}

// Joins ring a to ring b (each segments + 1 vertices, the seam doubled for the UVs).
void joinRings(Mesh& m, uint32_t a, uint32_t b, int segments) {
  for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
    addTriangle(m, a + s, a + s + 1, b + s + 1);
    addTriangle(m, a + s, b + s + 1, b + s);
  }
}

// A flat disc closing a lathe at height y, facing up or down.
void addCap(Mesh& m, float radius, float y, bool up, int segments) {
  if (radius <= 0) return;
  Vec3 n{0, up ? 1.f : -1.f, 0};
  uint32_t centre = addVertex(m, {0, y, 0}, n, {0.5f, 0.5f});
  uint32_t first = static_cast<uint32_t>(m.positions.size());
  for (int s = 0; s <= segments; ++s) {
    float a = kTwoPi * static_cast<float>(s) / static_cast<float>(segments);
    float c = std::cos(a), sn = std::sin(a);
    addVertex(m, {radius * c, y, radius * sn}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * sn});
  }
  for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s)
    addTriangle(m, centre, first + s, first + s + 1);
}

float det3(const Mat4& m) {
  return m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
         m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
         m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
}

}  // namespace

void Mesh::recalculateNormals() {
  // In place, so cloth recalculated every frame allocates nothing; a vertex no triangle
  // uses keeps the normal it had.
  const size_t n = positions.size();
  normals.resize(n);
  auto valid = [&](size_t i) { return indices[i] < n && indices[i + 1] < n && indices[i + 2] < n; };
  for (size_t i = 0; i + 2 < indices.size(); i += 3)
    if (valid(i)) normals[indices[i]] = normals[indices[i + 1]] = normals[indices[i + 2]] = Vec3{};
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    if (!valid(i)) continue;
    uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // Unnormalised: larger faces weigh more, so a sliver cannot tilt a corner.
    Vec3 f = cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += f;
    normals[b] += f;
    normals[c] += f;
  }
  for (auto& v : normals) v = v.normalized();
  touch();
}

std::pair<Vec3, Vec3> Mesh::bounds() const {
  if (positions.empty()) return {{}, {}};
  Vec3 lo = positions[0], hi = positions[0];
  for (const Vec3& p : positions) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  return {lo, hi};
}

void Mesh::append(const Mesh& other, const Mat4& m) {
  // Keep the three vertex streams the same length even if this mesh had gaps.
  normals.resize(positions.size());
  uvs.resize(positions.size());
  const uint32_t base = static_cast<uint32_t>(positions.size());
  // Normals go through the inverse transpose so squashed shapes still light correctly.
  const Mat4 normalMatrix = m.inverse().transposed();
  for (size_t i = 0; i < other.positions.size(); ++i) {
    positions.push_back(m.transformPoint(other.positions[i]));
    Vec3 n = i < other.normals.size() ? normalMatrix.transformVector(other.normals[i]).normalized()
                                      : Vec3{};
    normals.push_back(n);
    uvs.push_back(i < other.uvs.size() ? other.uvs[i] : Vec2{});
  }
  // A mirroring matrix turns clockwise into counter-clockwise: swap two corners back.
  const bool mirrored = det3(m) < 0;
  const size_t whole = other.indices.size() / 3 * 3;
  for (size_t i = 0; i < whole; i += 3) {
    uint32_t a = other.indices[i], b = other.indices[i + 1], c = other.indices[i + 2];
    if (mirrored) std::swap(b, c);
    indices.insert(indices.end(), {base + a, base + b, base + c});
  }
  touch();
}

Mesh Mesh::box(Vec3 size) {
  Mesh m;
  Vec3 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
  struct Face {
    Vec3 n, up;
  };
  // u runs to the viewer's right: right = cross(normal, up) in this left-handed world.
  const Face faces[] = {{{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}},
                        {{0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}},  {{0, -1, 0}, {0, 0, -1}}};
  for (const Face& f : faces) {
    Vec3 right = cross(f.n, f.up);
    float w = std::fabs(dot(right, h)) * 2.f, ht = std::fabs(dot(f.up, h)) * 2.f;
    addGrid(m, f.n * std::fabs(dot(f.n, h)), right, f.up, f.n, w, ht, 1, 1);
  }
  return m;
}

Mesh Mesh::plane(float width, float depth, int tilesX, int tilesZ) {
  Mesh m;
  addGrid(m, {}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, width, depth, tilesX, tilesZ);
  return m;
}

Mesh Mesh::quad(float width, float height) {
  Mesh m;
  addGrid(m, {}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}, width, height, 1, 1);
  return m;
}

Mesh Mesh::cylinder(float radius, float height, int segments, bool caps) {
  return lathe({{radius, -height * 0.5f}, {radius, height * 0.5f}}, segments, caps, caps);
}

Mesh Mesh::cone(float radius, float height, int segments) {
  return lathe({{radius, 0}, {0, height}}, segments, true, false);
}

Mesh Mesh::sphere(float radius, int segments, int rings) {
  Mesh m;
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  // Bottom pole to top pole; the poles are set exactly so their triangles vanish cleanly.
  for (int i = 0; i <= rings; ++i) {
    float th = std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(rings);
    float st = (i == 0 || i == rings) ? 0.f : std::sin(th);
    float ct = i == 0 ? 1.f : i == rings ? -1.f : std::cos(th);
    for (int s = 0; s <= segments; ++s) {
      float a = kTwoPi * static_cast<float>(s) / static_cast<float>(segments);
      Vec3 n{st * std::cos(a), -ct, st * std::sin(a)};
      addVertex(m, n * radius, n,
                {static_cast<float>(s) / static_cast<float>(segments),
                 static_cast<float>(i) / static_cast<float>(rings)});
    }
  }
  const uint32_t stride = static_cast<uint32_t>(segments) + 1;
  for (uint32_t i = 0; i < static_cast<uint32_t>(rings); ++i)
    joinRings(m, i * stride, (i + 1) * stride, segments);
  return m;
}

Mesh Mesh::torus(float majorRadius, float minorRadius, int segments, int sides) {
  Mesh m;
  segments = std::max(3, segments);
  sides = std::max(3, sides);
  for (int i = 0; i <= segments; ++i) {
    float phi = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
    Vec3 around{std::cos(phi), 0, std::sin(phi)};
    for (int j = 0; j <= sides; ++j) {
      float th = kTwoPi * static_cast<float>(j) / static_cast<float>(sides);
      Vec3 n = around * std::cos(th) + Vec3{0, std::sin(th), 0};
      addVertex(m, around * majorRadius + n * minorRadius, n,
                {static_cast<float>(i) / static_cast<float>(segments),
                 static_cast<float>(j) / static_cast<float>(sides)});
    }
  }
  const uint32_t stride = static_cast<uint32_t>(sides) + 1;
  for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i)
    joinRings(m, i * stride, (i + 1) * stride, sides);
  return m;
}

Mesh Mesh::lathe(const std::vector<Vec2>& profile, int segments, bool capBottom, bool capTop) {
  Mesh m;
  if (profile.size() < 2) return m;
  segments = std::max(3, segments);
  const size_t n = profile.size();

  // Each profile segment's normal in the (radius, height) plane: the direction turned a
  // quarter clockwise, which is outward for a profile that climbs the outside of a shape
  // and inward for one that comes back down inside a cup.
  std::vector<Vec2> segNormal(n - 1);
  Vec2 last{1, 0};
  for (size_t k = 0; k + 1 < n; ++k) {
    Vec2 d = profile[k + 1] - profile[k];
    float len = d.length();
    segNormal[k] = len > 0 ? Vec2{d.y / len, -d.x / len} : last;
    last = segNormal[k];
  }
  // v runs along the profile by length, so textures do not stretch on long walls.
  std::vector<float> v(n, 0.f);
  for (size_t k = 1; k < n; ++k) v[k] = v[k - 1] + (profile[k] - profile[k - 1]).length();
  const float total = v[n - 1] > 0 ? v[n - 1] : 1.f;

  auto ring = [&](Vec2 p, Vec2 nrm, float vv) {
    uint32_t first = static_cast<uint32_t>(m.positions.size());
    for (int s = 0; s <= segments; ++s) {
      float a = kTwoPi * static_cast<float>(s) / static_cast<float>(segments);
      float c = std::cos(a), sn = std::sin(a);
      addVertex(m, {p.x * c, p.y, p.x * sn}, Vec3{nrm.x * c, nrm.y, nrm.x * sn}.normalized(),
                {static_cast<float>(s) / static_cast<float>(segments), vv / total});
    }
    return first;
  };

  // A gentle bend shares one ring (smooth); a sharp one, like a rim, gets a ring per side.
  const float kSmooth = std::cos(45.f * kDegToRad);
  uint32_t below = ring(profile[0], segNormal[0], v[0]);
  for (size_t k = 0; k + 1 < n; ++k) {
    const size_t top = k + 1;
    uint32_t upper;
    bool shared = false;
    if (top + 1 < n) {
      Vec2 a = segNormal[k], b = segNormal[top];
      if (a.x * b.x + a.y * b.y >= kSmooth) {
        Vec2 avg = a + b;
        float l = avg.length();
        upper = ring(profile[top], l > 0 ? avg / l : a, v[top]);
        shared = true;
      } else {
        upper = ring(profile[top], a, v[top]);
      }
    } else {
      upper = ring(profile[top], segNormal[k], v[top]);
    }
    joinRings(m, below, upper, segments);
    below = (shared || top + 1 == n) ? upper : ring(profile[top], segNormal[top], v[top]);
  }

  if (capBottom) addCap(m, profile.front().x, profile.front().y, false, segments);
  if (capTop) addCap(m, profile.back().x, profile.back().y, true, segments);
  return m;
}

}  // namespace kv
