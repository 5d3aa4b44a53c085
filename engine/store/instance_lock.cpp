// The save folder's lock: an exclusive flock on a descriptor of the folder, taken without
// waiting. The descriptor is close-on-exec, so a program the game starts (a share sheet,
// a file manager) never holds the folder after the game has gone.
#include "engine/store/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace kv {

InstanceLock InstanceLock::acquire(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return InstanceLock(Outcome::Failed, -1, std::strerror(errno));
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return InstanceLock(Outcome::Locked, fd, {});
  const int err = errno;
  ::close(fd);
  if (err == EWOULDBLOCK) return InstanceLock(Outcome::Busy, -1, {});
  return InstanceLock(Outcome::Failed, -1, std::strerror(err));
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : outcome_(other.outcome_), fd_(std::exchange(other.fd_, -1)), why_(std::move(other.why_)) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
  if (this != &other) {
    release();
    outcome_ = other.outcome_;
    fd_ = std::exchange(other.fd_, -1);
    why_ = std::move(other.why_);
  }
  return *this;
}

InstanceLock::~InstanceLock() {
  release();
}

void InstanceLock::release() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor drops the lock
  fd_ = -1;
}

}  // namespace kv
