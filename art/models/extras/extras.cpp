// The single-piece extras that stand at the altar's sides: the golden beckoning cat (its
// raised paw a part of its own that waves), the brass money frog squatting on coins, a
// brass guardian lion with its ball, a reclining brass water buffalo, the laughing figure
// with his sack and beads, and the monkey hero with his mace. Each is one mesh in one
// material of its own colours (the cat's arm a second renderer of the same material).
#include <cmath>
#include <string>

#include "art/models/families.h"
#include "art/models/kit/shape.h"
#include "art/models/materials/surfaces.h"
#include "art/models/materials/textures.h"
#include "art/models/statues/sculpt.h"
#include "engine/core/object.h"
#include "engine/render/components.h"
#include "game/scenes/lucky_cat_arm_behavior.h"

namespace kv::art::models {

namespace {

// --- colours ---

Color catColour(Role r, float u, float v) {
  switch (r) {
    case Role::Lips:
      return rgba(200, 30, 36);  // collar
    case Role::Dark:
      return rgba(30, 24, 24);  // eyes, whiskers
    case Role::Flower:
      return rgba(240, 150, 160);  // inside the ears, the nose
    case Role::Jewel:
      return metalAt(rgba(250, 210, 100), u, v, 3);  // coin and bell
    default:
      return metalAt(metalColor(Metal::Gold), u, v, 2);
  }
}

Color brassColour(Role r, float u, float v) {
  switch (r) {
    case Role::Lips:
      return rgba(170, 20, 30);  // the frog's and lion's eyes
    case Role::Dark:
      return rgba(50, 34, 20);
    case Role::Jewel:
      return metalAt(metalColor(Metal::Gold), u, v, 5);
    case Role::Base:
      return metalAt(rgba(120, 84, 48), u, v, 6);
    default:
      return metalAt(metalColor(Metal::Brass), u, v, 4);
  }
}

Color budaiColour(Role r, float /*u*/, float v) {
  switch (r) {
    case Role::Robe:
      return rgba(200, 52, 36);
    case Role::Hem:
      return rgba(240, 190, 80);
    case Role::Skin:
      return rgba(236, 190, 120);
    case Role::Dark:
      return rgba(40, 26, 22);
    case Role::Lips:
      return rgba(190, 70, 60);
    case Role::Vessel:
      return mix(rgba(236, 222, 190), rgba(210, 190, 150), v);  // the sack
    case Role::Jewel:
      return rgba(120, 60, 30);  // the beads
    case Role::Base:
      return rgba(60, 120, 96);
    default:
      return rgba(240, 190, 80);
  }
}

Color hanumanColour(Role r, float u, float v) {
  switch (r) {
    case Role::Skin:
      return rgba(206, 86, 40);
    case Role::Light:
      return rgba(236, 190, 140);  // muzzle
    case Role::Robe:
      return rgba(240, 180, 40);  // the loincloth
    case Role::Hem:
      return rgba(180, 30, 30);
    case Role::Dark:
      return rgba(30, 20, 20);
    case Role::Base:
      return stoneAt(rgba(120, 110, 96), u, v, 9);
    default:
      return metalAt(metalColor(Metal::Gold), u, v, 8);  // crown, jewels, mace
  }
}

// --- the lucky cat ---

// Seated, head tilted a little, the right paw holding a gold coin to its chest.
Mesh catBody() {
  Sculpt k;
  k.lathe({{0, 0}, {0.1f, 0}, {0.1f, 0.024f}, {0.092f, 0.03f}, {0, 0.03f}}, {}, {1, 1, 1},
          Role::Lips, 24);
  k.lathe(
      {{0.085f, 0}, {0.092f, 0.04f}, {0.085f, 0.1f}, {0.068f, 0.15f}, {0.05f, 0.18f}, {0, 0.19f}},
      {0, 0.03f, 0.01f}, {1, 1, 0.9f}, Role::Robe, 24);
  for (float x : {-1.f, 1.f}) {
    k.ball({x * 0.052f, 0.05f, -0.055f}, {0.035f, 0.025f, 0.05f}, Role::Robe);  // haunches and feet
    k.ball({x * 0.032f, 0.035f, -0.09f}, {0.02f, 0.014f, 0.024f}, Role::Robe);
  }
  // The coin held in the right paw.
  k.limb({-0.06f, 0.17f, -0.02f}, {-0.03f, 0.12f, -0.07f}, 0.022f, 0.02f, Role::Robe);
  k.ball({-0.022f, 0.12f, -0.078f}, {0.02f, 0.018f, 0.018f}, Role::Robe);
  k.s.add(ellipsoid({0.03f, 0.042f, 0.007f}, 16, 6), at({0.015f, 0.11f, -0.085f}),
          roleUv(Role::Jewel));
  k.s.add(board({0.008f, 0.05f, 0.002f}, 1), at({0.015f, 0.11f, -0.093f}), roleUv(Role::Dark));
  // Collar and bell.
  k.s.add(Mesh::torus(0.058f, 0.009f, 24, 6), at({0, 0.205f, -0.005f}, {-12, 0, 0}, {1, 1, 0.9f}),
          roleUv(Role::Lips));
  k.ball({0, 0.19f, -0.062f}, {0.016f, 0.016f, 0.016f}, Role::Jewel, {}, 10, 6);
  // Head: round, with pointed ears, closed happy eyes, whiskers.
  const Vec3 head{0, 0.27f, -0.01f};
  k.ball(head, {0.082f, 0.07f, 0.072f}, Role::Robe, {}, 18, 12);
  for (float x : {-1.f, 1.f}) {
    k.s.add(Mesh::cone(0.028f, 0.05f, 10),
            at(head + Vec3{x * 0.048f, 0.045f, 0.005f}, {0, 0, -x * 18}, {1, 1, 0.55f}),
            roleUv(Role::Robe));
    k.s.add(Mesh::cone(0.018f, 0.035f, 8),
            at(head + Vec3{x * 0.048f, 0.05f, -0.01f}, {0, 0, -x * 18}, {1, 1, 0.3f}),
            roleUv(Role::Flower));
    k.tube({head + Vec3{x * 0.045f, 0.012f, -0.064f}, head + Vec3{x * 0.03f, 0.02f, -0.07f},
            head + Vec3{x * 0.015f, 0.012f, -0.072f}},
           {0.003f}, Role::Dark, 4);
    for (int w = 0; w < 3; ++w)
      k.tube({head + Vec3{x * 0.025f, -0.01f - w * 0.006f, -0.07f},
              head + Vec3{x * 0.07f, -0.005f - w * 0.012f, -0.06f}},
             {0.0012f}, Role::Dark, 3);
  }
  k.ball(head + Vec3{0, -0.008f, -0.071f}, {0.008f, 0.006f, 0.005f}, Role::Flower, {}, 8, 5);
  k.tube({head + Vec3{-0.012f, -0.024f, -0.068f}, head + Vec3{0, -0.019f, -0.071f},
          head + Vec3{0.012f, -0.024f, -0.068f}},
         {0.0018f}, Role::Dark, 3);
  return k.s.take();
}

// The raised paw from its shoulder (the arm object's origin), palm turned to the viewer.
Mesh catArm() {
  Sculpt k;
  k.limb({0, 0, 0}, {0.004f, 0.075f, -0.01f}, 0.024f, 0.02f, Role::Robe);
  k.ball({0.004f, 0.09f, -0.014f}, {0.024f, 0.022f, 0.018f}, Role::Robe, {}, 12, 8);
  k.ball({0.004f, 0.087f, -0.03f}, {0.011f, 0.01f, 0.004f}, Role::Flower, {}, 8, 5);
  return k.s.take();
}

// --- the money frog ---

Mesh moneyFrog() {
  Sculpt k;
  // A heap of coins and a gold ingot to squat on.
  for (int i = 0; i < 7; ++i) {
    float a = i * 51.f * kDegToRad, d = i == 0 ? 0 : 0.055f;
    k.s.add(
        Mesh::cylinder(0.03f, 0.008f, 16),
        at({std::cos(a) * d, 0.008f + (i % 2) * 0.006f, std::sin(a) * d}, {i * 1.5f, 0, i * 1.f}),
        roleUv(Role::Jewel));
  }
  k.lathe({{0, 0}, {0.1f, 0.002f}, {0.095f, 0.012f}, {0, 0.014f}}, {}, {1, 1, 0.9f}, Role::Base,
          24);
  // Squat body with warts, wide head, bulging red eyes.
  const float y0 = 0.014f;
  k.ball({0, y0 + 0.045f, 0.01f}, {0.075f, 0.045f, 0.068f}, Role::Robe, {}, 18, 10);
  for (int i = 0; i < 14; ++i) {
    float a = i * 0.9f, rr = 0.02f + (i % 4) * 0.012f;
    k.ball({std::cos(a) * rr, y0 + 0.082f - rr * 0.3f, 0.02f + std::sin(a) * rr},
           {0.009f, 0.007f, 0.009f}, Role::Jewel, {}, 6, 4);
  }
  const Vec3 head{0, y0 + 0.07f, -0.045f};
  k.ball(head, {0.062f, 0.034f, 0.045f}, Role::Robe, {}, 16, 10);
  for (float x : {-1.f, 1.f}) {
    k.ball(head + Vec3{x * 0.035f, 0.03f, 0.005f}, {0.018f, 0.018f, 0.018f}, Role::Robe, {}, 10, 6);
    k.ball(head + Vec3{x * 0.035f, 0.036f, -0.007f}, {0.011f, 0.011f, 0.01f}, Role::Lips, {}, 8, 5);
    // Front legs splayed, toes on the coins.
    k.limb({x * 0.05f, y0 + 0.04f, -0.04f}, {x * 0.065f, y0 + 0.005f, -0.075f}, 0.014f, 0.011f,
           Role::Robe);
    k.ball({x * 0.068f, y0 + 0.004f, -0.085f}, {0.018f, 0.005f, 0.014f}, Role::Robe, {}, 8, 4);
  }
  // The third leg behind, and the coin in its mouth on a red cord.
  k.limb({0, y0 + 0.03f, 0.06f}, {0, y0 + 0.005f, 0.085f}, 0.015f, 0.012f, Role::Robe);
  k.s.add(Mesh::cylinder(0.028f, 0.004f, 20), at(head + Vec3{0, -0.018f, -0.045f}, {80, 0, 0}),
          roleUv(Role::Jewel));
  k.s.add(board({0.012f, 0.012f, 0.006f}, 1), at(head + Vec3{0, -0.018f, -0.05f}, {80, 0, 0}),
          roleUv(Role::Dark));
  k.tube({head + Vec3{-0.03f, -0.008f, -0.035f}, head + Vec3{0, -0.01f, -0.046f},
          head + Vec3{0.03f, -0.008f, -0.035f}},
         {0.0025f}, Role::Lips, 4);
  return k.s.take();
}

// --- the guardian lion ---

Mesh guardianLion() {
  Sculpt k;
  Shape plinth;
  plinth.add(board({0.2f, 0.03f, 0.17f}, 3), at({0, 0.015f, 0}));
  plinth.add(board({0.18f, 0.012f, 0.15f}, 3), at({0, 0.036f, 0}));
  k.s.add(plinth.mesh(), Mat4::identity(), roleUv(Role::Base));
  const float y0 = 0.042f;
  // Seated on its haunches, chest up, forelegs straight.
  k.ball({0, y0 + 0.05f, 0.03f}, {0.07f, 0.055f, 0.06f}, Role::Robe);
  k.ball({0, y0 + 0.13f, -0.005f}, {0.055f, 0.075f, 0.05f}, Role::Robe, {-12, 0, 0});
  for (float x : {-1.f, 1.f}) {
    k.limb({x * 0.035f, y0 + 0.12f, -0.03f}, {x * 0.04f, y0 + 0.01f, -0.055f}, 0.02f, 0.016f,
           Role::Robe);
    k.ball({x * 0.04f, y0 + 0.008f, -0.065f}, {0.02f, 0.01f, 0.022f}, Role::Robe, {}, 10, 6);
    k.ball({x * 0.06f, y0 + 0.02f, 0.02f}, {0.025f, 0.02f, 0.045f}, Role::Robe);
  }
  // The ball under its right forepaw, carved with a lattice.
  k.ball({-0.07f, y0 + 0.025f, -0.06f}, {0.026f, 0.026f, 0.026f}, Role::Jewel, {}, 14, 9);
  k.ball({-0.065f, y0 + 0.055f, -0.062f}, {0.016f, 0.01f, 0.018f}, Role::Robe, {}, 10, 6);
  // The head: a curly mane round a broad face, bulging eyes, open mouth.
  const Vec3 head{0, y0 + 0.235f, -0.02f};
  k.ball(head, {0.06f, 0.055f, 0.055f}, Role::Robe, {}, 16, 10);
  for (int ring = 0; ring < 2; ++ring)
    for (int i = 0; i < 12; ++i) {
      float a = (i + ring * 0.5f) * 30.f * kDegToRad;
      Vec3 p = head + Vec3{std::sin(a) * 0.058f, std::cos(a) * 0.054f - ring * 0.02f,
                           0.02f + ring * 0.015f};
      k.ball(p, {0.018f, 0.018f, 0.016f}, Role::Robe, {}, 8, 5);
    }
  for (float x : {-1.f, 1.f}) {
    k.ball(head + Vec3{x * 0.024f, 0.012f, -0.048f}, {0.012f, 0.012f, 0.01f}, Role::Lips, {}, 8, 5);
    k.ball(head + Vec3{x * 0.02f, 0.028f, -0.045f}, {0.016f, 0.007f, 0.01f}, Role::Robe, {}, 8, 5);
  }
  k.ball(head + Vec3{0, -0.005f, -0.058f}, {0.018f, 0.012f, 0.014f}, Role::Robe, {}, 10, 6);
  k.ball(head + Vec3{0, -0.028f, -0.045f}, {0.028f, 0.01f, 0.016f}, Role::Dark, {}, 10, 6);
  // The tail curling up behind.
  k.tube({{0, y0 + 0.04f, 0.08f}, {0, y0 + 0.1f, 0.1f}, {0, y0 + 0.15f, 0.085f}},
         {0.012f, 0.016f, 0.022f}, Role::Robe, 6);
  return k.s.take();
}

// --- the water buffalo ---

Mesh waterBuffalo() {
  Sculpt k;
  Shape base;
  base.add(board({0.24f, 0.018f, 0.12f}, 3), at({0, 0.009f, 0}));
  k.s.add(base.mesh(), Mat4::identity(), roleUv(Role::Base));
  const float y0 = 0.018f;
  // Lying with its legs folded, heavy shoulders, the head forward and low.
  k.ball({0.02f, y0 + 0.045f, 0}, {0.09f, 0.045f, 0.05f}, Role::Robe, {0, 0, -4}, 18, 10);
  k.ball({-0.05f, y0 + 0.055f, 0}, {0.05f, 0.05f, 0.048f}, Role::Robe);
  for (float z : {-1.f, 1.f}) {
    k.ball({-0.06f, y0 + 0.012f, z * 0.03f}, {0.035f, 0.012f, 0.018f}, Role::Robe, {}, 10, 6);
    k.ball({0.07f, y0 + 0.015f, z * 0.035f}, {0.04f, 0.016f, 0.02f}, Role::Robe, {}, 10, 6);
  }
  const Vec3 head{-0.095f, y0 + 0.055f, -0.01f};
  k.ball(head, {0.035f, 0.03f, 0.03f}, Role::Robe, {0, 0, 20});
  k.ball(head + Vec3{-0.025f, -0.012f, 0}, {0.02f, 0.018f, 0.022f}, Role::Robe);
  for (float z : {-1.f, 1.f}) {
    // Great horns sweeping back and up.
    k.tube({head + Vec3{0.005f, 0.022f, z * 0.018f}, head + Vec3{0.015f, 0.034f, z * 0.06f},
            head + Vec3{0.05f, 0.04f, z * 0.075f}, head + Vec3{0.07f, 0.06f, z * 0.06f}},
           {0.009f, 0.007f, 0.005f, 0.002f}, Role::Jewel, 6);
    k.ball(head + Vec3{0.01f, 0.02f, z * 0.03f}, {0.006f, 0.012f, 0.008f}, Role::Robe, {}, 6, 4);
    k.ball(head + Vec3{-0.005f, 0.008f, z * 0.026f}, {0.005f, 0.005f, 0.004f}, Role::Dark, {}, 6,
           4);
  }
  k.tube({{0.1f, y0 + 0.06f, 0}, {0.112f, y0 + 0.03f, 0.01f}, {0.108f, y0 + 0.01f, 0.02f}},
         {0.004f}, Role::Robe, 4);
  return k.s.take();
}

// --- the laughing figure ---

Mesh laughingBuddha() {
  Sculpt k;
  k.lathe({{0, 0}, {0.12f, 0}, {0.12f, 0.02f}, {0.11f, 0.026f}, {0, 0.026f}}, {}, {1, 1, 0.9f},
          Role::Base, 24);
  const float y0 = 0.026f;
  // Seated with one knee up, the robe open over a great round belly.
  k.ball({0, y0 + 0.04f, -0.01f}, {0.11f, 0.04f, 0.08f}, Role::Robe);
  k.limb({0.06f, y0 + 0.03f, 0.0f}, {0.07f, y0 + 0.1f, -0.06f}, 0.03f, 0.028f, Role::Robe);
  k.limb({0.07f, y0 + 0.1f, -0.06f}, {0.065f, y0 + 0.01f, -0.09f}, 0.026f, 0.02f, Role::Robe);
  k.ball({0.065f, y0 + 0.006f, -0.1f}, {0.018f, 0.01f, 0.026f}, Role::Skin);
  k.ball({0, y0 + 0.14f, 0.005f}, {0.095f, 0.1f, 0.08f}, Role::Robe);
  k.ball({0, y0 + 0.12f, -0.03f}, {0.075f, 0.08f, 0.07f}, Role::Skin, {}, 18, 12);
  k.ball({0, y0 + 0.12f, -0.1f}, {0.006f, 0.006f, 0.003f}, Role::Dark, {}, 6, 4);
  for (float x : {-1.f, 1.f})
    k.tube({{x * 0.06f, y0 + 0.23f, -0.03f},
            {x * 0.08f, y0 + 0.13f, -0.07f},
            {x * 0.07f, y0 + 0.05f, -0.08f}},
           {0.01f}, Role::Hem, 5);
  // Arms: the left on the knee holding beads, the right over the shoulder holding the sack.
  k.limb({-0.085f, y0 + 0.2f, 0}, {-0.1f, y0 + 0.1f, -0.04f}, 0.026f, 0.024f, Role::Robe);
  k.ball({-0.09f, y0 + 0.08f, -0.06f}, {0.022f, 0.02f, 0.022f}, Role::Skin);
  k.s.add(Mesh::torus(0.028f, 0.005f, 16, 4), at({-0.085f, y0 + 0.055f, -0.07f}, {70, 0, 0}),
          roleUv(Role::Jewel));
  k.limb({0.085f, y0 + 0.2f, 0}, {0.1f, y0 + 0.27f, 0.03f}, 0.026f, 0.022f, Role::Robe);
  k.ball({0.09f, y0 + 0.29f, 0.04f}, {0.02f, 0.02f, 0.02f}, Role::Skin);
  k.ball({0.075f, y0 + 0.24f, 0.08f}, {0.05f, 0.065f, 0.045f}, Role::Vessel, {0, 0, -25});
  // The head: bald, round, laughing, long ear lobes.
  const Vec3 head{0, y0 + 0.295f, -0.01f};
  k.ball(head, {0.058f, 0.06f, 0.056f}, Role::Skin, {}, 18, 12);
  for (float x : {-1.f, 1.f}) {
    k.tube({head + Vec3{x * 0.032f, 0.012f, -0.05f}, head + Vec3{x * 0.02f, 0.02f, -0.055f},
            head + Vec3{x * 0.008f, 0.012f, -0.056f}},
           {0.003f}, Role::Dark, 4);
    k.ball(head + Vec3{x * 0.058f, -0.018f, 0}, {0.011f, 0.028f, 0.016f}, Role::Skin, {}, 8, 6);
    k.ball(head + Vec3{x * 0.03f, -0.02f, -0.045f}, {0.018f, 0.014f, 0.012f}, Role::Skin, {}, 8, 6);
  }
  k.ball(head + Vec3{0, -0.005f, -0.058f}, {0.01f, 0.012f, 0.01f}, Role::Skin, {}, 8, 6);
  k.tube({head + Vec3{-0.025f, -0.028f, -0.048f}, head + Vec3{0, -0.04f, -0.054f},
          head + Vec3{0.025f, -0.028f, -0.048f}},
         {0.006f}, Role::Lips, 5);
  return k.s.take();
}

// --- the monkey hero ---

Mesh hanuman() {
  Sculpt k;
  Shape rock;
  rock.add(Mesh::lathe({{0, 0}, {0.1f, 0}, {0.095f, 0.02f}, {0.07f, 0.034f}, {0, 0.036f}}, 9, false,
                       false),
           at({}, {0, 20, 0}, {1, 1, 0.8f}));
  k.s.add(rock.mesh(), Mat4::identity(), roleUv(Role::Base));
  const float y0 = 0.035f;
  // Standing strong, legs apart, a loincloth with a red sash.
  for (float x : {-1.f, 1.f}) {
    k.limb({x * 0.035f, y0 + 0.14f, 0}, {x * 0.045f, y0 + 0.07f, -0.01f}, 0.024f, 0.02f,
           Role::Skin);
    k.limb({x * 0.045f, y0 + 0.07f, -0.01f}, {x * 0.045f, y0 + 0.01f, 0}, 0.018f, 0.014f,
           Role::Skin);
    k.ball({x * 0.048f, y0 + 0.006f, -0.014f}, {0.016f, 0.008f, 0.024f}, Role::Skin, {}, 8, 5);
  }
  k.lathe({{0.05f, y0 + 0.1f}, {0.06f, y0 + 0.14f}, {0.052f, y0 + 0.19f}}, {}, {1, 1, 0.8f},
          Role::Robe, 18);
  k.s.add(Mesh::torus(0.052f, 0.007f, 20, 5), at({0, y0 + 0.19f, 0}, {}, {1, 1, 0.8f}),
          roleUv(Role::Hem));
  // A broad chest, jewelled.
  k.lathe({{0.05f, y0 + 0.18f},
           {0.062f, y0 + 0.24f},
           {0.066f, y0 + 0.27f},
           {0.04f, y0 + 0.3f},
           {0, y0 + 0.31f}},
          {}, {1, 1, 0.72f}, Role::Skin, 20);
  k.s.add(Mesh::torus(0.04f, 0.006f, 20, 4), at({0, y0 + 0.28f, -0.01f}, {-30, 0, 0}),
          roleUv(Role::Jewel));
  for (float x : {-1.f, 1.f})
    k.ball({x * 0.062f, y0 + 0.28f, 0}, {0.024f, 0.02f, 0.022f}, Role::Skin);
  // The left hand on the hip; the right holds the mace over the shoulder.
  k.limb({-0.07f, y0 + 0.28f, 0}, {-0.085f, y0 + 0.22f, 0.0f}, 0.017f, 0.015f, Role::Skin);
  k.limb({-0.085f, y0 + 0.22f, 0}, {-0.05f, y0 + 0.19f, -0.02f}, 0.015f, 0.012f, Role::Skin);
  k.limb({0.07f, y0 + 0.28f, 0}, {0.085f, y0 + 0.22f, -0.03f}, 0.017f, 0.015f, Role::Skin);
  k.limb({0.085f, y0 + 0.22f, -0.03f}, {0.07f, y0 + 0.28f, -0.05f}, 0.015f, 0.012f, Role::Skin);
  k.limb({0.07f, y0 + 0.2f, -0.05f}, {0.06f, y0 + 0.38f, 0.02f}, 0.006f, 0.006f, Role::Jewel);
  k.ball({0.058f, y0 + 0.39f, 0.025f}, {0.026f, 0.03f, 0.026f}, Role::Jewel, {}, 12, 8);
  k.s.add(Mesh::torus(0.026f, 0.005f, 16, 4), at({0.058f, y0 + 0.39f, 0.025f}),
          roleUv(Role::Jewel));
  // The tail curving up behind.
  k.tube({{0, y0 + 0.15f, 0.04f},
          {0.02f, y0 + 0.12f, 0.08f},
          {-0.01f, y0 + 0.2f, 0.1f},
          {-0.03f, y0 + 0.28f, 0.08f}},
         {0.008f, 0.008f, 0.007f, 0.005f}, Role::Skin, 6);
  // The head: a pale muzzle in a red face, a tall crown.
  const Vec3 head{0, y0 + 0.345f, -0.005f};
  k.ball(head, {0.04f, 0.042f, 0.04f}, Role::Skin, {}, 16, 10);
  k.ball(head + Vec3{0, -0.014f, -0.03f}, {0.026f, 0.02f, 0.018f}, Role::Light, {}, 12, 8);
  for (float x : {-1.f, 1.f}) {
    k.ball(head + Vec3{x * 0.016f, 0.01f, -0.036f}, {0.007f, 0.006f, 0.004f}, Role::Dark, {}, 6, 4);
    k.ball(head + Vec3{x * 0.04f, 0.002f, 0}, {0.008f, 0.014f, 0.012f}, Role::Skin, {}, 6, 4);
  }
  k.tube({head + Vec3{-0.012f, -0.022f, -0.046f}, head + Vec3{0.012f, -0.022f, -0.046f}}, {0.002f},
         Role::Dark, 3);
  k.lathe({{0.038f, 0},
           {0.04f, 0.012f},
           {0.03f, 0.028f},
           {0.014f, 0.044f},
           {0.004f, 0.056f},
           {0, 0.058f}},
          head + Vec3{0, 0.022f, 0.004f}, {1, 1, 1}, Role::Jewel, 14);
  return k.s.take();
}

void single(ModelKit& kit, const char* name, Mesh (*make)(), const char* palette, RolePaint paint,
            float metallic, float roughness) {
  kit.add(name, [&kit, name, make, palette, paint, metallic, roughness](Object& root) {
    part(root, "body", kit.mesh(std::string("extra/") + name, make),
         paletteMaterial(kit, palette, paint, metallic, roughness));
  });
}

}  // namespace

void addExtras(ModelKit& kit) {
  kit.add("inst_extra1", [&kit](Object& root) {
    Material gold = paletteMaterial(kit, "cat", catColour, 1, 0.24f);
    part(root, "body", kit.mesh("extra/cat", catBody), gold);
    // The beckoning arm turns at the shoulder, raised a little back from upright.
    Object& arm = child(root, "arm", {0.06f, 0.17f, -0.025f}, {20, 0, 0});
    draw(arm, kit.mesh("extra/cat_arm", catArm), gold);
    arm.addComponent<game::LuckyCatArmBehavior>();
  });
  single(kit, "inst_extra2", moneyFrog, "brass", brassColour, 1, 0.32f);
  single(kit, "inst_extra3", guardianLion, "brass", brassColour, 1, 0.32f);
  single(kit, "inst_extra4", waterBuffalo, "brass", brassColour, 1, 0.32f);
  single(kit, "inst_extra5", laughingBuddha, "budai", budaiColour, 0, 0.25f);
  single(kit, "inst_extra_hanuman", hanuman, "hanuman", hanumanColour, 0, 0.35f);
}

}  // namespace kv::art::models
