// How long the game's loop waits between frames, so it never runs more frames than the
// screen shows. A swap that waits for the screen's refresh paces the loop by itself; where
// it does not (refused, or accepted and then ignored, as on virtual and software displays)
// the loop sleeps to the next frame time. Times are seconds on one steady clock, handed in,
// so the arithmetic can be checked against a fake clock.
#pragma once

#include <cstdint>

namespace kv {

class FramePacer {
 public:
  // The rate of a screen that does not say its own.
  static constexpr double kUnknownDisplayRate = 60;
  // Shown frames measured before the swap's waiting is judged, and how much faster than the
  // screen they must come to show that the swap does not wait.
  static constexpr int kProbeFrames = 30;
  static constexpr double kTooFast = 0.75;

  // swapWaits: the display accepted waiting for its refresh (it is still measured).
  explicit FramePacer(double displayRate = kUnknownDisplayRate, bool swapWaits = false);

  // The screen's refresh rate in frames a second; 0 or less when it is not known.
  void setDisplayRate(double framesPerSecond);
  double displayRate() const { return display_; }
  // A lower rate for a screen nobody is watching closely (idle, unfocused); 0 for none.
  void setCap(double framesPerSecond) { cap_ = framesPerSecond; }
  // The rate frames are held to now: the screen's, or the cap when it is lower.
  double rate() const;
  // Whether a shown frame's swap is trusted to have waited for the screen. Starts as the
  // display said; found false for good once shown frames come faster than it refreshes.
  bool swapWaits() const { return swapWaits_; }

  // The frame ended at `now`; `shown` when it was swapped onto the screen. Returns how long
  // to sleep before the next frame begins, 0 to begin at once. One sleep covers the whole
  // wait: the loop never polls the clock in between.
  double frameEnded(double now, bool shown);

 private:
  void measure(double now, bool shown);

  double display_;
  double cap_ = 0;
  bool swapWaits_;
  bool started_ = false;
  double next_ = 0;               // the earliest start of the next frame
  double lastEnd_ = 0;            // when the last frame ended
  bool lastShownAtOnce_ = false;  // it was shown, and the next began without a sleep
  int probed_ = 0;                // shown frames in a row measured so far
  double probedTime_ = 0;         // the time they took together
};

}  // namespace kv
