// The full-screen triangle that averages a multisampled frame.
#include "engine/desktop/multisample_resolve.h"

#include "engine/desktop/gl_framebuffer.h"
#include "engine/desktop/shader_sources.h"

namespace kv {

// Averages a multisampled frame into a plain target, drawing a triangle on desktop OpenGL and
// blitting on OpenGL ES. The shader and vertex array are made on the first desktop resolve and
// kept for later ones, so both resolving and destruction need their OpenGL context current. Either
// path, when it succeeds, leaves the target bound as the framebuffer.
MultisampleResolve::~MultisampleResolve() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool MultisampleResolve::resolve(const GlFramebuffer& multisampled, const GlFramebuffer& target) {
  if (!epoxy_is_desktop_gl()) return blit(multisampled, target);
  if (!tried_) {
    // Set before the build, so a failed one is neither tried nor logged again; the valid() check
    // below then turns later calls away.
    tried_ = true;
    if (shader_.build("resolve", shaders::kFrameVertex, shaders::kResolveFragment, log_)) {
      frameLocation_ = shader_.location("uFrame");
      samplesLocation_ = shader_.location("uSamples");
      glGenVertexArrays(1, &vao_);
    }
  }
  if (!shader_.valid()) return false;
  shader_.use();
  glUniform1i(frameLocation_, 0);
  glUniform1i(samplesLocation_, multisampled.samples());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, multisampled.colorTexture());
  glBindFramebuffer(GL_FRAMEBUFFER, target.fbo());
  glViewport(0, 0, target.width(), target.height());
  // Blending, a scissor box or culling left on by earlier drawing could keep the triangle from
  // replacing every pixel.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
  return true;
}

}  // namespace kv

namespace kv {

bool MultisampleResolve::blit(const GlFramebuffer& multisampled, const GlFramebuffer& target) {
  const int w = multisampled.width(), h = multisampled.height();
  const GlFramebuffer* into = &target;
  if (target.isWindow()) {
    if (!staging_.ensure(w, h, 0, 0, false)) return false;
    into = &staging_;
  }
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled.fbo());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, into->fbo());
  // OpenGL ES allows no shift or scaling when reading multisampled, so both rectangles are w x h;
  // the second blit, from a plain buffer, may use the target's own size.
  glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  if (into != &target) {
    // Plain to plain: any colour format to any other.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, staging_.fbo());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.fbo());
    glBlitFramebuffer(0, 0, w, h, 0, 0, target.width(), target.height(), GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target.fbo());
  return true;
}

}  // namespace kv
