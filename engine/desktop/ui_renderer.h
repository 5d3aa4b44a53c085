// Draws the interface: every canvas by sorting order, each widget tree depth-first in
// sibling order, as batched quads (images, rounded panels, fills, glyphs) with scissor
// clipping for masks and scroll views. Meshes and particles on the "UI" layer inside a
// canvas (highlight effects) are drawn in their place in that order, in the canvas's pixels.
#pragma once

#include <epoxy/gl.h>

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/desktop/frame_signature.h"
#include "engine/desktop/gl_shader.h"
#include "engine/desktop/outline_atlas.h"
#include "engine/desktop/render_frame.h"
#include "engine/desktop/text_layout_cache.h"

namespace kv {

class Canvas;
class GlMeshCache;
class GlTextureCache;
class Image;
class Label;
class Log;
class Object;
class ParticleRenderer;
class SurfaceShader;
class World;

namespace text {
class TextEngine;
}

class UiRenderer {
 public:
  UiRenderer(Log& log, GlTextureCache& textures, GlMeshCache& meshes, SurfaceShader& surface,
             ParticleRenderer& particles);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  bool init();
  // Labels need a text engine, asked of `provider` when the first label is drawn (finding
  // fonts takes a moment an interface without text need not spend); without one they are
  // skipped, reported once.
  void setTextProvider(std::function<text::TextEngine*()> provider);
  // Lays out every canvas's quads and effects for a frame of width x height pixels, drawing
  // nothing yet; with a signature, adds to it everything the frame will show.
  void build(World& world, int width, int height, uint64_t frame,
             FrameSignature* signature = nullptr);
  // Draws what build() laid out over the bound framebuffer.
  void draw();
  // Whether what build() laid out holds live particles (they move every frame).
  bool moving() const { return moving_; }
  // Draws a finished frame (a colour texture of width x height pixels) over the bound
  // framebuffer pixel for pixel, opaque. Its program is built the first time.
  void showFrame(GLuint texture, int width, int height);

 private:
  // A 2D affine map (rotated widgets): p' = [a c; b d] p + t.
  struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine then(const Affine& inner) const;  // this * inner
    bool identity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
  };
  struct Clip {
    int x = 0, y = 0, w = 0, h = 0;
    bool on = false;
    bool operator==(const Clip& o) const {
      return on == o.on && (!on || (x == o.x && y == o.y && w == o.w && h == o.h));
    }
  };
  // What a widget hands down to its children.
  struct Frame {
    Affine xf;
    Clip clip;
    Vec2 scale{1, 1};                // product of the widgets' local scales below the canvas
    const Object* anchor = nullptr;  // the nearest widget: 3D effects sit at its pivot
    Vec2 anchorPivot;                // pixels
    Vec2 anchorScale{1, 1};
  };
  struct Vertex {
    float x, y, u, v;
    float r, g, b, a;
    float lx, ly, w, h;  // pixels inside the widget, widget size
    float radius, fillMethod, fillAmount, kind;
    float outlineR, outlineG, outlineB, outlineA;
  };
  struct Command {
    enum class Kind { Quads, Mesh, Particles } kind = Kind::Quads;
    uint32_t firstQuad = 0, quadCount = 0;
    GLuint texture = 0;  // 0: any (plain colour and text batch with every sprite)
    Clip clip;
    DrawItem mesh;
    ParticleItem particles;
    float sizeScale = 1;
  };

  void drawCanvas(const Canvas& canvas);
  void visit(const Object& o, const Frame& parent);
  void addImage(const Image& image, const Rect& r, const Frame& f, Color tint);
  void addLabel(const Label& label, const Rect& r, const Frame& f);
  void add3d(const Object& o, const Frame& f);
  // Appends one quad: corners in widget pixels (before the frame's transform), their uvs,
  // and the widget rectangle the local coordinates are measured in (for a glyph, its
  // rectangle in the atlas instead).
  void addQuad(const Frame& f, const Rect& widget, Rect quad, float u0, float v0, float u1,
               float v1, Color color, const float params[4], Color outline, GLuint texture,
               const float* glyphBox = nullptr);
  Command& quadCommand(GLuint texture, const Clip& clip);
  void uploadAtlas();
  // Binds the quads' vertex array with an index buffer for at least `quads` quads.
  void bindQuads(size_t quads);
  // Binds the program with its uniforms and the blending the quads draw with.
  void useQuadProgram();
  void execute();
  void sign(FrameSignature& signature) const;

  Log& log_;
  GlTextureCache& textures_;
  GlMeshCache& meshes_;
  SurfaceShader& surface_;
  ParticleRenderer& particles_;
  std::function<text::TextEngine*()> textProvider_;
  text::TextEngine* text_ = nullptr;
  bool textAsked_ = false;
  bool warnedNoText_ = false;
  TextLayoutCache layouts_;

  GlShader shader_;
  GlShader frameShader_;
  bool frameShaderTried_ = false;
  GLint screenLocation_ = -1, spriteLocation_ = -1, atlasLocation_ = -1, outlinesLocation_ = -1,
        outlineTexelLocation_ = -1;
  OutlineAtlas outlines_;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, atlas_ = 0;
  size_t quadCapacity_ = 0;
  uint32_t atlasVersion_ = 0;
  uint32_t layoutsVersion_ = 0;  // atlas version the kept layouts were made against
  int atlasSize_ = 0;

  // The frame being built.
  int width_ = 0, height_ = 0;
  uint64_t frame_ = 0;
  float pixelsPerUnit_ = 1;
  float textScale_ = 1;  // the canvas's text size for the player
  std::vector<Vertex> vertices_;
  std::vector<Command> commands_;
  std::vector<const Canvas*> canvases_;
  ViewSetup view_;
  LightSet lights_;
  FrameSignature* signature_ = nullptr;  // while build() runs with one
  bool moving_ = false;
};

}  // namespace kv
