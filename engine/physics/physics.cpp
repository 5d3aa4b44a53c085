// Ray tests in each collider's local space, so rotated and scaled objects pick exactly.
#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace kv {

namespace {
// The ray in the object's local space; t stays comparable because we scale the direction
// back to world units when reporting.
struct LocalRay {
  Vec3 o, d;
  float worldPerLocal;  // length of one local direction unit in world units
};

LocalRay toLocal(const Object& obj, const Ray& r) {
  Mat4 inv = obj.worldMatrix().inverse();
  Vec3 o = inv.transformPoint(r.origin);
  Vec3 d = inv.transformVector(r.direction);
  float len = d.length();
  return {o, len > 0 ? d / len : d, len > 0 ? 1.f / len : 1.f};
}
}  // namespace

std::optional<float> BoxCollider::intersect(const Ray& worldRay, float maxDistance) const {
  LocalRay r = toLocal(object(), worldRay);
  Vec3 lo = center - size * 0.5f, hi = center + size * 0.5f;
  float tmin = -INFINITY, tmax = INFINITY;
  const float o[3] = {r.o.x, r.o.y, r.o.z}, d[3] = {r.d.x, r.d.y, r.d.z};
  const float l[3] = {lo.x, lo.y, lo.z}, h[3] = {hi.x, hi.y, hi.z};
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-9f) {
      if (o[i] < l[i] || o[i] > h[i]) return std::nullopt;
      continue;
    }
    float t1 = (l[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return std::nullopt;
  }
  float t = tmin >= 0 ? tmin : tmax;  // starting inside: the exit point
  if (t < 0) return std::nullopt;
  float world = t * r.worldPerLocal;
  if (world > maxDistance) return std::nullopt;
  return world;
}

std::optional<float> SphereCollider::intersect(const Ray& worldRay, float maxDistance) const {
  LocalRay r = toLocal(object(), worldRay);
  Vec3 oc = r.o - center;
  float b = dot(oc, r.d);
  float c = dot(oc, oc) - radius * radius;
  float disc = b * b - c;
  if (disc < 0) return std::nullopt;
  float s = std::sqrt(disc);
  float t = -b - s;
  if (t < 0) t = -b + s;
  if (t < 0) return std::nullopt;
  float world = t * r.worldPerLocal;
  if (world > maxDistance) return std::nullopt;
  return world;
}

std::optional<RaycastHit> raycast(const World& world, const Ray& ray, float maxDistance) {
  std::optional<RaycastHit> best;
  world.forEach<Collider>([&](Collider& c) {
    if (auto t = c.intersect(ray, maxDistance); t && (!best || *t < best->distance))
      best = RaycastHit{&c.object(), &c, *t, ray.at(*t)};
  });
  return best;
}

}  // namespace kv
