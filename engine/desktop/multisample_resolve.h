// Resolves a multisampled frame into a plain one by drawing it: each pixel the average of
// its samples. Drawn rather than blitted because drivers keep the programs they compile
// for our shaders from run to run (Mesa's shader cache), while a blit may make the driver
// build a program of its own every time the game starts (Mesa's software rasteriser does,
// for tens of milliseconds).
#pragma once

#include <epoxy/gl.h>

#include "engine/desktop/gl_shader.h"

namespace kv {

class GlFramebuffer;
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
  Log& log_;
  GlShader shader_;
  GLint frameLocation_ = -1, samplesLocation_ = -1;
  bool tried_ = false;  // built when first needed: a frame without 3D never resolves
  GLuint vao_ = 0;      // the core profile draws nothing without one, even with no attributes
};

}  // namespace kv
