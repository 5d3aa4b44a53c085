// The flight along its path, frame by frame, and what it tells the tutorial on the way.
#include "game/tutorial/move_cam.h"

#include <string>

#include "engine/engine.h"
#include "game/core/main_handler.h"
#include "game/interaction/camera_input_behavior.h"

namespace kv::game {

void MoveCam::start() {
  // The player's dragging would fight the flight for the camera.
  cameraInputOff();
  if (!main) main = engine().world().find("mainHandler");
  waypointArray.clear();
  std::string missing;
  int i = 0;
  for (const ObjRef* w : {&waypoint0, &waypoint1, &waypoint2, &waypoint3, &waypoint4, &waypoint5}) {
    if (Object* o = w->get())
      waypointArray.push_back(o->worldPosition());
    else
      missing += (missing.empty() ? "" : ", ") + ("waypoint" + std::to_string(i));
    ++i;
  }
  if (!missing.empty())
    engine().log().warn("the camera flight has no " + missing + "; it flies through the others");
}

void MoveCam::placeAtArrival() {
  if (Object* last = waypoint5.get()) object().setWorldPosition(last->worldPosition());
  object().setEulerAngles(kArrivalAngles);
  currentPathPercent = 1.0001f;  // arrived: the flight does not start again
}

void MoveCam::update() {
  Object& cam = object();
  currentPathPercent += percentsPerSecond * engine().deltaTime();
  // With reduced motion the flight is a cut: the camera stands at its arrival pose from
  // the start, while the flight's time runs on, so the tutorial hears of its progress at
  // the same moments either way.
  const bool cut = engine().tweens().reducedMotion();
  if (cut) {
    if (!waypointArray.empty()) cam.setWorldPosition(waypointArray.back());
    cam.setEulerAngles(kArrivalAngles);
  } else {
    putOnPath(cam, waypointArray, currentPathPercent);
    // At the very end the point ahead is the camera's own, and it keeps its last heading.
    cam.lookAt(pointOnPath(waypointArray, currentPathPercent + 0.0001f));
  }
  if (currentPathPercent >= kHalfWay) report("reachedHalfShrine");
  if (currentPathPercent > 1) {
    report("reachedShrine");
    if (!cut)
      engine().tweens().rotateTo(cam, kArrivalAngles,
                                 TweenOptions{.duration = kArrivalTurnSeconds});
    cameraInputOff();
    setEnabled(false);
  }
}

void MoveCam::report(std::string_view action) {
  if (Object* o = main.get())
    if (auto* mh = o->getComponent<MainHandler>()) mh->state.last_action.assign(action);
}

void MoveCam::cameraInputOff() {
  if (auto* look = object().getComponent<CameraInputBehavior>()) look->setEnabled(false);
}

}  // namespace kv::game
