// Building the interface's quads from the widget trees, then drawing them in as few
// batches as the textures and clip rectangles allow.
#include "engine/desktop/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/desktop/gl_mesh_cache.h"
#include "engine/desktop/gl_texture_cache.h"
#include "engine/desktop/particle_renderer.h"
#include "engine/desktop/shader_sources.h"
#include "engine/desktop/surface_shader.h"
#include "engine/desktop/text/text_engine.h"
#include "engine/engine.h"
#include "engine/render/components.h"
#include "engine/ui/ui.h"

namespace kv {

namespace {

// Walks the canvases each frame to fill a vertex list and a command list, and later sends both to
// OpenGL. build() sorts the outermost canvases and visits each tree parent first, so commands
// stand in painting order; visit() hands position, scale and clip down by value in a Frame. Images
// and labels become quads that join the last batch where they can, while meshes and particles get
// commands of their own. draw() must follow build(), because it uploads the atlases that the new
// quads point into before it runs the commands. The kinds here travel in each vertex's last shape
// value.
constexpr float kKindPlain = 0, kKindSprite = 1, kKindText = 2, kKindOutlinedText = 3,
                kKindFramed = 4;
// The depth range 3D effects inside a canvas may use, in canvas pixels either side of it.
constexpr float kUiDepth = 2000.f;

// Starts at the parent, so a canvas does not count as being above itself.
bool hasCanvasAbove(const Object& o) {
  for (const Object* p = o.parent(); p; p = p->parent())
    if (p->getComponent<Canvas>()) return true;
  return false;
}

float fillCode(Image::Fill f) {
  switch (f) {
    case Image::Fill::Horizontal:
      return 1;
    case Image::Fill::Vertical:
      return 2;
    case Image::Fill::Radial:
      return 3;
    default:
      return 0;
  }
}

// The turn about z of a widget, radians (widgets only ever turn in the screen's plane).
float zAngle(Quat q) {
  // A turn by t about z is stored as z = sin(t/2), w = cos(t/2), so twice the arctangent gives t
  // back. A quaternion and its negative give angles a full turn apart, which have the same sine
  // and cosine.
  return 2.f * std::atan2(q.z, q.w);
}

Color tintFor(const Object& o) {
  const Button* b = o.getComponent<Button>();
  if (!b) return {1, 1, 1, 1};
  // Greyed only when not interactable; a disabled component ignores taps but keeps its look.
  if (!b->interactable) return b->disabledTint;
  // Tested after interactable, so a button switched off while held down shows its disabled tint
  // and not the pressed one.
  if (b->acceptsTaps() && b->pressed()) return b->pressedTint;
  return b->normalTint;
}

}  // namespace

// Joins two maps so that a point goes through in first and through this one second. With a quarter
// turn here (a 0, b 1, c -1, d 0) and a shift by (10, 0) as in, the result has tx 0 and ty 10: the
// shift is turned as well. Swapping the two gives a different map.
UiRenderer::Affine UiRenderer::Affine::then(const Affine& in) const {
  Affine r;
  r.a = a * in.a + c * in.b;
  r.b = b * in.a + d * in.b;
  r.c = a * in.c + c * in.d;
  r.d = b * in.c + d * in.d;
  r.tx = a * in.tx + c * in.ty + tx;
  r.ty = b * in.tx + d * in.ty + ty;
  return r;
}

UiRenderer::UiRenderer(Log& log, GlTextureCache& textures, GlMeshCache& meshes,
                       SurfaceShader& surface, ParticleRenderer& particles)
    : log_(log), textures_(textures), meshes_(meshes), surface_(surface), particles_(particles) {}

// Names still zero were not created, as when init() stopped at the shader. Deleting needs the GL
// context to be current.
UiRenderer::~UiRenderer() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (atlas_) glDeleteTextures(1, &atlas_);
}

