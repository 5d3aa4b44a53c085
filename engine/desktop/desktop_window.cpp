// Opening the SDL window with its GL context, and pumping SDL events into the engine.
#include "engine/desktop/desktop_window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <system_error>

#include "engine/core/log.h"
#include "engine/desktop/gl_renderer.h"
#include "engine/desktop/text/text_engine.h"
#include "engine/engine.h"

namespace kv {

namespace {

constexpr const char* kHowToRunHeadless =
    " (on a machine without a screen run under `xvfb-run -a`, or set SDL_VIDEODRIVER=offscreen)";

void setError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

enum class Made { Window, NoWindow, NoContext };

// Makes the window and a current context of one profile. Unless both were made, `why`
// says what went wrong and nothing made is left.
Made makeWindow(const DesktopOptions& options, GlProfile profile, SDL_Window*& window,
                SDL_GLContext& context, std::string& why) {
  const bool es = profile == GlProfile::Es;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // Frames are drawn straight onto the window, 3D ones too when they are not multisampled.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  int w = options.width > 0 ? options.width : 1280;
  int h = options.height > 0 ? options.height : 720;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            w, h, flags);
  context = nullptr;
  if (!window) {
    why = std::string("the window could not be opened: ") + SDL_GetError();
    return Made::NoWindow;
  }
  const char* name = es ? "no OpenGL ES 3.0 context: " : "no OpenGL 3.3 core context: ";
  context = SDL_GL_CreateContext(window);
  if (!context || SDL_GL_MakeCurrent(window, context) != 0) {
    why = std::string(name) + SDL_GetError();
  } else if (epoxy_is_desktop_gl() == es || epoxy_gl_version() < (es ? 30 : 33)) {
    why = std::string(name) + "the driver offers " +
          reinterpret_cast<const char*>(glGetString(GL_VERSION));
  } else {
    return Made::Window;
  }
  if (context) SDL_GL_DeleteContext(context);
  context = nullptr;
  SDL_DestroyWindow(window);
  window = nullptr;
  return Made::NoContext;
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::open(const DesktopOptions& options, Log& log,
                                                   std::string* error) {
  // Fingers are handled as fingers; SDL's synthetic mouse copies would press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // A phone game keeps running when the window loses focus in fullscreen.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    setError(error,
             std::string("no display to open a window on: ") + SDL_GetError() + kHowToRunHeadless);
    return nullptr;
  }
  // Finding the fonts (fontconfig, FreeType) takes a good part of what opening the window
  // takes: they are found meanwhile, for the renderer's first label (once there is a
  // display, so a machine without one hears only about that).
  std::future<std::unique_ptr<text::TextEngine>> fonts;
  try {
    fonts = std::async(std::launch::async, [&log] { return text::TextEngine::create(log); });
  } catch (const std::system_error&) {
    // No thread to spare: the renderer finds them itself.
  }
  if (options.whenDisplayFound) options.whenDisplayFound();

  // The desktop's 3.3 core first when either will do; a driver without it (or a phone-like
  // setup asked for with --gl es) gets OpenGL ES 3.0. Each try makes its own window: SDL
  // picks the GL library (GLX or EGL) for the profile when the window is made.
  constexpr GlProfile kProfiles[] = {GlProfile::Core, GlProfile::Es};
  const int first = options.gl == GlProfile::Es ? 1 : 0;
  const int last = options.gl == GlProfile::Core ? 0 : 1;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  GlProfile profile = kProfiles[first];
  std::string why;
  Made made = Made::NoContext;
  // No window at all is not a matter of the profile: then there is no point in another.
  for (int i = first; i <= last && made == Made::NoContext; ++i) {
    profile = kProfiles[i];
    if (i > first) log.warn("window: " + why + "; trying OpenGL ES 3.0 instead");
    made = makeWindow(options, profile, window, context, why);
  }
  if (made != Made::Window) {
    setError(error, why + kHowToRunHeadless);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  // Waiting for the display keeps an idle altar from spinning a core; not every driver can
  // (and some accept and do not): the loop measures, and sleeps where the swap does not wait.
  const bool swapWaits = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!swapWaits) SDL_GL_SetSwapInterval(0);

  std::unique_ptr<DesktopWindow> result(new DesktopWindow(window, context, log));
  result->swapWaits_ = swapWaits;
  result->fullscreen_ = options.fullscreen;
  result->profile_ = profile;
  result->fonts_ = std::move(fonts);
  log.info(std::string("window: ") + std::to_string(result->drawableW_) + "x" +
           std::to_string(result->drawableH_) + " pixels, " +
           reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
           (profile == GlProfile::Es ? "" : "OpenGL ") +
           reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", video driver " +
           SDL_GetCurrentVideoDriver());
  return result;
}

