// The frame-time arithmetic of the game's loop: deadlines one frame apart, never caught up
// in a burst after a late frame, and the check that a swap really waits for the screen.
#include "engine/core/frame_pacer.h"

#include <algorithm>

namespace kv {

FramePacer::FramePacer(double displayRate, bool swapWaits) : swapWaits_(swapWaits) {
  setDisplayRate(displayRate);
}

void FramePacer::setDisplayRate(double framesPerSecond) {
  display_ = framesPerSecond > 0 ? framesPerSecond : kUnknownDisplayRate;
}

double FramePacer::rate() const {
  return cap_ > 0 && cap_ < display_ ? cap_ : display_;
}

double FramePacer::frameEnded(double now, bool shown) {
  measure(now, shown);
  const double interval = 1.0 / rate();
  double wait = 0;
  if (shown && swapWaits_ && rate() >= display_) {
    next_ = now;  // the swap waited for the screen: the next frame may begin at once
  } else {
    // One frame after the last deadline; after a late frame, from now, so a stall is not
    // made up for with a burst of frames.
    next_ = started_ ? std::max(next_ + interval, now) : now + interval;
    wait = next_ - now;
  }
  started_ = true;
  lastEnd_ = now;
  lastShownAtOnce_ = shown && wait <= 0;
  return wait;
}

// Frames shown one straight after another can only come as fast as the screen refreshes
// when the swap waits for it; much faster, and it does not (whatever the driver said).
void FramePacer::measure(double now, bool shown) {
  if (!swapWaits_) return;
  if (!shown || !lastShownAtOnce_) {
    probed_ = 0;
    probedTime_ = 0;
    return;
  }
  probedTime_ += now - lastEnd_;
  if (++probed_ < kProbeFrames) return;
  if (probedTime_ < kProbeFrames * kTooFast / display_) swapWaits_ = false;
  probed_ = 0;
  probedTime_ = 0;
}

}  // namespace kv
