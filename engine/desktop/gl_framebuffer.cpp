// Creating framebuffers and their attachments.
#include "engine/desktop/gl_framebuffer.h"

#include <algorithm>

namespace kv {

// The names start at zero and return to it, so calling this twice does nothing the second time. An
// external colour texture is only forgotten, not deleted, because it belongs to the caller.
void GlFramebuffer::release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (colorTexture_) glDeleteTextures(1, &colorTexture_);
  if (colorBuffer_) glDeleteRenderbuffers(1, &colorBuffer_);
  if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
  fbo_ = colorTexture_ = colorBuffer_ = depthBuffer_ = externalColor_ = 0;
  w_ = h_ = samples_ = 0;
  window_ = false;
}

// Framebuffer 0 is the window's own, so wrapping it means holding no GL objects. What was built
// before is released on the first call; later calls only update the size.
void GlFramebuffer::wrapWindow(int w, int h) {
  if (!window_) release();
  window_ = true;
  w_ = w, h_ = h;
}

void GlFramebuffer::bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, w_, h_);
}

// Builds the framebuffer, or keeps the present one when nothing asked for has changed. A size of
// zero or less returns false and leaves the old one as it was.
bool GlFramebuffer::ensure(int w, int h, int samples, GLuint externalColor, bool depth) {
  if (w <= 0 || h <= 0) return false;
  const bool desktop = epoxy_is_desktop_gl();
  if (samples > 1) {
    GLint maxSamples = 0, maxTextureSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    if (desktop)
      glGetIntegerv(GL_MAX_COLOR_TEXTURE_SAMPLES, &maxTextureSamples);
    else
      maxTextureSamples = maxSamples;  // a renderbuffer: no textures involved
    // Clamped before the comparison below, so a repeated request matches what was built: asking
    // for 8 where textures allow 4 stores 4, and the next request for 8 becomes 4 again and
    // rebuilds nothing.
    samples =
        std::min({samples, static_cast<int>(maxSamples), static_cast<int>(maxTextureSamples)});
  }
  // 0 and 1 both mean no multisampling; one value for both keeps them from comparing as different.
  if (samples <= 1) samples = 0;
  if (samples > 1) externalColor = 0;  // multisampled colour cannot be a plain texture
  if (fbo_ && w == w_ && h == h_ && samples == samples_ && externalColor == externalColor_ &&
      depth == hasDepth())
    return true;
  // Must come before the fields are set, since it zeroes them. It also ends window wrapping.
  release();
  w_ = w, h_ = h, samples_ = samples, externalColor_ = externalColor;
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  if (samples > 1 && !desktop) {
    // OpenGL ES 3.0 multisamples renderbuffers only; the resolve is then a blit.
    glGenRenderbuffers(1, &colorBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
  } else if (samples > 1) {
    // A texture rather than a renderbuffer, so the resolve can read it with a shader.
    glGenTextures(1, &colorTexture_);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, colorTexture_);
    // Fixed sample locations (GL_TRUE) are required for completeness when a texture is combined
    // with a depth renderbuffer.
    glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, samples, GL_RGBA8, w, h, GL_TRUE);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE,
                           colorTexture_, 0);
  } else {
    GLuint color = externalColor;
    if (!color) {
      glGenTextures(1, &colorTexture_);
      glBindTexture(GL_TEXTURE_2D, colorTexture_);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
      // There are no mipmaps, and the default minifying filter would need them.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      color = colorTexture_;
    }
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  }
  if (depth) {
    glGenRenderbuffers(1, &depthBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    // Depth must have the same sample count as colour, or the framebuffer is incomplete.
    if (samples > 1)
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
    else
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
  }
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Clears the size and names too, so the next call tries again instead of reusing a broken
  // framebuffer.
  if (!complete) release();
  return complete;
}

}  // namespace kv
