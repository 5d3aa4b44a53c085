// The game program itself in a window: the first frame drawn and a clean exit that runs
// the quit handler, and, with no display, one clear line and a save left untouched (the
// game is built while its window opens, but only once the display has answered).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/run_command.h"
#include "support/temp_dir.h"
#include "test_gl_profile.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

using test::haveDisplay;
using test::runCommand;
using test::shellQuoted;

TEST(GameWindow, TheFirstFrameIsDrawnAndQuittingSaves) {
  if (!haveDisplay()) GTEST_SKIP() << "no display (run under xvfb-run -a)";
  test::TempDir data;
  const std::string bin = shellQuoted(KOVALUNA_BINARY);
  auto [out, status] = runCommand(
      "SDL_AUDIODRIVER=dummy " + bin + " --exit-after-first-frame --device-language English " +
      rendertest::testGlOption() + " --data " + shellQuoted(data.path()));
  ASSERT_EQ(status, 0) << out;
  EXPECT_NE(out.find("window: "), std::string::npos) << "no window was opened:\n" << out;

  test::TempDir scriptDir;
  const fs::path script = scriptDir.path() / "look.kvs";
  FILE* f = std::fopen(script.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("print key game_language\nprint key player_time_quit\n", f);
  std::fclose(f);
  auto [saved, readStatus] = runCommand(
      bin + " --headless --data " + shellQuoted(data.path()) + " --script " + shellQuoted(script),
      false);
  ASSERT_EQ(readStatus, 0) << saved;
  // The launch saved the language; the quit handler the time the game was left.
  ASSERT_TRUE(saved.starts_with("English\n")) << saved;
  const std::string quitTime = saved.substr(8);
  EXPECT_TRUE(quitTime.size() > 2 &&
              quitTime.find_first_not_of("0123456789\n") == std::string::npos)
      << "no quit time was saved: \"" << quitTime << "\"";
}

TEST(GameWindow, WithoutADisplayNothingIsBuiltOrSaved) {
  test::TempDir data;
  auto [out, status] =
      runCommand("SDL_VIDEODRIVER=kovaluna-no-such-driver " + shellQuoted(KOVALUNA_BINARY) +
                 " --exit-after-first-frame --data " + shellQuoted(data.path()));
  EXPECT_EQ(status, 3) << out;
  EXPECT_NE(out.find("xvfb-run -a"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(data.path() / "kovaluna.db")) << "a save was made without a window";
}

}  // namespace
}  // namespace kv
