// The scenes' self-running motions: the bobbing boat, the waving cloth, the lucky cat's
// arm and the spin that slows down. Each runs on a bare headless engine, its object made
// the way a scene makes it: the component first, its values set after.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/engine.h"
#include "engine/render/components.h"
#include "game/scenes/bobbing_boat.h"
#include "game/scenes/flag_wave.h"
#include "game/scenes/lucky_cat_arm_behavior.h"
#include "game/scenes/rotate_object.h"
#include "support/temp_dir.h"

namespace kv::test {
namespace {

constexpr double kFrame = 1.0 / 60;

// A whole engine without a window. The directory and the clock are declared before the engine
// because members are built in that order and the engine's initializer uses both. Time moves only
// through frames(), so a test can work out the exact pose after any number of steps.
struct Ambient {
  TempDir dir;
  ManualClock clock;
  Engine e{{KOVALUNA_CONTENT_DIR, 3, false}, clock, std::make_unique<HeadlessPlatform>(dir.path())};
  void frames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) e.step(dt);
  }
  // Angles in (-180, 180].
  static float signedDeg(float d) { return std::remainder(d, 360.f); }
};

// The height comes from the clock alone: the starting 5 is dropped and the boat rides between
// -0.21 and -0.09, while x, z and the heading stay as the scene set them. Roll runs at 0.8 of the
// pitch's rate, so the two drift out of step instead of repeating one tilt.
TEST(BobbingBoat, RidesTheSwellAndRocksWithoutTurning) {
  Ambient a;
  Object& boat = a.e.world().create("boat");
  boat.setWorldPosition({3, 5, -7});
  boat.setEulerAngles({0, 40, 0});
  boat.addComponent<game::BobbingBoat>();
  for (int i = 0; i < 600; ++i) {
    a.frames(1);
    // Read after the step, so the expected values use the same time the boat used in that frame.
    auto t = static_cast<float>(a.e.time());
    Vec3 p = boat.worldPosition();
    EXPECT_FLOAT_EQ(p.x, 3);
    EXPECT_FLOAT_EQ(p.z, -7);
    EXPECT_NEAR(p.y, std::cos(t) * 0.06f - 0.15f, 1e-6f);
    Vec3 e = boat.eulerAngles();
    // Angles are compared in signed form because a small negative tilt may be reported as nearly
    // 360.
    ASSERT_NEAR(Ambient::signedDeg(e.x), std::sin(t) * 5, 1e-3f) << t;
    ASSERT_NEAR(Ambient::signedDeg(e.y), 40, 1e-3f) << "the heading stays, " << t;
    ASSERT_NEAR(Ambient::signedDeg(e.z), std::sin(0.8f * t) * 5, 1e-3f) << t;
  }
}

// A flat cloth of 5 x 5 vertices in its own mesh.
Object& cloth(Engine& e, const char* name) {
  Object& o = e.world().create(name);
  auto& mr = o.addComponent<MeshRenderer>();
  // Four cells along each side make the five vertices.
  mr.mesh = std::make_shared<Mesh>(Mesh::plane(1, 1, 4, 4));
  return o;
}

