// Raw pointer events folded into one state per frame: quick taps that begin and end
// between two frames, movement deltas, and the back action.
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv {
namespace {

// Feeds raw pointer events to an Input between frames and checks the single state it shows after
// each beginFrame(). A test queues downs, moves and ups, then hands expectFrames() one expected
// state per frame. Each expected state also advances the input by a frame, so later calls carry on
// where the earlier ones stopped.
struct Frame {
  bool held, pressed, released;
  Vec2 position, delta;
};

// Spells out the state for the failure message, since the check compares five fields in a single
// condition.
std::string show(const PointerState& p) {
  return "held=" + std::to_string(p.held) + " pressed=" + std::to_string(p.pressed) +
         " released=" + std::to_string(p.released) + " at " + std::to_string(p.position.x) + "," +
         std::to_string(p.position.y) + " delta " + std::to_string(p.delta.x) + "," +
         std::to_string(p.delta.y);
}

void expectFrames(Input& in, const std::vector<Frame>& want) {
  for (size_t i = 0; i < want.size(); ++i) {
    // Takes in the events queued since the last call, so the state has to be read after it.
    in.beginFrame();
    const PointerState& p = in.pointer();
    const Frame& f = want[i];
    EXPECT_TRUE(p.held == f.held && p.pressed == f.pressed && p.released == f.released &&
                p.position == f.position && p.delta == f.delta)
        << "frame " << i << ": " << show(p);
  }
}

TEST(Input, APressAndReleaseBetweenTwoFramesShowsAsHeldThenReleased) {
  Input in;
  in.pointerDown({10, 20});
  in.pointerUp({10, 20});
  // The release is held back for a frame. If both events were folded into one, a quick tap would
  // never show as held.
  expectFrames(in, {{true, true, false, {10, 20}, {0, 0}},
                    {false, false, true, {10, 20}, {0, 0}},
                    {false, false, false, {10, 20}, {0, 0}}});
}

TEST(Input, ADoubleTapBetweenTwoFramesGivesTwoPressesAndTwoReleases) {
  Input in;
  for (int i = 0; i < 2; ++i) {
    in.pointerDown({5, 5});
    in.pointerUp({5, 5});
  }
  // Four events take three frames: a release and the press after it can share a frame, but a press
  // and its own release cannot.
  expectFrames(in, {{true, true, false, {5, 5}, {0, 0}},
                    {true, true, true, {5, 5}, {0, 0}},  // the first release, the second press
                    {false, false, true, {5, 5}, {0, 0}}});
}

TEST(Input, DeltaIsTheMovementSinceTheLastFrameAndAPressDoesNotJump) {
  Input in;
  in.pointerMove({100, 100});
  // Takes in the mouse position first, so there is an old point at (100,100) to jump from.
  in.beginFrame();
  in.pointerDown({300, 50});  // a finger lands far from where the mouse was
  in.pointerMove({310, 55});
  // The press sets a new base at (300,50), so the delta is (10,5) and not the (210,-45) measured
  // from the mouse.
  expectFrames(in, {{true, true, false, {310, 55}, {10, 5}}});
  in.pointerMove({320, 60});
  in.pointerMove({330, 40});
  // Both moves fold into one delta, from (310,55) to (330,40). The next frame has no events and
  // falls back to zero.
  expectFrames(
      in, {{true, false, false, {330, 40}, {20, -15}}, {true, false, false, {330, 40}, {0, 0}}});
  in.pointerUp({335, 40});
  // A release carries a position too, and its last bit of movement still counts.
  expectFrames(in, {{false, false, true, {335, 40}, {5, 0}}});
}

TEST(Input, TheBackActionLastsOneFrame) {
  Input in;
  in.back();
  // back() is called between frames and shows from this call until the next one clears it.
  in.beginFrame();
  EXPECT_TRUE(in.backPressed());
  in.beginFrame();
  EXPECT_FALSE(in.backPressed());
}

}  // namespace
}  // namespace kv
