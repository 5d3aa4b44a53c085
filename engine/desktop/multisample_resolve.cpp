// The full-screen triangle that averages a multisampled frame.
#include "engine/desktop/multisample_resolve.h"

#include "engine/desktop/gl_framebuffer.h"
#include "engine/desktop/shader_sources.h"

namespace kv {

MultisampleResolve::~MultisampleResolve() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool MultisampleResolve::resolve(const GlFramebuffer& multisampled, const GlFramebuffer& target) {
  if (!tried_) {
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
