// Tweens on the engine's scaled clock: exact end values on the last frame, delays,
// callbacks, dying with the target, shakes that come home, and the easing curves.
#include "engine/core/tween.h"

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/engine_test_support.h"

namespace kv {
namespace {

using enginetest::EngineTest;

// Steps a headless engine by a fixed sixtieth of a second and checks what running tweens have done
// to one object after a counted number of frames. The fixture shares the engine's tween system and
// that object, so a test starts a tween, calls frames() and compares the result. Durations
// therefore read as frame counts: 0.5 s is 30 frames. End values are often compared exactly, since
// a tween has to finish on its target and not merely near it. The easing and path tests need no
// engine and call the plain functions directly.
constexpr Ease kAllEases[] = {
    Ease::Linear,    Ease::InSine,    Ease::OutSine,   Ease::InOutSine,   Ease::InQuad,
    Ease::OutQuad,   Ease::InOutQuad, Ease::InCubic,   Ease::OutCubic,    Ease::InOutCubic,
    Ease::InExpo,    Ease::OutExpo,   Ease::InOutExpo, Ease::InBack,      Ease::OutBack,
    Ease::InOutBack, Ease::InBounce,  Ease::OutBounce, Ease::InOutBounce,
};

// Returns degrees. The dot product of two unit quaternions is the cosine of half the angle between
// them: 0.7071 gives 45, doubled to 90. The absolute value is needed because q and -q are the same
// rotation, and the min keeps a dot rounded slightly above one from making acos return NaN.
float angleBetween(Quat a, Quat b) {
  float d = std::fabs(dot(a.normalized(), b.normalized()));
  return 2.f * std::acos(std::min(1.f, d)) * kRadToDeg;
}

class TweenTest : public EngineTest {
 protected:
  // Both references are bound after the base fixture has built the engine, and each test gets a
  // fresh fixture, so nothing carries over between tests.
  TweenSystem& t = e.tweens();
  Object& o = e.world().create("o");
};

TEST_F(TweenTest, MoveToLandsExactlyOnTheTargetOnTheLastFrame) {
  struct Case {
    float duration;
    Ease ease;
    Vec3 to;
  };
  const Case cases[] = {{1.f, Ease::OutExpo, {0.3f, -0.7f, 1.1f}},
                        {0.5f, Ease::Linear, {10, 0, 0}},
                        {2.f, Ease::OutBack, {-0.1f, 0.2f, 0.3f}}};
  for (const Case& c : cases) {
    // Puts the object back at a start that differs from each target, because the case before left
    // it on its own target.
    o.setLocalPosition({0.1f, 0.2f, 0.3f});
    int calls = 0;
    TweenId id =
        t.moveTo(o, c.to, {.duration = c.duration, .ease = c.ease, .onComplete = [&] { ++calls; }});
    // Adding a half before the cast rounds to the nearest frame: 0.5 s gives 30.5, cut to 30.
    // Without it a product just under a whole number would lose a frame.
    const int last = static_cast<int>(c.duration * 60 + 0.5f);
    frames(last - 1);
    EXPECT_NE(o.localPosition(), c.to) << c.duration;
    EXPECT_TRUE(t.running(id));
    frames(1);
    // Exact on purpose: start + (to - start) * 1 can miss the target by a rounding step in float,
    // so the last frame has to yield the target itself.
    EXPECT_EQ(o.localPosition(), c.to) << c.duration << " s: not exactly there on frame " << last;
    EXPECT_EQ(calls, 1);
    frames(30);
    EXPECT_EQ(calls, 1) << "the completion callback ran more than once";
    EXPECT_FALSE(t.running(id));
  }
}

TEST_F(TweenTest, ADelayWaitsAndTheMoveStartsFromWhereTheObjectIsThen) {
  t.moveTo(o, {1, 0, 0}, {.delay = 0.5f, .duration = 0.5f, .ease = Ease::Linear});
  frames(15);
  EXPECT_EQ(o.localPosition(), Vec3{});
  o.setLocalPosition({0, 0, 4});  // moved by someone else during the delay
  frames(30);
  // 45 frames have passed, 30 of them delay, so the linear move is halfway from (0,0,4) to
  // (1,0,0), which is (0.5,0,2). A start taken when moveTo was called would give z = 0 here.
  EXPECT_NEAR((o.localPosition() - Vec3{0.5f, 0, 2}).length(), 0, 1e-3f);
  frames(30);
  EXPECT_EQ(o.localPosition(), (Vec3{1, 0, 0}));
}

TEST_F(TweenTest, WorldMovesIgnoreTheParentsPlacement) {
  Object& parent = e.world().create("parent");
  parent.setLocalPosition({5, 0, 0});
  parent.setLocalEulerAngles({0, 90, 0});
  // With false the local placement is kept, so the object now sits under a parent that is both
  // shifted and turned. Writing the target as a local position would end somewhere else in the
  // world.
  o.setParent(&parent, false);
  t.moveTo(o, {1, 2, 3}, {.duration = 0.25f, .world = true});
  frames(15);
  EXPECT_NEAR((o.worldPosition() - Vec3{1, 2, 3}).length(), 0, 1e-4f);
}

TEST_F(TweenTest, ATweenDiesWithItsTargetWithoutCallingBack) {
  bool called = false;
  TweenId id = t.scaleTo(o, {2, 2, 2}, {.duration = 0.5f, .onComplete = [&] { called = true; }});
  int values = 0;
  Object& owner = e.world().create("owner");
  // A value tween moves no object, so the owner passed last is what ties its life to something in
  // the world.
  t.valueTo(
      0, 1, [&](float) { ++values; }, {.duration = 1}, &owner);
  frames(10);
  e.world().destroy(o);
  e.world().destroy(owner);
  // Taken after the destruction. The 60 frames that follow are longer than what either tween had
  // left (20 and 50 frames), so a survivor would show up as a callback or a new value.
  int seen = values;
  frames(60);
  EXPECT_FALSE(called);
  EXPECT_FALSE(t.running(id));
  EXPECT_EQ(values, seen);
  EXPECT_EQ(t.count(), 0u);
}

TEST_F(TweenTest, StoppedTweensStopWhereTheyAreAndNeverCallBack) {
  bool called = false;
  TweenId id = t.moveTo(
      o, {1, 0, 0}, {.duration = 1, .ease = Ease::Linear, .onComplete = [&] { called = true; }});
  t.timer(o, {.duration = 1, .onComplete = [&] { called = true; }});
  frames(30);
  t.stop(id);
  // stop(id) ends the move alone. The timer's id was not kept, so it is reached through its target
  // object.
  t.stopAll(o);
  Vec3 at = o.localPosition();
  frames(60);
  EXPECT_EQ(o.localPosition(), at);
  EXPECT_FALSE(called);
}

TEST_F(TweenTest, TimeScaleZeroFreezesTweens) {
  t.moveTo(o, {1, 0, 0}, {.duration = 1, .ease = Ease::Linear});
  frames(30);
  Vec3 at = o.localPosition();
  e.setTimeScale(0);
  // Two seconds of real frames add nothing to the scaled clock. The 30 frames before and the 30
  // after make up the full second, so the move still lands exactly.
  frames(120);
  EXPECT_EQ(o.localPosition(), at);
  e.setTimeScale(1);
  frames(30);
  EXPECT_EQ(o.localPosition(), (Vec3{1, 0, 0}));
}

TEST_F(TweenTest, ACallbackCanChainTheNextTween) {
  // The callback starts a tween while the tween system is in the middle of its own step, so
  // starting one there has to be allowed.
  t.moveTo(o, {1, 0, 0}, {.duration = 0.5f, .onComplete = [&] {
                            t.moveTo(o, {1, 1, 0}, {.duration = 0.5f});
                          }});
  frames(30);
  // The chained tween has not moved the object in the frame that started it, or y would already
  // differ from 0. Its 30 frames are counted from the next one.
  EXPECT_EQ(o.localPosition(), (Vec3{1, 0, 0}));
  frames(30);
  EXPECT_EQ(o.localPosition(), (Vec3{1, 1, 0}));
}

TEST_F(TweenTest, WholeTurnsEndAtTheStartRotation) {
  const Quat start = Quat::euler(10, 20, 30);
  for (Vec3 turns : {Vec3{0, 6, 0}, Vec3{1, 0, 0}, Vec3{0, 0, -3}, Vec3{2, 1, 0}}) {
    o.setLocalRotation(start);
    // The amounts are whole turns, not degrees. Start and end rotation are the same, so blending
    // between the two would show no motion at all; the turn itself has to be animated.
    t.rotateBy(o, turns, {.duration = 1, .ease = Ease::InOutSine});
    frames(20);  // a quarter of the way by the curve: visibly turned
    // InOutSine at 20/60 is (1 - cos 60°) / 2 = 0.25. Six turns are then at 1.5, which is 180
    // degrees off the start, and one turn is at 90, both well over the limit.
    EXPECT_GT(angleBetween(o.localRotation(), start), 45.f) << "it should be turning";
    frames(40);
    EXPECT_LT(angleBetween(o.localRotation(), start), 0.01f)
        << turns.x << "," << turns.y << "," << turns.z;
  }
}

TEST_F(TweenTest, APartialTurnEndsAtTheRightAngle) {
  t.rotateBy(o, {0, 0.25f, 0}, {.duration = 0.5f});
  frames(30);
  EXPECT_NEAR((o.forward() - Vec3::right()).length(), 0, 1e-4f)
      << "a quarter turn about y faces +x";
}

TEST_F(TweenTest, ShakesComeBackToTheStart) {
  const Vec3 pos{1, 2, 3}, scale{1.5f, 1.5f, 1.5f};
  const Quat rot = Quat::euler(0, 45, 0);
  o.setLocalPosition(pos);
  o.setLocalScale(scale);
  o.setLocalRotation(rot);
  t.shakePosition(o, {0.2f, 0.2f, 0}, {.duration = 0.5f});
  t.shakeScale(o, {0.3f, 0.3f, 0.3f}, {.duration = 0.4f});
  t.shakeRotation(o, {0, 0, 15}, {.duration = 0.3f});
  // The shakes last 30, 24 and 18 frames, so all three are still running at frame 10 and all are
  // over by frame 30.
  frames(10);
  EXPECT_NE(o.localPosition(), pos) << "it should be shaking";
  frames(20);
  // Exact equality: a shake that merely faded out could leave a small offset, and repeated shakes
  // would then make the object drift.
  EXPECT_EQ(o.localPosition(), pos);
  EXPECT_EQ(o.localScale(), scale);
  EXPECT_EQ(o.localRotation(), rot);
}

TEST_F(TweenTest, LookToTurnsTowardThePoint) {
  o.setLocalPosition({0, 0, 0});
  t.lookTo(o, {0, 5, 5}, false, {.duration = 0.5f});
  frames(30);
  EXPECT_NEAR((o.forward() - Vec3{0, 1, 1}.normalized()).length(), 0, 1e-4f);
  // Replaces the pose left by the first look, so there is a known pitch to keep.
  o.setLocalEulerAngles({20, 0, 0});
  t.lookTo(o, {-3, 9, 0}, true, {.duration = 0.5f});  // yaw only: the pitch stays
  frames(30);
  // Seen from the origin and with its height ignored, (-3,9,0) lies along -x. Yaw 0 faces +z and
  // 90 faces +x, so -x is 270.
  EXPECT_NEAR(o.localEulerAngles().y, 270.f, 1e-2f);
  EXPECT_NEAR(o.localEulerAngles().x, 20.f, 1e-2f);
}

TEST_F(TweenTest, ValueToReportsEveryFrameAndEndsExactlyOnTheTarget) {
  std::vector<float> seen;
  t.valueTo(2.f, 0.3f, [&](float v) { seen.push_back(v); },
            {.duration = 0.25f, .ease = Ease::Linear});
  frames(20);
  // 0.25 s is 15 frames with one report each: no extra call for the start value and none in the 5
  // frames after the end. ASSERT stops the test here, because back() on an empty vector is
  // undefined.
  ASSERT_EQ(seen.size(), 15u);
  EXPECT_EQ(seen.back(), 0.3f);
  // Sorted when read from back to front means the values never rise on the way from 2 down to 0.3.
  EXPECT_TRUE(std::is_sorted(seen.rbegin(), seen.rend()));
}

TEST_F(TweenTest, AudioFadesReachTheirVolumeAndPitch) {
  auto& src = o.addComponent<AudioSource>();
  src.setVolume(1);
  t.fadeAudio(src, 0.2f, 0.5f, {.duration = 1});
  frames(60);
  EXPECT_EQ(src.volume(), 0.2f);
  EXPECT_EQ(src.pitch(), 0.5f);
}

// --- easing curves and paths ---

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (Ease c : kAllEases) {
    EXPECT_NEAR(ease(c, 0), 0, 1e-6f) << static_cast<int>(c);
    // Exact, because the plain formula for OutExpo, 1 - 2^(-10x), gives only about 0.99902 at x =
    // 1. The end needs a case of its own.
    EXPECT_EQ(ease(c, 1), 1.f) << static_cast<int>(c);
    EXPECT_EQ(ease(c, -3), ease(c, 0)) << "input outside 0..1 is clamped";
    EXPECT_EQ(ease(c, 7), 1.f);
  }
}

TEST(Easing, SymmetricCurvesPassTheMiddle) {
  // The second half of such a curve mirrors the first, ease(x) + ease(1 - x) = 1, which forces 0.5
  // at the middle.
  for (Ease c : {Ease::Linear, Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutExpo,
                 Ease::InOutBack, Ease::InOutBounce})
    EXPECT_NEAR(ease(c, 0.5f), 0.5f, 1e-5f) << static_cast<int>(c);
}

TEST(Easing, BackOvershootsAndBounceTouchesOneBeforeTheEnd) {
  auto minMax = [](Ease c) {
    // The seeds lie far outside what a curve returns, so the first sample replaces both. 1001
    // samples take in both ends.
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i <= 1000; ++i) {
      float v = ease(c, i / 1000.f);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    return std::pair{lo, hi};
  };
  EXPECT_LT(minMax(Ease::InBack).first, -0.05f) << "pulls back below the start";
  EXPECT_GT(minMax(Ease::OutBack).second, 1.05f) << "overshoots the end";
  auto [blo, bhi] = minMax(Ease::OutBounce);
  EXPECT_GE(blo, 0.f);
  EXPECT_LE(bhi, 1.f + 1e-6f) << "a bounce never passes the end";
  // The first arc is (2.75x)², which reaches 1 at x = 1/2.75, about 0.364. At 0.8 the curve is
  // inside a later arc, at about 0.94.
  EXPECT_NEAR(ease(Ease::OutBounce, 1 / 2.75f), 1.f, 1e-5f) << "the first landing";
  EXPECT_LT(ease(Ease::OutBounce, 0.8f), 1.f) << "then it bounces up again";
}

TEST(Easing, NamesMapToCurvesAndUnknownNamesAreLinear) {
  const std::pair<const char*, Ease> cases[] = {{"linear", Ease::Linear},
                                                {"easeInOutSine", Ease::InOutSine},
                                                {"easeOutBounce", Ease::OutBounce},
                                                {"easeInBack", Ease::InBack},
                                                {"easeOutExpo", Ease::OutExpo},
                                                {"EaseOutExpo", Ease::Linear},
                                                {"", Ease::Linear}};
  // Matching is case-sensitive: "EaseOutExpo" is not found and falls back to Linear instead of
  // failing.
  for (auto [name, want] : cases) EXPECT_EQ(easeFromName(name), want) << name;
}

TEST(Path, StartsAndEndsOnTheEndPointsAndPassesEveryPoint) {
  const std::vector<Vec3> pts{{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, 0}};
  EXPECT_EQ(pointOnPath(pts, 0), pts.front());
  EXPECT_NEAR((pointOnPath(pts, 1) - pts.back()).length(), 0, 1e-5f);
  // Four points make three segments, and each takes an equal share of the parameter whatever its
  // length, so 1/3 and 2/3 fall on the inner points.
  EXPECT_NEAR((pointOnPath(pts, 1 / 3.f) - pts[1]).length(), 0, 1e-5f);
  EXPECT_NEAR((pointOnPath(pts, 2 / 3.f) - pts[2]).length(), 0, 1e-5f);
  EXPECT_EQ(pointOnPath(pts, -1), pointOnPath(pts, 0));
  // A path with no points gives the zero vector, and a single point is returned as it is, since
  // there is no segment to walk along.
  EXPECT_EQ(pointOnPath({}, 0.5f), Vec3{});
  EXPECT_EQ(pointOnPath({{2, 3, 4}}, 0.5f), (Vec3{2, 3, 4}));
}

}  // namespace
}  // namespace kv
