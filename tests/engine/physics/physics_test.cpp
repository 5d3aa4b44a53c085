// Picking by ray: the nearest collider within the distance, colliders moved, turned and
// scaled by their objects, and taps on colliders through the engine.
#include "engine/physics/physics.h"

#include <gtest/gtest.h>

#include "engine/engine_test_support.h"
#include "engine/render/components.h"

namespace kv {
namespace {

using enginetest::EngineTest;

// Casts rays into the world of the base fixture's engine and checks which object comes back, how
// far away and at what point. boxAt places an object with a box collider, and hitAlong reduces a
// raycast to the object hit, or null for a miss. The picking tests move, scale, switch off or
// reparent objects between casts without running a frame, so a cast must see their state as it is
// at the call. The last test takes the longer path: pointer events go into the input, and frames
// are run before the tap counts are read.
class PhysicsTest : public EngineTest {
 protected:
  World& w = e.world();
  Object& boxAt(const char* name, Vec3 pos, Vec3 size = {1, 1, 1}) {
    Object& o = w.create(name);
    o.setLocalPosition(pos);
    o.addComponent<BoxCollider>().size = size;
    return o;
  }
  Object* hitAlong(Vec3 from, Vec3 dir, float maxDistance = 100) {
    // Normalising lets a caller give a direction of any non-zero length while the maximum distance
    // still counts world units.
    auto hit = raycast(w, {from, dir.normalized()}, maxDistance);
    return hit ? hit->object : nullptr;
  }
};

TEST_F(PhysicsTest, TheNearestOfTwoCollidersIsHitAtItsSurface) {
  // The far box is created first, so a raycast that returned the first collider it found would
  // fail here.
  Object& far = boxAt("far", {0, 0, 10});
  Object& near = boxAt("near", {0, 0, 5});
  auto hit = raycast(w, {{0, 0, 0}, {0, 0, 1}}, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &near);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-5f);
  EXPECT_NEAR((hit->point - Vec3{0, 0, 4.5f}).length(), 0, 1e-5f);
  // Seen from z = 20, far's face at 10.5 is 9.5 away and near's face at 5.5 is 14.5 away.
  EXPECT_EQ(hitAlong({0, 0, 20}, {0, 0, -1}), &far) << "from the other side the other is nearer";
}

TEST_F(PhysicsTest, NothingBeyondTheMaximumDistanceIsHit) {
  boxAt("box", {0, 0, 5});
  // The box's face is 4.5 away: 4.4 stops short, and a hit at exactly the maximum still counts.
  const std::pair<float, bool> cases[] = {{4.4f, false}, {4.5f, true}, {50, true}};
  for (auto [maxDistance, hit] : cases)
    EXPECT_EQ(hitAlong({0, 0, 0}, {0, 0, 1}, maxDistance) != nullptr, hit) << maxDistance;
}

TEST_F(PhysicsTest, TurnedAndScaledObjectsPickTheirOwnShape) {
  // A long thin bar turned 45 degrees about y: a ray that would miss the unturned bar hits.
  Object& bar = boxAt("bar", {0, 0, 5}, {4, 0.2f, 0.2f});
  bar.setLocalEulerAngles({0, 45, 0});
  EXPECT_EQ(hitAlong({1.2f, 0, 0}, {0, 0, 1}), &bar);
  // Turning about y leaves the half height at 0.1, so a ray at height 0.5 passes over the bar.
  EXPECT_EQ(hitAlong({0, 0.5f, 0}, {0, 0, 1}), nullptr);

  // Scale stretches the collider, and the distance comes back in world units.
  bar.setLocalEulerAngles({0, 0, 0});
  // The half extents in y and z grow from 0.1 to 1, so the ray at height 0.9 now hits, and the
  // front face is at z = 5 - 1 = 4.
  bar.setLocalScale({1, 10, 10});
  auto hit = raycast(w, {{0, 0.9f, 0}, {0, 0, 1}}, 100);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 4.f, 1e-4f);

