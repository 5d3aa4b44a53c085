// Setting the surface program's uniforms from views, lights and materials.
#include "engine/desktop/surface_shader.h"

#include <cmath>

#include "engine/desktop/gl_mesh_cache.h"
#include "engine/desktop/gl_texture_cache.h"
#include "engine/render/components.h"

namespace kv {

namespace {

// Sends the surface program its uniforms in three steps by how often they change: init looks up
// the locations once, beginView sends camera, lights and shadow data per view, and draw sends
// transform and material per item before drawing its triangles. init has to succeed first, because
// the later calls go through loc_. draw counts on the program still being bound and on texture
// unit 0 being active, as beginView leaves them. Blending and depth writes stay apart in
// applyBlend, which touches no uniforms.
float toLinear(float c) {
  // A negative base with a fractional exponent gives NaN, so negatives become 0 first. An input of
  // 0.5 comes out near 0.218.
  return std::pow(std::max(c, 0.f), 2.2f);
}

// The upper 3x3 of the inverse transpose, so normals stay perpendicular under non-uniform scale.
void normalMatrix(const Mat4& model, float out[9]) {
  // A scale of (2, 1, 1) becomes (0.5, 1, 1) here: normals shrink along the axis the surface is
  // stretched on.
  Mat4 inv = model.inverse().transposed();
  // Written column by column, so out[3] is row 0 of column 1; that is the order glUniformMatrix3fv
  // reads with its transpose flag off.
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) out[c * 3 + r] = inv.at(r, c);
}

}  // namespace

bool SurfaceShader::init(Log& log) {
  if (!shader_.build("surface", shaders::kSurfaceVertex, shaders::kSurfaceFragment, log))
    return false;
  auto l = [&](const char* n) { return shader_.location(n); };
  // The list fills loc_ by position, and every field is a GLint, so a name out of step with the
  // struct's field order would still compile and send values to the wrong uniform.
  loc_ = {l("uModel"),
          l("uNormalMatrix"),
          l("uViewProj"),
          l("uShadowMatrix"),
          l("uShadowNormalOffset"),
          l("uUvTransform"),
          l("uColor"),
          l("uTexture"),
          l("uMetallic"),
          l("uRoughness"),
          l("uEmission"),
          l("uUnlit"),
          l("uBlend"),
          l("uCameraPos"),
          l("uViewDir"),
          l("uOrtho"),
          l("uDirCount"),
          l("uDirDirection"),
          l("uDirColor"),
          l("uPointCount"),
          l("uPointPosRange"),
          l("uPointColor"),
          l("uSky"),
          l("uGround"),
          l("uShadowLight"),
          l("uShadowMap"),
          l("uShadowTexel")};
  return true;
}

