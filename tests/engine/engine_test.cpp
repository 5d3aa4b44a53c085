// One frame of the engine in the order the game relies on, its clocks, environment scene
// loads that keep the game's own objects, and the app lifecycle hooks.
#include "engine/engine.h"

#include <gtest/gtest.h>

#include "engine/engine_test_support.h"

namespace kv {
namespace {

using enginetest::EngineTest;
using Strings = std::vector<std::string>;

// Steps the whole engine and checks the order of work within a frame, the scaled and real clocks,
// scene loading, and the pause and quit hooks. Components, routines and a tween write short words
// into the log of the base fixture, so the order of a frame can be read off as a list. Scene loads
// are spread over frames: loadScene() returns a state object that the tests watch while they step
// the engine.
class FrameTest : public EngineTest {};

struct Steps : Component {
  // Has to be set before the first frame, because update() writes through it without a check.
  Strings* log;
  void update() override { log->push_back("update"); }
  void lateUpdate() override { log->push_back("late"); }
};

Routine everyFrame(Strings& log) {
  // Runs without an end, so its life is bounded by the object it is started on. The log is held by
  // reference and has to outlive the routine.
  for (;;) {
    co_await nextFrame();
    log.push_back("routine");
  }
}

Routine atEndOfFrames(Strings& log) {
  for (;;) {
    // Resumes after the late updates, unlike nextFrame(), which resumes between the updates and
    // the tweens.
    co_await endOfFrame();
    log.push_back("end");
  }
}

TEST_F(FrameTest, AFrameRunsUpdatesRoutinesTweensLateUpdatesThenEndOfFrame) {
  Object& o = e.world().create("o");
  o.addComponent<Steps>().log = &log;
  e.routines().start(everyFrame(log), &o);
  e.routines().start(atEndOfFrames(log), &o);
  // Ten seconds is far longer than the two frames stepped, so the tween reports in both.
  e.tweens().valueTo(
      0, 1, [this](float) { log.push_back("tween"); }, {.duration = 10}, &o);
  frames(2);
  EXPECT_EQ(log, (Strings{"update", "routine", "tween", "late", "end",  //
                          "update", "routine", "tween", "late", "end"}));
}

TEST_F(FrameTest, ThePlayClockIsScaledAndTheRealClockIsNot) {
  frames(30);
  e.setTimeScale(0);
  frames(30);
  EXPECT_FLOAT_EQ(e.deltaTime(), 0);
  EXPECT_FLOAT_EQ(e.unscaledDeltaTime(), 1 / 60.f);
  e.setTimeScale(2);
  frames(30);
  // 30 frames each at scale 1, 0 and 2 give 0.5 + 0 + 1.0 s. The real clock counts 90 / 60 = 1.5 s
  // as well, so the two totals agree by chance; the deltas read at scale 0 are what tell the
  // clocks apart.
  EXPECT_NEAR(e.time(), 0.5 + 0 + 1.0, 1e-9);
  EXPECT_NEAR(e.realTime(), 1.5, 1e-9);
  // Frames are counted at time scale 0 too.
  EXPECT_EQ(e.frameCount(), 90u);
  e.setTimeScale(-1);
  EXPECT_EQ(e.timeScale(), 0) << "time never runs backwards";
  const double wall = clock.now();
  frames(10);
  EXPECT_EQ(clock.now(), wall) << "the engine never moves the wall clock itself";
}

TEST_F(FrameTest, ASceneLoadReplacesOnlyWhatIsNotPersistent) {
  int built = 0;
  // Registering just stores the builder. It runs during the load, and the counter shows that it
  // runs once.
  e.resources().registerScene("ms_scene3", [&](Engine& en) {
    ++built;
    en.world().create("temple");
  });
  Object& game = e.world().create("mainHandler");
  game.setPersistent(true);
  e.world().create("oldScenery");

  auto load = e.loadScene("ms_scene3");
  // Whether the scene exists is known at once, before a frame has been stepped.
  EXPECT_TRUE(load->found);
  EXPECT_TRUE(e.loading());
  float progress = 0;
  int framesTaken = 0;
  // The cap turns a load that never finishes into a failed check instead of a test that hangs.
  while (!load->done && framesTaken < 100) {
    frames(1);
    ++framesTaken;
    EXPECT_GE(load->progress, progress) << "progress only goes up";
    progress = load->progress;
  }
  EXPECT_LT(framesTaken, 100);
  EXPECT_FLOAT_EQ(load->progress, 1);
  EXPECT_FALSE(e.loading());
  EXPECT_EQ(built, 1);
  EXPECT_NE(e.world().find("temple"), nullptr);
  EXPECT_NE(e.world().find("mainHandler"), nullptr);
  EXPECT_EQ(e.world().find("oldScenery"), nullptr);
}

TEST_F(FrameTest, AnUnknownSceneLoadsAsEmptyAndSaysSo) {
  e.world().create("oldScenery");
  auto load = e.loadScene("ms_scene99");
  EXPECT_FALSE(load->found);
  frames(10);
  EXPECT_TRUE(load->done);
  // The old scenery is cleared even though nothing replaces it, and the load still reports itself
  // done.
  EXPECT_EQ(e.world().find("oldScenery"), nullptr);
  EXPECT_TRUE(e.log().contains("ms_scene99"));
}

struct Lifecycle : Component {
  Strings* log;
  void onApplicationPause(bool p) override { log->push_back(p ? "pause" : "resume"); }
  void onApplicationQuit() override { log->push_back("quit"); }
};

TEST_F(FrameTest, PauseReachesEveryComponentAndQuitRunsOnce) {
  e.world().create("a").addComponent<Lifecycle>().log = &log;
  e.world().create("b").addComponent<Lifecycle>().log = &log;
  e.pause(true);
  e.pause(false);
  e.quit();
  e.quit();
  // Two components give two entries per event. The second quit() adds nothing, or there would be
  // four.
  EXPECT_EQ(log, (Strings{"pause", "pause", "resume", "resume", "quit", "quit"}));
}

TEST_F(FrameTest, TheLogGoesToTheDataFolderAndIsKeptForChecks) {
  e.log().warn("a line worth keeping");
  EXPECT_TRUE(e.log().contains("worth keeping"));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "kovaluna.log"));
}

}  // namespace
}  // namespace kv
