// Kills: seeded sessions of play are killed with SIGKILL at seeded moments, most of them
// from outside at a random time (wherever the game happens to be, in a frame or inside
// SQLite's commit), the rest by the game itself in the middle of an operation, right after
// one of its writes. After each kill the file passes SQLite's integrity check, holds
// exactly what the same session run without a kill held after one of its commits, and the
// game starts from it again without a word of damage or repair.
//
// Counts: 25 kills, 6 in the sanitizer build (KOVALUNA_KILLS=N for any number;
// KOVALUNA_RELIABILITY=full for 500).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <random>
#include <set>
#include <unordered_map>

#include "support/temp_dir.h"
#include "tests/reliability/support/harness.h"
#include "tests/reliability/support/played_session.h"

namespace kv::reliability {
namespace {

// One session played to its end: every state its commits left, by a hash of the whole
// store, with the number of the commit that first left it (0: the empty store).
struct Reference {
  std::unordered_map<size_t, long> states;
  long commits = 0;
  long writes = 0;
  std::vector<long> commitEnds{0};  // how many writes had been made at each commit
  double seconds = 0;
  std::map<std::string, int> played;
};

Reference playThrough(uint64_t seed, int steps) {
  test::TempDir dir;
  Reference ref;
  ref.states.emplace(std::hash<std::string>{}(std::string()), 0);
  PlayedSession session(dir.path(), seed, steps);
  session.onStoreOpened = [&ref](PreferencesStore& s) {
    s.setCommitObserver([&ref, &s] {
      ref.states.emplace(std::hash<std::string>{}(stateOf(s.entries())), ++ref.commits);
      ref.commitEnds.push_back(ref.writes);
    });
    s.setWriteObserver([&ref](std::string_view) { ++ref.writes; });
  };
  const auto t0 = std::chrono::steady_clock::now();
  session.play();
  ref.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  ref.played = session.played;
  return ref;
}

void sleepFor(double seconds) {
  timespec ts{static_cast<time_t>(seconds), static_cast<long>(std::fmod(seconds, 1.0) * 1e9)};
  while (::nanosleep(&ts, &ts) != 0) {
  }
}

// One kill: plays the seed's session in a child process and kills it, then checks what it
// left. One line: "ok <how> <commit>" or "fail <why>".
std::string killOnce(const Reference& ref, uint64_t seed, int steps, long index,
                     const fs::path& scratch) {
  std::mt19937_64 rng(seed * 1000003u + static_cast<uint64_t>(index));
  const bool atWrite = rng() % 10 < 3;
  const fs::path dir = scratch / ("kill" + std::to_string(index));
  double delay = std::uniform_real_distribution<double>(0.0, ref.seconds)(rng);
  // Inside an operation chosen evenly among all of them (the first run's one commit holds
  // most of the writes), after one of its writes.
  const size_t op = 1 + static_cast<size_t>(rng() % static_cast<uint64_t>(ref.commits));
  const long opWrites = ref.commitEnds[op] - ref.commitEnds[op - 1];
  const long killWrite = ref.commitEnds[op - 1] + 1 +
                         static_cast<long>(rng() % static_cast<uint64_t>(std::max(1L, opWrites)));
  for (int attempt = 0;; ++attempt) {
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    const pid_t pid = ::fork();
    if (pid == 0) {
      PlayedSession session(dir, seed, steps);
      long writes = 0;
      if (atWrite)
        session.onStoreOpened = [&](PreferencesStore& s) {
          s.setWriteObserver([&](std::string_view) {
            if (++writes == killWrite) ::kill(::getpid(), SIGKILL);
          });
        };
      session.play();
      ::_exit(0);
    }
    if (!atWrite) {
      sleepFor(delay);
      ::kill(pid, SIGKILL);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) break;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      return "fail the session stopped by itself with status " + std::to_string(status);
    if (atWrite || attempt > 20) return "fail the session ended before its kill";
    delay *= 0.7;  // the machine was faster this time: kill it earlier
  }

  const FileState file = fileStateOf(dir / "kovaluna.db");
  if (file.integrity != "ok") return "fail the integrity check says: " + file.integrity;
  auto it = ref.states.find(std::hash<std::string>{}(file.state));
  if (it == ref.states.end())
    return "fail kill " + std::to_string(index) + " (" + (atWrite ? "at a write" : "timed") +
           ") left a store that no commit of the session left";
  const long commit = it->second;

  // The game starts again from what the kill left, and finds nothing to put right.
  {
    RealGame again(dir, seed + 1, kStart + 400 * 86400.0);
    if (!again.launch()) return "fail the game did not start again";
    const StoreOpenReport& r = again.store().report();
    if (r.damaged) return "fail the store called itself damaged: " + r.message;
    if (again.engine().log().contains("the saved \""))
      return "fail the start after the kill repaired a value the kill should not have spoilt";
    again.seconds(2);
    if (again.store().getString("game_scene").empty()) return "fail the game did not start";
    again.quit();
  }
  fs::remove_all(dir);
  return std::string("ok ") + (atWrite ? "write " : "timed ") + std::to_string(commit);
}

TEST(Kills, EveryKillLeavesAStoreTheSessionHadAfterOneOfItsCommits) {
  const long kills = caseCount("KOVALUNA_KILLS", 25, 500, 6);
  const long perSeed = 50;
  const int steps = 60;
  test::TempDir scratch("kovaluna-kills");
  long landed = 0, atWrites = 0, failures = 0;
  std::set<long> boundaries;
  long totalCommits = 0;
  for (uint64_t seed = 1; landed + failures < kills; ++seed) {
    const Reference ref = playThrough(seed, steps);
    ASSERT_GT(ref.commits, 50) << "the session saved too little to be worth killing";
    totalCommits += ref.commits;
    const long n = std::min(perSeed, kills - landed - failures);
    std::cout << "seed " << seed << ": " << ref.commits << " commits, " << ref.writes << " writes, "
              << ref.seconds << " s; steps:";
    for (const auto& [what, count] : ref.played) std::cout << " " << what << " " << count;
    std::cout << "\n";
    const auto lines = inWorkers(n, workerCount(), scratch.path(), [&](long i) {
      return killOnce(ref, seed, steps, i, scratch.path());
    });
    for (const std::string& l : lines) {
      if (l.starts_with("ok ")) {
        ++landed;
        if (l.starts_with("ok write")) ++atWrites;
        boundaries.insert(static_cast<long>(seed) * 100000 + std::stol(l.substr(l.rfind(' ') + 1)));
      } else {
        ++failures;
        ADD_FAILURE() << "seed " << seed << ": " << l;
      }
    }
  }
  std::cout << "kills: " << landed << " landed (" << atWrites << " inside an operation, "
            << landed - atWrites << " timed from outside), " << failures << " failed; "
            << boundaries.size() << " different commits of " << totalCommits
            << " were the state found\n";
  EXPECT_EQ(failures, 0);
  EXPECT_GE(landed, kills);
}

}  // namespace
}  // namespace kv::reliability
