// The interaction controller's camera switching: three fixed viewpoints, zoom by field of
// view (the orthographic camera by its size), and free look or the slow orbit.
#include <array>

#include "engine/engine.h"
#include "engine/render/components.h"
#include "game/interaction/camera_input_behavior.h"
#include "game/interaction/click_event_handler.h"
#include "game/interaction/look_at_object.h"

namespace kv::game {

namespace {

// A missing camera or component is skipped, so callers can loop over all three cameras unchecked.
template <class T>
void enableOn(const ObjRef& cam, bool on) {
  if (Object* o = cam.get())
    if (T* c = o->getComponent<T>()) c->setEnabled(on);
}

Camera* cameraOf(const ObjRef& o) {
  return o ? o->getComponent<Camera>() : nullptr;
}

struct Pose {
  float pitch, yaw;
  Vec3 position;
};
// Indexed by viewpoint number minus one; angles in degrees, positions local to the camera's
// parent.
constexpr std::array<Pose, 3> kPoses = {{
    {20, 0, {0, 2.5f, -5}},
    {45, 45, {-4, 6, -4}},
    {15, 30, {-3, 2.5f, -5}},
}};

}  // namespace

// Orbit and free look both write the camera's rotation, so the outgoing one is disabled before the
// other is enabled, on hidden cameras too.
void ClickEventHandler::setCamRotate() {
  const std::array<const ObjRef*, 3> cams = {&cam1, &cam2, &cam3};
  if (RotateCamActivated) {
    RotateCamActivated = false;
    for (const ObjRef* c : cams) {
      enableOn<LookAtObject>(*c, false);
      enableOn<CameraInputBehavior>(*c, true);
    }
  } else {
    for (const ObjRef* c : cams) {
      enableOn<CameraInputBehavior>(*c, false);
      enableOn<LookAtObject>(*c, true);
    }
    RotateCamActivated = true;
  }
}

void ClickEventHandler::oninputcam() {
  for (const ObjRef* c : {&cam1, &cam2, &cam3}) enableOn<CameraInputBehavior>(*c, true);
}

void ClickEventHandler::setCam(int cam) {
  // Any other number only gives the interface its camera back, which this engine's
  // canvas never loses: it draws after every camera.
  if (cam < 1 || cam > 3) return;
  // Forcing the flag on makes the toggle take its switch-off branch, whatever the state was.
  RotateCamActivated = true;
  setCamRotate();
  const std::array<const ObjRef*, 3> cams = {&cam1, &cam2, &cam3};
  for (int i = 0; i < 3; ++i)
    if (Object* o = cams[static_cast<size_t>(i)]->get()) o->setActive(i == cam - 1);
  Object* shown = cams[static_cast<size_t>(cam - 1)]->get();
  if (!shown) return;
  const Pose& pose = kPoses[static_cast<size_t>(cam - 1)];
  // Free look takes over the pose's angles, or it would snap back to its old ones on resuming. It
  // is off during the turn because its lateUpdate would overwrite the tween's rotation.
  if (auto* look = shown->getComponent<CameraInputBehavior>()) {
    look->rotationXAxis = pose.pitch;
    look->rotationYAxis = pose.yaw;
    look->setEnabled(false);
  }
  shown->setLocalPosition(pose.position);
  TweenOptions turn;
  turn.duration = 0.2f;
  turn.ease = Ease::InOutSine;
  // The reference is checked when the turn ends, so a controller destroyed meanwhile is not
  // called.
  turn.onComplete = [me = ObjRef(&object())] {
    if (me)
      if (auto* c = me->getComponent<ClickEventHandler>()) c->oninputcam();
  };
  engine().tweens().rotateTo(*shown, {pose.pitch, pose.yaw, 0}, turn);
}

void ClickEventHandler::setCamZoom() {
  Camera* c1 = cameraOf(cam1);
  // Camera 1's limit gates camera 3 as well, so their views change by equal steps. The test comes
  // before the step: 12 still drops to 7.
  if (c1 && c1->fieldOfView > 10) {
    c1->fieldOfView -= 5;
    if (Camera* c3 = cameraOf(cam3)) c3->fieldOfView -= 5;
  }
  if (Camera* c2 = cameraOf(cam2); c2 && c2->orthographicSize > 1) c2->orthographicSize -= 0.5f;
}

void ClickEventHandler::setCamDezoom() {
  Camera* c1 = cameraOf(cam1);
  // Mirrors the zoom: 70 widens to 75, and there it stops.
  if (c1 && c1->fieldOfView < 75) {
    c1->fieldOfView += 5;
    if (Camera* c3 = cameraOf(cam3)) c3->fieldOfView += 5;
  }
  if (Camera* c2 = cameraOf(cam2); c2 && c2->orthographicSize < 6.5f) c2->orthographicSize += 0.5f;
}

}  // namespace kv::game