bool UiRenderer::init() {
  if (!shader_.build("interface", shaders::kUiVertex, shaders::kUiFragment, log_)) return false;
  screenLocation_ = shader_.location("uScreen");
  spriteLocation_ = shader_.location("uSprite");
  atlasLocation_ = shader_.location("uAtlas");
  outlinesLocation_ = shader_.location("uOutlines");
  outlineTexelLocation_ = shader_.location("uOutlineTexel");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  // Attribute pointers remember the buffer bound here at the moment they are set, so this comes
  // before floatAttributes.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The counts below add up to the same 20 floats (2+2+4+4+4+4). A field added to Vertex has to be
  // added there too, and in the shader.
  static_assert(sizeof(Vertex) == 20 * sizeof(float));
  // position, uv, colour, local rect, shape (radius, fill, amount, kind), outline
  floatAttributes({2, 2, 4, 4, 4, 4});
  // The vertex array records its index buffer, so the binding is made while vao_ is bound and
  // stays in place until vao_ is unbound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBindVertexArray(0);

  // Effects inside the interface are lit from the upper left and the front, like a studio.
  lights_.directionalCount = 1;
  lights_.directionalDirection[0] = Vec3{0.35f, -0.55f, 0.75f}.normalized();
  lights_.directionalColor[0] = {1.0f, 0.96f, 0.9f};
  lights_.sky = {0.45f, 0.45f, 0.5f};
  lights_.ground = {0.2f, 0.17f, 0.15f};
  return true;
}

// The provider is not called here but by the first label worth drawing. Cached layouts go because
// their coordinates belong to the former engine's atlas.
void UiRenderer::setTextProvider(std::function<text::TextEngine*()> provider) {
  textProvider_ = std::move(provider);
  text_ = nullptr;
  textAsked_ = false;
  layouts_.clear();
  atlasVersion_ = 0;
  // No usable atlas has size zero, so the next uploadAtlas() sends the pixels even if the new
  // engine reports a version number seen before.
  atlasSize_ = 0;
}

void UiRenderer::build(World& world, int width, int height, uint64_t frame,
                       FrameSignature* signature) {
  vertices_.clear();
  commands_.clear();
  moving_ = false;
  // Both lists are already empty here, so a draw() after this early return does nothing.
  if (!shader_.valid() || width <= 0 || height <= 0) return;
  width_ = width, height_ = height, frame_ = frame;
  canvases_.clear();
  world.forEach<Canvas>([&](Canvas& c) {
    // A nested canvas is reached by the walk from its outermost canvas; listing it here as well
    // would draw it twice.
    if (!hasCanvasAbove(c.object())) canvases_.push_back(&c);
  });
  if (canvases_.empty()) return;
  // Sorting order first; equal orders keep the order the canvases were made in.
  std::sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    // std::sort may swap equal elements, so the id settles ties and keeps overlapping canvases
    // from changing places between frames.
    return a->object().id() < b->object().id();
  });

  // 3D effects see the canvas as a box of pixels, deeper into the screen with z.
  view_ = ViewSetup{};
  view_.width = width, view_.height = height;
  view_.orthographic = true;
  // Together with the -1 offsets below, this maps pixels to clip space: at width 1920, x = 0 gives
  // -1 and x = 1920 gives 1. Depth needs no offset, as z from -2000 to 2000 already lands on -1 to
  // 1.
  view_.projection.at(0, 0) = 2.f / static_cast<float>(width);
  view_.projection.at(1, 1) = 2.f / static_cast<float>(height);
  view_.projection.at(2, 2) = 1.f / kUiDepth;
  view_.projection.at(0, 3) = -1.f;
  view_.projection.at(1, 3) = -1.f;
  view_.viewProjection = view_.projection;
  // The eye sits over the middle of the screen at the near end of the depth range, since z grows
  // into the screen.
  view_.position = {width * 0.5f, height * 0.5f, -kUiDepth};

  // A version that moved since the last build means cached coordinates may be out of date, so each
  // label is laid out again when next visited.
  if (text_ && text_->atlasVersion() != layoutsVersion_) layouts_.invalidate();
  outlines_.beginFrame();
  // Set only for the walk, in which addImage() adds the textures it uses; sign() adds the rest
  // once the lists are complete. Clearing it afterwards keeps no pointer to the caller's object.
  signature_ = signature;
  for (const Canvas* c : canvases_) drawCanvas(*c);
  signature_ = nullptr;
  if (text_) layoutsVersion_ = text_->atlasVersion();
  // The cache drops entries unused for more than 300 frames, but looks only on multiples of 120. A
  // label last drawn in frame 100 could go from frame 401 on, and goes in the sweep of frame 480.
  if (frame % 120 == 0) layouts_.sweep(frame);
  if (signature) sign(*signature);
}

