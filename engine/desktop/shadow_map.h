// The shadow of the main directional light: a depth map over the part of the scene that
// matters (the altar and what stands around it), sampled with filtering by the surfaces.
#pragma once

#include <epoxy/gl.h>

#include <vector>

#include "engine/desktop/gl_shader.h"
#include "engine/desktop/render_frame.h"
#include "engine/desktop/surface_shader.h"

namespace kv {

class Log;

class ShadowMap {
 public:
  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  bool init(Log& log, int size = 2048);
  // Draws the casters' depth as seen along lightDirection, framing the casters but no more
  // than `reach` around `focus` (a big environment would otherwise blur the altar's shadows).
  // Returns what the surfaces need; no texture when nothing casts.
  ShadowInput render(const std::vector<DrawItem>& casters, Vec3 lightDirection, Vec3 focus,
                     float reach);

 private:
  GlShader shader_;
  GLint mvpLocation_ = -1;
  GLuint fbo_ = 0, depth_ = 0;
  int size_ = 0;
};

}  // namespace kv
