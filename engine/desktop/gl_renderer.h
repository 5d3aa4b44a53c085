// The OpenGL 3.3 renderer of the desktop window. Each frame: the main light's shadow map,
// every camera in increasing depth (to the screen or its target texture) with opaque
// surfaces front to back, then transparent surfaces and particles back to front, then the
// interface. A frame with 3D surfaces is drawn multisampled and resolved onto the window;
// the interface alone (whose quads smooth their own edges) is drawn straight onto it.
// While frames are kept for reading back after they were shown, the finished frame goes
// into a texture of its own instead, copied onto the window when shown. Everything a frame
// does not use yet (the 3D programs, the multisampled buffers, the shadow map) is made the
// first time a frame needs it, so the first frame appears sooner.
#pragma once

#include <future>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/desktop/frame_signature.h"
#include "engine/desktop/gl_framebuffer.h"
#include "engine/desktop/gl_mesh_cache.h"
#include "engine/desktop/gl_texture_cache.h"
#include "engine/desktop/multisample_resolve.h"
#include "engine/desktop/particle_renderer.h"
#include "engine/desktop/render_frame.h"
#include "engine/desktop/shadow_map.h"
#include "engine/desktop/surface_shader.h"
#include "engine/desktop/ui_renderer.h"
#include "engine/render/render_backend.h"

namespace kv {

class Camera;
class DesktopWindow;
class Light;
class Log;

namespace text {
class TextEngine;
}

class GlRenderer final : public RenderBackend {
 public:
  // Draws into the window's GL context; the window outlives the renderer. Labels are
  // shaped with the fonts `fonts` finds, or else with those found on a helper thread from
  // the moment the renderer exists.
  explicit GlRenderer(DesktopWindow& window,
                      std::future<std::unique_ptr<text::TextEngine>> fonts = {});
  // Draws off screen, in whatever GL context is current (one without a window: headless
  // captures), into frames of width x height that are always kept for reading.
  GlRenderer(Log& log, int width, int height);
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  int width() const override;
  int height() const override;
  void render(World& world) override;
  void present() override;
  bool readPixels(std::vector<uint8_t>& rgba, int& w, int& h) override;
  void keepFrames(bool keep) override { keepFrames_ = keep; }
  void skipUnchangedFrames(bool on) override;
  bool drewLastFrame() const override { return drewLastFrame_; }
  TexturePtr renderIcon(Object& root, int size) override;
  bool hasPixels() const override { return ready_; }

  // False when the interface's shader could not be made (logged); the renderer then only
  // clears the window. The 3D programs are built when a frame first holds 3D surfaces;
  // if they cannot be, only the interface is drawn (logged once).
  bool ready() const { return ready_; }
  // Replaces the text engine (otherwise found with fontconfig on a helper thread from the
  // moment the renderer exists, and waited for when the first label is drawn).
  void setTextEngine(std::unique_ptr<text::TextEngine> engine);
  // Samples per pixel for frames with 3D surfaces (1 = none); 4 by default.
  void setMultisampling(int samples) { samples_ = samples; }
  // Whether the last frame was drawn multisampled.
  bool multisampled() const { return lastMultisampled_; }
  // How many frames drew the scene itself (not only the interface over its kept picture).
  uint64_t scenesDrawn() const { return scenesDrawn_; }
  // The side of the shadow map in texels; 0 while nothing has cast a shadow.
  int shadowMapSize() const { return shadow_.size(); }

 private:
  GlRenderer(DesktopWindow* window, Log& log, std::future<std::unique_ptr<text::TextEngine>> fonts);

  // A renderer that this frame may draw, with its world matrix worked out once.
  struct SceneEntry {
    const MeshRenderer* renderer;
    const GlMesh* mesh;
    Mat4 model;
    Vec3 center;  // world centre of the bounds
    bool mirrored;
  };
  struct TransparentRef {
    float depth;
    int queue;
    uint32_t index;
    bool particles;
  };

