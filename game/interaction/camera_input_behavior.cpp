/*
 * Integrates pointer drags into a speed and the speed into two angles. While a target is set, each
 * lateUpdate writes those angles over the object's rotation, so code that turns the camera must
 * set them too.
 */
#include "game/interaction/camera_input_behavior.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/physics/physics.h"

namespace kv::game {

float ClampAngle(float angle, float min, float max) {
  if (angle < -360.f) angle += 360.f;
  if (angle > 360.f) angle -= 360.f;
  return std::clamp(angle, min, max);
}

void CameraInputBehavior::start() {
  Vec3 e = object().eulerAngles();
  rotationYAxis = e.y;
  rotationXAxis = e.x;
  if (auto* body = object().getComponent<RigidBody>()) body->freezeRotation = true;
}

void CameraInputBehavior::lateUpdate() {
  if (!target) return;
  const PointerState& p = engine().input().pointer();
  if (p.held && !p.overUi) {
    // With the default settings one unit of drag adds 0.4 to the yaw speed.
    velocityX += distance * (xSpeed * p.delta.x) * 0.02f;
    velocityY += ySpeed * p.delta.y * 0.02f;
  }
  rotationYAxis += velocityX;
  rotationXAxis -= velocityY;
  rotationXAxis = ClampAngle(rotationXAxis, yMinLimit, yMaxLimit);
  object().setEulerAngles({rotationXAxis, rotationYAxis, 0});
  // The clamp keeps a long frame from reversing the speed.
  float k = std::clamp(engine().deltaTime() * smoothTime, 0.f, 1.f);
  velocityX += (0 - velocityX) * k;
  velocityY += (0 - velocityY) * k;
}

}  // namespace kv::game
