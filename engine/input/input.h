// One pointer (the first finger or the mouse) as the game sees it during one frame.
// Backends and the script driver feed raw events; the engine folds them into this state
// at the start of each frame, so every reader in the frame sees the same answer.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace kv {

struct PointerState {
  bool held = false;      // down during this frame
  bool pressed = false;   // went down this frame
  bool released = false;  // went up this frame
  Vec2 position;          // pixels, origin lower left
  Vec2 delta;             // movement since the last frame, pixels
  bool overUi = false;    // an interface element lies under the pointer
  int fingerId = 0;
};

// Raw pointer events queued between frames.
class Input {
 public:
  void pointerDown(Vec2 pos);
  void pointerMove(Vec2 pos);
  void pointerUp(Vec2 pos);
  // The back action (Escape, Android's back button) was asked for.
  void back() { backQueued_ = true; }
  // A letter key went down on a keyboard ('a' to 'z'; capitals count as their small letter).
  void letterKey(char letter);

  // Folds the queued events into the frame's state. A press and release queued between
  // two frames still show as a press in this frame and a release in the next.
  void beginFrame();
  const PointerState& pointer() const { return state_; }
  PointerState& mutablePointer() { return state_; }
  bool backPressed() const { return back_; }
  // Whether the letter's key went down since the last frame.
  bool letterPressed(char letter) const;

 private:
  struct Event {
    enum Kind { Down, Move, Up } kind;
    Vec2 pos;
  };
  std::vector<Event> queue_;
  PointerState state_;
  Vec2 last_;
  bool down_ = false;
  bool deferredUp_ = false;
  Vec2 deferredUpPos_;
  bool backQueued_ = false, back_ = false;
  uint32_t lettersQueued_ = 0, letters_ = 0;  // one bit a letter, a to z
};

}  // namespace kv
