// The figures, sculpted from lathes, stretched spheres, tapered limbs and thin blades merged
// into one mesh each, every part taking the atlas cell of its role. The seven read apart
// by their silhouettes before their colours: hands resting in the lap; the right hand
// reaching down to touch the earth; a bowl held in the lap; seated on a throne with both
// feet down; one leg stepping down off the lotus; the full lotus with flowers at the
// shoulders and a crown; and standing tall with a vase.
#include "art/models/statues/figures.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "art/models/kit/shape.h"
#include "art/models/statues/sculpt.h"

namespace kv::art::models {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The double lotus throne seated figures sit on; its seat is at `top`.
void lotusThrone(Sculpt& k, float r, float top) {
  k.lathe(
      {{0, 0}, {r * 0.98f, 0}, {r, 0.012f}, {r * 0.97f, 0.035f}, {r * 0.9f, 0.045f}, {0, 0.045f}},
      {}, {1, 1, 1}, Role::Base, 8);
  // Petals turned down round the foot, a waist, then petals opening up to the seat.
  const int n = 14;
  for (int i = 0; i < n; ++i) {
    float a = (i + 0.5f) * 360.f / n;
    k.petal(
        {std::sin(a * kDegToRad) * r * 0.78f, top * 0.55f, -std::cos(a * kDegToRad) * r * 0.78f},
        {180 - 58, -a, 0}, top * 0.36f, r * 0.42f, 0.3f, 0.05f, Role::Petals);
  }
  k.lathe({{r * 0.8f, 0.045f}, {r * 0.72f, top * 0.55f}, {r * 0.8f, top * 0.62f}}, {}, {1, 1, 1},
          Role::Base);
  for (int ring = 0; ring < 2; ++ring) {
    const int m = ring == 0 ? 16 : 12;
    for (int i = 0; i < m; ++i) {
      float a = (i + ring * 0.5f) * 360.f / m;
      float rr = r * (ring == 0 ? 0.78f : 0.6f);
      k.petal({std::sin(a * kDegToRad) * rr, top * 0.55f, -std::cos(a * kDegToRad) * rr},
              {ring == 0 ? -52.f : -30.f, -a, 0}, top * 0.55f, r * (ring == 0 ? 0.36f : 0.4f),
              0.35f, -0.1f, Role::Petals);
    }
  }
  k.lathe({{r * 0.86f, top - 0.012f}, {r * 0.88f, top - 0.004f}, {r * 0.84f, top}, {0, top}}, {},
          {1, 1, 1}, Role::Base);
}

// A flaming aureole behind the body and a halo behind the head.
void aureole(Sculpt& k, float cy, float headY, float w, float h, float z, bool flames) {
  Mesh disc = Mesh::cylinder(1, 0.014f, 36);
  k.s.add(disc, at({0, cy, z}, {90, 0, 0}, {w, 1, h}), roleUv(Role::Halo));
  k.s.add(Mesh::torus(1, 0.012f, 40, 6), at({0, cy, z - 0.004f}, {90, 0, 0}, {w, 1, h}),
          roleUv(Role::Jewel));
  k.s.add(Mesh::cylinder(0.095f, 0.016f, 28), at({0, headY, z - 0.012f}, {90, 0, 0}),
          roleUv(Role::Jewel));
  k.s.add(Mesh::torus(0.095f, 0.008f, 28, 5), at({0, headY, z - 0.02f}, {90, 0, 0}),
          roleUv(Role::Halo));
  if (!flames) return;
  // Tongues of flame round the rim, pointing outward, tallest at the top.
  for (int i = 0; i < 15; ++i) {
    float t = -80 + i * (160.f / 14);
    float a = t * kDegToRad;
    Vec3 p{std::sin(a) * w * 0.98f, cy + std::cos(a) * h * 0.98f, z};
    float len = 0.035f + 0.02f * std::cos(a);
    k.s.add(Mesh::cone(0.016f, len, 6), at(p, {0, 0, -t}, {1, 1, 0.35f}), roleUv(Role::Halo));
  }
}

// Snail-shell curls over a round head, and the crown of the head raised (ushnisha).
void buddhaHair(Sculpt& k, Vec3 head, float r) {
  const Vec3 cap = head + Vec3{0, r * 0.3f, r * 0.1f};
  const Vec3 capR{r * 1.06f, r * 1.0f, r * 1.06f};
  k.ball(cap, capR, Role::Hair, {}, 16, 10);
  for (int ring = 0; ring < 5; ++ring) {
    float lat = (8 + ring * 16) * kDegToRad;
    int n = 19 - ring * 3;
    for (int i = 0; i < n; ++i) {
      float lon = (i + ring * 0.5f) * 2 * kPi / static_cast<float>(n);
      Vec3 d{std::cos(lat) * std::sin(lon), std::sin(lat), -std::cos(lat) * std::cos(lon)};
      Vec3 p = cap + Vec3{d.x * capR.x, d.y * capR.y, d.z * capR.z};
      k.ball(p, {r * 0.14f, r * 0.12f, r * 0.14f}, Role::Hair, {}, 5, 3);
    }
  }
  k.ball(head + Vec3{0, r * 1.28f, r * 0.12f}, {r * 0.48f, r * 0.44f, r * 0.48f}, Role::Hair);
  k.ball(head + Vec3{0, r * 1.72f, r * 0.12f}, {r * 0.12f, r * 0.15f, r * 0.12f}, Role::Jewel, {},
         8, 6);
}

// Eyes cast down, brows, nose, lips, long ear lobes; `thirdEye` on the forehead.
void face(Sculpt& k, Vec3 head, float r, bool urna, bool thirdEye) {
  const float fz = head.z - r * 1.02f;
  for (float x : {-1.f, 1.f}) {
    // Eyes half closed, looking down: a dark slit under a heavy lid.
    k.ball({head.x + x * r * 0.36f, head.y + r * 0.04f, fz + r * 0.13f},
           {r * 0.2f, r * 0.028f, r * 0.05f}, Role::Dark, {0, x * 10, x * -10}, 8, 4);
    k.ball({head.x + x * r * 0.36f, head.y + r * 0.09f, fz + r * 0.1f},
           {r * 0.22f, r * 0.06f, r * 0.06f}, Role::Skin, {0, x * 10, x * -10}, 8, 4);
    k.tube({{head.x + x * r * 0.12f, head.y + r * 0.22f, fz + r * 0.06f},
            {head.x + x * r * 0.38f, head.y + r * 0.27f, fz + r * 0.09f},
            {head.x + x * r * 0.62f, head.y + r * 0.2f, fz + r * 0.2f}},
           {r * 0.03f}, Role::Skin, 4);
    k.ball({head.x + x * r * 0.98f, head.y - r * 0.3f, head.z + r * 0.05f},
           {r * 0.18f, r * 0.62f, r * 0.28f}, Role::Skin, {0, 0, x * 6}, 8, 6);
  }
  k.ball({head.x, head.y - r * 0.1f, fz + r * 0.02f}, {r * 0.14f, r * 0.26f, r * 0.17f}, Role::Skin,
         {}, 8, 6);
  k.ball({head.x, head.y - r * 0.42f, fz + r * 0.16f}, {r * 0.22f, r * 0.06f, r * 0.08f},
         Role::Lips, {}, 8, 4);
  if (urna)
    k.ball({head.x, head.y + r * 0.3f, fz + r * 0.08f}, {r * 0.06f, r * 0.06f, r * 0.05f},
           Role::Jewel, {}, 6, 4);
  if (thirdEye)
    k.ball({head.x, head.y + r * 0.34f, fz + r * 0.08f}, {r * 0.05f, r * 0.13f, r * 0.04f},
           Role::Dark, {}, 6, 4);
}

// A bodhisattva's hair piled high, and a crown of five points round it.
void crownedHair(Sculpt& k, Vec3 head, float r) {
  k.ball(head + Vec3{0, r * 0.3f, r * 0.15f}, {r * 1.04f, r * 0.82f, r * 1.0f}, Role::Hair);
  k.lathe({{r * 0.35f, 0}, {r * 0.42f, r * 0.5f}, {r * 0.3f, r * 0.95f}, {0, r * 1.05f}},
          head + Vec3{0, r * 0.85f, r * 0.15f}, {1, 1, 1}, Role::Hair, 14);
  k.s.add(Mesh::torus(r * 0.98f, r * 0.07f, 28, 5),
          at(head + Vec3{0, r * 0.55f, r * 0.05f}, {8, 0, 0}), roleUv(Role::Jewel));
  for (int i = -2; i <= 2; ++i) {
    float a = i * 30.f * kDegToRad;
    Vec3 p = head + Vec3{std::sin(a) * r * 0.98f, r * 0.62f, -std::cos(a) * r * 0.92f + r * 0.05f};
    k.s.add(Mesh::cone(r * (i == 0 ? 0.28f : 0.22f), r * (i == 0 ? 0.62f : 0.45f), 8),
            at(p, {-8, -i * 30.f, 0}, {1, 1, 0.4f}), roleUv(Role::Jewel));
    k.ball(p + Vec3{0, r * 0.1f, -r * 0.05f}, {r * 0.08f, r * 0.08f, r * 0.06f}, Role::Lips, {}, 6,
           4);
  }
}

// Necklace, earrings and armlets.
void jewels(Sculpt& k, Vec3 neck, float shoulderX, float armY, Vec3 head, float r) {
  k.s.add(Mesh::torus(0.058f, 0.007f, 24, 5),
          at(neck + Vec3{0, -0.03f, -0.012f}, {-28, 0, 0}, {1, 1, 0.8f}), roleUv(Role::Jewel));
  k.ball(neck + Vec3{0, -0.085f, -0.058f}, {0.014f, 0.016f, 0.008f}, Role::Jewel, {}, 8, 5);
  for (float x : {-1.f, 1.f}) {
    k.ball({head.x + x * r * 1.0f, head.y - r * 0.75f, head.z}, {r * 0.14f, r * 0.14f, r * 0.14f},
           Role::Jewel, {}, 6, 4);
    k.s.add(Mesh::torus(0.03f, 0.006f, 16, 4), at({x * shoulderX, armY, -0.005f}, {0, 0, x * 15}),
            roleUv(Role::Jewel));
  }
}

// A lotus stem held at the heart, opening into a flower by the shoulder.
void shoulderFlower(Sculpt& k, Vec3 handAt, Vec3 flowerAt) {
  Vec3 mid = (handAt + flowerAt) * 0.5f + Vec3{(flowerAt.x - handAt.x) * 0.2f, 0, -0.02f};
  k.tube({handAt, mid, flowerAt}, {0.0065f}, Role::Leaf, 5);
  for (int ring = 0; ring < 2; ++ring)
    for (int i = 0; i < 8; ++i)
      k.petal(flowerAt, {ring == 0 ? -62.f : -30.f, i * 45.f + ring * 22.f, 0},
              ring == 0 ? 0.055f : 0.045f, 0.034f, 0.4f, -0.1f, Role::Flower);
  k.ball(flowerAt + Vec3{0, 0.01f, 0}, {0.014f, 0.012f, 0.014f}, Role::Jewel, {}, 6, 4);
  k.petal(mid, {-60, 110, 0}, 0.06f, 0.036f, 0.3f, 0.2f, Role::Leaf);
}

// --- bodies ---

struct Body {
  float seat;       // top of the throne
  Vec3 neck, head;  // neck base and head centre
  float headR;
  float shoulderX, shoulderY;
  float armR = 0.036f;  // upper arm at the shoulder
};

enum class Dress { Covered, BareRight, Jewelled };

// A seated torso. Covered: the robe falls from both shoulders like a bell down to the
// elbows; BareRight: the robe covers the left shoulder and arm, its edge crossing the
// chest, the right shoulder bare; Jewelled: a bodhisattva's slim bare torso.
Body seatedTorso(Sculpt& k, float seat, Dress dress) {
  Body b;
  b.seat = seat;
  const bool female = dress == Dress::Jewelled;
  const float base = seat + 0.05f;
  const float h = female ? 0.27f : 0.29f;
  if (dress == Dress::Covered) {
    k.lathe({{0.135f, 0},
             {0.15f, 0.06f},
             {0.152f, 0.1f},
             {0.142f, 0.16f},
             {0.13f, 0.21f},
             {0.1f, 0.25f},
             {0.06f, h - 0.01f},
             {0.035f, h}},
            {0, base, 0.008f}, {1, 1, 0.6f}, Role::Robe, 28);
    // The robe's neckline and the folds falling over the arms.
    k.s.add(Mesh::torus(0.055f, 0.01f, 24, 5),
            at({0, base + h - 0.035f, -0.012f}, {-20, 0, 0}, {1, 1, 0.75f}), roleUv(Role::Hem));
    // Folds: swags across the chest and falls down the arms.
    for (int f = 0; f < 3; ++f) {
      float y = base + 0.2f - f * 0.045f;
      k.tube({{-0.09f + f * 0.01f, y + 0.03f, -0.06f},
              {0, y - 0.01f, -0.088f},
              {0.09f - f * 0.01f, y + 0.03f, -0.06f}},
             {0.006f}, Role::Robe, 5);
    }
    for (float x : {-1.f, 1.f})
      for (int f = 0; f < 3; ++f)
        k.tube({{x * (0.08f + f * 0.022f), base + 0.24f - f * 0.02f, -0.055f + f * 0.012f},
                {x * (0.12f + f * 0.012f), base + 0.15f - f * 0.02f, -0.075f + f * 0.012f},
                {x * (0.14f + f * 0.004f), base + 0.07f, -0.08f + f * 0.012f}},
               {0.0065f}, Role::Robe, 5);
    b.shoulderX = 0.14f;
    b.shoulderY = base + 0.09f;  // the arms come out of the robe at the elbows
  } else {
    const float waist = female ? 0.078f : 0.1f, chest = female ? 0.098f : 0.12f;
    k.lathe({{waist * 1.05f, 0},
             {waist, 0.04f},
             {chest * 0.92f, h * 0.5f},
             {chest, h * 0.72f},
             {chest * 0.98f, h * 0.82f},
             {chest * 0.72f, h * 0.93f},
             {0.04f, h}},
            {0, base, 0.005f}, {1, 1, 0.74f}, dress == Dress::BareRight ? Role::Robe : Role::Skin,
            24);
    b.shoulderX = chest * 0.9f;
    b.shoulderY = base + h * 0.84f;
    if (dress == Dress::BareRight) {
      // The robe over the left shoulder and arm, its hem crossing the chest.
      k.ball({-b.shoulderX * 0.95f, b.shoulderY - 0.008f, 0.003f}, {0.044f, 0.038f, 0.044f},
             Role::Robe);
      k.ball({b.shoulderX * 0.92f, b.shoulderY - 0.01f, 0.003f}, {0.036f, 0.032f, 0.036f},
             Role::Skin);
      // The robe's edge lies flat across the chest, from the left shoulder to the right side.
      k.tube({{-b.shoulderX * 0.55f, b.shoulderY + 0.02f, -0.05f},
              {-b.shoulderX * 0.05f, b.shoulderY - 0.06f, -0.083f},
              {b.shoulderX * 0.5f, base + 0.13f, -0.084f},
              {b.shoulderX * 0.9f, base + 0.06f, -0.06f}},
             {0.006f}, Role::Hem, 6);
    } else {
      // A skirt from the waist, a sash at the hips.
      k.lathe({{0.11f, -0.02f}, {waist * 1.08f, 0.05f}}, {0, base, 0.005f}, {1, 1, 0.8f},
              Role::Robe, 20);
      k.s.add(Mesh::torus(waist * 1.06f, 0.009f, 24, 5),
              at({0, base + 0.045f, 0.005f}, {}, {1, 1, 0.78f}), roleUv(Role::Inner));
    }
  }
  b.neck = {0, base + h, 0};
  k.limb(b.neck + Vec3{0, -0.02f, 0}, b.neck + Vec3{0, 0.05f, -0.004f}, 0.036f, 0.031f, Role::Skin);
  b.headR = female ? 0.06f : 0.065f;
  b.armR = female ? 0.025f : 0.036f;
  b.head = b.neck + Vec3{0, 0.05f + b.headR * 1.05f, -0.008f};
  k.ball(b.head, {b.headR, b.headR * 1.17f, b.headR * 1.05f}, Role::Skin, {}, 18, 12);
  return b;
}

// Legs crossed in the full lotus, soles turned up on the thighs, the robe over them.
void lotusLegs(Sculpt& k, float seat, bool soleEyes) {
  k.ball({0, seat + 0.045f, -0.03f}, {0.175f, 0.055f, 0.125f}, Role::Robe);
  for (float x : {-1.f, 1.f}) {
    k.limb({x * 0.14f, seat + 0.05f, -0.05f}, {-x * 0.06f, seat + 0.075f, -0.12f}, 0.042f, 0.034f,
           Role::Robe);
    Vec3 foot{-x * 0.075f, seat + 0.1f, -0.105f};
    k.ball(foot, {0.026f, 0.012f, 0.046f}, Role::Skin, {0, x * 25, 0});
    if (soleEyes)
      k.ball(foot + Vec3{0, 0.011f, 0}, {0.008f, 0.003f, 0.012f}, Role::Dark, {0, x * 25, 0}, 6, 4);
  }
  k.tube({{-0.16f, seat + 0.03f, -0.1f}, {0, seat + 0.02f, -0.15f}, {0.16f, seat + 0.03f, -0.1f}},
         {0.014f}, Role::Hem, 6);
}

void seatedBuddhaHead(Sculpt& k, const Body& b) {
  buddhaHair(k, b.head, b.headR);
  face(k, b.head, b.headR, true, false);
}

// Upper arms from the shoulders to the elbows.
Vec3 elbow(Sculpt& k, const Body& b, float side, Vec3 to, Role role = Role::Robe) {
  k.limb({side * b.shoulderX, b.shoulderY - 0.005f, 0}, to, b.armR, b.armR * 0.78f, role);
  return to;
}

// A robe sleeve hanging from the forearm.
void sleeve(Sculpt& k, Vec3 from, Vec3 to) {
  k.limb(from, to, 0.03f, 0.027f, Role::Robe);
  // The sleeve's cloth hangs in a fold below the forearm.
  Vec3 mid = (from + to) * 0.5f;
  k.ball(mid + Vec3{0, -0.022f, 0}, {0.05f, 0.03f, 0.028f}, Role::Robe,
         {0, std::atan2(to.x - from.x, to.z - from.z) * kRadToDeg + 90, 0}, 10, 6);
}

// The three seated Buddhas share their throne, body, halo and crossed legs; their hands
// tell them apart.
Body seatedOnLotus(Sculpt& k, float seat, Dress dress) {
  lotusThrone(k, 0.19f, seat);
  Body b = seatedTorso(k, seat, dress);
  aureole(k, seat + 0.33f, b.head.y, 0.2f, 0.3f, 0.1f, true);
  lotusLegs(k, seat, false);
  return b;
}

Mesh amitabha() {
  Sculpt k;
  const float seat = 0.2f;
  Body b = seatedOnLotus(k, seat, Dress::Covered);
  for (float x : {-1.f, 1.f}) {
    Vec3 e = elbow(k, b, x, {x * 0.15f, seat + 0.13f, -0.025f});
    sleeve(k, e, {x * 0.05f, seat + 0.105f, -0.1f});
  }
  // Palms up, the right on the left, thumbs touching.
  k.hand({0, seat + 0.105f, -0.11f}, {0, 90, 0});
  k.hand({0, seat + 0.118f, -0.112f}, {0, 90, 0});
  k.limb({-0.012f, seat + 0.128f, -0.118f}, {0.012f, seat + 0.128f, -0.118f}, 0.007f, 0.007f,
         Role::Skin, 6);
  seatedBuddhaHead(k, b);
  return k.s.take();
}

Mesh shakyamuni() {
  Sculpt k;
  const float seat = 0.2f;
  Body b = seatedOnLotus(k, seat, Dress::BareRight);
  // Left hand resting in the lap, palm up.
  Vec3 le = elbow(k, b, -1, {-0.15f, seat + 0.13f, -0.025f});
  sleeve(k, le, {-0.04f, seat + 0.105f, -0.1f});
  k.hand({-0.02f, seat + 0.108f, -0.11f}, {0, 80, 0});
  // The right arm, bare, reaches down over the knee: fingers touch the lotus.
  Vec3 re = elbow(k, b, 1, {0.175f, seat + 0.14f, -0.05f}, Role::Skin);
  Vec3 wrist{0.15f, seat + 0.035f, -0.165f};
  k.limb(re, wrist, 0.027f, 0.022f, Role::Skin);
  k.reachingHand(wrist);
  seatedBuddhaHead(k, b);
  return k.s.take();
}

Mesh medicineBuddha() {
  Sculpt k;
  const float seat = 0.2f;
  Body b = seatedOnLotus(k, seat, Dress::BareRight);
  // The left hand holds the medicine bowl in the lap.
  Vec3 le = elbow(k, b, -1, {-0.15f, seat + 0.13f, -0.025f});
  sleeve(k, le, {-0.035f, seat + 0.1f, -0.1f});
  k.hand({-0.01f, seat + 0.1f, -0.11f}, {0, 80, 0});
  k.lathe({{0, 0},
           {0.035f, 0.002f},
           {0.058f, 0.024f},
           {0.063f, 0.046f},
           {0.056f, 0.048f},
           {0.04f, 0.036f},
           {0, 0.034f}},
          {-0.005f, seat + 0.108f, -0.115f}, {1, 1, 1}, Role::Vessel, 20);
  k.lathe({{0.042f, 0.036f}, {0.036f, 0.06f}, {0.014f, 0.068f}, {0, 0.07f}},
          {-0.005f, seat + 0.108f, -0.115f}, {1, 1, 1}, Role::Vessel, 16);
  // The right hand on the knee, palm out, holding a sprig of the healing fruit.
  Vec3 re = elbow(k, b, 1, {0.17f, seat + 0.135f, -0.05f}, Role::Skin);
  Vec3 wrist{0.15f, seat + 0.075f, -0.15f};
  k.limb(re, wrist, 0.027f, 0.022f, Role::Skin);
  k.ball(wrist + Vec3{0, -0.02f, -0.01f}, {0.024f, 0.034f, 0.012f}, Role::Skin, {-20, 0, 0}, 10, 6);
  k.tube({wrist + Vec3{-0.01f, -0.01f, -0.02f}, wrist + Vec3{-0.03f, 0.04f, -0.035f}}, {0.004f},
         Role::Leaf, 4);
  for (int i = 0; i < 3; ++i)
    k.petal(wrist + Vec3{-0.03f, 0.04f, -0.035f}, {-30, i * 120.f, 0}, 0.035f, 0.02f, 0.3f, 0.1f,
            Role::Leaf);
  k.ball(wrist + Vec3{-0.03f, 0.045f, -0.04f}, {0.012f, 0.014f, 0.012f}, Role::Flower, {}, 8, 6);
  seatedBuddhaHead(k, b);
  return k.s.take();
}

// The future figure, seated on a throne with both feet down on a lotus, turning the wheel
// of teaching at his heart, a small stupa in his crown.
Mesh maitreya() {
  Sculpt k;
  // Plinth, throne and lotus footrest.
  k.lathe({{0, 0}, {0.19f, 0}, {0.19f, 0.03f}, {0, 0.03f}}, {}, {1, 1, 0.9f}, Role::Base, 8);
  const float seat = 0.3f;
  Shape throne;
  throne.add(board({0.34f, seat - 0.05f, 0.24f}, 3), at({0, 0.03f + (seat - 0.05f) / 2, 0.04f}));
  throne.add(board({0.37f, 0.03f, 0.27f}, 3), at({0, seat - 0.01f, 0.04f}));
  throne.add(board({0.37f, 0.02f, 0.27f}, 3), at({0, 0.04f, 0.04f}));
  k.s.add(throne.mesh(), Mat4::identity(), roleUv(Role::Base));
  k.s.add(board({0.3f, 0.36f, 0.03f}, 3), at({0, seat + 0.17f, 0.15f}), roleUv(Role::Base));
  for (int i = 0; i < 10; ++i) {
    float a = i * 36.f;
    k.petal({std::sin(a * kDegToRad) * 0.05f, 0.03f, -0.14f - std::cos(a * kDegToRad) * 0.04f},
            {-60, -a, 0}, 0.04f, 0.035f, 0.3f, 0, Role::Petals);
  }
  Body b = seatedTorso(k, seat - 0.04f, Dress::Covered);
  aureole(k, seat + 0.3f, b.head.y, 0.19f, 0.27f, 0.13f, true);
  // Thighs forward from the seat, shins down, feet on the lotus.
  for (float x : {-1.f, 1.f}) {
    Vec3 hip{x * 0.06f, seat + 0.02f, 0.0f}, knee{x * 0.075f, seat + 0.03f, -0.17f},
        foot{x * 0.07f, 0.05f, -0.18f};
    k.limb(hip, knee, 0.055f, 0.045f, Role::Robe);
    k.limb(knee, foot, 0.04f, 0.03f, Role::Robe);
    k.ball(foot + Vec3{0, -0.008f, -0.025f}, {0.024f, 0.014f, 0.042f}, Role::Skin);
  }
  k.tube({{-0.1f, seat - 0.06f, -0.185f}, {0, seat - 0.1f, -0.2f}, {0.1f, seat - 0.06f, -0.185f}},
         {0.018f}, Role::Hem, 6);
  // Both hands before the heart in the teaching gesture.
  for (float x : {-1.f, 1.f}) {
    Vec3 e = elbow(k, b, x, {x * 0.14f, b.seat + 0.14f, -0.04f});
    k.limb(e, {x * 0.035f, b.seat + 0.2f, -0.1f}, 0.028f, 0.022f, Role::Robe);
    k.hand({x * 0.025f, b.seat + 0.215f, -0.11f}, {-80, x * 30, 0});
  }
  crownedHair(k, b.head, b.headR);
  k.lathe({{0.016f, 0},
           {0.02f, 0.012f},
           {0.014f, 0.022f},
           {0.005f, 0.026f},
           {0.004f, 0.045f},
           {0, 0.05f}},
          b.head + Vec3{0, b.headR * 1.6f, -b.headR * 0.1f}, {1, 1, 1}, Role::Jewel, 10);
  face(k, b.head, b.headR, true, false);
  jewels(k, b.neck, b.shoulderX + 0.01f, b.shoulderY - 0.07f, b.head, b.headR);
  return k.s.take();
}

// The two Taras share a body; green steps down with her right leg, white sits in the full
// lotus with eyes on her palms and soles and a third on her brow.
Mesh tara(bool green) {
  Sculpt k;
  const float seat = 0.2f;
  lotusThrone(k, 0.19f, seat);
  Body b = seatedTorso(k, seat, Dress::Jewelled);
  aureole(k, seat + 0.31f, b.head.y, 0.19f, 0.29f, 0.1f, false);
  if (green) {
    // Left leg folded in, right leg stepping down onto a lotus footrest.
    k.ball({-0.02f, seat + 0.04f, -0.03f}, {0.15f, 0.05f, 0.11f}, Role::Robe);
    k.limb({-0.13f, seat + 0.045f, -0.05f}, {0.03f, seat + 0.06f, -0.12f}, 0.038f, 0.03f,
           Role::Robe);
    k.ball({0.04f, seat + 0.06f, -0.125f}, {0.022f, 0.012f, 0.04f}, Role::Skin, {0, 70, 0});
    Vec3 knee{0.11f, seat + 0.05f, -0.16f}, foot{0.12f, 0.07f, -0.19f};
    k.limb({0.08f, seat + 0.04f, -0.02f}, knee, 0.045f, 0.038f, Role::Robe);
    k.limb(knee, foot, 0.033f, 0.026f, Role::Skin);
    k.ball(foot + Vec3{0, -0.01f, -0.015f}, {0.02f, 0.012f, 0.036f}, Role::Skin);
    k.lathe({{0, 0}, {0.045f, 0.004f}, {0.04f, 0.014f}, {0, 0.016f}}, {0.12f, 0.045f, -0.195f},
            {1, 1, 1}, Role::Petals, 14);
    for (int i = 0; i < 8; ++i)
      k.petal({0.12f, 0.048f, -0.195f}, {-70, i * 45.f, 0}, 0.03f, 0.025f, 0.3f, 0, Role::Petals);
  } else {
    lotusLegs(k, seat, true);
  }
  // Right hand on the knee, palm out: the gesture of giving.
  Vec3 re = elbow(k, b, 1, {0.15f, seat + 0.13f, -0.035f}, Role::Skin);
  Vec3 wrist{0.14f, seat + 0.065f, -0.14f};
  k.limb(re, wrist, 0.019f, 0.015f, Role::Skin);
  k.ball(wrist + Vec3{0, -0.022f, -0.008f}, {0.019f, 0.029f, 0.009f}, Role::Skin, {-20, 0, 0}, 10,
         6);
  if (!green)
    k.ball(wrist + Vec3{0, -0.024f, -0.019f}, {0.007f, 0.01f, 0.003f}, Role::Dark, {-20, 0, 0}, 6,
           4);
  // Left hand at the heart holding the lotus stem that opens by her shoulder; another
  // flower by the right shoulder.
  Vec3 le = elbow(k, b, -1, {-0.14f, seat + 0.14f, -0.03f}, Role::Skin);
  Vec3 lh{-0.05f, seat + 0.2f, -0.085f};
  k.limb(le, lh, 0.019f, 0.015f, Role::Skin);
  k.hand(lh + Vec3{0.01f, 0.005f, -0.01f}, {-70, -20, 0});
  if (!green)
    k.ball(lh + Vec3{0.012f, 0.01f, -0.024f}, {0.006f, 0.009f, 0.003f}, Role::Dark, {-70, -20, 0},
           6, 4);
  shoulderFlower(k, lh, {-0.16f, b.shoulderY + 0.07f, -0.02f});
  shoulderFlower(k, re + Vec3{0, -0.02f, -0.02f}, {0.16f, b.shoulderY + 0.07f, -0.02f});
  // A shawl over the shoulders falling behind the arms.
  k.tube({{-0.13f, b.shoulderY + 0.01f, 0.02f},
          {0, b.shoulderY - 0.03f, 0.06f},
          {0.13f, b.shoulderY + 0.01f, 0.02f}},
         {0.016f}, Role::Inner, 6);
  crownedHair(k, b.head, b.headR);
  face(k, b.head, b.headR, false, !green);
  jewels(k, b.neck, b.shoulderX + 0.012f, b.shoulderY - 0.075f, b.head, b.headR);
  return k.s.take();
}

// The compassionate one standing on a lotus in long robes, a veil over the head and
// down the back, a vase of pure water held low in the left hand, a willow sprig raised in
// the right.
Mesh guanyin() {
  Sculpt k;
  // A low lotus pedestal on a round base.
  k.lathe({{0, 0}, {0.17f, 0}, {0.17f, 0.03f}, {0.15f, 0.04f}, {0, 0.04f}}, {}, {1, 1, 1},
          Role::Base, 8);
  for (int ring = 0; ring < 2; ++ring)
    for (int i = 0; i < 14; ++i) {
      float a = (i + ring * 0.5f) * 360.f / 14;
      float rr = ring == 0 ? 0.11f : 0.085f;
      k.petal({std::sin(a * kDegToRad) * rr, 0.04f, -std::cos(a * kDegToRad) * rr},
              {ring == 0 ? -58.f : -35.f, -a, 0}, 0.08f, 0.06f, 0.35f, -0.1f, Role::Petals);
    }
  k.lathe({{0.12f, 0.09f}, {0.12f, 0.1f}, {0, 0.1f}}, {}, {1, 1, 1}, Role::Base, 24);
  const float foot = 0.1f;
  // The robe: full at the hem, drawn in at the waist, over the chest to the shoulders.
  k.lathe({{0.105f, foot},
           {0.11f, foot + 0.03f},
           {0.095f, foot + 0.2f},
           {0.082f, foot + 0.36f},
           {0.08f, foot + 0.44f},
           {0.094f, foot + 0.56f},
           {0.102f, foot + 0.63f},
           {0.085f, foot + 0.68f},
           {0.04f, foot + 0.71f},
           {0.03f, foot + 0.72f}},
          {0, 0, 0.01f}, {1, 1, 0.74f}, Role::Robe, 28);
  // Folds falling straight down the front, a sash at the waist, the hem over the feet.
  for (int f = -2; f <= 2; ++f)
    k.tube({{f * 0.022f, foot + 0.42f, -0.064f},
            {f * 0.026f, foot + 0.2f, -0.073f},
            {f * 0.03f, foot + 0.03f, -0.08f}},
           {0.006f}, Role::Robe, 5);
  k.s.add(Mesh::torus(0.082f, 0.01f, 28, 5), at({0, foot + 0.45f, 0.01f}, {}, {1, 1, 0.76f}),
          roleUv(Role::Hem));
  k.tube(
      {{-0.09f, foot + 0.02f, -0.06f}, {0, foot + 0.005f, -0.085f}, {0.09f, foot + 0.02f, -0.06f}},
      {0.012f}, Role::Hem, 6);
  for (float x : {-1.f, 1.f})
    k.ball({x * 0.03f, foot + 0.005f, -0.085f}, {0.018f, 0.01f, 0.03f}, Role::Skin);
  // Shoulders, upper arms close to the body, long sleeves hanging from the forearms.
  const float sy = foot + 0.64f;
  for (float x : {-1.f, 1.f}) {
    k.ball({x * 0.092f, sy, 0.008f}, {0.042f, 0.036f, 0.042f}, Role::Robe);
    k.limb({x * 0.098f, sy - 0.01f, 0.008f}, {x * 0.112f, sy - 0.19f, -0.01f}, 0.034f, 0.032f,
           Role::Robe);
    // The sleeves' cloth falls in long folds down the sides of the robe.
    for (int f = 0; f < 2; ++f)
      k.tube({{x * (0.1f + f * 0.012f), sy - 0.2f, -0.03f + f * 0.03f},
              {x * (0.105f + f * 0.01f), sy - 0.36f, -0.035f + f * 0.03f},
              {x * (0.1f + f * 0.008f), sy - 0.5f, -0.03f + f * 0.03f}},
             {0.014f, 0.016f, 0.012f}, Role::Robe, 6);
    k.tube({{x * 0.11f, sy - 0.2f, -0.05f},
            {x * 0.116f, sy - 0.36f, -0.052f},
            {x * 0.11f, sy - 0.5f, -0.045f}},
           {0.005f}, Role::Hem, 5);
  }
  // Left forearm forward with the vase held low; right forearm raised with the sprig.
  k.limb({-0.112f, sy - 0.19f, -0.01f}, {-0.055f, sy - 0.27f, -0.1f}, 0.03f, 0.024f, Role::Robe);
  k.ball({-0.048f, sy - 0.28f, -0.11f}, {0.02f, 0.026f, 0.02f}, Role::Skin);
  k.lathe({{0, 0},
           {0.022f, 0.004f},
           {0.031f, 0.03f},
           {0.023f, 0.056f},
           {0.008f, 0.072f},
           {0.007f, 0.1f},
           {0.013f, 0.106f},
           {0, 0.108f}},
          {-0.045f, sy - 0.34f, -0.12f}, {1, 1, 1}, Role::Vessel, 14);
  k.limb({0.112f, sy - 0.19f, -0.01f}, {0.06f, sy - 0.1f, -0.1f}, 0.03f, 0.024f, Role::Robe);
  k.ball({0.052f, sy - 0.08f, -0.11f}, {0.018f, 0.028f, 0.013f}, Role::Skin, {-10, 0, 0});
  k.tube({{0.05f, sy - 0.09f, -0.12f}, {0.055f, sy - 0.0f, -0.13f}, {0.075f, sy + 0.08f, -0.125f}},
         {0.003f}, Role::Leaf, 4);
  for (int i = 0; i < 6; ++i)
    k.petal({0.055f + i * 0.004f, sy - 0.02f + i * 0.017f, -0.13f}, {-25, 70.f + i * 45, 0}, 0.034f,
            0.011f, 0.2f, 0.3f, Role::Leaf);
  // Neck, head, the veil over it and down the back, the small Buddha in the crown.
  const Vec3 head{0, foot + 0.8f, -0.004f};
  const float r = 0.058f;
  k.limb({0, foot + 0.69f, 0}, {0, foot + 0.75f, -0.004f}, 0.027f, 0.025f, Role::Skin);
  k.ball(head, {r, r * 1.18f, r * 1.05f}, Role::Skin, {}, 18, 12);
  k.ball(head + Vec3{0, r * 0.35f, r * 0.22f}, {r * 1.12f, r * 1.08f, r * 1.08f}, Role::Hair);
  k.ball(head + Vec3{0, r * 0.55f, r * 0.3f}, {r * 1.2f, r * 1.1f, r * 1.06f}, Role::Light);
  k.limb(head + Vec3{0, r * 0.3f, r * 0.62f}, {0, foot + 0.5f, 0.075f}, r * 0.95f, 0.09f,
         Role::Light, 14);
  k.ball(head + Vec3{0, r * 1.05f, -r * 0.62f}, {r * 0.24f, r * 0.28f, r * 0.12f}, Role::Jewel, {},
         8, 6);
  face(k, head, r, true, false);
  k.s.add(Mesh::cylinder(0.12f, 0.014f, 32), at({0, head.y + 0.03f, 0.11f}, {90, 0, 0}),
          roleUv(Role::Halo));
  k.s.add(Mesh::torus(0.12f, 0.008f, 32, 5), at({0, head.y + 0.03f, 0.102f}, {90, 0, 0}),
          roleUv(Role::Jewel));
  return k.s.take();
}

}  // namespace

Mesh figureMesh(Figure f) {
  switch (f) {
    case Figure::Amitabha:
      return amitabha();
    case Figure::Shakyamuni:
      return shakyamuni();
    case Figure::Medicine:
      return medicineBuddha();
    case Figure::Maitreya:
      return maitreya();
    case Figure::GreenTara:
      return tara(true);
    case Figure::WhiteTara:
      return tara(false);
    case Figure::Guanyin:
      return guanyin();
  }
  return {};
}

}  // namespace kv::art::models
