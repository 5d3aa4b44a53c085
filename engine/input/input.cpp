// Folding raw pointer events into one state per frame.
#include "engine/input/input.h"

namespace kv {

void Input::pointerDown(Vec2 pos) { queue_.push_back({Event::Down, pos}); }
void Input::pointerMove(Vec2 pos) { queue_.push_back({Event::Move, pos}); }
void Input::pointerUp(Vec2 pos) { queue_.push_back({Event::Up, pos}); }

namespace {
int letterBit(char letter) {
  if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
  return letter >= 'a' && letter <= 'z' ? letter - 'a' : -1;
}
}  // namespace

void Input::letterKey(char letter) {
  if (int bit = letterBit(letter); bit >= 0) lettersQueued_ |= 1u << bit;
}

bool Input::letterPressed(char letter) const {
  int bit = letterBit(letter);
  return bit >= 0 && (letters_ & (1u << bit)) != 0;
}

void Input::beginFrame() {
  letters_ = lettersQueued_;
  lettersQueued_ = 0;
  state_.pressed = false;
  state_.released = false;
  back_ = backQueued_;
  backQueued_ = false;
  Vec2 start = last_;
  if (deferredUp_) {
    // The release of a press that began and ended between two frames.
    deferredUp_ = false;
    down_ = false;
    state_.released = true;
    last_ = deferredUpPos_;
  }
  for (size_t i = 0; i < queue_.size(); ++i) {
    const Event& e = queue_[i];
    switch (e.kind) {
      case Event::Down:
        if (!down_) {
          down_ = true;
          state_.pressed = true;
          start = e.pos;  // no jump from wherever the pointer was before
        }
        last_ = e.pos;
        break;
      case Event::Move:
        last_ = e.pos;
        break;
      case Event::Up:
        if (down_ && state_.pressed) {
          // Pressed and released within one frame: the release waits for the next frame.
          deferredUp_ = true;
          deferredUpPos_ = e.pos;
          queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
          goto done;
        }
        if (down_) {
          down_ = false;
          state_.released = true;
        }
        last_ = e.pos;
        break;
    }
  }
  queue_.clear();
done:
  state_.held = down_;
  state_.delta = last_ - start;
  state_.position = last_;
}

}  // namespace kv
