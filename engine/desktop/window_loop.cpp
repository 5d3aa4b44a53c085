// One turn of the player's loop, in the order it happens: events, the rate for this frame,
// the frame, the wait, and now and then the line that says how many frames were drawn.
#include "engine/desktop/window_loop.h"

#include <cstdio>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/desktop/desktop_window.h"
#include "engine/engine.h"

namespace kv {

WindowLoop::WindowLoop(DesktopWindow& window, Engine& engine, WindowLoopOptions options)
    : window_(window),
      engine_(engine),
      options_(options),
      pacer_(window.refreshRate(), window.swapWaits()),
      origin_(Clock::now()),
      lastFrame_(origin_),
      lastInput_(origin_),
      lastLog_(origin_),
      inputSeen_(window.inputEvents()) {
  engine_.skipUnchangedFrames(true);
}

double WindowLoop::since(Clock::time_point t) const {
  return std::chrono::duration<double>(t - origin_).count();
}

void WindowLoop::run(const Step& step) {
  while (turn(step)) {
  }
}

bool WindowLoop::turn(const Step& step) {
  if (!window_.pumpEvents(engine_)) return false;
  if (engine_.platform().quitRequested()) return false;
  const Clock::time_point begin = Clock::now();
  if (window_.inputEvents() != inputSeen_) {
    inputSeen_ = window_.inputEvents();
    lastInput_ = begin;
  }
  if (window_.minimized()) {
    // Nothing to draw; the wall clock keeps the game's timers right on return. Nothing
    // steps either, so once every sound has ended none starts until the window is back.
    if (options_.audio && !audioAsleep_ && engine_.mixer().voiceCount() == 0) {
      engine_.closeAudio();
      audioAsleep_ = true;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(options_.hiddenNap));
    lastFrame_ = Clock::now();
    logRates(lastFrame_);
    return true;
  }

  if (audioAsleep_) {
    engine_.setAudio(options_.audio);
    audioAsleep_ = false;
  }
  const double dt = std::chrono::duration<double>(begin - lastFrame_).count();
  lastFrame_ = begin;
  const bool idle = !window_.focused() ||
                    std::chrono::duration<double>(begin - lastInput_).count() >= options_.idleAfter;
  pacer_.setDisplayRate(window_.refreshRate());
  pacer_.setCap(idle ? options_.idleRate : 0);
  const bool go = step(dt);
  const bool drawn = engine_.frameDrawn();
  ++(drawn ? drawn_ : skipped_);

  const bool trusted = pacer_.swapWaits();
  const double wait = pacer_.frameEnded(since(Clock::now()), drawn);
  if (trusted && !pacer_.swapWaits())
    engine_.log().info("display: the swap does not wait for the screen; the game holds frames to " +
                       std::to_string(static_cast<int>(pacer_.displayRate())) + " a second");
  logRates(Clock::now());
  if (!go) return false;
  if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  return true;
}

void WindowLoop::logRates(Clock::time_point now) {
  if (!options_.fpsLog ||
      std::chrono::duration<double>(now - lastLog_).count() < options_.fpsLogEvery)
    return;
  lastLog_ = now;
  char line[96];
  std::snprintf(line, sizeof line, "frames: drawn %llu, skipped %llu in the last %g s",
                static_cast<unsigned long long>(drawn_ - drawnLogged_),
                static_cast<unsigned long long>(skipped_ - skippedLogged_), options_.fpsLogEvery);
  engine_.log().info(line);
  drawnLogged_ = drawn_;
  skippedLogged_ = skipped_;
}

}  // namespace kv
