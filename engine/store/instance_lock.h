// One game per save folder: a second copy of the game writing the same store would undo
// the first one's progress behind its back. The lock is the kernel's (flock on the folder
// itself), so it needs no file of its own, works in a folder that cannot be written, and
// goes away with the process however it ends, killed included.
#pragma once

#include <filesystem>
#include <string>

namespace kv {

class InstanceLock {
 public:
  enum class Outcome {
    Locked,  // this process holds the folder now
    Busy,    // another process holds it
    Failed,  // the folder could not be made or opened; nothing holds it
  };

  // Takes the lock on dir without waiting, making the folder when it does not exist yet;
  // why() says what went wrong when it Failed.
  static InstanceLock acquire(const std::filesystem::path& dir);

  InstanceLock(InstanceLock&& other) noexcept;
  InstanceLock& operator=(InstanceLock&& other) noexcept;
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  ~InstanceLock();

  Outcome outcome() const { return outcome_; }
  bool locked() const { return outcome_ == Outcome::Locked; }
  const std::string& why() const { return why_; }
  // Lets the folder go before the process ends.
  void release();

 private:
  InstanceLock(Outcome outcome, int fd, std::string why)
      : outcome_(outcome), fd_(fd), why_(std::move(why)) {}
  Outcome outcome_;
  int fd_ = -1;
  std::string why_;
};

}  // namespace kv