void UiRenderer::draw() {
  if (commands_.empty()) return;
  uploadAtlas();
  outlines_.upload();
  execute();
}

// The quads as they will be drawn, and whatever they read that the vertices do not hold.
void UiRenderer::sign(FrameSignature& signature) const {
  signature.add(vertices_.size());
  // Raw bytes can be compared because Vertex is exactly 20 floats with no padding, so equal quads
  // give equal bytes.
  signature.addBytes(vertices_.data(), vertices_.size() * sizeof(Vertex));
  if (text_) {
    // The vertices hold places in the atlas, not its pixels, so a change to the glyphs themselves
    // shows up only through these numbers.
    signature.add(text_->atlasVersion());
    signature.add(text_->atlasGeneration());
  }
  signature.add(commands_.size());
  for (const Command& c : commands_) {
    signature.add(c.kind);
    signature.add(c.clip.on);
    if (c.clip.on) {
      signature.add(c.clip.x);
      signature.add(c.clip.y);
      signature.add(c.clip.w);
      signature.add(c.clip.h);
    }
    switch (c.kind) {
      case Command::Kind::Quads:
        signature.add(c.firstQuad);
        signature.add(c.quadCount);
        signature.add(c.texture);
        break;
      case Command::Kind::Mesh:
        signature.add(c.mesh.renderer->mesh);
        signature.add(c.mesh.renderer->material);
        signature.add(c.mesh.model);
        break;
      case Command::Kind::Particles:
        break;  // moving(): drawn every frame while alive
    }
  }
}

// Scale and text size are set once for the whole tree, so a nested canvas is drawn with the values
// of its outermost one.
void UiRenderer::drawCanvas(const Canvas& canvas) {
  pixelsPerUnit_ = canvas.scaleFactor();
  // A text scale of zero or less counts as 1, so such a value does not make the labels disappear.
  textScale_ = canvas.textScale > 0 ? canvas.textScale : 1.f;
  Frame root;
  root.anchor = &canvas.object();
  // 3D content with no widget between it and the canvas is placed from the middle of the screen.
  root.anchorPivot = {width_ * 0.5f, height_ * 0.5f};
  visit(canvas.object(), root);
}

