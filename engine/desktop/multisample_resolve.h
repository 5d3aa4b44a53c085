// Resolves a multisampled frame into a plain one by drawing it: each pixel the average of
// its samples. Drawn rather than blitted because drivers keep the programs they compile
// for our shaders from run to run (Mesa's shader cache), while a blit may make the driver
// build a program of its own every time the game starts (Mesa's software rasteriser does,
// for tens of milliseconds). OpenGL ES 3.0 has no multisampled textures: there the frame
// is a multisampled renderbuffer and the resolve a blit.
#pragma once

#include <epoxy/gl.h>

#include "engine/desktop/gl_framebuffer.h"
#include "engine/desktop/gl_shader.h"

namespace kv {

class Log;

class MultisampleResolve {
 public:
  explicit MultisampleResolve(Log& log) : log_(log) {}
  ~MultisampleResolve();
  MultisampleResolve(const MultisampleResolve&) = delete;
  MultisampleResolve& operator=(const MultisampleResolve&) = delete;

  // Averages each pixel's samples of `multisampled` into `target` (the same size). False
  // when the program could not be built (logged once); the caller then blits.
  bool resolve(const GlFramebuffer& multisampled, const GlFramebuffer& target);

 private:
  // OpenGL ES: a blit, which from a multisampled buffer must land in one of exactly its
  // format. The window's may differ (no alpha, other bits): there the frame goes through a
  // plain one of the same format first. False when even that cannot be made.
  bool blit(const GlFramebuffer& multisampled, const GlFramebuffer& target);

  GlFramebuffer staging_;
  Log& log_;
  GlShader shader_;
  GLint frameLocation_ = -1, samplesLocation_ = -1;
  bool tried_ = false;  // built when first needed: a frame without 3D never resolves
  GLuint vao_ = 0;      // the core profile draws nothing without one, even with no attributes
};

}  // namespace kv
