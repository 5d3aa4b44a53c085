// The game's desktop window: an SDL2 window with an OpenGL 3.3 core or OpenGL ES 3.0
// context, and the pump that turns SDL's mouse, touch, key and lifecycle events into what
// the engine expects.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "engine/core/math.h"

struct SDL_Window;

namespace kv {

class Engine;
class Log;
class RenderBackend;
namespace text {
class TextEngine;
}

// Which OpenGL the window's context speaks. Phones have only OpenGL ES 3; the desktop's
// 3.3 core is the usual choice, and ES stands in where the driver offers no 3.3 core.
enum class GlProfile {
  Automatic,  // 3.3 core, else ES 3.0
  Core,       // 3.3 core only
  Es,         // ES 3.0 only
};

struct DesktopOptions {
  int width = 1280, height = 720;
  bool fullscreen = false;
  bool vsync = true;
  std::string title = "Kovaluna";
  GlProfile gl = GlProfile::Automatic;
  // Called once the display answers, before the window and its GL context are made (most
  // of the time opening takes): the game can be built meanwhile, on another thread.
  std::function<void()> whenDisplayFound;
};

class DesktopWindow {
 public:
  // nullptr, with *error set to one line saying why, when there is no display or no
  // context of the profile asked for.
  static std::unique_ptr<DesktopWindow> open(const DesktopOptions& options, Log& log,
                                             std::string* error);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // The OpenGL renderer drawing into this window; the window must outlive it. The first
  // one gets the fonts the window began finding as it opened.
  std::unique_ptr<RenderBackend> makeRenderer();

  // Feeds the events since the last call into the engine: the mouse and the first finger
  // as the pointer, Escape and the Android back key as back, F11 as fullscreen, plain
  // letter keys as letters (the game gives some a meaning), and
  // minimise, focus and background changes as one pause/resume each. False once the
  // window was closed.
  bool pumpEvents(Engine& engine);

  // While minimised the app loop draws nothing and sleeps.
  bool minimized() const { return minimized_; }
  bool focused() const { return focused_; }
  // Presses, moves, touches and keys the pump has seen, and focus coming back: the player
  // is there while this keeps changing.
  uint64_t inputEvents() const { return inputEvents_; }
  // How often the window system may have lost what the window showed (exposed, shown again,
  // restored): the next frame must be drawn even if nothing in the game changed.
  uint64_t exposures() const { return exposures_; }
  // The refresh rate of the window's screen in frames a second; 0 when the screen does not
  // say. Asked again when the window moves to another screen.
  double refreshRate() const { return refreshRate_; }
  // Whether the display accepted waiting for its refresh on each swap (it may still not).
  bool swapWaits() const { return swapWaits_; }
  // The size of the drawable in pixels (larger than the window size on HiDPI screens).
  int drawableWidth() const { return drawableW_; }
  int drawableHeight() const { return drawableH_; }
  bool fullscreen() const { return fullscreen_; }
  void setFullscreen(bool on);
  SDL_Window* sdl() const { return window_; }
  void* glContext() const { return context_; }
  // The profile the context was made with: Core or Es, never Automatic.
  GlProfile glProfile() const { return profile_; }
  Log& log() const { return log_; }

 private:
  DesktopWindow(SDL_Window* window, void* context, Log& log);
  void refreshDrawableSize();
  void refreshRefreshRate();
  // Window coordinates (points, origin top left) to drawable pixels with origin lower left.
  Vec2 toPixels(float x, float y) const;
  void reportPause(Engine& engine);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  GlProfile profile_ = GlProfile::Core;
  Log& log_;
  int drawableW_ = 0, drawableH_ = 0;
  bool minimized_ = false;
  bool focused_ = true;
  bool background_ = false;
  bool pausedReported_ = false;
  bool swapWaits_ = false;
  double refreshRate_ = 0;
  uint64_t inputEvents_ = 0;
  uint64_t exposures_ = 0;
  bool fullscreen_ = false;
  bool fingerDown_ = false;
  int64_t finger_ = 0;  // the finger that drives the pointer
  bool mouseDown_ = false;
  std::future<std::unique_ptr<text::TextEngine>> fonts_;
};

}  // namespace kv