void UiRenderer::visit(const Object& o, const Frame& parent) {
  // Returning here hides the whole subtree, since children are reached only through their parent.
  if (!o.activeSelf()) return;
  Frame f = parent;
  const auto* rt = o.getComponent<RectTransform>();
  const bool isCanvas = o.getComponent<Canvas>() != nullptr;
  // A canvas, or an object without a RectTransform, covers the full screen and keeps its parent's
  // scale, turn and anchor.
  Rect rect{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
  if (rt && !isCanvas) {
    rect = rt->screenRect();
    Vec3 s = o.localScale();
    f.scale = parent.scale * Vec2{s.x, s.y};
    Vec2 pivot{rect.x + rect.w * rt->pivot.x, rect.y + rect.h * rt->pivot.y};
    float angle = zAngle(o.localRotation());
    if (std::fabs(angle) > 1e-5f) {
      // Turn about the pivot; children turn with their parent.
      float cs = std::cos(angle), sn = std::sin(angle);
      // The offset makes the pivot map to itself. For a quarter turn about (100, 50) it is (150,
      // -50): the turn takes the pivot to (-50, 100), and adding the offset brings it back to
      // (100, 50).
      Affine turn{cs,
                  sn,
                  -sn,
                  cs,
                  pivot.x - (cs * pivot.x - sn * pivot.y),
                  pivot.y - (sn * pivot.x + cs * pivot.y)};
      // The widget's own turn runs first, because its pivot is given in unturned pixels; the turns
      // of its ancestors follow.
      f.xf = parent.xf.then(turn);
    }
    f.anchor = &o;
    // Holds the pivot after all turns, in screen pixels, which is where add3d() puts the content
    // below this widget.
    f.anchorPivot = f.xf.apply(pivot);
    f.anchorScale = f.scale;
  }

  const Image* image = o.getComponent<Image>();
  if (image && image->isActiveAndEnabled()) addImage(*image, rect, f, tintFor(o));
  const Label* label = o.getComponent<Label>();
  if (label && label->isActiveAndEnabled()) addLabel(*label, rect, f);
  if (o.layer() == "UI") add3d(o, f);

  // Masks and scroll views clip what is inside them (their own picture too).
  const Mask* mask = o.getComponent<Mask>();
  const ScrollView* scroll = o.getComponent<ScrollView>();
  if ((mask && mask->isActiveAndEnabled()) || (scroll && scroll->isActiveAndEnabled())) {
    // The scissor test knows only upright rectangles, so a turned mask clips to the box around its
    // four turned corners, which is larger than the mask itself.
    Vec2 corners[4] = {f.xf.apply({rect.x, rect.y}), f.xf.apply({rect.x + rect.w, rect.y}),
                       f.xf.apply({rect.x + rect.w, rect.y + rect.h}),
                       f.xf.apply({rect.x, rect.y + rect.h})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (Vec2 p : corners)
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y),
      y1 = std::max(y1, p.y);
    // Rounds outwards so that partly covered edge pixels stay: a span from 10.4 to 20.2 becomes x
    // = 10 with width 11.
    Clip c{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), 0, 0, true};
    c.w = static_cast<int>(std::ceil(x1)) - c.x;
    c.h = static_cast<int>(std::ceil(y1)) - c.y;
    // Nested clips intersect, so a child can narrow the visible area but not widen it. The sizes
    // stop at zero, as clips that don't meet would otherwise give negative ones.
    if (parent.clip.on) {
      int ix0 = std::max(c.x, parent.clip.x), iy0 = std::max(c.y, parent.clip.y);
      int ix1 = std::min(c.x + c.w, parent.clip.x + parent.clip.w),
          iy1 = std::min(c.y + c.h, parent.clip.y + parent.clip.h);
      c = {ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0), true};
    }
    if (c.w <= 0 || c.h <= 0) return;  // nothing inside can show
    // Set after this object's own image, label and 3D content were added with the parent's clip,
    // so the new clip applies to its children.
    f.clip = c;
  }
  for (const auto& child : o.children()) visit(*child, f);
}

// Returns the batch the next quad belongs to. Only the last command is tried, since joining an
// earlier one would change the painting order. Texture 0 means the quad samples no sprite and can
// share a batch with any: a plain panel, sprite A and a text glyph make one command, and sprite B
// then opens a second. A batch begun without a texture takes the first real one it meets.
UiRenderer::Command& UiRenderer::quadCommand(GLuint texture, const Clip& clip) {
  if (!commands_.empty()) {
    Command& last = commands_.back();
    if (last.kind == Command::Kind::Quads && last.clip == clip &&
        (texture == 0 || last.texture == 0 || last.texture == texture)) {
      if (texture) last.texture = texture;
      return last;
    }
  }
  Command& c = commands_.emplace_back();
  c.kind = Command::Kind::Quads;
  // Counts the quads already stored, so the command has to be fetched before the new quad's
  // vertices are appended.
  c.firstQuad = static_cast<uint32_t>(vertices_.size() / 4);
  c.texture = texture;
  c.clip = clip;
  return c;
}

void UiRenderer::addQuad(const Frame& f, const Rect& widget, Rect q, float u0, float v0, float u1,
                         float v1, Color color, const float params[4], Color outline,
                         GLuint texture, const float* glyphBox) {
  if (q.w <= 0 || q.h <= 0) return;
  Command& cmd = quadCommand(texture, f.clip);
  // The corners run from lower left to lower right, upper right and upper left, the order that the
  // index pattern in bindQuads() expects.
  const Vec2 corners[4] = {{q.x, q.y}, {q.x + q.w, q.y}, {q.x + q.w, q.y + q.h}, {q.x, q.y + q.h}};
  const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
  for (int k = 0; k < 4; ++k) {
    // Only the position is turned. The local coordinates stay relative to the upright widget, so
    // rounded corners and partial fills follow the widget when it turns.
    Vec2 p = f.xf.apply(corners[k]);
    Vertex& v = vertices_.emplace_back(Vertex{p.x,
                                              p.y,
                                              us[k],
                                              vs[k],
                                              color.x,
                                              color.y,
                                              color.z,
                                              color.w,
                                              corners[k].x - widget.x,
                                              corners[k].y - widget.y,
                                              widget.w,
                                              widget.h,
                                              params[0],
                                              params[1],
                                              params[2],
                                              params[3],
                                              outline.x,
                                              outline.y,
                                              outline.z,
                                              outline.w});
    // Glyph quads have no use for the widget's rectangle, so these four slots carry the glyph's
    // box in the text atlas instead.
    if (glyphBox) v.lx = glyphBox[0], v.ly = glyphBox[1], v.w = glyphBox[2], v.h = glyphBox[3];
  }
  ++cmd.quadCount;
}

