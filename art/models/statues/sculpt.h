// Shorthands for sculpting a figure out of primitives merged into one mesh, each part
// coloured by the atlas cell of its role. Shared by the statues and the extras.
#pragma once

#include <vector>

#include "art/models/kit/shape.h"
#include "art/models/statues/statue_materials.h"

namespace kv::art::models {

// One figure being built.
struct Sculpt {
  Shape s;

  void ball(Vec3 c, Vec3 r, Role role, Vec3 euler = {}, int seg = 12, int rings = 7) {
    s.add(ellipsoid(r, seg, rings), at(c, euler), roleUv(role));
  }
  void limb(Vec3 a, Vec3 b, float ra, float rb, Role role, int seg = 10) {
    s.add(models::limb(a, b, ra, rb, seg), Mat4::identity(), roleUv(role));
  }
  void tube(const std::vector<Vec3>& path, const std::vector<float>& radii, Role role,
            int sides = 6) {
    s.add(models::tube(path, radii, sides), Mat4::identity(), roleUv(role));
  }
  void lathe(const std::vector<Vec2>& profile, Vec3 at0, Vec3 scale, Role role, int seg = 20) {
    s.add(Mesh::lathe(profile, seg, false, false), at(at0, {}, scale), roleUv(role));
  }
  void petal(Vec3 base, Vec3 euler, float len, float width, float cup, float bend, Role role) {
    s.add(blade(len, width, cup, bend, 3, 1), at(base, euler), roleUv(role));
  }
  // A hand: palm and a thumb, turned by euler (palm facing -y when unturned).
  void hand(Vec3 c, Vec3 euler, Role role = Role::Skin) {
    const Mat4 m = at(c, euler);
    s.add(ellipsoid({0.024f, 0.011f, 0.033f}, 10, 6), m, roleUv(role));
    s.add(models::limb({0.018f, 0, 0.004f}, {0.028f, 0.002f, -0.018f}, 0.007f, 0.006f, 6), m,
          roleUv(role));
  }
  // Fingers pointing down over a knee (touching the earth).
  void reachingHand(Vec3 wrist, Role role = Role::Skin) {
    s.add(ellipsoid({0.022f, 0.034f, 0.012f}, 10, 6),
          at(wrist + Vec3{0, -0.03f, -0.004f}, {-12, 0, 0}), roleUv(role));
  }
};

}  // namespace kv::art::models