  void gather(World& world);
  // Adds what the gathered frame will draw, besides the interface, to `into`.
  void sign(FrameSignature& into, int w, int h, bool has3d, const Camera* main);
  // The interface over the kept picture of the scene, which has not changed.
  void drawOverKeptScene(GlFramebuffer& finished);
  // Builds the surface and particle programs the first time; false if they cannot be.
  bool ready3d();
  // Copies a multisampled frame into a plain one of the same size.
  void resolve(const GlFramebuffer& from, const GlFramebuffer& to);
  void gatherLights(World& world, const Camera* main);
  ShadowInput renderShadow(const Camera* main);
  void drawCamera(Camera& camera, const ShadowInput& shadow);
  // Draws entries (all of them, or those on layers the camera draws) and emitters.
  void drawView(const ViewSetup& view, const LightSet& lights, const ShadowInput& shadow,
                const Camera* camera, const std::vector<SceneEntry>& entries,
                const std::vector<ParticleItem>& emitters);
  GlFramebuffer* targetFor(const TexturePtr& texture);

  DesktopWindow* window_;  // none off screen
  Log& log_;
  int offscreenW_ = 0, offscreenH_ = 0;
  bool ready_ = false;
  bool tried3d_ = false, ready3d_ = false;
  int samples_ = 4;
  bool lastMultisampled_ = false;
  uint64_t frameCount_ = 0;

  GlMeshCache meshes_;
  GlTextureCache textures_;
  SurfaceShader surface_;
  ShadowMap shadow_;
  ParticleRenderer particles_;
  UiRenderer ui_;
  MultisampleResolve resolver_;
  std::unique_ptr<text::TextEngine> text_;
  bool textTried_ = false;
  // Finding the fonts takes as long as building the scene; they are found meanwhile.
  std::future<std::unique_ptr<text::TextEngine>> pendingText_;

  GlFramebuffer drawTarget_;  // multisampled: what cameras and the interface draw into
  GlFramebuffer resolved_;    // the finished frame, when frames are kept
  GlFramebuffer onWindow_;    // the window's own framebuffer
  bool keepFrames_ = false;
  int windowAlphaBits_ = -1;  // asked once; a window with alpha is only drawn opaque
  bool frameDrawn_ = false;   // there is a finished frame to show or read
  bool frameKept_ = false;    // ... in resolved_ (else on the window's back buffer)
  // Framebuffers of cameras' target textures, by GL texture; dropped with their texture.
  struct Target {
    std::weak_ptr<Texture> texture;
    std::unique_ptr<GlFramebuffer> framebuffer;
  };
  std::unordered_map<GLuint, Target> targets_;
  bool reportedGlError_ = false;

  // Frames that would look like the one on screen are skipped (while skipUnchanged_).
  bool skipUnchanged_ = false;
  bool drewLastFrame_ = true;
  FrameSignature signature_;  // of the frame being made: its interface
  FrameSignature shown_;      // ... of the last frame drawn
  bool shownValid_ = false;   // shown_ and sceneShown_ are what the screen shows
  // While frames are skipped, the scene's own picture (without the interface) is kept: a
  // frame in which only the interface changed (a countdown ticking over a still altar)
  // draws the interface over it instead of drawing the scene again.
  FrameSignature sceneSignature_;  // the scene of the frame being made
  FrameSignature sceneShown_;      // ... of the last frame drawn
  GlFramebuffer sceneKept_;        // that scene's picture
  bool sceneKeptValid_ = false;
  uint64_t scenesDrawn_ = 0;

  // Reused every frame so drawing allocates nothing once warmed up.
  std::vector<SceneEntry> entries_;
  std::vector<ParticleItem> emitters_;
  int canvasEffects_ = 0;  // meshes and live emitters the interface draws in its place
  std::vector<Camera*> cameras_;
  std::vector<DrawItem> opaque_, transparent_, casters_;
  std::vector<ParticleItem> viewParticles_;
  std::vector<TransparentRef> order_;
  std::vector<const Light*> directionalLights_, pointLights_;
  LightSet lights_;

  // renderIcon's own scratch, so an icon drawn mid-frame leaves the frame's lists alone.
  std::vector<MeshRenderer*> iconRenderers_;
  std::vector<ParticleEmitter*> iconEmitters_;
  std::vector<SceneEntry> iconEntries_;
  std::vector<ParticleItem> iconParticles_;
};

}  // namespace kv
