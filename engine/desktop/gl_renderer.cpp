// One frame of the desktop renderer, in the order it happens: gather, shadow, cameras,
// interface, resolve; and the icon camera that draws a single model into a texture.
#include "engine/desktop/gl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/desktop/desktop_window.h"
#include "engine/desktop/text/text_engine.h"
#include "engine/engine.h"
#include "engine/render/components.h"
#include "engine/ui/ui.h"

namespace kv {

namespace {

// How far around the camera's point of interest the shadow map reaches at most, as a share
// of the distance to it: enough for the altar and its surroundings, sharp on the table.
constexpr float kShadowReachPerDistance = 1.3f;
constexpr int kCollectEveryFrames = 300;
constexpr float kIconFieldOfView = 30.f;

Vec3 toLinear(Color c) {
  return {std::pow(std::max(c.x, 0.f), 2.2f), std::pow(std::max(c.y, 0.f), 2.2f),
          std::pow(std::max(c.z, 0.f), 2.2f)};
}

float luminance(Vec3 c) {
  return 0.2126f * c.x + 0.7152f * c.y + 0.0722f * c.z;
}

bool underCanvas(const Object& o) {
  for (const Object* p = &o; p; p = p->parent())
    if (p->getComponent<Canvas>()) return true;
  return false;
}

// Active below root (root's own flag and its ancestors do not count: icons are drawn from
// models kept hidden in the tree).
bool activeBelow(const Object& o, const Object& root) {
  for (const Object* p = &o; p && p != &root; p = p->parent())
    if (!p->activeSelf()) return false;
  return true;
}

}  // namespace

GlRenderer::GlRenderer(Log& log, int width, int height) : GlRenderer(nullptr, log, {}) {
  offscreenW_ = width;
  offscreenH_ = height;
  keepFrames_ = true;  // there is no window to draw onto
}

GlRenderer::GlRenderer(DesktopWindow& window, std::future<std::unique_ptr<text::TextEngine>> fonts)
    : GlRenderer(&window, window.log(), std::move(fonts)) {}

GlRenderer::GlRenderer(DesktopWindow* window, Log& log,
                       std::future<std::unique_ptr<text::TextEngine>> fonts)
    : window_(window),
      log_(log),
      meshes_(log_),
      textures_(log_),
      shadow_(log_),
      ui_(log_, textures_, meshes_, surface_, particles_),
      resolver_(log_),
      pendingText_(std::move(fonts)) {
  try {
    if (!pendingText_.valid())
      pendingText_ =
          std::async(std::launch::async, [&log = log_] { return text::TextEngine::create(log); });
  } catch (const std::system_error&) {
    // No thread to spare: the fonts are found when the first label needs them.
  }
  ready_ = ui_.init();
  ui_.setTextProvider([this]() -> text::TextEngine* {
    if (!textTried_) {
      textTried_ = true;
      text_ = pendingText_.valid() ? pendingText_.get() : text::TextEngine::create(log_);
    }
    return text_.get();
  });
  if (!ready_) log_.error("renderer: the shaders could not be built; the window stays blank");
}

bool GlRenderer::ready3d() {
  if (!tried3d_) {
    tried3d_ = true;
    ready3d_ = surface_.init(log_) && particles_.init(log_);
    if (!ready3d_)
      log_.error("renderer: the 3D shaders could not be built; only the interface is drawn");
  }
  return ready3d_;
}

void GlRenderer::resolve(const GlFramebuffer& from, const GlFramebuffer& to) {
  if (resolver_.resolve(from, to)) return;
  // Without our own program the driver's blit does the same, only slower to start.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from.fbo());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to.fbo());
  glBlitFramebuffer(0, 0, from.width(), from.height(), 0, 0, to.width(), to.height(),
                    GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

GlRenderer::~GlRenderer() = default;

int GlRenderer::width() const {
  return window_ ? window_->drawableWidth() : offscreenW_;
}
int GlRenderer::height() const {
  return window_ ? window_->drawableHeight() : offscreenH_;
}

void GlRenderer::setTextEngine(std::unique_ptr<text::TextEngine> engine) {
  if (pendingText_.valid()) pendingText_.wait();  // the fonts it found are not wanted
  pendingText_ = {};
  text_ = std::move(engine);
  textTried_ = true;
  text::TextEngine* raw = text_.get();
  ui_.setTextProvider([raw] { return raw; });
}

// --- the frame ---

void GlRenderer::render(World& world) {
  const int w = width(), h = height();
  drewLastFrame_ = true;
  auto blank = [this] {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    frameDrawn_ = false;
    shownValid_ = false;
  };
  if (!ready_ || w <= 0 || h <= 0) {
    blank();
    return;
  }
  ++frameCount_;
  if (frameCount_ % kCollectEveryFrames == 0) {
    std::erase_if(targets_, [](const auto& t) { return t.second.texture.expired(); });
    meshes_.collect();
    textures_.collect();
  }

  gather(world);
  const bool wants3d = !entries_.empty() || !emitters_.empty() || canvasEffects_ > 0;
  const bool has3d = wants3d && ready3d();
  if (wants3d && !has3d) {  // without the 3D programs only the interface can be drawn
    entries_.clear();
    emitters_.clear();
  }
  cameras_.clear();
  world.forEach<Camera>([&](Camera& c) { cameras_.push_back(&c); });
  std::sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) {
    if (a->depth != b->depth) return a->depth < b->depth;
    return a->object().id() < b->object().id();
  });
  const Camera* main = world.hasEngine() ? world.engine().mainCamera() : nullptr;
  if (!main)
    for (const Camera* c : cameras_)
      if (!c->targetTexture) main = c;
  gatherLights(world, main);
  signature_.clear();
  ui_.build(world, w, h, frameCount_, skipUnchanged_ ? &signature_ : nullptr);
  bool sceneUnchanged = false;
  if (skipUnchanged_) {
    sceneSignature_.clear();
    sign(sceneSignature_, w, h, has3d, main);
    sceneUnchanged = shownValid_ && sceneSignature_ == sceneShown_;
    if (sceneUnchanged && signature_ == shown_) {
      drewLastFrame_ = false;  // the screen already shows this picture
      return;
    }
  }

  // The finished frame goes straight onto the window, saving a full-screen copy, unless it
  // must stay readable after it was shown, or the window has an alpha channel (the copy
  // onto it is what makes such a window opaque).
  if (windowAlphaBits_ < 0 && !window_) windowAlphaBits_ = 0;
  if (windowAlphaBits_ < 0) {
    windowAlphaBits_ = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER,
                                          epoxy_is_desktop_gl() ? GL_BACK_LEFT : GL_BACK,
                                          GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &windowAlphaBits_);
    glGetError();  // a driver that cannot say is taken at its word: no alpha
  }
  GlFramebuffer* finished = &resolved_;
  if (!keepFrames_ && windowAlphaBits_ == 0) {
    onWindow_.wrapWindow(w, h);
    finished = &onWindow_;
    resolved_.release();
  }
  if (finished == &resolved_ && !resolved_.ensure(w, h, 0, 0, resolved_.hasDepth())) {
    blank();
    return;
  }
  // Only the interface changed: it is drawn over the scene as it was.
  const bool keepScene = skipUnchanged_ && has3d;
  if (keepScene && sceneUnchanged && sceneKeptValid_) {
    drawOverKeptScene(*finished);
    return;
  }
  // Multisampling is for the edges of 3D surfaces; the interface smooths its own.
  GlFramebuffer* screen = finished;
  // A scene to keep is drawn into its own picture (through the multisampled one, if any),
  // which then goes onto the frame under the interface.
  sceneKeptValid_ = false;
  if (keepScene) {
    if (sceneKept_.ensure(w, h, 0, 0, samples_ <= 1))
      screen = &sceneKept_;
    else
      log_.warn("renderer: no room to keep the scene's picture; every frame draws it anew");
  }
  if (has3d && samples_ > 1) {
    if (drawTarget_.ensure(w, h, samples_)) {
      screen = &drawTarget_;
    } else {
      log_.warn(
          "renderer: this driver cannot smooth edges (no multisampled framebuffer); drawing "
          "without");
      samples_ = 1;
    }
  }
  // Drawn into directly with 3D surfaces, the frame needs a depth buffer (kept once made,
  // so an effect coming and going does not remake it); resolved into, it needs none.
  if (finished == &resolved_) {
    const bool depth = (has3d && screen == &resolved_) || resolved_.hasDepth();
    if (!resolved_.ensure(w, h, 0, 0, depth)) {
      blank();
      return;
    }
  }
  lastMultisampled_ = screen == &drawTarget_;
  ++scenesDrawn_;
  const ShadowInput shadow = renderShadow(main);

