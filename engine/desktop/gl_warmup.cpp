// The helper: a surfaceless EGL display and context, one small program compiled, then
// nothing until it is let go.
#include "engine/desktop/gl_warmup.h"

#include <dlfcn.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <system_error>

namespace kv {

namespace {

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
void main() { gl_Position = vec4(aPosition, 0.0, 1.0); }
)";
constexpr const char* kFragment = R"(#version 330 core
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, gl_FragCoord.xy * 0.01); }
)";

void compileOnce() {
  GLuint vs = glCreateShader(GL_VERTEX_SHADER), fs = glCreateShader(GL_FRAGMENT_SHADER);
  glShaderSource(vs, 1, &kVertex, nullptr);
  glShaderSource(fs, 1, &kFragment, nullptr);
  glCompileShader(vs);
  glCompileShader(fs);
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  glFinish();
}

}  // namespace

GlWarmUp::GlWarmUp() {
  try {
    thread_ = std::thread([this] { run(); });
  } catch (const std::system_error&) {
    driverReady_ = true;  // no helper: the window sets the driver up itself
  }
}

GlWarmUp::~GlWarmUp() {
  release();
  if (thread_.joinable()) thread_.join();
}

void GlWarmUp::release() {
  {
    std::lock_guard lock(mutex_);
    release_ = true;
  }
  changed_.notify_all();
}

void GlWarmUp::waitForDriver() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return driverReady_; });
}

void GlWarmUp::run() {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
  // libepoxy stops the program when it cannot find libEGL: look for it first. It stays
  // loaded (the driver it brings is the point).
  if (dlopen("libEGL.so.1", RTLD_LAZY | RTLD_LOCAL) &&
      epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless") &&
      epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_EXT_platform_base")) {
    display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display != EGL_NO_DISPLAY && !eglInitialize(display, nullptr, nullptr))
      display = EGL_NO_DISPLAY;
  }
  {
    std::lock_guard lock(mutex_);
    driverReady_ = true;
  }
  changed_.notify_all();

  if (display != EGL_NO_DISPLAY && epoxy_has_egl_extension(display, "EGL_KHR_no_config_context") &&
      epoxy_has_egl_extension(display, "EGL_KHR_surfaceless_context") &&
      eglBindAPI(EGL_OPENGL_API)) {
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                 3,
                                 EGL_CONTEXT_MINOR_VERSION,
                                 3,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                 EGL_NONE};
    context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context != EGL_NO_CONTEXT &&
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
      compileOnce();
  }

  // Kept until let go: the compiler's built-in functions live as long as some context
  // holds them, and the window's first shaders should find them there.
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return release_; });
  }
  if (context != EGL_NO_CONTEXT) {
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
  }
  if (display != EGL_NO_DISPLAY) {
    eglTerminate(display);
    eglReleaseThread();
  }
}

}  // namespace kv
