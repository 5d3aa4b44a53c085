// One altar, one game: the program started a second time on a save folder that a running
// copy holds says so in one line, exits with its own status and changes nothing there;
// the first copy goes on, and the folder is free again once it ends, killed or not.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "app/options.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace kv::apptest {
namespace {

namespace fs = std::filesystem;

// Every file under dir with its size and change time: what "touches nothing" means.
std::map<std::string, std::pair<uintmax_t, long>> folderState(const fs::path& dir) {
  std::map<std::string, std::pair<uintmax_t, long>> out;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    struct stat st {};
    ::stat(e.path().c_str(), &st);
    out[fs::relative(e.path(), dir).string()] = {
        e.is_regular_file() ? e.file_size() : 0,
        static_cast<long>(st.st_mtim.tv_sec * 1'000'000'000L + st.st_mtim.tv_nsec)};
  }
  return out;
}

// The game headless on `data`, reading its script from a pipe this test holds: it takes
// the folder at once and keeps it until the script's end arrives (or it is killed).
struct RunningGame {
  explicit RunningGame(const fs::path& data) {
    int in[2];
    if (::pipe(in) != 0) return;
    pid = ::fork();
    if (pid == 0) {
      ::dup2(in[0], 0);
      ::close(in[0]);
      ::close(in[1]);
      const int devnull = ::open("/dev/null", O_WRONLY);
      ::dup2(devnull, 1);
      ::dup2(devnull, 2);
      ::execl(KOVALUNA_BINARY, KOVALUNA_BINARY, "--headless", "--script", "-", "--data",
              data.c_str(), "--now", "1767225600", "--device-language", "English", nullptr);
      ::_exit(127);
    }
    ::close(in[0]);
    script = in[1];
  }
  // Sends the script and waits for the game to finish it; its exit status.
  int finish(const std::string& lines) {
    (void)!::write(script, lines.data(), lines.size());
    ::close(script);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  void kill() {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ::close(script);
  }
  pid_t pid = -1;
  int script = -1;
};

// Another start of the program on the same folder.
test::CommandResult secondCopy(const fs::path& data, const std::string& extra = "--headless") {
  return test::runCommand(std::string(KOVALUNA_BINARY) + " " + extra +
                          " --script /dev/null --data " + test::shellQuoted(data));
}

// Whether the process holds a flock, as the kernel lists them. Probing with a second copy
// instead would take the lock itself for a moment, and might turn the first one away.
bool holdsAFlock(pid_t pid) {
  std::ifstream locks("/proc/locks");
  const std::string mark = " " + std::to_string(pid) + " ";
  for (std::string line; std::getline(locks, line);)
    if (line.find("FLOCK") != std::string::npos && line.find(mark) != std::string::npos)
      return true;
  return false;
}

// Waits until the first copy has taken its folder; false when it never did.
bool waitUntilHeld(const RunningGame& game) {
  for (int i = 0; i < 500; ++i) {
    if (holdsAFlock(game.pid)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST(SingleInstance, ASecondCopyLeavesAtOnceAndTheFirstGoesOn) {
  test::TempDir dir;
  const fs::path data = dir.path() / "save";
  // A played save, so there is something to leave untouched.
  ASSERT_EQ(test::runCommand("printf 'launch\\nframes 30\\nquit\\n' | " +
                             std::string(KOVALUNA_BINARY) + " --headless --script - --data " +
                             test::shellQuoted(data) + " --now 1767225600")
                .status,
            0);
  RunningGame first(data);
  ASSERT_TRUE(waitUntilHeld(first));
  const test::CommandResult second = secondCopy(data);
  const auto before = folderState(data);
  ASSERT_EQ(second.status, app::kExitAlreadyRunning) << second.output;
  EXPECT_EQ(second.output, "kovaluna: " + app::alreadyRunningMessage(data) + "\n");
  EXPECT_EQ(std::count(second.output.begin(), second.output.end(), '\n'), 1);

  // Once more, now that the first copy's state is known: nothing in the folder moves.
  EXPECT_EQ(secondCopy(data).status, app::kExitAlreadyRunning);
  if (test::haveDisplay()) {
    EXPECT_EQ(secondCopy(data, "--exit-after-first-frame").status, app::kExitAlreadyRunning)
        << "the window is turned away before it opens";
  }
  EXPECT_EQ(folderState(data), before);

  EXPECT_EQ(first.finish("launch\nframes 10\nexpect text coinsAvailable 10\nquit\n"), 0);
  // Free again once the first copy has ended.
  EXPECT_EQ(secondCopy(data).status, 0);
}

TEST(SingleInstance, AKilledGameLeavesTheFolderFree) {
  test::TempDir dir;
  RunningGame first(dir.path());
  ASSERT_TRUE(waitUntilHeld(first));
  ASSERT_EQ(secondCopy(dir.path()).status, app::kExitAlreadyRunning);
  first.kill();
  const test::CommandResult after = secondCopy(dir.path());
  EXPECT_EQ(after.status, 0) << after.output;
}

}  // namespace
}  // namespace kv::apptest