void UiRenderer::addImage(const Image& image, const Rect& rect, const Frame& f, Color tint) {
  Color color = image.color * tint;
  // A frame is drawn only without a sprite or a fill method, because its fill colour and rim width
  // take the places of the outline colour and the fill amount.
  const bool framed = !image.sprite && image.frameWidth > 0 && image.frameFill.w > 0.002f &&
                      image.fillMethod == Image::Fill::None;
  // A frame with an invisible rim still has a fill to show, so a transparent colour alone does not
  // skip it.
  if ((color.w <= 0.002f && !framed) || rect.w <= 0 || rect.h <= 0) return;
  if (image.fillMethod != Image::Fill::None && image.fillAmount() <= 0) return;
  const Sprite* sprite = image.sprite.get();
  GLuint texture = sprite && sprite->texture ? textures_.get(sprite->texture) : 0;
  if (texture && signature_) signature_->add(sprite->texture);  // its pixels may change in place
  Rect r = rect;
  if (texture && image.preserveAspect) {
    float sw = (sprite->u1 - sprite->u0) * static_cast<float>(sprite->texture->width);
    float sh = (sprite->v1 - sprite->v0) * static_cast<float>(sprite->texture->height);
    if (sw > 0 && sh > 0) {
      float aspect = sw / sh;
      // Shrinks the side that is too long and centres the picture. A 200 by 100 sprite in a 100 by
      // 100 box has aspect 2, so its height becomes 50 and it moves up by 25.
      if (r.w / r.h > aspect) {
        float w = r.h * aspect;
        r.x += (r.w - w) * 0.5f, r.w = w;
      } else {
        float h = r.w / aspect;
        r.y += (r.h - h) * 0.5f, r.h = h;
      }
    }
  }
  // Takes the smaller of the two scales so that corners stay round when a widget is stretched
  // unevenly; the absolute value lets mirrored widgets keep positive sizes.
  const float unitScale = pixelsPerUnit_ * std::min(std::fabs(f.scale.x), std::fabs(f.scale.y));
  const float params[4] = {image.cornerRadius * unitScale, fillCode(image.fillMethod),
                           image.fillAmount(), texture ? kKindSprite : kKindPlain};
  const Color noOutline{0, 0, 0, 0};
  if (framed) {
    // The fill rides in the outline colour; the rim's width where the fill amount goes.
    const float framedParams[4] = {params[0], 0, image.frameWidth * unitScale, kKindFramed};
    addQuad(f, r, r, 0, 0, 1, 1, color, framedParams, image.frameFill, 0);
    return;
  }
  if (!texture) {
    addQuad(f, r, r, 0, 0, 1, 1, color, params, noOutline, 0);
    return;
  }
  const float* b = sprite->border;
  const float tw = static_cast<float>(sprite->texture->width),
              th = static_cast<float>(sprite->texture->height);
  if (b[0] + b[1] + b[2] + b[3] <= 0 || tw <= 0 || th <= 0) {
    addQuad(f, r, r, sprite->u0, sprite->v0, sprite->u1, sprite->v1, color, params, noOutline,
            texture);
    return;
  }
  // Nine slices: the corners keep their size, the edges and the middle stretch.
  float px[4] = {b[0] * unitScale, b[1] * unitScale, b[2] * unitScale, b[3] * unitScale};
  // Borders wider than the image shrink together to meet without crossing: 20 and 40 in a width of
  // 30 are halved to 10 and 20. The middle column is then empty and addQuad() drops it.
  if (px[0] + px[2] > r.w) {
    float k = r.w / (px[0] + px[2]);
    px[0] *= k, px[2] *= k;
  }
  if (px[1] + px[3] > r.h) {
    float k = r.h / (px[1] + px[3]);
    px[1] *= k, px[3] *= k;
  }
  const float xs[4] = {r.x, r.x + px[0], r.x + r.w - px[2], r.x + r.w};
  const float ys[4] = {r.y, r.y + px[1], r.y + r.h - px[3], r.y + r.h};
  // Texture cuts use the unscaled border, so a corner shows the same texels at any drawn size. The
  // order of the borders is left, bottom, right, top.
  const float us[4] = {sprite->u0, sprite->u0 + b[0] / tw, sprite->u1 - b[2] / tw, sprite->u1};
  const float vs[4] = {sprite->v0, sprite->v0 + b[1] / th, sprite->v1 - b[3] / th, sprite->v1};
  // Each slice passes the whole image as its widget, so corner radius and fill are measured across
  // all nine and not per slice.
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      addQuad(f, r, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, us[i], vs[j], us[i + 1],
              vs[j + 1], color, params, noOutline, texture);
}