  // A child collider offset by its centre, under a moved parent.
  Object& parent = w.create("parent");
  parent.setLocalPosition({10, 0, 0});
  Object& gem = w.create("gem", &parent);
  auto& c = gem.addComponent<BoxCollider>();
  // The centre is an offset in the object's own space. With the parent at x = 10 the box sits
  // around (10, 2, 0), and a ray through the object's origin at y = 0 misses it.
  c.center = {0, 2, 0};
  c.size = {0.5f, 0.5f, 0.5f};
  EXPECT_EQ(hitAlong({10, 2, -5}, {0, 0, 1}), &gem);
  EXPECT_EQ(hitAlong({10, 0, -5}, {0, 0, 1}), nullptr);
}

TEST_F(PhysicsTest, SpheresArePickedByTheirRadiusAndScale) {
  Object& ball = w.create("ball");
  ball.setLocalPosition({0, 0, 10});
  ball.addComponent<SphereCollider>().radius = 1;
  auto hit = raycast(w, {{0, 0, 0}, {0, 0, 1}}, 100);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 9.f, 1e-4f);
  EXPECT_EQ(hitAlong({0, 1.1f, 0}, {0, 0, 1}), nullptr);
  // The scale doubles the radius to 2: a ray 1.9 off the axis hits, and the surface on the axis
  // moves from 9 to 8.
  ball.setLocalScale({2, 2, 2});
  EXPECT_EQ(hitAlong({0, 1.9f, 0}, {0, 0, 1}), &ball);
  hit = raycast(w, {{0, 0, 0}, {0, 0, 1}}, 100);
  EXPECT_NEAR(hit->distance, 8.f, 1e-4f);
  EXPECT_EQ(hitAlong({0, 0, 20}, {0, 0, 1}), nullptr) << "behind the ray's start";
}

TEST_F(PhysicsTest, InactiveOrDisabledCollidersAreIgnored) {
  Object& near = boxAt("near", {0, 0, 5});
  Object& far = boxAt("far", {0, 0, 10});
  near.setActive(false);
  EXPECT_EQ(hitAlong({0, 0, 0}, {0, 0, 1}), &far);
  // The object is made active again first, so that the disabled collider alone has to hide it.
  near.setActive(true);
  near.getComponent<BoxCollider>()->setEnabled(false);
  EXPECT_EQ(hitAlong({0, 0, 0}, {0, 0, 1}), &far);
  Object& holder = w.create("holder");
  // The near box is still disabled, so far is the last candidate. Its own active flag stays set;
  // the inactive parent is what must hide it.
  far.setParent(&holder);
  holder.setActive(false);
  EXPECT_EQ(hitAlong({0, 0, 0}, {0, 0, 1}), nullptr);
}

// Counts finger taps that began and ended on its object.
class Tappable : public Component {
 public:
  int taps = 0;
  void onPointerUpAsButton() override { ++taps; }
};

TEST_F(PhysicsTest, APressReleasedOnTheSameColliderIsATapOnIt) {
  Object& cam = w.create("camera");
  cam.addComponent<Camera>();
  Object& left = boxAt("left", {-2, 0, 10});
  Object& right = boxAt("right", {2, 0, 10});
  auto& lt = left.addComponent<Tappable>();
  auto& rt = right.addComponent<Tappable>();
  Camera& c = *cam.getComponent<Camera>();
  // Projecting the box centres gives taps that land on them whatever the screen size.
  Vec2 l{c.worldToScreenPoint(left.worldPosition()).x,
         c.worldToScreenPoint(left.worldPosition()).y};
  Vec2 r{c.worldToScreenPoint(right.worldPosition()).x,
         c.worldToScreenPoint(right.worldPosition()).y};

  e.input().pointerDown(l);
  e.input().pointerUp(l);
  frames(2);
  EXPECT_EQ(lt.taps, 1);

  e.input().pointerDown(l);
  // The frame handles the press on the left box before the pointer moves away.
  frames(1);
  e.input().pointerMove(r);
  e.input().pointerUp(r);
  frames(1);
  EXPECT_EQ(lt.taps, 1) << "released elsewhere";
  EXPECT_EQ(rt.taps, 0) << "not pressed there";

  for (int i = 0; i < 2; ++i) {  // a double tap between two frames
    e.input().pointerDown(r);
    e.input().pointerUp(r);
  }
  // Both press and release pairs were given before this frame, so neither may be merged or
  // dropped.
  frames(3);
  EXPECT_EQ(rt.taps, 2);
}

}  // namespace
}  // namespace kv
