// The player's loop around the desktop window: events, one frame, then the wait until the
// next, never faster than the screen shows. A frame whose picture would not change is not
// drawn (its update still runs). While nobody is watching closely (no input for a while,
// or the window not focused) frames come at a lower rate; minimised or hidden, the loop
// only naps and looks at its events, and lets the sound device go once nothing plays.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "engine/core/frame_pacer.h"
#include "engine/engine.h"

namespace kv {

class DesktopWindow;

struct WindowLoopOptions {
  double idleAfter = 20;   // seconds without input before the idle rate
  double idleRate = 30;    // frames a second while idle or not focused
  double hiddenNap = 0.1;  // seconds between looks at the events while minimised or hidden
  // Every fpsLogEvery seconds, one line: "frames: drawn D, skipped S in the last 5 s".
  bool fpsLog = false;
  double fpsLogEvery = 5;
  // Opens the sound device again after a minimised spell during which nothing played and
  // the device was let go (its thread wakes hundreds of times a second, silent or not).
  // Empty: the device stays open throughout.
  Engine::AudioFactory audio;
};

class WindowLoop {
 public:
  // Runs one frame of dt seconds (the real time since the last one began); false to stop.
  using Step = std::function<bool(double dt)>;

  // Turns the engine's skipping of unchanged frames on: only this loop shows frames on its
  // own schedule (scripts draw every frame they run).
  WindowLoop(DesktopWindow& window, Engine& engine, WindowLoopOptions options = {});

  // Turns until the window closes, the game asks to quit or step says stop.
  void run(const Step& step);
  // One turn: the events, then a frame and the wait after it (minimised: a nap instead).
  // False when the loop should end.
  bool turn(const Step& step);

  uint64_t framesDrawn() const { return drawn_; }
  uint64_t framesSkipped() const { return skipped_; }
  const FramePacer& pacer() const { return pacer_; }

 private:
  using Clock = std::chrono::steady_clock;
  double since(Clock::time_point t) const;
  void logRates(Clock::time_point now);

  DesktopWindow& window_;
  Engine& engine_;
  WindowLoopOptions options_;
  FramePacer pacer_;
  Clock::time_point origin_, lastFrame_, lastInput_, lastLog_;
  uint64_t inputSeen_ = 0;
  uint64_t drawn_ = 0, skipped_ = 0;
  uint64_t drawnLogged_ = 0, skippedLogged_ = 0;
  bool audioAsleep_ = false;
};

}  // namespace kv