void SurfaceShader::beginView(const ViewSetup& view, const LightSet& lights,
                              const ShadowInput& shadow) {
  shader_.use();
  glUniformMatrix4fv(loc_.viewProj, 1, GL_FALSE, view.viewProjection.m);
  glUniform3f(loc_.cameraPos, view.position.x, view.position.y, view.position.z);
  glUniform3f(loc_.viewDir, view.forward.x, view.forward.y, view.forward.z);
  glUniform1i(loc_.ortho, view.orthographic ? 1 : 0);
  glUniform1i(loc_.dirCount, lights.directionalCount);
  // With no lights the arrays keep their old contents; the count of 0 has already gone up. The
  // same holds for the point lights below.
  if (lights.directionalCount > 0) {
    // The whole array goes up as one run of floats starting at the first x, so the elements must
    // stay tightly packed.
    glUniform3fv(loc_.dirDirection, lights.directionalCount, &lights.directionalDirection[0].x);
    glUniform3fv(loc_.dirColor, lights.directionalCount, &lights.directionalColor[0].x);
  }
  glUniform1i(loc_.pointCount, lights.pointCount);
  if (lights.pointCount > 0) {
    glUniform4fv(loc_.pointPosRange, lights.pointCount, &lights.pointPositionRange[0].x);
    glUniform3fv(loc_.pointColor, lights.pointCount, &lights.pointColor[0].x);
  }
  glUniform3f(loc_.sky, lights.sky.x, lights.sky.y, lights.sky.z);
  glUniform3f(loc_.ground, lights.ground.x, lights.ground.y, lights.ground.z);
  // Sampler uniforms take texture unit numbers, not texture names: the material's texture is on
  // unit 0, the shadow map on unit 1.
  glUniform1i(loc_.texture, 0);
  glUniform1i(loc_.shadowMap, 1);
  // Without a depth texture no light index is passed on, whatever the light set says; -1 stands
  // for none.
  shadowLight_ = shadow.depthTexture ? lights.shadowLight : -1;
  glUniform1i(loc_.shadowLight, shadowLight_);
  glActiveTexture(GL_TEXTURE1);
  // An unbound comparison sampler reads as lit; bind the map only when there is one.
  glBindTexture(GL_TEXTURE_2D, shadow.depthTexture);
  // draw binds its texture to whichever unit is active, so leaving unit 1 selected would replace
  // the shadow map.
  glActiveTexture(GL_TEXTURE0);
  glUniformMatrix4fv(loc_.shadowMatrix, 1, GL_FALSE, shadow.matrix.m);
  glUniform2f(loc_.shadowTexel, shadow.texel, shadow.texel);
  glUniform1f(loc_.shadowNormalOffset, shadow.normalOffset);
}

void SurfaceShader::applyBlend(const Material& m) {
  if (!m.isTransparent()) {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    return;
  }
  glEnable(GL_BLEND);
  // Depth stays unwritten so that a transparent surface does not hide another one drawn later
  // behind it.
  glDepthMask(GL_FALSE);
  // Alpha accumulates as coverage, so icons drawn over a clear background keep their edges.
  if (m.additive)
    glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void SurfaceShader::draw(const DrawItem& item, GlTextureCache& textures) {
  const Material& m = item.renderer->material;
  glUniformMatrix4fv(loc_.model, 1, GL_FALSE, item.model.m);
  float nm[9];
  normalMatrix(item.model, nm);
  glUniformMatrix3fv(loc_.normalMatrix, 1, GL_FALSE, nm);
  glUniform4f(loc_.uvTransform, m.textureScale.x, m.textureScale.y, m.textureOffset.x,
              m.textureOffset.y);
  glUniform4f(loc_.color, m.color.x, m.color.y, m.color.z, m.color.w);
  GLuint tex = textures.get(m.texture);
  // A texture name of 0 is replaced by the white one, so the previous item's texture is never left
  // bound for this item.
  glBindTexture(GL_TEXTURE_2D, tex ? tex : textures.white());
  glUniform1f(loc_.metallic, m.metallic);
  glUniform1f(loc_.roughness, m.roughness);
  // Strength multiplies after the conversion to linear, so 2 doubles the light; applied before it,
  // 2 would give about 4.6 times as much.
  const float strength = m.emission.w;
  glUniform3f(loc_.emission, toLinear(m.emission.x) * strength, toLinear(m.emission.y) * strength,
              toLinear(m.emission.z) * strength);
  glUniform1i(loc_.unlit, m.unlit ? 1 : 0);
  glUniform1i(loc_.blend, m.additive ? 2 : (m.isTransparent() ? 1 : 0));

  const bool twoSided = m.doubleSided;
  if (twoSided) {
    glDisable(GL_CULL_FACE);
  } else {
    // Set again for each item, since a two-sided one before it may have turned culling off.
    glEnable(GL_CULL_FACE);
    // Front faces wind clockwise; a mirrored transform or a hand-made mesh flips that.
    bool flip = item.mirrored != item.mesh->reversedWinding;
    // The two causes cancel out: a mirrored item whose mesh is also wound in reverse is clockwise
    // again.
    glFrontFace(flip ? GL_CCW : GL_CW);
  }
  glBindVertexArray(item.mesh->vao);
  glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
}

}  // namespace kv
