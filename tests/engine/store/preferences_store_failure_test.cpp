// Disks that refuse to write and folders that cannot be written. Whatever happens, the
// file keeps every operation it had committed, whole, and never a later value beside a
// missing earlier one; the game goes on with its values in memory, and the first commit
// that succeeds again writes them all.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <functional>

#include "engine/core/log.h"
#include "engine/store/instance_lock.h"
#include "engine/store/preferences_store.h"
#include "tests/engine/store/store_test_support.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::TempDir;

// Runs body in a forked child and returns its exit status (-1 when it died by a signal).
// The child's checks report through distinct exit codes, since its gtest results are lost.
int inChild(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(body());
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// From here on no file of this process may grow: every append to the write-ahead log fails
// as it would on a full disk (EFBIG, with the signal that would stop the process ignored).
void fillTheDisk() {
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{0, RLIM_INFINITY};
  ::setrlimit(RLIMIT_FSIZE, &limit);
}
void freeTheDisk() {
  rlimit limit{RLIM_INFINITY, RLIM_INFINITY};
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

class FailureTest : public ::testing::Test {
 protected:
  std::unique_ptr<PreferencesStore> open() { return PreferencesStore::open(dir.path(), log); }
  TempDir dir;
  Log log{false};
};

TEST_F(FailureTest, AFullDiskLosesNothingAndTheNextGoodCommitWritesEverything) {
  {
    auto s = open();
    s->setFloat("player_coins", 100);
    s->setString("game_candle1_offering_prefab", "");
  }
  const int status = inChild([&] {
    Log quiet(false);
    auto s = PreferencesStore::open(dir.path(), quiet);
    fillTheDisk();
    {
      // A purchase: coins and candle together, refused by the disk as one.
      auto tx = s->transaction();
      s->setFloat("player_coins", 40);
      s->setString("game_candle1_offering_prefab", "inst_candle3");
      tx.commit();
    }
    if (s->allSaved() || s->failedCommits() != 1) return 10;
    if (s->getFloat("player_coins") != 40) return 11;  // play goes on with the purchase
    s->setFloat("player_coins_tc", 7);                 // and with the next write
    if (s->failedCommits() != 2) return 12;
    if (!quiet.contains("could not be saved")) return 13;
    freeTheDisk();
    s->setInt("game_last_donation", 5);  // room again: everything goes in this commit
    if (!s->allSaved()) return 14;
    if (!quiet.contains("Saving works again")) return 15;
    return 0;
  });
  ASSERT_EQ(status, 0);
  auto s = open();
  EXPECT_FALSE(s->report().damaged);
  EXPECT_EQ(s->getFloat("player_coins"), 40.f);
  EXPECT_EQ(s->getString("game_candle1_offering_prefab"), "inst_candle3");
  EXPECT_EQ(s->getFloat("player_coins_tc"), 7.f);
  EXPECT_EQ(s->getInt("game_last_donation"), 5);
}

TEST_F(FailureTest, AGameStoppedWhileTheDiskIsFullLeavesTheLastWholeOperation) {
  {
    auto s = open();
    s->setFloat("player_coins", 100);
  }
  for (bool killed : {true, false}) {
    SCOPED_TRACE(killed ? "killed" : "closed");
    const int status = inChild([&] {
      Log quiet(false);
      auto s = PreferencesStore::open(dir.path(), quiet);
      fillTheDisk();
      {
        auto tx = s->transaction();
        s->setFloat("player_coins", 40);
        s->setString("game_candle1_offering_prefab", "inst_candle3");
        tx.commit();
      }
      s->setFloat("player_coins_tc", 7);  // alone it would fit; it must not go alone
      if (killed) ::kill(::getpid(), SIGKILL);
      s.reset();
      return quiet.contains("never reached the disk") ? 0 : 20;
    });
    EXPECT_EQ(status, killed ? -1 : 0);
    auto s = open();
    EXPECT_FALSE(s->report().damaged);
    EXPECT_EQ(s->getFloat("player_coins"), 100.f);
    EXPECT_FALSE(s->hasKey("game_candle1_offering_prefab"));
    EXPECT_FALSE(s->hasKey("player_coins_tc"));
  }
}

TEST_F(FailureTest, AWriteThatFailsInsideAnOperationTakesNoneOfItToDisk) {
  {
    auto s = open();
    s->setFloat("player_coins", 100);
  }
  const int status = inChild([&] {
    Log quiet(false);
    auto s = PreferencesStore::open(dir.path(), quiet);
    auto tx = s->transaction();
    s->setFloat("player_coins", 40);
    fillTheDisk();
    // A long text spills the operation into the log before its commit: the failure comes
    // in the middle of the scope, and the rest of the scope must not slip out on its own.
    s->setString("game_extra1_obj_picture", std::string(1 << 20, 'p'));
    s->setInt("game_extra1_obj_id", 210);
    tx.commit();
    freeTheDisk();
    ::kill(::getpid(), SIGKILL);
    return 0;
  });
  EXPECT_EQ(status, -1);
  auto s = open();
  EXPECT_EQ(s->getFloat("player_coins"), 100.f);
  EXPECT_FALSE(s->hasKey("game_extra1_obj_picture"));
  EXPECT_FALSE(s->hasKey("game_extra1_obj_id"));
}

TEST_F(FailureTest, ADiskFullAtTheStartIsNoDamageAndTheSaveIsPlayedReadOnly) {
  {
    auto s = open();
    s->setFloat("player_coins", 777);
  }  // closed cleanly: no log, no shared memory beside the file
  const std::string before = readBytes(dir.path() / "kovaluna.db");
  const int status = inChild([&] {
    fillTheDisk();  // not even the shared-memory file of the log can be made
    Log quiet(false);
    auto s = PreferencesStore::open(dir.path(), quiet);
    if (s->report().damaged) return 40;
    if (!s->report().readOnly) return 41;
    if (s->getFloat("player_coins") != 777) return 42;
    s->setFloat("player_coins", 800);
    if (s->failedCommits() != 1) return 43;
    return 0;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(readBytes(dir.path() / "kovaluna.db"), before) << "the file is left as it was";
  EXPECT_TRUE(test::fileNames(dir.path() / "damaged").empty());
  auto s = open();
  EXPECT_FALSE(s->report().damaged);
  EXPECT_EQ(s->getFloat("player_coins"), 777.f);
}

// The folder as a player without write access sees it; root writes anywhere, so a child
// that is root takes the identity of nobody first.
bool becomeUnprivileged() {
  if (::geteuid() != 0) return true;
  const passwd* nobody = ::getpwnam("nobody");
  if (!nobody) return false;
  return ::setgid(nobody->pw_gid) == 0 && ::setuid(nobody->pw_uid) == 0;
}

TEST_F(FailureTest, AnUnwritableFolderIsReadAndPlayedOnWithoutTouchingIt) {
  const fs::path data = dir.path() / "data";
  {
    auto s = PreferencesStore::open(data, log);
    s->setFloat("player_coins", 55);
    s->setString("game_scene", "ms_scene2");
  }
  const std::string before = readBytes(data / "kovaluna.db");
  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  for (const char* sub : {"", "backups", "damaged"}) ::chmod((data / sub).c_str(), 0555);
  ::chmod((data / "kovaluna.db").c_str(), 0644);

  const int status = inChild([&] {
    if (!becomeUnprivileged()) return 30;
    Log quiet(false);
    auto s = PreferencesStore::open(data, quiet);
    if (!s || !s->report().readOnly) return 31;
    if (s->report().message.find("Progress cannot be saved") == std::string::npos) return 32;
    if (s->getFloat("player_coins") != 55 || s->getString("game_scene") != "ms_scene2") return 33;
    s->setFloat("player_coins", 60);
    {
      auto tx = s->transaction();
      s->setInt("game_last_donation", 9);
      tx.commit();
    }
    if (s->getFloat("player_coins") != 60 || s->failedCommits() != 2 || s->allSaved()) return 34;
    if (s->backup()) return 35;
    return 0;
  });
  ::chmod(data.c_str(), 0755);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(readBytes(data / "kovaluna.db"), before);
  EXPECT_TRUE(test::fileNames(data / "backups").empty());
  auto s = PreferencesStore::open(data, log);
  EXPECT_EQ(s->getFloat("player_coins"), 55.f);
}

// ---- One game per folder --------------------------------------------------------------

TEST(InstanceLockTest, ASecondHolderIsTurnedAwayUntilTheFirstLetsGo) {
  TempDir dir;
  const fs::path data = dir.path() / "save";
  InstanceLock first = InstanceLock::acquire(data);
  ASSERT_TRUE(first.locked()) << first.why();
  EXPECT_TRUE(fs::is_directory(data));
  EXPECT_EQ(InstanceLock::acquire(data).outcome(), InstanceLock::Outcome::Busy);
  // Another process is turned away just the same.
  EXPECT_EQ(inChild([&] { return InstanceLock::acquire(data).locked() ? 1 : 0; }), 0);
  first.release();
  EXPECT_TRUE(InstanceLock::acquire(data).locked());
  // The lock needs no file of its own in the folder.
  EXPECT_TRUE(test::fileNames(data).empty());
}

TEST(InstanceLockTest, AKilledHolderLeavesTheFolderFree) {
  TempDir dir;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    InstanceLock lock = InstanceLock::acquire(dir.path());
    char c = lock.locked() ? 'y' : 'n';
    (void)!::write(ready[1], &c, 1);
    for (;;) ::pause();
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  EXPECT_EQ(InstanceLock::acquire(dir.path()).outcome(), InstanceLock::Outcome::Busy);
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  EXPECT_TRUE(InstanceLock::acquire(dir.path()).locked());
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST(InstanceLockTest, AFolderThatCannotBeOpenedIsAFailureNotABusyOne) {
  TempDir dir;
  test::writeBytes(dir.path() / "file", "x");
  InstanceLock lock = InstanceLock::acquire(dir.path() / "file");
  EXPECT_EQ(lock.outcome(), InstanceLock::Outcome::Failed);
  EXPECT_FALSE(lock.why().empty());
}

}  // namespace
}  // namespace kv