  // Without a camera that clears the screen first, what shows through is black, not last
  // frame's leftovers (a camera clears the whole screen, so one that does makes this moot).
  screen->bind();
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  const auto firstOnScreen = std::find_if(cameras_.begin(), cameras_.end(),
                                          [](const Camera* c) { return !c->targetTexture; });
  if (firstOnScreen == cameras_.end() || !(*firstOnScreen)->clearColorBuffer) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (Camera* cam : cameras_) {
    GlFramebuffer* target = cam->targetTexture ? targetFor(cam->targetTexture) : screen;
    if (!target) continue;
    target->bind();
    drawCamera(*cam, shadow);
  }

  if (keepScene && (screen == &sceneKept_ || screen == &drawTarget_) && sceneKept_.width() == w) {
    if (screen == &drawTarget_) resolve(drawTarget_, sceneKept_);
    sceneKeptValid_ = true;
    drawOverKeptScene(*finished);
    return;
  }

  screen->bind();
  ui_.draw();

  if (screen != finished) resolve(*screen, *finished);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  frameDrawn_ = true;
  frameKept_ = finished == &resolved_;
  if (skipUnchanged_) {
    std::swap(signature_, shown_);
    std::swap(sceneSignature_, sceneShown_);
    shownValid_ = true;
  }
  if (!reportedGlError_) {
    if (GLenum error = glGetError(); error != GL_NO_ERROR) {
      // Once: a driver that objects every frame would flood the log.
      reportedGlError_ = true;
      char line[96];
      std::snprintf(
          line, sizeof line,
          "renderer: OpenGL reported error 0x%04X while drawing; the picture may be incomplete",
          error);
      log_.warn(line);
    }
  }
}

