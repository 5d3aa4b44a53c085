// The tutorial's camera flight from the first view of the grounds to the altar: the main
// camera glides along a smooth path through six waypoints, looking where it is going,
// tells the tutorial when it is a little past a third of the way and when it has arrived,
// then tilts down onto the altar. It waits disabled until the tutorial starts it.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace kv::game {

class MoveCam : public Component {
 public:
  // The path's points, placed in the scene; the flight passes them in this order.
  ObjRef waypoint0, waypoint1, waypoint2, waypoint3, waypoint4, waypoint5;
  std::vector<Vec3> waypointArray;  // their positions, taken when the flight starts
  float percentsPerSecond = 0.075f;
  float currentPathPercent = 0;  // how far along the path, 0 to 1 (past 1: arrived)
  ObjRef main;                   // the game controller's object, told of the progress

  // Where the half-way report begins, and the camera's pose once it has arrived.
  static constexpr float kHalfWay = 0.35f;
  static constexpr Vec3 kArrivalAngles{25, 0, 0};
  static constexpr float kArrivalTurnSeconds = 3;

  // Past the end of the path: the flight is over and will not start again.
  bool arrived() const { return currentPathPercent > 1; }

  // Where the flight ends, looking down onto the altar: a tutorial that resumes past the
  // flight puts the camera there. The flight counts as flown.
  void placeAtArrival();

  void start() override;
  void update() override;
  std::string_view typeName() const override { return "MoveCam"; }

 private:
  void report(std::string_view action);
  void cameraInputOff();
};

}  // namespace kv::game
