// The routine scheduler. Coroutine frames are destroyed only when no routine is running,
// so a routine may stop itself (or its caller) safely.
#include "engine/core/routine.h"

#include <algorithm>

#include "engine/core/log.h"

namespace kv {

Scheduler::~Scheduler() {
  for (auto* list : {&tasks_, &added_})
    for (auto& t : *list)
      if (t.root) t.root.destroy();
}

RoutineHandle Scheduler::start(Routine r, Object* owner) {
  Routine::Handle h = r.release();
  if (!h) return {};
  Task t{++lastId_, h, h, ObjRef(owner), owner != nullptr, 0, WaitKind::None, false};
  step(t);
  RoutineHandle handle{t.id};
  if (t.done && stepping_ == 0) {
    t.root.destroy();
    return handle;
  }
  // While another routine runs, the task list must not move under its feet.
  (stepping_ > 0 ? added_ : tasks_).push_back(t);
  return handle;
}

void Scheduler::step(Task& t) {
  ++stepping_;
  for (;;) {
    if (t.done) break;
    t.leaf.resume();
    if (t.done) break;  // stopped from inside
    auto& p = t.leaf.promise();
    if (t.leaf.done()) {
      if (p.error) {
        try {
          std::rethrow_exception(p.error);
        } catch (const std::exception& e) {
          if (log_) log_->error(std::string("a timed routine failed: ") + e.what());
        } catch (...) {
          if (log_) log_->error("a timed routine failed with an unknown error");
        }
        t.done = true;
        break;
      }
      if (t.leaf == t.root) {
        t.done = true;
        break;
      }
      // A nested routine ended: its caller continues at once. The caller's awaited Routine
      // object owns the child frame and frees it.
      t.leaf = p.parent;
      continue;
    }
    if (p.wait == WaitKind::Routine) {
      t.leaf = p.child;
      continue;
    }
    arm(t);
    break;
  }
  --stepping_;
}

void Scheduler::arm(Task& t) {
  auto& p = t.leaf.promise();
  t.wait = p.wait;
  t.armedFrame = frame_;
  if (t.wait == WaitKind::Seconds) t.until = scaled_ + p.seconds;
  if (t.wait == WaitKind::RealSeconds) t.until = real_ + p.seconds;
}

void Scheduler::stop(RoutineHandle h) {
  for (auto* list : {&tasks_, &added_})
    for (auto& t : *list)
      if (t.id == h.id) t.done = true;
  sweep();
}

void Scheduler::stopAllOwnedBy(const Object* owner) {
  for (auto* list : {&tasks_, &added_})
    for (auto& t : *list)
      if (t.hasOwner && t.owner.get() == owner) t.done = true;
  sweep();
}

bool Scheduler::running(RoutineHandle h) const {
  for (auto* list : {&tasks_, &added_})
    for (auto& t : *list)
      if (t.id == h.id) return !t.done && (!t.hasOwner || t.owner);
  return false;
}

void Scheduler::beginFrame(double scaledTime, double realTime) {
  ++frame_;
  frameBegun_ = true;
  scaled_ = scaledTime;
  real_ = realTime;
}

void Scheduler::resumeFrame(double scaledTime, double realTime) {
  if (!frameBegun_) beginFrame(scaledTime, realTime);
  frameBegun_ = false;
  scaled_ = scaledTime;
  real_ = realTime;
  // Frame times are sums of frame steps: 30 steps of 1/60 may fall a hair short of 0.5.
  constexpr double kSlack = 1e-6;
  const size_t n = tasks_.size();
  for (size_t i = 0; i < n; ++i) {
    Task& t = tasks_[i];
    if (t.done) continue;
    if (t.hasOwner && !t.owner) {
      t.done = true;
      continue;
    }
    // A wait begun in this frame (in an update, say) ends in a later one at the earliest.
    if (t.armedFrame >= frame_) continue;
    bool due = (t.wait == WaitKind::NextFrame) ||
               (t.wait == WaitKind::Seconds && scaled_ + kSlack >= t.until) ||
               (t.wait == WaitKind::RealSeconds && real_ + kSlack >= t.until);
    if (due) step(t);
  }
  sweep();
}

void Scheduler::resumeEndOfFrame() {
  const size_t n = tasks_.size();
  for (size_t i = 0; i < n; ++i) {
    Task& t = tasks_[i];
    if (t.done || t.wait != WaitKind::EndOfFrame) continue;
    if (t.hasOwner && !t.owner) {
      t.done = true;
      continue;
    }
    step(t);
  }
  sweep();
}

void Scheduler::sweep() {
  if (stepping_ > 0) return;
  for (auto& t : added_) tasks_.push_back(t);
  added_.clear();
  auto dead = [](Task& t) {
    if (!t.done) return false;
    t.root.destroy();
    return true;
  };
  tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(), dead), tasks_.end());
}

}  // namespace kv