void GlRenderer::skipUnchangedFrames(bool on) {
  skipUnchanged_ = on;
  shownValid_ = false;
  sceneKeptValid_ = false;
  if (!on) sceneKept_.release();
}

void GlRenderer::drawOverKeptScene(GlFramebuffer& finished) {
  finished.bind();
  ui_.showFrame(sceneKept_.colorTexture(), sceneKept_.width(), sceneKept_.height());
  // Effects the interface draws in its place test depth against nothing of the scene.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  ui_.draw();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  frameDrawn_ = true;
  frameKept_ = &finished == &resolved_;
  std::swap(signature_, shown_);
  std::swap(sceneSignature_, sceneShown_);
  shownValid_ = true;
}

// Everything the frame's passes read besides the interface (which signs its own quads).
// Live particles move every frame, so a frame holding them is always new.
void GlRenderer::sign(FrameSignature& s, int w, int h, bool has3d, const Camera* main) {
  s.add(w);
  s.add(h);
  s.add(window_ ? window_->exposures() : uint64_t{0});
  s.add(keepFrames_);
  s.add(has3d);
  s.add(samples_);
  if (!emitters_.empty() || ui_.moving()) s.add(frameCount_);
  s.add(cameras_.size());
  for (const Camera* c : cameras_) {
    s.add(c == main);
    s.add(c->viewMatrix());
    s.add(c->projectionMatrix());
    s.add(c->clearColor);
    s.add(c->clearColorBuffer);
    s.add(c->cullingLayers.size());
    for (const std::string& layer : c->cullingLayers) s.add(layer);
    s.add(c->targetTexture);
  }
  s.add(lights_.directionalCount);
  for (int i = 0; i < lights_.directionalCount; ++i) {
    s.add(lights_.directionalDirection[i]);
    s.add(lights_.directionalColor[i]);
  }
  s.add(lights_.pointCount);
  for (int i = 0; i < lights_.pointCount; ++i) {
    s.add(lights_.pointPositionRange[i]);
    s.add(lights_.pointColor[i]);
  }
  s.add(lights_.sky);
  s.add(lights_.ground);
  s.add(lights_.shadowLight);
  s.add(entries_.size());
  for (const SceneEntry& e : entries_) {
    const MeshRenderer& r = *e.renderer;
    s.add(r.mesh);
    s.add(e.model);
    s.add(r.material);
    s.add(r.castShadow);
    s.add(r.object().layer());
  }
}

