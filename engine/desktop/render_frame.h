// Plain data handed between the passes of one frame: what is drawn, from where, under
// which lights.
#pragma once

#include "engine/core/math.h"
#include "engine/desktop/shader_sources.h"

namespace kv {

class MeshRenderer;
class ParticleEmitter;
struct GlMesh;

// One camera's (or the icon camera's, or a canvas's) point of view.
struct ViewSetup {
  Mat4 view, projection, viewProjection;
  Vec3 position;
  Vec3 forward{0, 0, 1};
  Vec3 right{1, 0, 0}, up{0, 1, 0};  // for billboards
  bool orthographic = false;
  int width = 0, height = 0;  // pixels of the target
};

// The lights a view is lit by, already in linear light with intensity applied.
struct LightSet {
  int directionalCount = 0;
  Vec3 directionalDirection[shaders::kMaxDirectionalLights];  // the way the light travels
  Vec3 directionalColor[shaders::kMaxDirectionalLights];
  int pointCount = 0;
  Vec4 pointPositionRange[shaders::kMaxPointLights];
  Vec3 pointColor[shaders::kMaxPointLights];
  Vec3 sky{0.12f, 0.11f, 0.12f}, ground{0.05f, 0.04f, 0.03f};
  int shadowLight = -1;  // the directional light that casts the shadow map
};

// A mesh renderer ready to draw.
struct DrawItem {
  const MeshRenderer* renderer = nullptr;
  const GlMesh* mesh = nullptr;
  Mat4 model;
  float depth = 0;  // along the view direction, for sorting
  int queue = 2000;
  bool mirrored = false;  // negative scale: the winding flips
};

// A particle emitter ready to draw, sorted among the transparent meshes.
struct ParticleItem {
  const ParticleEmitter* emitter = nullptr;
  Mat4 toTarget;           // particle positions to the view's space, when `transform`
  bool transform = false;  // false: positions are already there (world-space emitters)
  float depth = 0;
};

// True when the matrix turns space inside out (a negative scale), which flips winding.
inline bool mirrors(const Mat4& m) {
  float det = m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(2, 1) * m.at(1, 2)) -
              m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
              m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
  return det < 0;
}

}  // namespace kv
