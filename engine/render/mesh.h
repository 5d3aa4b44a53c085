// Triangle meshes built by code: every model in the game is assembled from these shapes.
// Positions are in the object's local space; `version` tells the renderer to re-upload
// after the vertices changed (waving cloth).
//
// Winding: a front face is clockwise as seen from the side its normal points to (the
// left-handed, y-up, +z-forward convention). For a triangle (a, b, c) that means
// cross(b - a, c - a) points along the outward normal; the renderer culls the other side
// (glFrontFace(GL_CW) after the left-handed projection). Every shape below and append()
// keep this; UVs have v up, u to the right as seen from the front.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace kv {

struct Mesh {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;
  std::vector<uint32_t> indices;
  uint32_t version = 1;
  mutable uint32_t backendId = 0;
  mutable uint32_t backendVersion = 0;

  void recalculateNormals();
  void touch() { ++version; }
  // Local bounds (min, max) of the vertices.
  std::pair<Vec3, Vec3> bounds() const;
  // Appends another mesh moved by m.
  void append(const Mesh& other, const Mat4& m);

  // Shapes, all centred on the origin unless said otherwise; `segments` around the axis.
  static Mesh box(Vec3 size);
  static Mesh plane(float width, float depth, int tilesX = 1, int tilesZ = 1);  // facing +y
  static Mesh quad(float width, float height);                                 // facing -z
  static Mesh cylinder(float radius, float height, int segments = 24, bool caps = true);
  static Mesh cone(float radius, float height, int segments = 24);  // base at y = 0
  static Mesh sphere(float radius, int segments = 24, int rings = 16);
  static Mesh torus(float majorRadius, float minorRadius, int segments = 32, int sides = 12);
  // Turns the profile (x = radius, y = height, bottom to top) around the y axis.
  static Mesh lathe(const std::vector<Vec2>& profile, int segments = 32, bool capBottom = true,
                    bool capTop = true);
};
using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace kv
