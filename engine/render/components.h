// What the renderer draws: mesh renderers, lights, cameras and particle emitters, all
// ordinary components on scene objects.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace kv {

class MeshRenderer : public Component {
 public:
  MeshPtr mesh;
  Material material;
  bool castShadow = true;
  std::string_view typeName() const override { return "MeshRenderer"; }
};

class Light : public Component {
 public:
  enum class Type { Directional, Point };
  Type type = Type::Point;
  Color color{1, 1, 1, 1};
  float intensity = 1.f;
  float range = 10.f;  // point lights
  std::string_view typeName() const override { return "Light"; }
};

class Camera : public Component {
 public:
  bool orthographic = false;
  float fieldOfView = 60.f;       // vertical, degrees
  float orthographicSize = 5.f;   // half the visible height
  float nearClip = 0.05f, farClip = 200.f;
  Color clearColor{0.08f, 0.07f, 0.1f, 1};
  bool clearColorBuffer = true;   // false: draws over what earlier cameras drew
  float depth = 0;                // cameras draw in increasing depth
  bool isMain = true;             // candidate for the main camera (scene picking)
  // Layers this camera draws; empty = every layer except "UI".
  std::vector<std::string> cullingLayers;
  TexturePtr targetTexture;       // render-to-texture when set

  bool drawsLayer(const std::string& layer) const;
  // The view size in pixels: the target texture, or the screen.
  Vec2 viewSize() const;
  float aspect() const;
  Mat4 viewMatrix() const;
  Mat4 projectionMatrix() const;
  // A ray from the camera through a screen point (pixels, origin lower left).
  Ray screenPointToRay(Vec2 screen) const;
  // Screen pixels (origin lower left) and the distance in front of the camera (z).
  Vec3 worldToScreenPoint(Vec3 world) const;
  std::string_view typeName() const override { return "Camera"; }
};

// Billboard particles simulated on the CPU: smoke, sparkles, glows.
class ParticleEmitter : public Component {
 public:
  struct Particle {
    Vec3 position, velocity;
    float age, life, size, spin;
  };
  float rate = 10.f;                 // particles per second while emitting
  float lifetime = 2.f;
  float lifetimeJitter = 0.3f;       // fraction
  Vec3 startVelocity{0, 0.5f, 0};
  Vec3 velocityJitter{0.1f, 0.1f, 0.1f};
  Vec3 gravity{0, 0, 0};
  float startSize = 0.1f, endSize = 0.3f;
  Color startColor{1, 1, 1, 0.6f}, endColor{1, 1, 1, 0};
  float spawnRadius = 0.f;
  bool additive = false;
  bool worldSpace = true;
  bool playOnAwake = true;
  bool looping = true;
  float duration = 1.f;              // for non-looping emitters: how long they emit
  int maxParticles = 256;
  TexturePtr texture;                // none: a soft round dot

  void play();
  void stop();                       // stops emitting; particles live out their time
  void clear();
  bool isEmitting() const { return emitting_; }
  bool isAlive() const { return emitting_ || !particles_.empty(); }
  void emit(int count);
  const std::vector<Particle>& particles() const { return particles_; }

  void awake() override;
  void update() override;
  std::string_view typeName() const override { return "ParticleEmitter"; }

 private:
  void spawnOne();
  std::vector<Particle> particles_;
  bool emitting_ = false;
  float accum_ = 0, emitted_ = 0;
};

}  // namespace kv
