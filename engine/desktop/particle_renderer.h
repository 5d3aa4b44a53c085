// Draws particle emitters as camera-facing quads built on the CPU each frame, alpha
// blended back to front or added as light.
#pragma once

#include <epoxy/gl.h>

#include <vector>

#include "engine/desktop/gl_shader.h"
#include "engine/desktop/render_frame.h"
#include "engine/render/texture.h"

namespace kv {

class GlTextureCache;
class Log;

class ParticleRenderer {
 public:
  ParticleRenderer() = default;
  ~ParticleRenderer();
  ParticleRenderer(const ParticleRenderer&) = delete;
  ParticleRenderer& operator=(const ParticleRenderer&) = delete;

  bool init(Log& log);
  // Draws one emitter. `toView` maps the emitter's particle space to the space viewProj
  // expects (the world for scene cameras, pixels for a canvas); `sizeScale` scales sizes
  // into that space. Leaves blending set for the emitter.
  void draw(const ParticleItem& item, const ViewSetup& view, const Mat4& viewProj, float sizeScale,
            GlTextureCache& textures);

 private:
  GlShader shader_;
  GLint viewProjLocation_ = -1, textureLocation_ = -1, additiveLocation_ = -1;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  size_t quadCapacity_ = 0;
  TexturePtr softDot_;
  std::vector<float> vertices_;
  std::vector<std::pair<float, uint32_t>> order_;
};

}  // namespace kv
