// Free look: the player turns the camera where it stands by dragging a finger. Dragging
// adds to a turning speed that carries on after the finger lifts and dies away; the pitch
// stays within its limits, the yaw is free.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace kv::game {

// Wraps the angle once into [-360, 360] and clamps it to [min, max].
float ClampAngle(float angle, float min, float max);

class CameraInputBehavior : public Component {
 public:
  ObjRef target;  // the camera turns only while a target is set
  float distance = 2;
  float xSpeed = 10;
  float ySpeed = 10;
  float yMinLimit = -45;
  float yMaxLimit = 45;
  float smoothTime = 1;
  float rotationYAxis = 0;  // yaw, degrees
  float rotationXAxis = 0;  // pitch, degrees
  float velocityX = 0;      // degrees a frame
  float velocityY = 0;

  void start() override;
  // After every other update, so a drag turns the camera in the frame it happens.
  void lateUpdate() override;
  std::string_view typeName() const override { return "CameraInputBehavior"; }
};

}  // namespace kv::game
