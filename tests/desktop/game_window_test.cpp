// The game program itself in a window: the first frame drawn and a clean exit that runs
// the quit handler, and, with no display, one clear line and a save left untouched (the
// game is built while its window opens, but only once the display has answered).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "support/temp_dir.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// Runs a shell command; what it printed (with its standard error unless told otherwise)
// and its exit status.
std::pair<std::string, int> run(const std::string& cmd, bool withErrors = true) {
  std::string out;
  FILE* p = ::popen((cmd + (withErrors ? " 2>&1" : " 2>/dev/null")).c_str(), "r");
  if (!p) return {"", -1};
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  const int status = ::pclose(p);
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

std::string quoted(const fs::path& p) {
  return "'" + p.string() + "'";
}

bool haveDisplay() {
  const char* display = std::getenv("DISPLAY");
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return (display && *display) || (driver && std::string(driver) == "offscreen");
}

TEST(GameWindow, TheFirstFrameIsDrawnAndQuittingSaves) {
  if (!haveDisplay()) GTEST_SKIP() << "no display (run under xvfb-run -a)";
  test::TempDir data;
  const std::string bin = quoted(KOVALUNA_BINARY);
  auto [out, status] =
      run("SDL_AUDIODRIVER=dummy " + bin +
          " --exit-after-first-frame --device-language English --data " + quoted(data.path()));
  ASSERT_EQ(status, 0) << out;
  EXPECT_NE(out.find("window: "), std::string::npos) << "no window was opened:\n" << out;

  test::TempDir scriptDir;
  const fs::path script = scriptDir.path() / "look.kvs";
  FILE* f = std::fopen(script.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("print key game_language\nprint key player_time_quit\n", f);
  std::fclose(f);
  auto [saved, readStatus] =
      run(bin + " --headless --data " + quoted(data.path()) + " --script " + quoted(script), false);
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
  auto [out, status] = run("SDL_VIDEODRIVER=kovaluna-no-such-driver " + quoted(KOVALUNA_BINARY) +
                           " --exit-after-first-frame --data " + quoted(data.path()));
  EXPECT_EQ(status, 3) << out;
  EXPECT_NE(out.find("xvfb-run -a"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(data.path() / "kovaluna.db")) << "a save was made without a window";
}

}  // namespace
}  // namespace kv