void UiRenderer::addLabel(const Label& label, const Rect& rect, const Frame& f) {
  if (label.text.empty() || label.color.w <= 0.002f || rect.w <= 0 || rect.h <= 0) return;
  // Asked once, even when the answer is null, so missing fonts are not searched for again each
  // frame. setTextProvider() allows another try.
  if (!text_ && !textAsked_) {
    textAsked_ = true;
    text_ = textProvider_ ? textProvider_() : nullptr;
    if (text_) layoutsVersion_ = text_->atlasVersion();
  }
  if (!text_) {
    if (!warnedNoText_) log_.warn("renderer: no fonts were found, so labels are not drawn");
    warnedNoText_ = true;
    return;
  }
  text::TextStyle style;
  // The player's text size enlarges the type, not the box: a label that no longer fits
  // shrinks back within it (shrinkToFit), so larger text never spills over its neighbours.
  style.sizePx = label.fontSize * textScale_ * pixelsPerUnit_ * std::fabs(f.scale.y);
  if (style.sizePx < 1.f) return;
  style.bold = label.bold;
  style.align = label.align;
  style.wrap = label.wrap;
  const World& world = label.world();
  // A world without an engine keeps the style's default language.
  if (world.hasEngine()) style.language = world.engine().language();
  // The label's address is the cache key, and the frame number marks the entry as used so that
  // sweep() keeps it.
  const auto& entry = layouts_.layout(&label, label.text, style, {rect.w, rect.h},
                                      label.shrinkToFit, frame_, *text_);
  const bool outlined = label.outline.w > 0.002f;
  // The outline is a tenth of the type, at least a pixel, so it reads at every size.
  const float outlinePx = outlined ? std::max(1.f, entry.sizePx * 0.1f) : 0.f;
  const float params[4] = {0, 0, 1, kKindText};
  // Read after the layout call, which may add glyphs and make the atlas larger.
  const float atlas = static_cast<float>(std::max(1, text_->atlasSize()));
  for (const text::GlyphQuad& g : entry.quads) {
    const Rect q{rect.x + g.rect.x, rect.y + g.rect.y, g.rect.w, g.rect.h};
    const float box[4] = {g.u0, g.v0, g.u1, g.v1};
    if (outlined) {
      // The glyph's place in the text atlas, in whole pixels as it was packed.
      const int gx = static_cast<int>(std::lround(std::min(g.u0, g.u1) * atlas));
      // Rounding undoes small float errors that truncation would turn into the pixel before: 0.125
      // in an atlas of 1024 is row 128. The minimum is taken because v0 may be the larger of the
      // two.
      const int gy = static_cast<int>(std::lround(std::min(g.v0, g.v1) * atlas));
      const int gw = static_cast<int>(std::lround(std::fabs(g.u1 - g.u0) * atlas));
      const int gh = static_cast<int>(std::lround(std::fabs(g.v1 - g.v0) * atlas));
      // When no outlined version is available, the glyph falls through to the plain quad below, so
      // the letter still appears.
      if (auto o = outlines_.find(*text_, gx, gy, gw, gh, outlinePx)) {
        // Room around the glyph for the outline: the same pixels on screen and in the
        // outline atlas, whose coordinates go in pixels (it may grow during the frame).
        const auto pad = static_cast<float>(o->pad);
        const Rect padded{q.x - pad, q.y - pad, q.w + 2 * pad, q.h + 2 * pad};
        const float outlineParams[4] = {static_cast<float>(o->offset), 0, 1, kKindOutlinedText};
        addQuad(f, rect, padded, static_cast<float>(o->x), static_cast<float>(o->y),
                static_cast<float>(o->x + o->w), static_cast<float>(o->y + o->h), label.color,
                outlineParams, label.outline, 0, box);
        continue;
      }
    }
    addQuad(f, rect, q, g.u0, g.v0, g.u1, g.v1, label.color, params, label.outline, 0, box);
  }
}

