// Procedural meshes: every shape's triangles face the way its normals point (the winding
// the renderer culls by), closed shapes enclose their volume with outward faces, and
// append() keeps both true through moves, squashes and mirrors.
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>

namespace kv {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

Vec3 corner(const Mesh& m, size_t i) {
  return m.positions[m.indices[i]];
}

// By the divergence theorem; positive only when the faces point outward.
float signedVolume(const Mesh& m) {
  double v = 0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3)
    v += dot(corner(m, i), cross(corner(m, i + 1), corner(m, i + 2)));
  return static_cast<float>(v / 6);
}

// The volume a piecewise-linear profile sweeps (a stack of cone frustums).
float latheVolume(const std::vector<Vec2>& profile) {
  float v = 0;
  for (size_t k = 0; k + 1 < profile.size(); ++k) {
    float r1 = profile[k].x, r2 = profile[k + 1].x, h = profile[k + 1].y - profile[k].y;
    v += kPi * h / 3 * (r1 * r1 + r1 * r2 + r2 * r2);
  }
  return v;
}

const std::vector<Vec2> kVase{{0.3f, 0}, {0.5f, 0.3f}, {0.35f, 0.8f}, {0.4f, 1.0f}};
// Up the outside, over the rim, down the inside to the inner floor.
const std::vector<Vec2> kCup{{0.5f, 0}, {0.5f, 1}, {0.45f, 1}, {0.45f, 0.1f}};

struct Shape {
  std::string name;
  Mesh mesh;
  float volume;  // 0 for open shapes
  Vec3 lo, hi;
};