void GlRenderer::present() {
  if (!window_) return;         // off screen, a frame stays where it was drawn
  if (!drewLastFrame_) return;  // the screen keeps the frame it shows
  if (frameDrawn_ && frameKept_) {
    // A kept frame is copied onto the window pixel for pixel.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, resolved_.width(), resolved_.height());
    ui_.showFrame(resolved_.colorTexture(), resolved_.width(), resolved_.height());
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  SDL_GL_SwapWindow(window_->sdl());
  if (!frameKept_) frameDrawn_ = false;  // a frame drawn onto the window leaves with the swap
  // A swap onto a surface nobody sees (SDL's offscreen driver draws into an EGL pbuffer)
  // does nothing at all, not even hand the frame to the driver: software GL then gathered
  // every frame drawn straight onto the window into one batch that only ever grew.
  glFlush();
}

bool GlRenderer::readPixels(std::vector<uint8_t>& rgba, int& w, int& h) {
  if (!frameDrawn_) return false;
  const GlFramebuffer& from = frameKept_ ? resolved_ : onWindow_;
  w = from.width();
  h = from.height();
  rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from.fbo());
  glReadBuffer(from.isWindow() ? GL_BACK : GL_COLOR_ATTACHMENT0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // The screen is opaque; blending leaves coverage in alpha that a picture must not keep.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

// --- gathering ---

void GlRenderer::gather(World& world) {
  entries_.clear();
  emitters_.clear();
  canvasEffects_ = 0;
  world.forEach<MeshRenderer>([&](MeshRenderer& r) {
    if (!r.mesh) return;
    const Object& o = r.object();
    if (o.layer() == "UI" && underCanvas(o)) {  // the interface draws it in its place
      ++canvasEffects_;
      return;
    }
    const GlMesh* gm = meshes_.get(r.mesh);
    if (!gm) return;
    Mat4 m = o.worldMatrix();
    entries_.push_back(
        {&r, gm, m, m.transformPoint((gm->boundsMin + gm->boundsMax) * 0.5f), mirrors(m)});
  });
  world.forEach<ParticleEmitter>([&](ParticleEmitter& e) {
    if (e.particles().empty()) return;
    const Object& o = e.object();
    if (o.layer() == "UI" && underCanvas(o)) {
      ++canvasEffects_;
      return;
    }
    ParticleItem item;
    item.emitter = &e;
    item.transform = !e.worldSpace;
    if (item.transform) item.toTarget = o.worldMatrix();
    emitters_.push_back(item);
  });
}

void GlRenderer::gatherLights(World& world, const Camera* main) {
  lights_ = LightSet{};
  directionalLights_.clear();
  pointLights_.clear();
  world.forEach<Light>([&](Light& l) {
    if (l.intensity <= 0) return;
    (l.type == Light::Type::Directional ? directionalLights_ : pointLights_).push_back(&l);
  });
  auto strength = [](const Light* l) { return l->intensity * luminance(toLinear(l->color)); };
  std::sort(directionalLights_.begin(), directionalLights_.end(),
            [&](const Light* a, const Light* b) { return strength(a) > strength(b); });
  // More point lights than the shader takes: the ones that matter most where the camera is.
  const Vec3 eye = main ? main->object().worldPosition() : Vec3{};
  auto weight = [&](const Light* l) {
    float d = (l->object().worldPosition() - eye).length();
    return strength(l) * l->range / (1.f + d);
  };
  if (pointLights_.size() > static_cast<size_t>(shaders::kMaxPointLights))
    std::sort(pointLights_.begin(), pointLights_.end(),
              [&](const Light* a, const Light* b) { return weight(a) > weight(b); });

  // The room's ambient follows its lights, so a dim night scene is dim all over.
  Vec3 sky{0.05f, 0.048f, 0.058f};
  for (const Light* l : directionalLights_) {
    Vec3 c = toLinear(l->color) * l->intensity;
    if (lights_.directionalCount < shaders::kMaxDirectionalLights) {
      int i = lights_.directionalCount++;
      lights_.directionalDirection[i] = l->object().forward().normalized();
      lights_.directionalColor[i] = c;
    }
    sky += c * 0.2f;
  }
  for (const Light* l : pointLights_) {
    if (lights_.pointCount >= shaders::kMaxPointLights) break;
    int i = lights_.pointCount++;
    Vec3 p = l->object().worldPosition();
    lights_.pointPositionRange[i] = {p.x, p.y, p.z, l->range};
    lights_.pointColor[i] = toLinear(l->color) * l->intensity;
  }
  lights_.sky = sky;
  // Light bounced off a wooden floor and red lacquer: warmer and darker than the sky.
  lights_.ground = sky * Vec3{0.55f, 0.45f, 0.36f};
  lights_.shadowLight = lights_.directionalCount > 0 ? 0 : -1;
}

ShadowInput GlRenderer::renderShadow(const Camera* main) {
  if (lights_.shadowLight < 0 || !main) return {};
  casters_.clear();
  Vec3 sum{};
  for (const SceneEntry& e : entries_) {
    const MeshRenderer& r = *e.renderer;
    if (!r.castShadow || r.material.isTransparent() || !main->drawsLayer(r.object().layer()))
      continue;
    casters_.push_back({&r, e.mesh, e.model, 0, r.material.renderQueue, e.mirrored});
    sum += e.center;
  }
  if (casters_.empty()) return {};
  const Object& cam = main->object();
  const Vec3 eye = cam.worldPosition(), forward = cam.forward().normalized();
  const Vec3 middle = sum / static_cast<float>(casters_.size());
  const float along = std::max(dot(middle - eye, forward), main->nearClip + 0.5f);
  const Vec3 focus = eye + forward * along;
  const float reach = std::max(1.5f, along * kShadowReachPerDistance);
  return shadow_.render(casters_, lights_.directionalDirection[lights_.shadowLight], focus, reach,
                        ShadowMap::sizeFor(width(), height()));
}

// --- cameras ---

GlFramebuffer* GlRenderer::targetFor(const TexturePtr& texture) {
  GLuint id = textures_.getTarget(texture);
  if (!id) return nullptr;
  Target& t = targets_[id];
  // A texture name is reused after its texture is gone: then the old framebuffer is stale.
  if (!t.framebuffer || t.texture.expired() || t.texture.lock() != texture) {
    t.texture = texture;
    t.framebuffer = std::make_unique<GlFramebuffer>();
  }
  if (!t.framebuffer->ensure(texture->width, texture->height, 0, id)) {
    log_.warn("renderer: cannot draw into texture \"" + texture->name + "\"");
    targets_.erase(id);
    return nullptr;
  }
  return t.framebuffer.get();
}

void GlRenderer::drawCamera(Camera& camera, const ShadowInput& shadow) {
  const Object& o = camera.object();
  ViewSetup view;
  view.view = camera.viewMatrix();
  view.projection = camera.projectionMatrix();
  view.viewProjection = view.projection * view.view;
  view.position = o.worldPosition();
  Quat rot = o.worldRotation();
  view.forward = rot * Vec3::forward();
  view.right = rot * Vec3::right();
  view.up = rot * Vec3::up();
  view.orthographic = camera.orthographic;
  Vec2 size = camera.viewSize();
  view.width = static_cast<int>(size.x), view.height = static_cast<int>(size.y);
  glDepthMask(GL_TRUE);
  if (camera.clearColorBuffer) {
    const Color c = camera.clearColor;
    glClearColor(c.x, c.y, c.z, c.w);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  drawView(view, lights_, shadow, &camera, entries_, emitters_);
}

void GlRenderer::drawView(const ViewSetup& view, const LightSet& lights, const ShadowInput& shadow,
                          const Camera* camera, const std::vector<SceneEntry>& entries,
                          const std::vector<ParticleItem>& emitters) {
  opaque_.clear();
  transparent_.clear();
  viewParticles_.clear();
  order_.clear();
  if ((entries.empty() && emitters.empty()) || !surface_.valid()) return;
  for (const SceneEntry& e : entries) {
    const MeshRenderer& r = *e.renderer;
    if (camera && !camera->drawsLayer(r.object().layer())) continue;
    DrawItem item{&r,
                  e.mesh,
                  e.model,
                  dot(e.center - view.position, view.forward),
                  r.material.renderQueue,
                  e.mirrored};
    (r.material.isTransparent() ? transparent_ : opaque_).push_back(item);
  }
  for (const ParticleItem& p : emitters) {
    if (camera && !camera->drawsLayer(p.emitter->object().layer())) continue;
    ParticleItem item = p;
    item.depth = dot(p.emitter->object().worldPosition() - view.position, view.forward);
    viewParticles_.push_back(item);
  }
  // Opaque front to back (the depth test then skips hidden pixels early).
  std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    return a.depth < b.depth;
  });
  for (uint32_t i = 0; i < transparent_.size(); ++i)
    order_.push_back({transparent_[i].depth, transparent_[i].queue, i, false});
  for (uint32_t i = 0; i < viewParticles_.size(); ++i)
    order_.push_back({viewParticles_[i].depth, 3000, i, true});
  // Transparent back to front, so nearer glass and smoke lie over farther.
  std::sort(order_.begin(), order_.end(), [](const TransparentRef& a, const TransparentRef& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.index < b.index;
  });

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_SCISSOR_TEST);
  surface_.beginView(view, lights, shadow);
  for (const DrawItem& item : opaque_) {
    SurfaceShader::applyBlend(item.renderer->material);
    surface_.draw(item, textures_);
  }
  bool surfaceBound = true;
  for (const TransparentRef& ref : order_) {
    if (ref.particles) {
      particles_.draw(viewParticles_[ref.index], view, view.viewProjection, 1.f, textures_);
      surfaceBound = false;
      continue;
    }
    if (!surfaceBound) surface_.use();
    surfaceBound = true;
    const DrawItem& item = transparent_[ref.index];
    SurfaceShader::applyBlend(item.renderer->material);
    surface_.draw(item, textures_);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

// --- icons ---

TexturePtr GlRenderer::renderIcon(Object& root, int size) {
  size = std::clamp(size, 1, 2048);
  auto icon = std::make_shared<Texture>();
  icon->name = "icon_" + root.name();
  icon->width = icon->height = size;
  icon->repeat = false;
  icon->pixels.assign(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0);
  if (!ready_ || !ready3d()) return icon;

  iconRenderers_.clear();
  iconEmitters_.clear();
  iconEntries_.clear();
  iconParticles_.clear();
  root.getComponentsInChildren(iconRenderers_);
  root.getComponentsInChildren(iconEmitters_);
  Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  for (MeshRenderer* r : iconRenderers_) {
    if (!r->enabled() || !r->mesh || !activeBelow(r->object(), root)) continue;
    const GlMesh* gm = meshes_.get(r->mesh);
    if (!gm) continue;
    Mat4 m = r->object().worldMatrix();
    for (int c = 0; c < 8; ++c) {
      Vec3 corner{c & 1 ? gm->boundsMax.x : gm->boundsMin.x,
                  c & 2 ? gm->boundsMax.y : gm->boundsMin.y,
                  c & 4 ? gm->boundsMax.z : gm->boundsMin.z};
      Vec3 p = m.transformPoint(corner);
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    iconEntries_.push_back(
        {r, gm, m, m.transformPoint((gm->boundsMin + gm->boundsMax) * 0.5f), mirrors(m)});
  }
  for (ParticleEmitter* e : iconEmitters_) {
    if (!e->enabled() || e->particles().empty() || !activeBelow(e->object(), root)) continue;
    ParticleItem item;
    item.emitter = e;
    item.transform = !e->worldSpace;
    if (item.transform) item.toTarget = e->object().worldMatrix();
    iconParticles_.push_back(item);
  }
  if (iconEntries_.empty()) return icon;  // nothing to see: a clear icon

  // From the model's front, a little from above and to the side, as one holds an item.
  const Vec3 center = (lo + hi) * 0.5f;
  const Quat facing = root.worldRotation();
  const Vec3 toCamera = facing * Vec3{0.3f, 0.35f, -1.f}.normalized();
  const Quat camRot = Quat::lookRotation(-toCamera, facing * Vec3::up());
  ViewSetup view;
  view.forward = camRot * Vec3::forward();
  view.right = camRot * Vec3::right();
  view.up = camRot * Vec3::up();
  // Close enough that the bounds' corners touch the frame, with a small margin.
  const float t = std::tan(kIconFieldOfView * 0.5f * kDegToRad) * 0.92f;
  float distance = 0, radius = 0;
  for (int c = 0; c < 8; ++c) {
    Vec3 rel = Vec3{c & 1 ? hi.x : lo.x, c & 2 ? hi.y : lo.y, c & 4 ? hi.z : lo.z} - center;
    float x = dot(rel, view.right), y = dot(rel, view.up), z = dot(rel, view.forward);
    distance = std::max({distance, std::fabs(x) / t - z, std::fabs(y) / t - z});
    radius = std::max(radius, rel.length());
  }
  distance = std::max(distance, 1e-3f);
  radius = std::max(radius, 1e-3f);
  view.position = center - view.forward * distance;
  const float nearZ = std::max(distance - radius * 1.5f, distance * 0.02f);
  view.view = Mat4::trs(view.position, camRot, Vec3::one()).inverse();
  view.projection = Mat4::perspective(kIconFieldOfView, 1.f, nearZ, distance + radius * 2.f);
  view.viewProjection = view.projection * view.view;
  view.width = view.height = size;

  // A studio: warm key from the upper left, cool fill from the right, a rim from behind.
  LightSet lights;
  lights.directionalCount = 3;
  lights.directionalDirection[0] =
      (view.right * 0.55f - view.up * 0.7f + view.forward * 0.5f).normalized();
  lights.directionalColor[0] = {1.15f, 1.05f, 0.92f};
  lights.directionalDirection[1] =
      (view.right * -0.7f - view.up * 0.2f + view.forward * 0.45f).normalized();
  lights.directionalColor[1] = {0.32f, 0.36f, 0.45f};
  lights.directionalDirection[2] = (view.forward * -0.7f - view.up * 0.6f).normalized();
  lights.directionalColor[2] = {0.5f, 0.48f, 0.45f};
  lights.sky = {0.3f, 0.3f, 0.33f};
  lights.ground = {0.14f, 0.12f, 0.1f};

  GlFramebuffer multisampled, resolved;
  if (!resolved.ensure(size, size, 0)) return icon;
  GlFramebuffer* draw = multisampled.ensure(size, size, 4) ? &multisampled : &resolved;
  draw->bind();
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  drawView(view, lights, ShadowInput{}, nullptr, iconEntries_, iconParticles_);
  if (draw != &resolved) resolve(*draw, resolved);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved.fbo());
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, icon->pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Edges came out averaged with the clear black; undo that so the icon has no dark fringe.
  for (size_t i = 0; i < icon->pixels.size(); i += 4) {
    uint8_t* p = &icon->pixels[i];
    if (p[3] == 0 || p[3] == 255) continue;
    for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(std::min(255, p[k] * 255 / p[3]));
  }
  return icon;
}

}  // namespace kv