// The wave's phase depends on a vertex's place in the flat cloth, and its offset is added to that
// flat position, never to the last frame's result. The cloth therefore cannot creep away, however
// long it waves.
TEST(FlagWave, EveryVertexFollowsTheTravellingWaveAndTheNormalsFollowTheFolds) {
  Ambient a;
  Object& flag = cloth(a.e, "flag");
  // A copy, taken before the component exists, since the renderer's mesh will be changed by the
  // wave.
  const std::vector<Vec3> base = flag.getComponent<MeshRenderer>()->mesh->positions;
  auto& w = flag.addComponent<game::FlagWave>();
  w.waveX = false;  // set after the component, as scene data does
  a.frames(30);

  // The draws replace the defaults, inside their ranges.
  for (float s : {w.scaleX, w.scaleY, w.scaleZ}) {
    EXPECT_GE(s, 0.02f);
    EXPECT_LE(s, 0.05f);
  }
  EXPECT_GE(w.speed, 5);
  EXPECT_LE(w.speed, 10);
  // The wave's density is drawn only when randomize is set, unlike the scales and the speed, which
  // are drawn here without it.
  EXPECT_EQ(w.globalScale, 20) << "not randomized";

  const Mesh& m = *flag.getComponent<MeshRenderer>()->mesh;
  ASSERT_EQ(m.positions.size(), base.size());
  auto t = static_cast<float>(a.e.time());
  bool moved = false;
  for (size_t i = 0; i < base.size(); ++i) {
    Vec3 v = base[i];
    float h = std::sin(t * w.speed + w.globalScale * (v.x + v.y + v.z));
    EXPECT_FLOAT_EQ(m.positions[i].x, v.x) << "x does not wave";
    EXPECT_NEAR(m.positions[i].y, v.y + w.scaleY * h, 1e-5f);
    EXPECT_NEAR(m.positions[i].z, v.z + w.scaleZ * h, 1e-5f);
    // Guards against an empty success: if the wave were near zero at every vertex, a cloth that
    // never moved would pass the checks above.
    moved |= std::abs(h) > 0.1f;
  }
  EXPECT_TRUE(moved);
  // Normals computed afresh from the moved vertices must equal the stored ones, which shows that
  // they are renewed after the vertices move and not left from the flat cloth.
  Mesh fresh = m;
  fresh.recalculateNormals();
  for (size_t i = 0; i < m.normals.size(); ++i) {
    EXPECT_NEAR(m.normals[i].x, fresh.normals[i].x, 1e-5f);
    EXPECT_NEAR(m.normals[i].z, fresh.normals[i].z, 1e-5f);
  }
  bool tilted = false;
  for (const Vec3& n : m.normals) tilted |= std::abs(n.z) > 0.01f;
  EXPECT_TRUE(tilted) << "a flat cloth's normals point straight up until it waves";
}

// Each component gives its renderer a private copy of the mesh. If both wrote to the shared one,
// each cloth would disturb the other and every further user of that mesh.
TEST(FlagWave, ClothsSharingAMeshWaveTheirOwnCopies) {
  Ambient a;
  Object& first = cloth(a.e, "flag1");
  Object& second = a.e.world().create("flag2");
  // Holding the pointer keeps the original alive and reachable after both renderers have moved on
  // to their copies.
  auto shared = first.getComponent<MeshRenderer>()->mesh;
  second.addComponent<MeshRenderer>().mesh = shared;
  const std::vector<Vec3> base = shared->positions;
  first.addComponent<game::FlagWave>();
  second.addComponent<game::FlagWave>();
  a.frames(10);
  EXPECT_EQ(shared->positions, base) << "the original stays as it was";
  EXPECT_NE(first.getComponent<MeshRenderer>()->mesh, second.getComponent<MeshRenderer>()->mesh);
}

// The draw multiplies the scene's value by something between a half and one, so 30 ends up between
// 15 and 30. It takes place in the first frame, which is why both fields are set before the single
// step.
TEST(FlagWave, RandomizeShortensTheRipplesByUpToHalf) {
  Ambient a;
  // Each starts at the opposite end of the range, so the first draw replaces both.
  float lo = 30, hi = 15;
  for (int i = 0; i < 40; ++i) {
    Object& o = cloth(a.e, "flag");
    auto& w = o.addComponent<game::FlagWave>();
    w.randomize = true;
    w.globalScale = 30;
    a.frames(1);
    EXPECT_GE(w.globalScale, 15) << i;
    EXPECT_LE(w.globalScale, 30) << i;
    lo = std::min(lo, w.globalScale);
    hi = std::max(hi, w.globalScale);
  }
  // Forty draws cover most of the range.
  EXPECT_LT(lo, 18);
  // 27 marks the top fifth of the range and 18 the bottom fifth, so the draws must reach both ends
  // and not gather in the middle.
  EXPECT_GT(hi, 27);
}

// The mark is set before the component is added. Two seconds of frames leave every vertex exactly
// equal, not merely close.
TEST(FlagWave, ClothMarkedStaticNeverMoves) {
  Ambient a;
  Object& flag = cloth(a.e, "banner");
  flag.setStatic(true);
  const std::vector<Vec3> base = flag.getComponent<MeshRenderer>()->mesh->positions;
  flag.addComponent<game::FlagWave>();
  a.frames(120);
  EXPECT_EQ(flag.getComponent<MeshRenderer>()->mesh->positions, base);
}

