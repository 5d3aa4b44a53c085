// A surfaceless EGL context made current on the game's thread, and the renderer in it.
#include "engine/desktop/offscreen_gl.h"

#include <dlfcn.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <string>

#include "engine/core/log.h"
#include "engine/desktop/gl_renderer.h"

namespace kv {

namespace {

// Runs a GlRenderer inside an EGL context that has no window or surface. The factory below checks
// what the driver offers, opens the display, makes the context current and hands both to the
// class, which owns them from then on. The context has to be current before the constructor runs,
// since the GlRenderer is created there. Later calls that draw or read pixels first make it
// current again, while the size and hasPixels() queries go straight to the renderer.
class OffscreenGlRenderer final : public RenderBackend {
 public:
  OffscreenGlRenderer(EGLDisplay display, EGLContext context, Log& log, int w, int h)
      : display_(display), context_(context), renderer_(std::make_unique<GlRenderer>(log, w, h)) {
    renderer_->setMultisampling(1);  // a capture is read once; smoothing costs a second copy
  }
  ~OffscreenGlRenderer() override {
    // Another context may have been made current since the last call, and deleting GL objects acts
    // on whichever is current.
    makeCurrent();
    renderer_.reset();  // its GL objects go while their context is current
    // Let go first: EGL puts off destroying a context for as long as it is current on a thread.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
    eglTerminate(display_);
    eglReleaseThread();
  }
  int width() const override { return renderer_->width(); }
  int height() const override { return renderer_->height(); }
  void render(World& world) override {
    makeCurrent();
    renderer_->render(world);
  }
  bool readPixels(std::vector<uint8_t>& rgba, int& w, int& h) override {
    makeCurrent();
    return renderer_->readPixels(rgba, w, h);
  }
  TexturePtr renderIcon(Object& root, int size) override {
    makeCurrent();
    return renderer_->renderIcon(root, size);
  }
  bool hasPixels() const override { return renderer_->hasPixels(); }

 private:
  // Compares first, so the usual case of one context staying current costs a query and no switch.
  void makeCurrent() {
    if (eglGetCurrentContext() != context_)
      eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
  }
  EGLDisplay display_;
  EGLContext context_;
  std::unique_ptr<GlRenderer> renderer_;
};

}  // namespace

std::unique_ptr<RenderBackend> makeOffscreenGlRenderer(Log& log, int width, int height) {
  auto refuse = [&log](const std::string& why) -> std::unique_ptr<RenderBackend> {
    log.warn("capture: no OpenGL without a window here (" + why + ")");
    return nullptr;
  };
  // libepoxy stops the program when it cannot find libEGL: look for it first.
  if (!dlopen("libEGL.so.1", RTLD_LAZY | RTLD_LOCAL)) return refuse("libEGL is not installed");
  // Asked with no display, these are the client extensions, which must be known before a display
  // of this platform can be requested.
  if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_EXT_platform_base") ||
      !epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
    return refuse("the EGL driver has no display-less platform");
  EGLDisplay display =
      eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr))
    return refuse("the display-less EGL display did not open");
  // The first extension lets a context be created without choosing a config, the second lets it be
  // current without a surface. EGL starts out with OpenGL ES as its API, so desktop OpenGL has to
  // be bound before eglCreateContext.
  if (!epoxy_has_egl_extension(display, "EGL_KHR_no_config_context") ||
      !epoxy_has_egl_extension(display, "EGL_KHR_surfaceless_context") ||
      !eglBindAPI(EGL_OPENGL_API)) {
    eglTerminate(display);
    return refuse("the EGL driver cannot make a context without a surface");
  }
  const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                               3,
                               EGL_CONTEXT_MINOR_VERSION,
                               3,
                               EGL_CONTEXT_OPENGL_PROFILE_MASK,
                               EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                               EGL_NONE};
  EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
  // The order matters: the version can be read only once the context is current.
  // epoxy_gl_version() gives ten times the major plus the minor, so 3.3 reads as 33 and 3.2, as
  // 32, is refused.
  if (context == EGL_NO_CONTEXT ||
      !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) ||
      epoxy_gl_version() < 33) {
    if (context != EGL_NO_CONTEXT) {
      eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
      eglDestroyContext(display, context);
    }
    eglTerminate(display);
    return refuse("no OpenGL 3.3 core context");
  }
  log.info(std::string("capture: drawing off screen with ") +
           reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return std::make_unique<OffscreenGlRenderer>(display, context, log, width, height);
}

}  // namespace kv