std::vector<Shape> shapes() {
  return {
      {"box", Mesh::box({1, 2, 3}), 6, {-0.5f, -1, -1.5f}, {0.5f, 1, 1.5f}},
      {"cylinder", Mesh::cylinder(0.5f, 2), kPi * 0.25f * 2, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {"cone",
       Mesh::cone(0.5f, 1.5f),
       kPi * 0.25f * 1.5f / 3,
       {-0.5f, 0, -0.5f},
       {0.5f, 1.5f, 0.5f}},
      {"sphere",
       Mesh::sphere(0.75f),
       4 / 3.f * kPi * 0.75f * 0.75f * 0.75f,
       {-0.75f, -0.75f, -0.75f},
       {0.75f, 0.75f, 0.75f}},
      {"torus",
       Mesh::torus(1, 0.25f, 48, 24),
       2 * kPi * kPi * 0.25f * 0.25f,
       {-1.25f, -0.25f, -1.25f},
       {1.25f, 0.25f, 1.25f}},
      {"vase", Mesh::lathe(kVase), latheVolume(kVase), {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}},
      {"cup", Mesh::lathe(kCup), latheVolume(kCup), {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}},
      {"open cylinder", Mesh::cylinder(1, 1, 12, false), 0, {-1, -0.5f, -1}, {1, 0.5f, 1}},
      {"plane", Mesh::plane(4, 2, 4, 2), 0, {-2, 0, -1}, {2, 0, 1}},
      {"quad", Mesh::quad(2, 1), 0, {-1, -0.5f, 0}, {1, 0.5f, 0}},
  };
}

TEST(Mesh, EveryShapeIsWellFormedAndItsTrianglesFaceTheirNormals) {
  for (const Shape& s : shapes()) {
    const Mesh& m = s.mesh;
    ASSERT_FALSE(m.indices.empty()) << s.name;
    ASSERT_EQ(m.normals.size(), m.positions.size()) << s.name;
    ASSERT_EQ(m.uvs.size(), m.positions.size()) << s.name;
    ASSERT_EQ(m.indices.size() % 3, 0u) << s.name;
    for (uint32_t i : m.indices) ASSERT_LT(i, m.positions.size()) << s.name;
    for (const Vec3& n : m.normals) ASSERT_NEAR(n.length(), 1, 1e-4f) << s.name;
    for (const Vec2& uv : m.uvs) {
      ASSERT_TRUE(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1) << s.name;
    }
    int wrong = 0, degenerate = 0;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
      Vec3 face = cross(corner(m, i + 1) - corner(m, i), corner(m, i + 2) - corner(m, i));
      if (face.length() < 1e-9f) ++degenerate;
      Vec3 n = m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
      if (dot(face, n) <= 0) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << s.name << ": triangles wound against their normals";
    EXPECT_EQ(degenerate, 0) << s.name << ": zero-area triangles";
  }
}

TEST(Mesh, ClosedShapesEncloseTheirVolumeWithOutwardFaces) {
  for (const Shape& s : shapes()) {
    if (s.volume == 0) continue;
    // Facets cut a little off curved surfaces; a turned-around face would flip the sign.
    EXPECT_NEAR(signedVolume(s.mesh), s.volume, s.volume * 0.03f) << s.name;
  }
}

TEST(Mesh, BoundsAreTheShapesExtent) {
  for (const Shape& s : shapes()) {
    auto [lo, hi] = s.mesh.bounds();
    EXPECT_NEAR((lo - s.lo).length(), 0, 1e-5f) << s.name;
    EXPECT_NEAR((hi - s.hi).length(), 0, 1e-5f) << s.name;
  }
  EXPECT_EQ(Mesh{}.bounds(), (std::pair<Vec3, Vec3>{}));
}

TEST(Mesh, ThePlaneFacesUpAndTheQuadFacesACameraBehindIt) {
  Mesh plane = Mesh::plane(4, 2, 4, 2);
  EXPECT_EQ(plane.positions.size(), 5u * 3u);
  EXPECT_EQ(plane.indices.size(), 4u * 2u * 6u);
  for (const Vec3& n : plane.normals) EXPECT_EQ(n, (Vec3{0, 1, 0}));

  // A camera at -z looking along +z sees the quad's front, u to its right and v up.
  Mesh quad = Mesh::quad(2, 1);
  for (const Vec3& n : quad.normals) EXPECT_EQ(n, (Vec3{0, 0, -1}));
  for (size_t i = 0; i < quad.positions.size(); ++i) {
    EXPECT_FLOAT_EQ(quad.uvs[i].x, (quad.positions[i].x + 1) / 2);
    EXPECT_FLOAT_EQ(quad.uvs[i].y, quad.positions[i].y + 0.5f);
  }
}

TEST(Mesh, ACupsInnerWallFacesItsAxisAndItsRimIsASharpEdge) {
  Mesh cup = Mesh::lathe(kCup, 16);
  int inward = 0;
  for (size_t i = 0; i < cup.positions.size(); ++i) {
    Vec3 p = cup.positions[i];
    Vec3 radial = Vec3{p.x, 0, p.z}.normalized();
    if (std::fabs(std::hypot(p.x, p.z) - 0.45f) > 1e-4f) continue;
    // Inside the cup nothing faces away from the axis: the wall faces in, rim and floor up.
    EXPECT_LT(dot(cup.normals[i], radial), 1e-4f) << "at height " << p.y;
    if (dot(cup.normals[i], radial) < -0.99f) ++inward;
  }
  EXPECT_EQ(inward, 2 * 17) << "the inner wall's top and bottom rings";
  // The outer wall meets the flat rim at a right angle: each side keeps its own normal.
  int rimUp = 0, rimOut = 0;
  for (size_t i = 0; i < cup.positions.size(); ++i) {
    Vec3 p = cup.positions[i];
    if (std::fabs(p.y - 1) > 1e-5f || std::fabs(std::hypot(p.x, p.z) - 0.5f) > 1e-4f) continue;
    if (cup.normals[i].y > 0.99f) ++rimUp;
    if (std::fabs(cup.normals[i].y) < 1e-3f) ++rimOut;
  }
  EXPECT_EQ(rimUp, 17) << "one ring facing up";
  EXPECT_EQ(rimOut, 17) << "one ring facing out";
}

TEST(Mesh, AGentleBendSharesItsRingSoTheSurfaceShadesSmoothly) {
  const std::vector<Vec2> bend{{1, 0}, {1, 1}, {0.9f, 2}};  // about six degrees
  Mesh m = Mesh::lathe(bend, 8, false, false);
  EXPECT_EQ(m.positions.size(), 3u * 9u) << "three rings, the middle one shared";
  Vec3 middle = m.normals[9];  // first vertex of the middle ring
  EXPECT_GT(middle.y, 0) << "leans toward the narrowing top";
  EXPECT_NEAR(middle.length(), 1, 1e-5f);
}

TEST(Mesh, RecalculatedNormalsAgreeWithTheShapesOwn) {
  for (Mesh m : {Mesh::box({1, 2, 3}), Mesh::sphere(1, 24, 16), Mesh::cylinder(1, 2)}) {
    const std::vector<Vec3> own = m.normals;
    const uint32_t version = m.version;
    m.recalculateNormals();
    EXPECT_GT(m.version, version) << "the renderer must upload the new normals";
    float worst = 1;
    for (size_t i = 0; i < own.size(); ++i) worst = std::min(worst, dot(own[i], m.normals[i]));
    EXPECT_GT(worst, 0.98f);
  }
}

TEST(Mesh, AppendMovesVerticesAndKeepsNormalsAndWindingTrue) {
  Mesh ball = Mesh::sphere(1, 24, 16);
  const float ballVolume = signedVolume(ball);
  // Each keeps the volume (the squash is 2 x 1 x 0.5), so the sign tells the winding.
  const std::pair<const char*, Mat4> cases[] = {
      {"moved and turned", Mat4::trs({3, 1, 0}, Quat::euler(30, 60, 10), {1, 1, 1})},
      {"squashed", Mat4::trs({}, Quat{}, {2, 1, 0.5f})},
      {"mirrored", Mat4::trs({}, Quat{}, {-1, 1, 1})},
  };
  for (const auto& [what, m] : cases) {
    Mesh out = Mesh::box({1, 1, 1});
    const size_t before = out.positions.size();
    out.append(ball, m);
    ASSERT_EQ(out.positions.size(), before + ball.positions.size()) << what;
    EXPECT_NEAR(signedVolume(out), 1 + ballVolume, 1e-3f) << what;
    int wrong = 0;
    for (size_t i = 36; i < out.indices.size(); i += 3) {
      Vec3 face = cross(corner(out, i + 1) - corner(out, i), corner(out, i + 2) - corner(out, i));
      if (dot(face, out.normals[out.indices[i]]) <= 0) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << what << ": triangles wound against their normals";
    EXPECT_EQ(out.indices[36], before + ball.indices[0]) << "indices follow the appended vertices";
  }
}

TEST(Mesh, ASquashedSphereGetsTheNormalsOfItsEllipsoid) {
  // On x^2/a^2 + y^2/b^2 + z^2/c^2 = 1 the normal points along (x/a^2, y/b^2, z/c^2); moving
  // the sphere's normals like its points would tilt them.
  const Vec3 axes{2, 1, 0.5f};
  Mesh out;
  out.append(Mesh::sphere(1, 24, 16), Mat4::trs({}, Quat{}, axes));
  float worst = 1;
  for (size_t i = 0; i < out.positions.size(); ++i) {
    Vec3 q = out.positions[i];
    Vec3 want = Vec3{q.x / (axes.x * axes.x), q.y / (axes.y * axes.y), q.z / (axes.z * axes.z)}
                    .normalized();
    worst = std::min(worst, dot(out.normals[i], want));
  }
  EXPECT_GT(worst, 0.9999f);
}

TEST(Mesh, BadCountsAreRaisedToTheLeastThatMakesAShape) {
  EXPECT_FALSE(Mesh::sphere(1, 0, 0).indices.empty());
  EXPECT_FALSE(Mesh::cylinder(1, 1, -5).indices.empty());
  EXPECT_FALSE(Mesh::plane(1, 1, 0, 0).indices.empty());
  EXPECT_TRUE(Mesh::lathe({{1, 0}}).indices.empty()) << "one point turns into nothing";
}

}  // namespace
}  // namespace kv
