// The shadow of the main directional light: a depth map over the part of the scene that
// matters (the altar and what stands around it), sampled with filtering by the surfaces.
// The map and its program are made the first time something casts a shadow, so a frame
// with nothing to shade pays for neither.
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
  explicit ShadowMap(Log& log) : log_(log) {}
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // The side of the map for a screen of w x h pixels: about a texel per pixel across
  // the screen's longer side, in powers of two from 1024 to 2048.
  static int sizeFor(int w, int h);

  // Draws the casters' depth as seen along lightDirection into a map `size` texels square,
  // framing the casters but no more than `reach` around `focus` (a big environment would
  // otherwise blur the altar's shadows). Returns what the surfaces need; no texture when
  // nothing casts, or when this driver cannot make the map (warned once).
  ShadowInput render(const std::vector<DrawItem>& casters, Vec3 lightDirection, Vec3 focus,
                     float reach, int size);
  // The side of the map in texels; 0 until something cast a shadow.
  int size() const { return size_; }

 private:
  bool prepare(int size);
  void releaseMap();

  Log& log_;
  GlShader shader_;
  GLint mvpLocation_ = -1;
  GLuint fbo_ = 0, depth_ = 0;
  int size_ = 0;
  bool failed_ = false;
};

}  // namespace kv