// Takes a mesh or particles from world space into the nearest widget's space, then into canvas
// pixels around that widget's pivot. Each gets a command of its own, which also ends the current
// quad batch and so keeps the painting order.
void UiRenderer::add3d(const Object& o, const Frame& f) {
  const MeshRenderer* mr = o.getComponent<MeshRenderer>();
  const ParticleEmitter* pe = o.getComponent<ParticleEmitter>();
  const bool drawMesh = mr && mr->isActiveAndEnabled() && mr->mesh;
  const bool drawParticles = pe && pe->isActiveAndEnabled() && !pe->particles().empty();
  if (!drawMesh && !drawParticles) return;
  // Scene units below the nearest widget become canvas units at that widget's pivot.
  const float s = pixelsPerUnit_;
  // Depth has no scale of its own in a widget, so it takes the larger of the two.
  Mat4 toPixels = Mat4::trs(
      {f.anchorPivot.x, f.anchorPivot.y, 0}, Quat{},
      {s * f.anchorScale.x, s * f.anchorScale.y, s * std::max(f.anchorScale.x, f.anchorScale.y)});
  Mat4 anchorInverse = f.anchor ? f.anchor->worldMatrix().inverse() : Mat4{};
  Mat4 local = anchorInverse * o.worldMatrix();
  if (drawMesh) {
    if (const GlMesh* gm = meshes_.get(mr->mesh)) {
      Command& c = commands_.emplace_back();
      c.kind = Command::Kind::Mesh;
      c.clip = f.clip;
      c.mesh.renderer = mr;
      c.mesh.mesh = gm;
      c.mesh.model = toPixels * local;
      c.mesh.mirrored = mirrors(c.mesh.model);
    }
  }
  if (drawParticles) {
    // sign() adds nothing about the particles themselves, so this flag is what tells that the
    // picture changes from frame to frame.
    moving_ = true;
    Command& c = commands_.emplace_back();
    c.kind = Command::Kind::Particles;
    c.clip = f.clip;
    c.particles.emitter = pe;
    c.particles.transform = true;
    // Particles in world space already include the emitter's own matrix, so applying it again
    // would move them twice.
    c.particles.toTarget = pe->worldSpace ? toPixels * anchorInverse : toPixels * local;
    c.sizeScale = s * f.anchorScale.y;
  }
}

void UiRenderer::uploadAtlas() {
  if (!text_) return;
  const int size = text_->atlasSize();
  const uint32_t version = text_->atlasVersion();
  if (size <= 0 || (version == atlasVersion_ && size == atlasSize_ && atlas_)) return;
  const auto& pixels = text_->atlasPixels();
  // A buffer smaller than size squared would be read past its end. The version is not recorded on
  // this path, so the next draw tries again.
  if (pixels.size() < static_cast<size_t>(size) * static_cast<size_t>(size)) return;
  uploadCoverage(atlas_, atlasSize_, size, pixels.data());
  atlasVersion_ = version;
}

void UiRenderer::bindQuads(size_t quads) {
  glBindVertexArray(vao_);
  // The indices depend only on the quad's number, so they are rewritten only on growth. Capacity
  // starts at 256 or more and at least doubles: 300 quads after 256 give 512. Quad 1 gets 4, 5, 6
  // and 4, 6, 7.
  if (quads > quadCapacity_) {
    quadCapacity_ = std::max<size_t>(quads, std::max<size_t>(256, quadCapacity_ * 2));
    std::vector<uint32_t> idx;
    idx.reserve(quadCapacity_ * 6);
    for (uint32_t q = 0; q < quadCapacity_; ++q)
      for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(q * 4 + k);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)),
                 idx.data(), GL_STATIC_DRAW);
  }
}

