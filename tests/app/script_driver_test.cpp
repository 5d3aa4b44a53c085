// The script driver as a tester meets it: the whole script is checked before it runs,
// `tree` lists the names there are to use, frames move the wall clock exactly, and the
// log's last line says how the game ended.
#include "app/script_driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "driver_support.h"

namespace kv::apptest {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A malformed line anywhere stops the script before its first line runs: the save is not
// even created, let alone written.
TEST(ScriptCheck, AMalformedLineStopsTheScriptBeforeAnythingRuns) {
  const char* kMalformed[] = {
      "frames many",
      "wait -1",
      "set int k 99999999999",
      "set float k x",
      "tap",
      "hold btnPray 0",
      "expect color btnPray red",
      "print key",
      "tree a b",
      "drag 1 2",
      "advance soon",
      "launch now",
      "no-such-command",
  };
  for (const char* bad : kMalformed) {
    SCOPED_TRACE(bad);
    DriverFixture f;
    std::string script = "set int early 1\nlaunch\nframes 2\n# a comment\n\nset string late x\n";
    script += std::string(bad) + "\nquit\n";
    ScriptRun r = f.run(script);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_TRUE(r.err.starts_with("line 7: ")) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(fs::exists(f.saveFile())) << "lines before the malformed one ran";
  }
}

TEST(ScriptCheck, AWellFormedScriptRunsToItsFirstRuntimeFailure) {
  DriverFixture f;
  // A runtime failure is only known when its line runs: what came before it stays done.
  ScriptRun r = f.run("set int early 1\ntap btnPray\nset int late 2\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.starts_with("line 2: ")) << r.err;
  ScriptRun after = f.run("print key early\nprint key late\n");
  EXPECT_EQ(after.out, "1\n\n");
}

TEST(ScriptTree, ListsTheNamedObjectsIndentedWithKindAndActiveFlag) {
  DriverFixture f;
  ScriptRun r = f.run("launch\ntree menuOptions\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream lines(r.out);
  std::string first, second;
  std::getline(lines, first);
  std::getline(lines, second);
  // The options menu waits hidden; its language buttons are on inside it.
  EXPECT_EQ(first, "menuOptions  image  inactive");
  EXPECT_EQ(second, "  btnLang1  button  active");
  EXPECT_NE(r.out.find("\n    txtLang1  label  active\n"), std::string::npos) << r.out;

  // Without a name, the whole scene: every name `tap` and `expect` take is in it.
  ScriptRun all = f.run("launch\ntree\n");
  ASSERT_EQ(all.status, 0) << all.err;
  for (const char* name : {"btnPray", "btnCollect", "coinsToCollect", "tutorial", "menuOptions"})
    EXPECT_NE(all.out.find(std::string(name) + "  "), std::string::npos) << name;
  EXPECT_TRUE(all.out.starts_with("mainHandler  MainHandler  active\n")) << all.out.substr(0, 200);
  const size_t canvas = all.out.find("\ncanvas  canvas  active\n");
  ASSERT_NE(canvas, std::string::npos);
  EXPECT_GT(all.out.find("\n  btnPray  button  active\n"), canvas)
      << "a widget sits below its canvas";
}

TEST(ScriptTree, NeedsALaunchedGameAndAnObjectThatExists) {
  DriverFixture f;
  ScriptRun before = f.run("tree\n");
  EXPECT_EQ(before.status, 1);
  EXPECT_NE(before.err.find("launch"), std::string::npos) << before.err;
  ScriptRun missing = f.run("launch\ntree noSuchObject\n");
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("noSuchObject"), std::string::npos) << missing.err;
}

// 120 frames of 1/60 s added one by one fall a hair short of 2 s; a saved time in whole
// seconds then reads one second early.
TEST(ScriptClock, FramesMoveTheWallClockByExactlyTheirTime) {
  for (double frameTime : {1.0 / 60, 1.0 / 30, 0.1, 0.25}) {
    SCOPED_TRACE(frameTime);
    DriverFixture f;
    f.options.frameTime = frameTime;
    ScriptRun r = f.run(
        "launch\nwait 2\nquit\nexpect key player_time_quit 1767225602\n"
        "launch\nadvance 0.5\nclock 1767225700\nframes 10\nquit\n"
        "print key player_time_quit\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, std::to_string(1767225700 + static_cast<long>(10 * frameTime)) + "\n");
  }
}

TEST(ScriptLog, TheLastLineSaysHowTheGameEnded) {
  struct Case {
    const char* script;
    const char* line;
  };
  for (auto [script, line] : {
           Case{"launch\nquit\n",
                "The game ended: quit, its quit handler ran; the save file was closed cleanly."},
           Case{"launch\nkill\n",
                "The game ended: stopped without its quit handler; the save file was closed "
                "cleanly."},
           Case{"launch\n",
                "The game ended: stopped without its quit handler; the save file was closed "
                "cleanly."},
       }) {
    SCOPED_TRACE(script);
    DriverFixture f;
    ASSERT_EQ(f.run(script).status, 0);
    const std::string log = readFile(f.logFile());
    EXPECT_NE(log.find(line), std::string::npos) << log;
  }
}

}  // namespace
}  // namespace kv::apptest
