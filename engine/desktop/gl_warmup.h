// Loads the GL driver and readies its shader compiler on a helper thread, through an EGL
// context that needs no display, while the game talks to the display and builds itself:
// making the window's GL context then finds the driver loaded (tens of milliseconds of
// library loading on Mesa), and the first shader compiles without first making the
// compiler's built-in functions (several more). Where no such EGL exists (another
// vendor's driver, no libEGL), the helper gives up at once and nothing changes.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace kv {

class GlWarmUp {
 public:
  GlWarmUp();   // starts the helper (or, without a thread to spare, does nothing)
  ~GlWarmUp();  // lets the helper's context go and waits for the helper
  GlWarmUp(const GlWarmUp&) = delete;
  GlWarmUp& operator=(const GlWarmUp&) = delete;

  // Returns once the helper has set the driver up, or given up: the window's context is
  // then never set up in the driver at the same time as the helper's.
  void waitForDriver();
  // The window's own shaders are made: the helper lets its context and display go now,
  // without being waited for (the destructor waits).
  void release();

 private:
  void run();

  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool driverReady_ = false;
  bool release_ = false;
};

}  // namespace kv
