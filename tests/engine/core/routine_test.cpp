// Timed routines driven by the engine's frames: when each kind of wait resumes, time
// scale, stopping (from outside, from inside, by the owner's destruction) and nesting.
#include "engine/core/routine.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/engine_test_support.h"

namespace kv {
namespace {

using enginetest::EngineTest;
using Strings = std::vector<std::string>;

class RoutineTest : public EngineTest {
 public:
  Scheduler& s = e.routines();
  World& w() { return e.world(); }
  // The frame number a step ran in, as "tag@frame".
  void mark(const std::string& tag) { log.push_back(tag + "@" + std::to_string(e.frameCount())); }
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
  // The test comes in as a parameter, not a capture: parameters are kept with the coroutine across
  // its waits, while captures stay in the lambda object, which would then have to outlive the
  // routine.
  auto r = [](RoutineTest& t) -> Routine {
    t.mark("a");
    co_await waitSeconds(1);
    t.mark("b");
  };
  RoutineHandle h = s.start(r(*this));
  EXPECT_EQ(log, (Strings{"a@0"}));
  EXPECT_TRUE(s.running(h));
}

TEST_F(RoutineTest, ARoutineWithoutWaitsFinishesInsideStart) {
  auto r = [](RoutineTest& t) -> Routine {
    t.mark("all");
    co_return;
  };
  RoutineHandle h = s.start(r(*this));
  EXPECT_EQ(log, (Strings{"all@0"}));
  // A handle being set says that a routine was started, not that it still runs; ask running() for
  // that.
  EXPECT_TRUE(h) << "a finished routine still has a handle";
  EXPECT_FALSE(s.running(h));
  EXPECT_EQ(s.count(), 0u);
}

TEST_F(RoutineTest, WaitSecondsEndsOnTheFrameTheTimeIsReached) {
  for (double secs : {0.5, 1.0, 2.0}) {
    bool done = false;
    auto r = [](double wait, bool& flag) -> Routine {
      co_await waitSeconds(wait);
      flag = true;
    };
    s.start(r(secs, done));
    // Rounded to the nearest frame: 0.5 s is due on frame 30, so the flag must be down after 29
    // frames and up after one more.
    const int due = static_cast<int>(secs * 60 + 0.5);
    frames(due - 1);
    EXPECT_FALSE(done) << secs << " s ended a frame early";
    frames(1);
    EXPECT_TRUE(done) << secs << " s did not end on frame " << due;
  }
}

// Starts a routine from its own update, the way game code does.
class Starter : public Component {
 public:
  std::function<Routine()> make;
  void update() override {
    if (make) engine().routines().start(make(), &object());
    // Cleared after use, so the routine starts once and not again on each later update.
    make = nullptr;
  }
};

TEST_F(RoutineTest, WaitsBegunDuringAnUpdateNeverEndInThatSameFrame) {
  auto r = [](RoutineTest& t) -> Routine {
    t.mark("begin");
    co_await nextFrame();
    t.mark("next");
    co_await waitSeconds(0.01);  // a panel closing "a moment later"
    t.mark("short");
    co_await waitSeconds(0);
    t.mark("zero");
  };
  frames(3);
  w().create("starter").addComponent<Starter>().make = [&] { return r(*this); };
  frames(5);
  // Three frames have passed, so the update runs in frame 3. A wait of 0.01 s is shorter than a
  // frame and one of 0 s is no time at all, yet both still resume one frame later, at 5 and 6.
  EXPECT_EQ(log, (Strings{"begin@3", "next@4", "short@5", "zero@6"}));
}

TEST_F(RoutineTest, EndOfFrameRunsAfterLateUpdatesOfTheSameFrame) {
  struct Late : Component {
    RoutineTest* t;
    void lateUpdate() override { t->mark("late"); }
  };
  w().create("late").addComponent<Late>().t = this;
  auto r = [](RoutineTest& t) -> Routine {
    t.mark("begin");
    co_await endOfFrame();
    t.mark("end");
    co_await endOfFrame();
    t.mark("end");
  };
  s.start(r(*this));
  frames(2);
  // The second endOfFrame() is awaited while frame 0 is already ending; it must hold until the end
  // of frame 1 and not resume again in the same pass.
  EXPECT_EQ(log, (Strings{"begin@0", "late@0", "end@0", "late@1", "end@1"}));
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsWhileRealWaitsRunOn) {
  bool scaled = false, real = false;
  auto waitScaled = [](bool& f) -> Routine {
    co_await waitSeconds(0.5);
    f = true;
  };
  auto waitReal = [](bool& f) -> Routine {
    co_await waitRealSeconds(0.5);
    f = true;
  };
  s.start(waitScaled(scaled));
  s.start(waitReal(real));
  e.setTimeScale(0);
  frames(120);
  EXPECT_TRUE(real);
  EXPECT_FALSE(scaled);
  e.setTimeScale(1);
  // Nothing counted towards the scaled wait during the 120 frozen frames, so it needs its full 0.5
  // s, 30 frames, from here.
  frames(30);
  EXPECT_TRUE(scaled);
}

TEST_F(RoutineTest, StopEndsItForGoodAndFreesItsFrame) {
  auto alive = std::make_shared<int>(0);
  // The unnamed shared_ptr is there to be held: its copy lives in the coroutine frame, so a use
  // count back at 1 proves that the frame was destroyed. The loop has no end of its own, leaving
  // stop() to end it.
  auto r = [](std::shared_ptr<int>, Strings& log) -> Routine {
    for (;;) {
      co_await nextFrame();
      log.push_back("tick");
    }
  };
  RoutineHandle h = s.start(r(alive, log));
  frames(2);
  s.stop(h);
  frames(3);
  EXPECT_EQ(log.size(), 2u);
  EXPECT_FALSE(s.running(h));
  EXPECT_EQ(alive.use_count(), 1) << "the coroutine frame (holding a copy) was not freed";
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
  // Passed by reference because the handle is known only when start() returns. The routine waits a
  // frame before reading it, by which time it has been assigned.
  RoutineHandle self;
  auto r = [](Scheduler& s, RoutineHandle& me, Strings& log) -> Routine {
    co_await nextFrame();
    log.push_back("before");
    // The coroutine is still executing here, so it runs on to its next wait and is not resumed
    // from there.
    s.stop(me);
    co_await nextFrame();
    log.push_back("after");  // never: it was stopped
  };
  self = s.start(r(s, self, log));
  frames(4);
  EXPECT_EQ(log, (Strings{"before"}));
  EXPECT_FALSE(s.running(self));
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsIt) {
  Object& owner = w().create("owner");
  auto alive = std::make_shared<int>(0);
  auto r = [](std::shared_ptr<int>, Strings& log) -> Routine {
    for (;;) {
      co_await waitSeconds(0.1);
      log.push_back("tick");
    }
  };
  RoutineHandle h = s.start(r(alive, log), &owner);
  // One tick is due at 6 frames (0.1 s) and the next at 12, so 7 frames give exactly one, with a
  // frame to spare for rounding.
  frames(7);
  ASSERT_EQ(log.size(), 1u);
  w().destroy(owner);
  // Checked straight after the destruction, with no frame between: running() must be right at
  // once, not after the scheduler's next pass.
  EXPECT_FALSE(s.running(h)) << "reported as running after its owner died";
  frames(60);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(alive.use_count(), 1);
}

Routine child(Strings& log) {
  log.push_back("child in");
  co_await waitSeconds(0.1);
  log.push_back("child out");
}

TEST_F(RoutineTest, AwaitingARoutineRunsItAsAStepAndContinuesWhenItEnds) {
  auto parent = [](Strings& log) -> Routine {
    log.push_back("parent in");
    co_await child(log);
    log.push_back("parent after child");
    co_await child(log);
    log.push_back("parent out");
  };
  RoutineHandle h = s.start(parent(log));
  EXPECT_EQ(log, (Strings{"parent in", "child in"}));
  frames(6);
  // Frame 6 does it all in one go: the child ends, the parent resumes, and the second child runs
  // up to its own wait, which then takes another 6 frames.
  EXPECT_EQ(log, (Strings{"parent in", "child in", "child out", "parent after child", "child in"}))
      << "the parent goes on in the frame its child ends";
  frames(6);
  EXPECT_EQ(log.back(), "parent out");
  EXPECT_FALSE(s.running(h));
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndTheOthersGoOn) {
  auto bad = []() -> Routine {
    // Waiting first makes the exception surface while the engine runs a frame, not inside start().
    co_await nextFrame();
    throw std::runtime_error("boom");
  };
  int ticks = 0;
  auto good = [](int& n) -> Routine {
    for (;;) {
      co_await nextFrame();
      ++n;
    }
  };
  s.start(bad());
  s.start(good(ticks));
  frames(3);
  // The good routine was started after the failing one, so three ticks show that the throw did not
  // cut short the frame it happened in.
  EXPECT_EQ(ticks, 3);
  EXPECT_TRUE(e.log().contains("boom"));
  EXPECT_EQ(s.count(), 1u);
}

Routine inner(Strings& log) {
  log.push_back("inner");
  co_await nextFrame();
  log.push_back("inner next");
}

Routine outer(Scheduler& s, Strings& log) {
  co_await nextFrame();
  // This adds a routine while the scheduler is in the middle of resuming another, so its
  // bookkeeping must withstand growing at that moment.
  s.start(inner(log));
  log.push_back("outer");
}

TEST_F(RoutineTest, ARoutineStartedByARoutineRunsAtOnceToo) {
  s.start(outer(s, log));
  frames(3);
  // In frame 1 the inner routine runs to its first wait before start() returns, hence "inner"
  // ahead of "outer"; it resumes in frame 2, not later in frame 1.
  EXPECT_EQ(log, (Strings{"inner", "outer", "inner next"}));
  EXPECT_EQ(s.count(), 0u);
}

TEST_F(RoutineTest, AThousandRoutinesAllEndOnTime) {
  int done = 0;
  auto r = [](int& n, double wait) -> Routine {
    co_await waitSeconds(wait);
    co_await nextFrame();
    ++n;
  };
  // A hundred routines for each wait from 0 to 0.9 s. Even those with a zero wait suspend, so none
  // finishes inside start() and the count below is the full 1000.
  for (int i = 0; i < 1000; ++i) s.start(r(done, (i % 10) * 0.1));
  EXPECT_EQ(s.count(), 1000u);
  frames(54);  // the longest: 0.9 s, then one frame
  // The 0.8 s group finished on frame 49 (48 and one more). The 0.9 s group has only now ended its
  // timed wait and still owes one frame.
  EXPECT_EQ(done, 900);
  frames(1);
  EXPECT_EQ(done, 1000);
  EXPECT_EQ(s.count(), 0u);
}

}  // namespace
}  // namespace kv
