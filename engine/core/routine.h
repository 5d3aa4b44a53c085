// Timed routines as C++20 coroutines. A routine reads top to bottom in the order its
// steps happen:
//
//   Routine fadeOut(Object& go) {
//     co_await waitSeconds(0.5f);   // scaled game time: frozen while a scene loads
//     go.setActive(false);
//   }
//   engine.routines().start(fadeOut(panel), &panel);
//
// The scheduler runs a started routine at once up to its first wait, then resumes it when
// the wait is over. A routine tied to an owner object stops when the owner is destroyed.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace kv {

class Log;

// What a suspended routine waits for.
enum class WaitKind : uint8_t { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Routine };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double seconds = 0;  // for Seconds / RealSeconds: the duration asked for
    std::coroutine_handle<promise_type> child{};  // for Routine: the nested routine
    std::coroutine_handle<promise_type> parent{};
    std::exception_ptr error;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle release() { return std::exchange(h_, {}); }
  bool valid() const { return static_cast<bool>(h_); }

  // Awaiting a routine runs it as a nested step and continues when it ends.
  bool await_ready() const noexcept { return !h_; }
  void await_suspend(Handle caller) noexcept {
    caller.promise().wait = WaitKind::Routine;
    caller.promise().child = h_;
    h_.promise().parent = caller;
  }
  void await_resume() noexcept {}

 private:
  Handle h_{};
};

namespace detail {
struct WaitAwaiter {
  WaitKind kind;
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = kind;
    h.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of scaled game time.
inline detail::WaitAwaiter waitSeconds(double s) { return {WaitKind::Seconds, s}; }
// Waits this many seconds of unscaled time (runs on while the time scale is 0).
inline detail::WaitAwaiter waitRealSeconds(double s) { return {WaitKind::RealSeconds, s}; }
// Resumes in the next frame, after the updates.
inline detail::WaitAwaiter nextFrame() { return {WaitKind::NextFrame, 0}; }
// Resumes at the end of this frame, after drawing.
inline detail::WaitAwaiter endOfFrame() { return {WaitKind::EndOfFrame, 0}; }

// Identifies a started routine; stays valid (and reports finished) after it ends.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

class Scheduler {
 public:
  explicit Scheduler(Log* log = nullptr) : log_(log) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs the routine now up to its first wait. With an owner, the routine stops when the
  // owner is destroyed.
  RoutineHandle start(Routine r, Object* owner = nullptr);
  void stop(RoutineHandle h);
  void stopAllOwnedBy(const Object* owner);
  bool running(RoutineHandle h) const;
  size_t count() const { return tasks_.size(); }

  // Starts a frame: waits begun from now on are measured from these clocks and end in a
  // later frame at the earliest. Called by the engine before the component updates; when
  // it is not called, resumeFrame starts the frame itself.
  void beginFrame(double scaledTime, double realTime);
  // Advances the clocks the waits are measured against, then resumes whatever is due.
  // Called by the engine once per frame after the component updates.
  void resumeFrame(double scaledTime, double realTime);
  // Resumes routines waiting for the end of the frame.
  void resumeEndOfFrame();

 private:
  struct Task {
    uint64_t id;
    Routine::Handle root;   // the outermost coroutine (owned)
    Routine::Handle leaf;   // the innermost one currently suspended
    ObjRef owner;
    bool hasOwner;
    double until;           // for time waits
    WaitKind wait;
    bool done;
    uint64_t armedFrame = 0;  // the frame the current wait began in
  };
  void step(Task& t);
  void arm(Task& t);
  void sweep();

  Log* log_;
  std::vector<Task> tasks_;
  uint64_t lastId_ = 0;
  double scaled_ = 0, real_ = 0;
  uint64_t frame_ = 0;
  bool frameBegun_ = false;
  int stepping_ = 0;  // routines running right now (nested starts count too)
  std::vector<Task> added_;  // started while resuming; joined afterwards
};

}  // namespace kv