DesktopWindow::DesktopWindow(SDL_Window* window, void* context, Log& log)
    : window_(window), context_(context), log_(log) {
  refreshDrawableSize();
  refreshRefreshRate();
}

DesktopWindow::~DesktopWindow() {
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::unique_ptr<RenderBackend> DesktopWindow::makeRenderer() {
  return std::make_unique<GlRenderer>(*this, std::move(fonts_));
}

void DesktopWindow::setFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
    fullscreen_ = on;
  refreshDrawableSize();
}

void DesktopWindow::refreshDrawableSize() {
  SDL_GL_GetDrawableSize(window_, &drawableW_, &drawableH_);
  if (drawableW_ <= 0 || drawableH_ <= 0) SDL_GetWindowSize(window_, &drawableW_, &drawableH_);
}

void DesktopWindow::refreshRefreshRate() {
  // The mode the screen runs in now (the window's own fullscreen mode may differ).
  const int display = SDL_GetWindowDisplayIndex(window_);
  SDL_DisplayMode mode{};
  const bool known = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0;
  refreshRate_ = known && mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

Vec2 DesktopWindow::toPixels(float x, float y) const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  if (ww <= 0 || wh <= 0) return {x, static_cast<float>(drawableH_) - y};
  float sx = static_cast<float>(drawableW_) / static_cast<float>(ww);
  float sy = static_cast<float>(drawableH_) / static_cast<float>(wh);
  // The centre of the pointed-at point, flipped so y grows upwards.
  return {(x + 0.5f) * sx, (static_cast<float>(wh) - y - 0.5f) * sy};
}

void DesktopWindow::reportPause(Engine& engine) {
  bool paused = minimized_ || !focused_ || background_;
  if (paused == pausedReported_) return;
  pausedReported_ = paused;
  engine.pause(paused);
}

bool DesktopWindow::pumpEvents(Engine& engine) {
  Input& input = engine.input();
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.windowID != SDL_GetWindowID(window_)) break;
        switch (e.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            minimized_ = true;
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_SHOWN:
            minimized_ = false;
            ++exposures_;
            break;
          case SDL_WINDOWEVENT_EXPOSED:
            ++exposures_;
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            ++inputEvents_;
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            refreshDrawableSize();
            break;
          case SDL_WINDOWEVENT_DISPLAY_CHANGED:  // another pixel density, another refresh rate
            refreshDrawableSize();
            refreshRefreshRate();
            break;
          case SDL_WINDOWEVENT_CLOSE:
            open = false;
            break;
          default:
            break;
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        background_ = true;
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        background_ = false;
        break;
      case SDL_MOUSEBUTTONDOWN:
        ++inputEvents_;
        if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID ||
            fingerDown_)
          break;
        mouseDown_ = true;
        input.pointerDown(toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_MOUSEMOTION:
        ++inputEvents_;
        if (e.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) break;
        input.pointerMove(toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_MOUSEBUTTONUP:
        ++inputEvents_;
        if (e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
        mouseDown_ = false;
        input.pointerUp(toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        ++inputEvents_;
        // Touch positions are fractions of the window: straight to drawable pixels.
        Vec2 p{e.tfinger.x * static_cast<float>(drawableW_),
               (1.f - e.tfinger.y) * static_cast<float>(drawableH_)};
        if (e.type == SDL_FINGERDOWN) {
          if (fingerDown_ || mouseDown_) break;  // only the first finger is the pointer
          fingerDown_ = true;
          finger_ = e.tfinger.fingerId;
          input.pointerDown(p);
        } else if (fingerDown_ && e.tfinger.fingerId == finger_) {
          if (e.type == SDL_FINGERMOTION) {
            input.pointerMove(p);
          } else {
            fingerDown_ = false;
            input.pointerUp(p);
          }
        }
        break;
      }
      case SDL_MOUSEWHEEL:
      case SDL_KEYUP:
        ++inputEvents_;
        break;
      case SDL_KEYDOWN:
        ++inputEvents_;
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK ||
            e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
          if (!e.key.repeat) input.back();
        } else if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
          setFullscreen(!fullscreen_);
        } else if (e.key.keysym.sym >= SDLK_a && e.key.keysym.sym <= SDLK_z && !e.key.repeat &&
                   (e.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0) {
          // A plain letter, by the key's meaning in the player's layout (a French keyboard's
          // C is where its legend says); with Ctrl, Alt or Super held it is not meant for us.
          input.letterKey(static_cast<char>('a' + (e.key.keysym.sym - SDLK_a)));
        }
        break;
      default:
        break;
    }
  }
  // Window managers may minimise without telling (some tiling ones): trust the flags too.
  Uint32 flags = SDL_GetWindowFlags(window_);
  if (flags & SDL_WINDOW_MINIMIZED) minimized_ = true;
  reportPause(engine);
  return open;
}

}  // namespace kv
