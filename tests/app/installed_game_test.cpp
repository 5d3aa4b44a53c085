// The program as a player gets it: installed with `cmake --install` into a prefix of its
// own and started from another folder, it reads its tables from ../share/kovaluna, runs a
// first game headless and draws its first frame in a window; outside its build tree and
// without installed tables it names the folders it looked in and stops before the save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/run_command.h"
#include "support/temp_dir.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using test::runCommand;
using test::shellQuoted;

std::string firstLine(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

// KOVALUNA_CONTENT would win over the program's own search.
const std::string kClean = "env -u KOVALUNA_CONTENT SDL_AUDIODRIVER=dummy ";

TEST(InstalledGame, RunsFromItsPrefixWithTheInstalledTables) {
  test::TempDir prefix("kovaluna-prefix"), elsewhere("kovaluna-cwd");
  auto install =
      runCommand(shellQuoted(KOVALUNA_CMAKE_COMMAND) + " --install " +
                 shellQuoted(KOVALUNA_BUILD_DIR) + " --prefix " + shellQuoted(prefix.path()));
  ASSERT_EQ(install.status, 0) << install.output;
  const fs::path program = prefix.path() / "games" / "kovaluna";
  ASSERT_TRUE(fs::exists(program)) << install.output;
  ASSERT_TRUE(fs::exists(prefix.path() / "share" / "kovaluna" / "localization" / "English"));

  // A first game, headless: the English tutorial greets the player.
  const std::string greeting =
      firstLine(fs::path(KOVALUNA_CONTENT_DIR) / "localization" / "English" / "tutorial.txt");
  ASSERT_FALSE(greeting.empty());
  const fs::path script = elsewhere.path() / "first.kvs";
  std::ofstream(script) << "launch\nexpect key game_language English\nexpect text tutorial "
                        << greeting << "\nquit\n";
  auto run =
      runCommand("cd " + shellQuoted(elsewhere.path()) + " && " + kClean + shellQuoted(program) +
                 " --headless --device-language English --now 1767225600" + " --data " +
                 shellQuoted(elsewhere.path() / "save") + " --script first.kvs");
  EXPECT_EQ(run.status, 0) << run.output;

  if (!test::haveDisplay()) GTEST_SKIP() << "no display for the window (run under xvfb-run -a)";
  // Mesa's software GL keeps a few KB per context in anonymous JIT modules that no leak
  // suppression can name (the desktop suite turns leak checking off for the same reason).
  auto window =
      runCommand("cd " + shellQuoted(elsewhere.path()) + " && " + kClean +
                 "ASAN_OPTIONS=detect_leaks=0 " + shellQuoted(program) +
                 " --exit-after-first-frame --data " + shellQuoted(elsewhere.path() / "window"));
  EXPECT_EQ(window.status, 0) << window.output;
  EXPECT_NE(window.output.find("window: "), std::string::npos) << window.output;
}

TEST(InstalledGame, WithoutItsTablesItSaysWhereItLookedAndTouchesNoSave) {
  // A copy of the program outside the build tree, with no share/kovaluna beside it: it
  // must not fall back to the source tree it was built from.
  test::TempDir prefix("kovaluna-bare");
  fs::create_directories(prefix.path() / "games");
  const fs::path program = prefix.path() / "games" / "kovaluna";
  fs::copy_file(KOVALUNA_BINARY, program);
  const fs::path data = prefix.path() / "save";
  for (const char* mode : {"--exit-after-first-frame", "--headless --script -"}) {
    SCOPED_TRACE(mode);
    auto run = runCommand("echo launch | " + kClean + shellQuoted(program) + " " + mode +
                          " --data " + shellQuoted(data));
    EXPECT_EQ(run.status, 3) << run.output;
    EXPECT_NE(run.output.find((prefix.path() / "share" / "kovaluna").string()), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find(KOVALUNA_CONTENT_DIR), std::string::npos)
        << "looked in the source tree:\n"
        << run.output;
    EXPECT_FALSE(fs::exists(data)) << "the save folder was made before the tables were found";
  }
}

}  // namespace
}  // namespace kv
