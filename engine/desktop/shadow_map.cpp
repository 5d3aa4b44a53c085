// Fitting the light's box around the casters and drawing their depth.
#include "engine/desktop/shadow_map.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/log.h"
#include "engine/desktop/gl_mesh_cache.h"
#include "engine/desktop/shader_sources.h"
#include "engine/render/components.h"

namespace kv {

namespace {

// Maps the box [lo, hi] (light space) onto clip space, z included.
Mat4 boxToClip(Vec3 lo, Vec3 hi) {
  Mat4 m;
  m.at(0, 0) = 2.f / (hi.x - lo.x);
  m.at(1, 1) = 2.f / (hi.y - lo.y);
  m.at(2, 2) = 2.f / (hi.z - lo.z);
  m.at(0, 3) = -(hi.x + lo.x) / (hi.x - lo.x);
  m.at(1, 3) = -(hi.y + lo.y) / (hi.y - lo.y);
  m.at(2, 3) = -(hi.z + lo.z) / (hi.z - lo.z);
  return m;
}

}  // namespace

ShadowMap::~ShadowMap() {
  releaseMap();
}

void ShadowMap::releaseMap() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (depth_) glDeleteTextures(1, &depth_);
  fbo_ = depth_ = 0;
  size_ = 0;
}

int ShadowMap::sizeFor(int w, int h) {
  int size = 1024;
  while (size < std::max(w, h) && size < 2048) size *= 2;
  return size;
}

bool ShadowMap::prepare(int size) {
  if (failed_) return false;
  if (fbo_ && size == size_) return true;
  if (!shader_.valid()) {
    if (!shader_.build("shadow", shaders::kShadowVertex, shaders::kShadowFragment, log_)) {
      failed_ = true;
      log_.warn("renderer: no shadow map on this driver; drawing without shadows");
      return false;
    }
    mvpLocation_ = shader_.location("uLightMvp");
  }
  releaseMap();
  glGenTextures(1, &depth_);
  glBindTexture(GL_TEXTURE_2D, depth_);
  // Unsigned integers: the one type OpenGL ES 3.0 takes for 24-bit depth, as desktop GL does.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Hardware comparison with linear filtering: every tap is already a 2x2 blend.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);  // glDrawBuffer is desktop-only
  glReadBuffer(GL_NONE);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    releaseMap();
    failed_ = true;
    log_.warn("renderer: no shadow map on this driver; drawing without shadows");
    return false;
  }
  size_ = size;
  return true;
}

ShadowInput ShadowMap::render(const std::vector<DrawItem>& casters, Vec3 lightDirection, Vec3 focus,
                              float reach, int size) {
  ShadowInput out;
  if (casters.empty()) return out;
  Vec3 dir = lightDirection.normalized();
  if (dir.length() < 0.5f || !prepare(size)) return out;
  Quat rot = Quat::lookRotation(dir, std::fabs(dir.y) > 0.99f ? Vec3::forward() : Vec3::up());
  Mat4 lightView = Mat4::trs({}, rot, Vec3::one()).inverse();

  // Casters' bounds in light space, x and y held within reach of the focus.
  Vec3 lo{FLT_MAX, FLT_MAX, FLT_MAX}, hi{-FLT_MAX, -FLT_MAX, -FLT_MAX};
  for (const DrawItem& it : casters) {
    const Vec3 a = it.mesh->boundsMin, b = it.mesh->boundsMax;
    for (int c = 0; c < 8; ++c) {
      Vec3 corner{c & 1 ? b.x : a.x, c & 2 ? b.y : a.y, c & 4 ? b.z : a.z};
      Vec3 p = lightView.transformPoint(it.model.transformPoint(corner));
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
  }
  Vec3 f = lightView.transformPoint(focus);
  lo.x = std::max(lo.x, f.x - reach), hi.x = std::min(hi.x, f.x + reach);
  lo.y = std::max(lo.y, f.y - reach), hi.y = std::min(hi.y, f.y + reach);
  if (hi.x - lo.x < 1e-3f || hi.y - lo.y < 1e-3f) return out;
  // A little margin so filtering at the edge does not read past the box.
  const float margin = 0.02f * std::max(hi.x - lo.x, hi.y - lo.y);
  lo = lo - Vec3{margin, margin, margin};
  hi = hi + Vec3{margin, margin, margin};
  // Square texels: shadows are as sharp across as along.
  const float half = 0.5f * std::max(hi.x - lo.x, hi.y - lo.y);
  const Vec3 mid = (lo + hi) * 0.5f;
  lo.x = mid.x - half, hi.x = mid.x + half;
  lo.y = mid.y - half, hi.y = mid.y + half;
  // Snapping to whole texels keeps the edges still while the camera moves.
  const float texelWorld = 2.f * half / static_cast<float>(size_);
  lo.x = std::floor(lo.x / texelWorld) * texelWorld, hi.x = lo.x + 2.f * half;
  lo.y = std::floor(lo.y / texelWorld) * texelWorld, hi.y = lo.y + 2.f * half;
  Mat4 lightViewProj = boxToClip(lo, hi) * lightView;

  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, size_, size_);
  glDepthMask(GL_TRUE);  // before the clear: a clear obeys the write mask
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  // Both faces cast: thin cloth and single planes have no back to hide behind.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.f);
  shader_.use();
  for (const DrawItem& it : casters) {
    Mat4 mvp = lightViewProj * it.model;
    glUniformMatrix4fv(mvpLocation_, 1, GL_FALSE, mvp.m);
    glBindVertexArray(it.mesh->vao);
    glDrawElements(GL_TRIANGLES, it.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);

  Mat4 toTexture;  // clip -1..1 to 0..1
  toTexture.at(0, 0) = toTexture.at(1, 1) = toTexture.at(2, 2) = 0.5f;
  toTexture.at(0, 3) = toTexture.at(1, 3) = toTexture.at(2, 3) = 0.5f;
  out.depthTexture = depth_;
  out.matrix = toTexture * lightViewProj;
  out.texel = 1.f / static_cast<float>(size_);
  out.normalOffset = texelWorld * 1.5f;
  return out;
}

}  // namespace kv
