// An offscreen framebuffer with colour and (usually) depth: the frame the scene is drawn
// into (multisampled, then resolved), a camera's target texture, an item icon; or the
// window's own, so the frame's code draws onto either alike.
#pragma once

#include <epoxy/gl.h>

namespace kv {

class GlFramebuffer {
 public:
  GlFramebuffer() = default;
  ~GlFramebuffer() { release(); }
  GlFramebuffer(const GlFramebuffer&) = delete;
  GlFramebuffer& operator=(const GlFramebuffer&) = delete;

  // Makes the storage match: w x h, multisampled when samples > 1 (then colour is a
  // multisampled texture to resolve from, or on OpenGL ES a multisampled renderbuffer to
  // blit from), else a colour texture, its own or
  // `externalColor`; a depth buffer when `depth` (an interface-only frame needs none).
  // Does nothing when it already matches; false when the driver refuses the combination.
  bool ensure(int w, int h, int samples, GLuint externalColor = 0, bool depth = true);
  // Stands for the window's own framebuffer instead, w x h with the depth buffer the window
  // was made with; nothing of it is made or owned here.
  void wrapWindow(int w, int h);
  bool isWindow() const { return window_; }
  void release();

  GLuint fbo() const { return fbo_; }
  // A GL_TEXTURE_2D_MULTISAMPLE texture when samples() > 1 (none on OpenGL ES), else a
  // GL_TEXTURE_2D.
  GLuint colorTexture() const { return externalColor_ ? externalColor_ : colorTexture_; }
  int width() const { return w_; }
  int height() const { return h_; }
  int samples() const { return samples_; }
  bool hasDepth() const { return depthBuffer_ != 0 || window_; }
  void bind() const;

 private:
  GLuint fbo_ = 0, colorTexture_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
  GLuint externalColor_ = 0;
  int w_ = 0, h_ = 0, samples_ = 0;
  bool window_ = false;
};

}  // namespace kv