void UiRenderer::useQuadProgram() {
  shader_.use();
  glUniform2f(screenLocation_, static_cast<float>(width_), static_cast<float>(height_));
  glUniform1i(spriteLocation_, 0);
  glUniform1i(atlasLocation_, 2);
  glUniform1i(outlinesLocation_, 3);
  // Outline coordinates are stored in pixels because that atlas may grow during build(); its final
  // size is known here and turns them into 0..1.
  glUniform2f(outlineTexelLocation_, 1.f / static_cast<float>(outlines_.size()),
              1.f / static_cast<float>(outlines_.size()));
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, atlas_ ? atlas_ : textures_.white());
  glActiveTexture(GL_TEXTURE3);
  glBindTexture(GL_TEXTURE_2D, outlines_.texture() ? outlines_.texture() : textures_.white());
  // Unit 0 is left active because execute() binds each batch's sprite with a bare glBindTexture.
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  // Quads rely on painting order alone, so they neither test nor write depth.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that the target's coverage stays right: half-transparent over
  // opaque gives 0.5 + 0.5 * 1 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void UiRenderer::showFrame(GLuint texture, int width, int height) {
  if (width <= 0 || height <= 0) return;
  // Built on first use and tried once, so a shader that fails does not compile again and log on
  // each frame.
  if (!frameShaderTried_) {
    frameShaderTried_ = true;
    frameShader_.build("frame", shaders::kFrameVertex, shaders::kShowFrameFragment, log_);
  }
  if (!frameShader_.valid()) return;
  frameShader_.use();
  glUniform1i(frameShader_.location("uFrame"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Blending and scissoring left on from earlier drawing would mix the picture with the old one or
  // cut it.
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(vao_);  // the core profile draws nothing without one
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

void UiRenderer::execute() {
  const size_t quads = vertices_.size() / 4;
  bindQuads(quads);
  // Unlike the index buffer, this binding is not part of the vertex array, so it is made again
  // before the upload.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
               vertices_.data(), GL_STREAM_DRAW);

  const bool any3d = std::any_of(commands_.begin(), commands_.end(),
                                 [](const Command& c) { return c.kind != Command::Kind::Quads; });
  if (any3d) {
    // glClear leaves depth untouched while depth writes are masked, and the quad program turns
    // them off. The clear happens once, so all 3D content of the interface shares one depth
    // buffer.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  // Remembers whose state is set, so that neighbouring commands of one kind skip the setup.
  enum class Bound { None, Quads, Surface } bound = Bound::None;
  for (const Command& c : commands_) {
    if (c.clip.on) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(c.clip.x, c.clip.y, c.clip.w, c.clip.h);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    switch (c.kind) {
      case Command::Kind::Quads: {
        if (bound != Bound::Quads) {
          useQuadProgram();
          bound = Bound::Quads;
        }
        glBindTexture(GL_TEXTURE_2D, c.texture ? c.texture : textures_.white());
        // The last argument is a byte offset into the index buffer: a batch starting at quad 10
        // begins at 10 * 6 * 4 = 240.
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(c.quadCount * 6), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<size_t>(c.firstQuad) * 6 * sizeof(uint32_t)));
        break;
      }
      case Command::Kind::Mesh: {
        if (!surface_.valid()) break;  // the 3D programs could not be built
        if (bound != Bound::Surface) {
          surface_.beginView(view_, lights_, ShadowInput{});
          glEnable(GL_DEPTH_TEST);
          glDepthFunc(GL_LEQUAL);
          bound = Bound::Surface;
        }
        SurfaceShader::applyBlend(c.mesh.renderer->material);
        surface_.draw(c.mesh, textures_);
        break;
      }
      case Command::Kind::Particles:
        glEnable(GL_DEPTH_TEST);
        particles_.draw(c.particles, view_, view_.viewProjection, c.sizeScale, textures_);
        // The particle renderer sets its own program and state, so the next command has to set up
        // everything again.
        bound = Bound::None;
        break;
    }
  }
  // The last command may have left a clip on, which would also cut later clears and draws.
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

}  // namespace kv
