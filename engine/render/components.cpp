// Camera projection and picking rays, and the CPU particle simulation. Both run the same
// with or without a window: picking and effects never depend on pixels.
#include "engine/render/components.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/engine.h"

namespace kv {

// --- Camera ---

bool Camera::drawsLayer(const std::string& layer) const {
  if (cullingLayers.empty()) return layer != "UI";
  return std::find(cullingLayers.begin(), cullingLayers.end(), layer) != cullingLayers.end();
}

Vec2 Camera::viewSize() const {
  if (targetTexture)
    return {static_cast<float>(targetTexture->width), static_cast<float>(targetTexture->height)};
  return engine().screenSize();
}

float Camera::aspect() const {
  Vec2 s = viewSize();
  return (s.x > 0 && s.y > 0) ? s.x / s.y : 1.f;
}

Mat4 Camera::viewMatrix() const {
  // The camera's placement without scale, inverted: a rotation's inverse is its conjugate.
  Quat inv = object().worldRotation().conjugate();
  Vec3 p = object().worldPosition();
  return Mat4::trs(inv * -p, inv, Vec3::one());
}

Mat4 Camera::projectionMatrix() const {
  return orthographic ? Mat4::orthographic(orthographicSize, aspect(), nearClip, farClip)
                      : Mat4::perspective(fieldOfView, aspect(), nearClip, farClip);
}

Ray Camera::screenPointToRay(Vec2 screen) const {
  Vec2 size = viewSize();
  const float a = aspect();
  // -1..1 across the view, y up like the screen.
  float nx = size.x > 0 ? 2.f * screen.x / size.x - 1.f : 0.f;
  float ny = size.y > 0 ? 2.f * screen.y / size.y - 1.f : 0.f;
  Quat rot = object().worldRotation();
  Vec3 eye = object().worldPosition();
  if (orthographic) {
    Vec3 local{nx * orthographicSize * a, ny * orthographicSize, nearClip};
    return {eye + rot * local, rot * Vec3::forward()};
  }
  // Starts on the near plane, as nothing nearer is drawn and so nothing nearer is picked.
  float t = std::tan(fieldOfView * kDegToRad * 0.5f);
  Vec3 dir = (rot * Vec3{nx * t * a, ny * t, 1.f}).normalized();
  return {eye + dir * (nearClip / dot(dir, rot * Vec3::forward())), dir};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
  Vec2 size = viewSize();
  const float a = aspect();
  Vec3 v = object().worldRotation().conjugate() * (world - object().worldPosition());
  float nx, ny;
  if (orthographic) {
    nx = v.x / (orthographicSize * a);
    ny = v.y / orthographicSize;
  } else {
    float t = std::tan(fieldOfView * kDegToRad * 0.5f);
    // Behind the camera the projection flips, as it does for any pinhole: z says so.
    float z = std::fabs(v.z) > 1e-12f ? v.z : 1e-12f;
    nx = v.x / (z * t * a);
    ny = v.y / (z * t);
  }
  return {(nx + 1.f) * 0.5f * size.x, (ny + 1.f) * 0.5f * size.y, v.z};
}

// --- ParticleEmitter ---

void ParticleEmitter::awake() {
  particles_.reserve(static_cast<size_t>(std::max(0, maxParticles)));
  if (playOnAwake) play();
}

void ParticleEmitter::play() {
  // Reserved here too: a prefab may raise maxParticles after awake.
  particles_.reserve(static_cast<size_t>(std::max(0, maxParticles)));
  emitting_ = true;
  emitted_ = 0;
  accum_ = 0;
}

void ParticleEmitter::stop() {
  emitting_ = false;
}

void ParticleEmitter::clear() {
  particles_.clear();
  accum_ = 0;
}

void ParticleEmitter::emit(int count) {
  for (int i = 0; i < count; ++i) spawnOne();
}

void ParticleEmitter::spawnOne() {
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Random& rng = engine().random();
  Vec3 offset{};
  if (spawnRadius > 0) {
    // Uniform in a ball: a direction, then the cube root spreads them evenly by volume.
    Vec3 d{rng.range(-1.f, 1.f), rng.range(-1.f, 1.f), rng.range(-1.f, 1.f)};
    d = d.length() > 1e-6f ? d.normalized() : Vec3::up();
    offset = d * (spawnRadius * std::cbrt(rng.value()));
  }
  Vec3 vel = startVelocity + Vec3{rng.range(-velocityJitter.x, velocityJitter.x),
                                  rng.range(-velocityJitter.y, velocityJitter.y),
                                  rng.range(-velocityJitter.z, velocityJitter.z)};
  Particle p{};
  if (worldSpace) {
    // Spawned where the emitter is now and left behind as it moves (smoke from a swaying
    // incense tip).
    Quat r = object().worldRotation();
    p.position = object().worldPosition() + r * offset;
    p.velocity = r * vel;
  } else {
    p.position = offset;
    p.velocity = vel;
  }
  p.age = 0;
  p.life = std::max(1e-3f, lifetime * (1.f + rng.range(-lifetimeJitter, lifetimeJitter)));
  p.size = startSize;
  p.spin = rng.range(0.f, 360.f);
  particles_.push_back(p);
}

void ParticleEmitter::update() {
  const float dt = engine().deltaTime();
  // Age and move; the dead are swapped out, so nothing shifts and nothing allocates.
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.life) {
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    p.size = lerp(startSize, endSize, p.age / p.life);
    ++i;
  }
  if (!emitting_) return;
  emitted_ += dt;
  float span = dt;
  if (!looping && emitted_ >= duration) {
    // Only the part of this frame that was still inside the duration emits.
    span = std::max(0.f, dt - (emitted_ - duration));
    emitting_ = false;
  }
  accum_ += rate * span;
  // A hair of slack: float frame steps must not turn 20 a second for 0.5 s into 9.
  while (accum_ >= 1.f - 1e-4f) {
    accum_ -= 1.f;
    spawnOne();
  }
}

}  // namespace kv
