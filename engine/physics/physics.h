// Picking: box and sphere colliders on objects, and a ray cast that finds the nearest.
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace kv {

class Object;
class World;

class Collider : public Component {
 public:
  Vec3 center{0, 0, 0};  // local space
  bool isTrigger = false;  // still picked by taps; only excluded from physical response
  // Distance along the ray to the surface, if hit within maxDistance.
  virtual std::optional<float> intersect(const Ray& worldRay, float maxDistance) const = 0;
};

class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};
  std::optional<float> intersect(const Ray& worldRay, float maxDistance) const override;
  std::string_view typeName() const override { return "BoxCollider"; }
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  std::optional<float> intersect(const Ray& worldRay, float maxDistance) const override;
  std::string_view typeName() const override { return "SphereCollider"; }
};

// Kept for gems: a body that can be made weightless when collected.
class RigidBody : public Component {
 public:
  bool useGravity = true;
  bool isKinematic = true;
  float mass = 1.f;
  bool freezeRotation = false;
  bool constraints = true;
  std::string_view typeName() const override { return "RigidBody"; }
};

struct RaycastHit {
  Object* object = nullptr;
  Collider* collider = nullptr;
  float distance = 0;
  Vec3 point;
};

// The nearest active collider the ray meets within maxDistance.
std::optional<RaycastHit> raycast(const World& world, const Ray& ray, float maxDistance);

}  // namespace kv
