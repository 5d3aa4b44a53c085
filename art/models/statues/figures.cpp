// The figures, built from lathes, spheres and limbs merged into one mesh each.
#include "art/models/statues/figures.h"

#include <cmath>

#include "art/models/kit/shape.h"

namespace kv::art::models {

namespace {

void lotusThrone(Shape& s, float r, float top) {
  s.add(Mesh::lathe({{0, 0}, {r, 0}, {r, top * 0.3f}, {r * 0.9f, top * 0.4f}, {0, top * 0.4f}}, 24,
                    false, false),
        Mat4::identity(), roleUv(Role::Base));
  s.add(Mesh::lathe({{r * 0.9f, top * 0.4f}, {r * 1.02f, top * 0.8f}, {r * 0.95f, top}, {0, top}},
                    24, false, false),
        Mat4::identity(), roleUv(Role::Petals));
}

}  // namespace

Mesh figureMesh(Figure f) {
  Shape s;
  const float seat = 0.2f;
  lotusThrone(s, 0.2f, seat);
  if (f == Figure::Guanyin) {
    s.add(Mesh::lathe({{0.1f, seat},
                       {0.12f, seat + 0.35f},
                       {0.11f, seat + 0.6f},
                       {0.05f, seat + 0.66f},
                       {0, seat + 0.67f}},
                      20, true, false),
          Mat4::identity(), roleUv(Role::Robe));
    s.add(ellipsoid({0.065f, 0.08f, 0.07f}), at({0, seat + 0.74f, 0}), roleUv(Role::Skin));
    s.add(Mesh::cylinder(0.17f, 0.01f, 24), at({0, seat + 0.76f, 0.09f}, {90, 0, 0}),
          roleUv(Role::Halo));
  } else {
    s.add(ellipsoid({0.19f, 0.07f, 0.14f}), at({0, seat + 0.06f, -0.02f}), roleUv(Role::Robe));
    s.add(Mesh::lathe({{0.13f, seat + 0.06f},
                       {0.14f, seat + 0.26f},
                       {0.13f, seat + 0.36f},
                       {0.045f, seat + 0.42f},
                       {0, seat + 0.43f}},
                      20, true, false),
          at({}, {}, {1, 1, 0.75f}), roleUv(Role::Robe));
    s.add(ellipsoid({0.08f, 0.095f, 0.085f}), at({0, seat + 0.5f, -0.01f}), roleUv(Role::Skin));
    s.add(Mesh::sphere(0.04f, 12, 8), at({0, seat + 0.6f, 0}), roleUv(Role::Hair));
    s.add(Mesh::cylinder(0.23f, 0.012f, 28), at({0, seat + 0.4f, 0.13f}, {90, 0, 0}),
          roleUv(Role::Halo));
  }
  return s.take();
}

}  // namespace kv::art::models