// The component must not insist on finding a mesh at the moment it is added, because a scene may
// attach the renderer later. Afterwards the component and the renderer hold the same mesh, so what
// is waved is what gets drawn.
TEST(FlagWave, AMeshGivenAfterTheComponentWavesToo) {
  Ambient a;
  Object& flag = a.e.world().create("flag");
  auto& w = flag.addComponent<game::FlagWave>();
  auto& mr = flag.addComponent<MeshRenderer>();
  mr.mesh = std::make_shared<Mesh>(Mesh::plane(1, 1, 4, 4));
  const std::vector<Vec3> base = mr.mesh->positions;
  a.frames(20);
  EXPECT_EQ(w.mesh, mr.mesh);
  EXPECT_NE(mr.mesh->positions, base);
}

// One swing takes 60 frames down to -72 degrees and 60 back, so the pose repeats every 120 frames.
// Frame 6030 is 50 full swings and 30 frames, and must read the same -36 as frame 30: no error may
// build up.
TEST(LuckyCatArm, BeckonsAFifthOfATurnDownAndBackEverySecondForever) {
  Ambient a;
  Object& arm = a.e.world().create("arm");
  arm.setLocalEulerAngles({10, 30, 0});
  const Quat rest = arm.localRotation();
  arm.addComponent<game::LuckyCatArmBehavior>();
  // The angle about the arm's own x axis, from its resting pose.
  auto swing = [&] {
    // Taking the resting pose out leaves the turn in the arm's own frame. As that turn is about x
    // alone, twice the arctangent of x over w is its angle.
    Quat rel = rest.conjugate() * arm.localRotation();
    return Ambient::signedDeg(2 * std::atan2(rel.x, rel.w) * kRadToDeg);
  };
  struct Sample {
    int frame;
    float degrees;
  };
  int at = 0;
  for (Sample s : {Sample{30, -36},
                   {60, -72},
                   {90, -36},
                   {120, 0},
                   {150, -36},
                   {180, -72},
                   {600, 0},
                   {630, -36},
                   {6030, -36}}) {
    // Sample frames count from the start, so only the difference from the last sample is played.
    a.frames(s.frame - at);
    at = s.frame;
    EXPECT_NEAR(swing(), s.degrees, 0.05f) << "frame " << s.frame;
  }
}

// The speed starts at 1000 degrees a second and loses 10 after each frame: the first frame turns
// 16.7 degrees, the 99th a third of a degree. The sum is 841.5 degrees, two full turns and 121.5.
TEST(RotateObject, SpinsNinetyNineFramesSlowingEveryFrameThenStops) {
  Ambient a;
  Object& o = a.e.world().create("wheel");
  auto& r = o.addComponent<game::RotateObject>();
  float expected = 0;
  int turningFrames = 0;
  for (int i = 0; i < 150; ++i) {
    Quat before = o.localRotation();
    a.frames(1);
    // Exact comparison is enough to count frames: the smallest turn still changes the rotation,
    // and a stopped wheel keeps it untouched.
    if (!(o.localRotation() == before)) ++turningFrames;
    if (i < 99) expected += (1000.f - 10.f * static_cast<float>(i)) / 60.f;
  }
  EXPECT_EQ(turningFrames, 99);
  EXPECT_FLOAT_EQ(r.xspeed, 10);
  Vec3 axis = o.localRotation() * Vec3{1, 0, 0};
  EXPECT_NEAR(Ambient::signedDeg(std::atan2(axis.y, axis.x) * kRadToDeg),
              Ambient::signedDeg(expected), 0.5f)
      << "about its own z axis";
}

// Twenty frames take 500 down to 300. The scene's speed is remembered apart from the running one,
// so a restart returns to 500 both in mid-spin and from rest. From 500 the wheel needs 49 frames
// to fall to 10, well within the 60 played.
TEST(RotateObject, RotateStartsTheSpinAgainAtTheSpeedTheSceneGaveIt) {
  Ambient a;
  Object& o = a.e.world().create("wheel");
  auto& r = o.addComponent<game::RotateObject>();
  r.xspeed = 500;  // the scene's value, set after the component
  a.frames(20);
  EXPECT_FLOAT_EQ(r.xspeed, 300);
  r.rotate();  // mid-spin: back to full speed at once
  EXPECT_FLOAT_EQ(r.xspeed, 500);
  a.frames(60);
  EXPECT_FLOAT_EQ(r.xspeed, 10) << "stopped again";
  r.rotate();
  EXPECT_FLOAT_EQ(r.xspeed, 500);
}

}  // namespace
}  // namespace kv::test
