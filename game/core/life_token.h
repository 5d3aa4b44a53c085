// Lets a routine or a tween callback notice that the component it would call back into is
// gone: the component ends its token when destroyed, and the callback checks its watch.
#pragma once

#include <memory>

namespace kv::game {

class LifeToken {
 public:
  using Watch = std::weak_ptr<const int>;
  Watch watch() const { return token_; }
  void end() { token_.reset(); }

 private:
  std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
};

inline bool alive(const LifeToken::Watch& w) {
  return !w.expired();
}

}  // namespace kv::game
