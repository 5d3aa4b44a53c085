// The three viewpoints, zoom, the orbit, and free look by dragging, on the real main scene.
#include <gtest/gtest.h>

#include "engine/render/components.h"
#include "game/interaction/camera_input_behavior.h"
#include "game/interaction/click_event_handler.h"
#include "game/interaction/look_at_object.h"
#include "tests/game/support/main_scene_game.h"

namespace kv::test {
namespace {

using game::CameraInputBehavior;
using game::ClickEventHandler;
using game::LookAtObject;

// Loads the main scene and plays half a second of it in the constructor, so every test begins with
// its objects and components already running. The accessors dereference whatever the lookups
// return: a camera renamed in the scene, or one that lost a component, crashes the test instead of
// failing an expectation.
struct CameraRig : MainSceneGame {
  CameraRig() {
    launch();
    run(0.5);
  }
  ClickEventHandler& ceh() { return *game->clickEventHandler(); }
  Object& cam(int n) { return *engine->world().find("cam" + std::to_string(n)); }
  Camera& camera(int n) { return *cam(n).getComponent<Camera>(); }
  CameraInputBehavior& look(int n) { return *cam(n).getComponent<CameraInputBehavior>(); }
  LookAtObject& orbit(int n) { return *cam(n).getComponent<LookAtObject>(); }
};

// At most one whole turn is added or removed before the limits apply. 370 loses a turn and gives
// 10, while -700 becomes -340 and is then clamped to -45. Wrapping until the angle was in range
// would have given 20 there, so that case pins the single wrap.
TEST(ClampAngle, WrapsOnceThenClamps) {
  struct Case {
    float in, out;
  };
  for (Case c : {Case{0, 0}, {50, 45}, {-50, -45}, {370, 10}, {-370, -10}, {-700, -45}, {30, 30}})
    EXPECT_FLOAT_EQ(game::ClampAngle(c.in, -45, 45), c.out) << c.in;
}

// One press moves all three cameras, whichever is showing: 1 and 3 by field of view, 2 by
// orthographic size. Thirty presses are more than any of them needs to reach its near limit.
TEST(Camera, ZoomStopsAtTheLimitsOfEachCameraOnItsOwn) {
  CameraRig r;
  for (int i = 0; i < 30; ++i) r.ceh().setCamZoom();
  EXPECT_FLOAT_EQ(r.camera(1).fieldOfView, 10);
  EXPECT_FLOAT_EQ(r.camera(3).fieldOfView, 10);
  EXPECT_FLOAT_EQ(r.camera(2).orthographicSize, 1);

  // At the limit of the first camera the third no longer follows, while the orthographic
  // one still zooms on until its own limit.
  r.camera(2).orthographicSize = 3;
  r.ceh().setCamZoom();
  EXPECT_FLOAT_EQ(r.camera(1).fieldOfView, 10);
  EXPECT_FLOAT_EQ(r.camera(3).fieldOfView, 10);
  // One press takes half a unit off the orthographic size.
  EXPECT_FLOAT_EQ(r.camera(2).orthographicSize, 2.5f);

  // Forty presses overshoot every far limit: from 10 to 75 degrees takes 13 steps of 5, and from
  // 2.5 to 6.5 takes 8 steps of 0.5.
  for (int i = 0; i < 40; ++i) r.ceh().setCamDezoom();
  EXPECT_FLOAT_EQ(r.camera(1).fieldOfView, 75);
  EXPECT_FLOAT_EQ(r.camera(3).fieldOfView, 75);
  EXPECT_FLOAT_EQ(r.camera(2).orthographicSize, 6.5f);
}

// The orbit and free look both steer a camera, so one is off while the other is on. A switch of
// viewpoint ends the orbit, places the new camera at once, and turns it to its pose with both of
// them off.
TEST(Camera, SwitchingStopsTheOrbitAndTurnsToThePoseBeforeFreeLookResumes) {
  CameraRig r;
  r.ceh().setCamRotate();  // the orbit on
  ASSERT_TRUE(r.ceh().RotateCamActivated);
  EXPECT_TRUE(r.orbit(1).enabled());
  EXPECT_FALSE(r.look(1).enabled());

  r.ceh().setCam(3);
  EXPECT_FALSE(r.ceh().RotateCamActivated);
  EXPECT_FALSE(r.orbit(3).enabled());
  EXPECT_TRUE(r.cam(3).activeSelf());
  EXPECT_FALSE(r.cam(1).activeSelf());
  EXPECT_FALSE(r.cam(2).activeSelf());
  EXPECT_FALSE(r.look(3).enabled()) << "free look waits for the turn";
  EXPECT_EQ(r.cam(3).localPosition(), Vec3(-3, 2.5f, -5));
  // Free look already holds the angles of the pose the camera is turning to, so it takes over from
  // there without a jump.
  EXPECT_FLOAT_EQ(r.look(3).rotationXAxis, 15);
  EXPECT_FLOAT_EQ(r.look(3).rotationYAxis, 30);

  // Eighteen frames are enough for the turn to finish and hand the camera back to free look.
  r.run(0.3, 1.0 / 60);
  EXPECT_TRUE(r.look(3).enabled());
  Vec3 e = r.cam(3).eulerAngles();
  EXPECT_NEAR(e.x, 15, 0.01);
  EXPECT_NEAR(e.y, 30, 0.01);
}

TEST(Camera, ADragTurnsTheCameraAndThePitchStaysInItsLimits) {
  CameraRig r;
  r.ceh().setCam(1);
  r.run(0.3, 1.0 / 60);
  CameraInputBehavior& look = r.look(1);
  // A finger over the altar (the middle of the screen, clear of the interface), dragged
  // upwards for a long time: the camera looks up, never past its limit.
  Input& in = r.engine->input();
  // Screen y grows upwards, so adding to it moves the finger up. The press needs a frame of its
  // own before the first move.
  in.pointerDown({640, 470});
  r.run(1.0 / 60, 1.0 / 60);
  for (int i = 0; i < 120; ++i) {
    in.pointerMove({640.f + i, 470.f + i});
    r.run(1.0 / 60, 1.0 / 60);
    // The path must stay clear of the interface all the way to (759, 589); a layout change that
    // put a control there would spoil the drag, and this stops the test at the frame where it
    // happens.
    ASSERT_FALSE(r.engine->input().pointer().overUi) << i;
    EXPECT_GE(look.rotationXAxis, -45.f);
    EXPECT_LE(look.rotationXAxis, 45.f);
  }
  EXPECT_FLOAT_EQ(look.rotationXAxis, -45.f) << "finger up: the camera looks up";
  EXPECT_GT(look.rotationYAxis, 10.f) << "finger right: the camera turns right";
  in.pointerUp({760, 590});
  // Read before any frame has seen the release, so whatever is added later is the glide after the
  // finger lifted.
  float yaw = look.rotationYAxis;
  r.run(10, 1.0 / 60);
  EXPECT_NEAR(look.velocityX, 0, 1e-3) << "the turning dies away";
  EXPECT_GT(look.rotationYAxis, yaw) << "and carried on a little after the finger lifted";
}

// Sideways dragging is twice as strong as up and down: one pixel adds 0.4 to one speed and 0.2 to
// the other. Both speeds are zeroed first so that the readings are exactly that one pixel's share.
TEST(Camera, OnePixelOfDragAddsItsTurningSpeed) {
  CameraRig r;
  CameraInputBehavior& look = r.look(1);
  look.setEnabled(true);
  look.velocityX = look.velocityY = 0;
  Input& in = r.engine->input();
  in.pointerDown({640, 470});
  r.engine->step(0);  // a frame without time: no decay
  in.pointerMove({641, 471});
  r.engine->step(0);
  EXPECT_FLOAT_EQ(look.velocityX, 0.4f);
  EXPECT_FLOAT_EQ(look.velocityY, 0.2f);
}

// Where the press began decides, for the whole drag. The ten pixels moved here would turn the
// camera visibly if they had started over the altar.
TEST(Camera, ADragThatStartsOnTheInterfaceTurnsNothing) {
  CameraRig r;
  CameraInputBehavior& look = r.look(1);
  look.setEnabled(true);
  r.run(1.0 / 60, 1.0 / 60);
  Object* btn = r.engine->world().find("btnPray");
  ASSERT_NE(btn, nullptr);
  Vec2 at = btn->getComponent<RectTransform>()->screenRect().center();
  float yaw = look.rotationYAxis, pitch = look.rotationXAxis;
  Input& in = r.engine->input();
  in.pointerDown(at);
  r.run(1.0 / 60, 1.0 / 60);
  for (int i = 1; i <= 5; ++i) {
    in.pointerMove({at.x + 2 * i, at.y});
    r.run(1.0 / 60, 1.0 / 60);
  }
  EXPECT_FLOAT_EQ(look.rotationYAxis, yaw);
  EXPECT_FLOAT_EQ(look.rotationXAxis, pitch);
}

}  // namespace
}  // namespace kv::test
