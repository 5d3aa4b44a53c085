// The lit/unlit surface program and its uniforms: set up once per view, then one call per
// mesh renderer with its material.
#pragma once

#include <epoxy/gl.h>

#include "engine/desktop/gl_shader.h"
#include "engine/desktop/render_frame.h"

namespace kv {

class GlTextureCache;
struct Material;
class Log;

// What the shadow map offers the surfaces that receive it.
struct ShadowInput {
  GLuint depthTexture = 0;  // 0: no shadow this view
  Mat4 matrix;              // world to shadow map (xy texture, z depth, all 0..1)
  float texel = 0;          // one shadow texel in texture units
  float normalOffset = 0;   // world units to look up off the surface
};

class SurfaceShader {
 public:
  bool init(Log& log);
  bool valid() const { return shader_.valid(); }
  // Binds the program with the view, its lights and the shadow map.
  void beginView(const ViewSetup& view, const LightSet& lights, const ShadowInput& shadow);
  // Binds the program again after another pass used its own (the view's uniforms stay).
  void use() const { shader_.use(); }
  // Draws one item with its material; blending and depth state are the caller's.
  void draw(const DrawItem& item, GlTextureCache& textures);
  // Blending and depth writes for a material: opaque surfaces write depth, transparent ones
  // blend over what is behind them, additive ones add light.
  static void applyBlend(const Material& material);

 private:
  GlShader shader_;
  struct {
    GLint model, normalMatrix, viewProj, shadowMatrix, shadowNormalOffset, uvTransform;
    GLint color, texture, metallic, roughness, emission, unlit, blend;
    GLint cameraPos, viewDir, ortho;
    GLint dirCount, dirDirection, dirColor, pointCount, pointPosRange, pointColor, sky, ground;
    GLint shadowLight, shadowMap, shadowTexel;
  } loc_{};
  int shadowLight_ = -1;
};

}  // namespace kv
