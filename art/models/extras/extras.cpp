// The single-piece extras that stand at the altar's sides: the golden beckoning cat
// (its raised arm a part of its own that waves), the brass money frog on its coins, a
// brass guardian lion, a reclining brass water buffalo, the laughing figure with his sack,
// and the monkey hero with his mace.
#include <string>

#include "art/models/families.h"
#include "art/models/kit/shape.h"
#include "art/models/statues/statue_materials.h"
#include "engine/core/object.h"
#include "engine/render/components.h"
#include "game/scenes/lucky_cat_arm_behavior.h"

namespace kv::art::models {

namespace {

Mesh catBody() {
  Shape s;
  s.add(Mesh::lathe({{0, 0}, {0.1f, 0}, {0.1f, 0.02f}, {0, 0.02f}}, 24, false, false),
        Mat4::identity(), roleUv(Role::Base));
  s.add(ellipsoid({0.085f, 0.1f, 0.075f}), at({0, 0.11f, 0}), roleUv(Role::Robe));
  s.add(ellipsoid({0.08f, 0.07f, 0.07f}), at({0, 0.25f, -0.01f}), roleUv(Role::Robe));
  for (float x : {-1.f, 1.f})
    s.add(Mesh::cone(0.025f, 0.05f, 10), at({x * 0.05f, 0.3f, -0.01f}, {0, 0, -x * 20}),
          roleUv(Role::Robe));
  s.add(Mesh::torus(0.06f, 0.008f, 20, 6), at({0, 0.19f, -0.01f}, {-10, 0, 0}), roleUv(Role::Lips));
  s.add(ellipsoid({0.035f, 0.045f, 0.01f}), at({0.035f, 0.12f, -0.075f}), roleUv(Role::Jewel));
  return s.take();
}

Mesh catArm() {
  Shape s;
  s.add(limb({0, 0, 0}, {0, 0.07f, -0.01f}, 0.022f, 0.024f, 10), Mat4::identity(),
        roleUv(Role::Robe));
  return s.take();
}

Mesh frog() {
  Shape s;
  s.add(Mesh::cylinder(0.09f, 0.014f, 24), at({0, 0.007f, 0}), roleUv(Role::Jewel));
  s.add(ellipsoid({0.08f, 0.05f, 0.07f}), at({0, 0.06f, 0}), roleUv(Role::Robe));
  s.add(ellipsoid({0.06f, 0.035f, 0.05f}), at({0, 0.1f, -0.035f}), roleUv(Role::Robe));
  for (float x : {-1.f, 1.f})
    s.add(Mesh::sphere(0.014f, 10, 6), at({x * 0.03f, 0.13f, -0.055f}), roleUv(Role::Dark));
  s.add(Mesh::cylinder(0.02f, 0.004f, 16), at({0, 0.095f, -0.085f}, {90, 0, 0}),
        roleUv(Role::Jewel));
  return s.take();
}

Mesh lion() {
  Shape s;
  s.add(board({0.2f, 0.03f, 0.16f}, 4), at({0, 0.015f, 0}), roleUv(Role::Base));
  s.add(ellipsoid({0.06f, 0.1f, 0.08f}), at({0, 0.12f, 0.01f}), roleUv(Role::Robe));
  s.add(ellipsoid({0.07f, 0.065f, 0.065f}), at({0, 0.24f, -0.02f}), roleUv(Role::Hair));
  s.add(Mesh::sphere(0.03f, 12, 8), at({0.05f, 0.05f, -0.06f}), roleUv(Role::Jewel));
  return s.take();
}

Mesh buffalo() {
  Shape s;
  s.add(board({0.24f, 0.02f, 0.13f}, 4), at({0, 0.01f, 0}), roleUv(Role::Base));
  s.add(ellipsoid({0.1f, 0.055f, 0.055f}), at({0.015f, 0.065f, 0}), roleUv(Role::Robe));
  s.add(ellipsoid({0.04f, 0.04f, 0.045f}), at({-0.09f, 0.09f, -0.01f}), roleUv(Role::Robe));
  for (float z : {-1.f, 1.f})
    s.add(tube({{-0.1f, 0.12f, z * 0.02f}, {-0.11f, 0.15f, z * 0.07f}, {-0.08f, 0.17f, z * 0.09f}},
               {0.012f, 0.008f, 0.003f}, 8),
          Mat4::identity(), roleUv(Role::Light));
  return s.take();
}

Mesh laughing() {
  Shape s;
  s.add(Mesh::lathe({{0, 0}, {0.13f, 0}, {0.13f, 0.02f}, {0, 0.02f}}, 24, false, false),
        Mat4::identity(), roleUv(Role::Base));
  s.add(ellipsoid({0.12f, 0.11f, 0.1f}), at({0, 0.13f, 0}), roleUv(Role::Robe));
  s.add(Mesh::sphere(0.07f, 16, 10), at({0, 0.13f, -0.05f}), roleUv(Role::Skin));
  s.add(Mesh::sphere(0.065f, 16, 10), at({0, 0.29f, 0}), roleUv(Role::Skin));
  s.add(ellipsoid({0.05f, 0.05f, 0.05f}), at({0.07f, 0.05f, 0.05f}), roleUv(Role::Hem));
  return s.take();
}

Mesh hanuman() {
  Shape s;
  s.add(board({0.16f, 0.025f, 0.12f}, 4), at({0, 0.0125f, 0}), roleUv(Role::Base));
  for (float x : {-1.f, 1.f})
    s.add(limb({x * 0.03f, 0.03f, 0}, {x * 0.035f, 0.16f, 0}, 0.02f, 0.025f), Mat4::identity(),
          roleUv(Role::Skin));
  s.add(ellipsoid({0.055f, 0.08f, 0.045f}), at({0, 0.22f, 0}), roleUv(Role::Robe));
  s.add(Mesh::sphere(0.04f, 14, 10), at({0, 0.33f, -0.005f}), roleUv(Role::Skin));
  s.add(Mesh::cone(0.03f, 0.05f, 12), at({0, 0.36f, 0}), roleUv(Role::Jewel));
  s.add(limb({0.06f, 0.05f, -0.03f}, {0.08f, 0.32f, 0.0f}, 0.008f, 0.008f), Mat4::identity(),
        roleUv(Role::Jewel));
  s.add(Mesh::sphere(0.03f, 12, 8), at({0.08f, 0.33f, 0}), roleUv(Role::Jewel));
  return s.take();
}

void single(ModelKit& kit, const char* name, Mesh (*make)(), Tier tier, Figure colours) {
  kit.add(name, [&kit, name, make, tier, colours](Object& root) {
    part(root, "body", kit.mesh(std::string("extra/") + name, make),
         statueMaterial(kit, tier, colours));
  });
}

}  // namespace

void addExtras(ModelKit& kit) {
  kit.add("inst_extra1", [&kit](Object& root) {
    Material gold = statueMaterial(kit, Tier::Gold, Figure::Amitabha);
    part(root, "body", kit.mesh("extra/cat", catBody), gold);
    // The beckoning arm turns at the shoulder, raised, a little back from upright.
    Object& arm = child(root, "arm", {-0.065f, 0.2f, -0.02f}, {20, 0, 0});
    draw(arm, kit.mesh("extra/cat_arm", catArm), gold);
    arm.addComponent<game::LuckyCatArmBehavior>();
  });
  single(kit, "inst_extra2", frog, Tier::Bronze, Figure::Amitabha);
  single(kit, "inst_extra3", lion, Tier::Bronze, Figure::Amitabha);
  single(kit, "inst_extra4", buffalo, Tier::Bronze, Figure::Amitabha);
  single(kit, "inst_extra5", laughing, Tier::Ceramic, Figure::Maitreya);
  single(kit, "inst_extra_hanuman", hanuman, Tier::Ceramic, Figure::Shakyamuni);
}

}  // namespace kv::art::models
