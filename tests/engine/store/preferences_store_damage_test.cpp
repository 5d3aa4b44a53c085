// Damaged save files and backups. A damaged file must end up in damaged/ with every byte
// it had, and the newest backup that really is good must take its place.
#include <gtest/gtest.h>

#include <cctype>
#include <random>

#include "engine/core/log.h"
#include "engine/store/preferences_store.h"
#include "tests/engine/store/store_test_support.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using test::fileNames;
using test::rawExec;
using test::readBytes;
using test::TempDir;
using test::writeBytes;

std::string garbage(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string out(n, '\0');
  for (char& c : out) c = static_cast<char>(rng() & 0xff);
  return out;
}

// kovaluna-YYYYmmdd-HHMMSS-<n>.db, the only names the rotation may count or remove.
bool isBackupName(const std::string& name) {
  if (!name.starts_with("kovaluna-") || !name.ends_with(".db") || name.size() < 29) return false;
  const std::string mid = name.substr(9, name.size() - 12);  // YYYYmmdd-HHMMSS-<n>
  for (size_t i = 0; i < mid.size(); ++i) {
    const bool dash = i == 8 || i == 15;
    if (dash ? mid[i] != '-' : !std::isdigit(static_cast<unsigned char>(mid[i]))) return false;
  }
  return true;
}

class DamageTest : public ::testing::Test {
 protected:
  fs::path db() const { return dir->path() / "kovaluna.db"; }
  fs::path backups() const { return dir->path() / "backups"; }
  fs::path damaged() const { return dir->path() / "damaged"; }
  // Starts the next case of a table in a folder of its own.
  void freshDir() { dir = std::make_unique<TempDir>(); }

  std::unique_ptr<PreferencesStore> open() { return PreferencesStore::open(dir->path(), log); }

  // A store with the given coins, backed up, then closed.
  void saveAndBackUp(int coins) {
    auto s = open();
    ASSERT_NE(s, nullptr);
    s->setInt("coins", coins);
    s->setFloat("fervor", 0.1f);
    s->setString("game_scene", "ms_scene4");
    ASSERT_TRUE(s->backup());
  }

  // Replaces the save with bytes made by make(), and returns those bytes.
  std::string damageWith(const std::function<void(const fs::path&)>& make) {
    std::error_code ec;
    fs::remove(db(), ec);
    for (const char* side : {"-wal", "-shm"}) fs::remove(db().string() + side, ec);
    make(db());
    return readBytes(db());
  }

  std::unique_ptr<TempDir> dir = std::make_unique<TempDir>();
  Log log{false};
};

constexpr const char* kTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value);";

// The first page of a table or index, as recorded in the schema.
int rootPage(const fs::path& file, const std::string& name) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_schema WHERE name = ?1", -1, &st, nullptr);
  sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
  const int page = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
  sqlite3_finalize(st);
  sqlite3_close(db);
  if (page < 2) throw std::runtime_error("no root page for " + name);
  return page;
}

// Kinds of damage, each a file the store must refuse to use.
struct Damage {
  const char* name;
  std::function<void(const fs::path&)> make;
  bool needsHistory = false;  // only damage when the game had saved before
};

std::vector<Damage> damages() {
  return {
      {"garbage bytes", [](const fs::path& p) { writeBytes(p, garbage(8192, 1)); }},
      {"truncated at a page boundary",
       [](const fs::path& p) {
         rawExec(p, "PRAGMA page_size=4096;" + std::string(kTable) +
                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                        "SELECT i+1 FROM n WHERE i<400) INSERT INTO prefs SELECT 'k'||i, 0, "
                        "printf('%.200c', 'x') FROM n;");
         const auto size = fs::file_size(p);
         fs::resize_file(p, size / 2 / 4096 * 4096);
       }},
      {"another program's database",
       [](const fs::path& p) {
         rawExec(p, "CREATE TABLE notes(x); INSERT INTO notes VALUES(1);");
       }},
      {"prefs table with other columns",
       [](const fs::path& p) {
         rawExec(p, "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES(1,2);");
       }},
      {"a garbled key index that a table scan never reads",
       [](const fs::path& p) {
         rawExec(p, "PRAGMA page_size=4096;" + std::string(kTable) +
                        "INSERT INTO prefs VALUES('coins', 1, 5), ('name', 0, 'Lan');");
         const int page = rootPage(p, "sqlite_autoindex_prefs_1");
         std::string bytes = readBytes(p);
         bytes.replace(static_cast<size_t>(page - 1) * 4096, 4096, garbage(4096, 7));
         writeBytes(p, bytes);
       }},
      {"zero bytes after the game had saved", [](const fs::path& p) { writeBytes(p, ""); }, true},
  };
}

TEST_F(DamageTest, ADamagedFileIsKeptAsideAndTheNewestBackupRestored) {
  for (const Damage& d : damages()) {
    SCOPED_TRACE(d.name);
    freshDir();
    saveAndBackUp(120);
    const std::string bad = damageWith(d.make);

    auto s = open();
    ASSERT_NE(s, nullptr);
    const StoreOpenReport& r = s->report();
    EXPECT_TRUE(r.damaged);
    EXPECT_TRUE(r.restoredFromBackup);
    EXPECT_EQ(r.keptAside.parent_path(), damaged());
    EXPECT_EQ(readBytes(r.keptAside), bad) << "the damaged file must keep every byte";
    EXPECT_EQ(r.backupUsed.parent_path(), backups());
    EXPECT_NE(r.message.find("damaged/" + r.keptAside.filename().string()), std::string::npos)
        << r.message;
    EXPECT_NE(r.message.find("was restored"), std::string::npos) << r.message;
    EXPECT_EQ(r.message.find('\n'), std::string::npos) << "one line for the log: " << r.message;
    EXPECT_TRUE(log.contains(r.message));
    EXPECT_EQ(s->getInt("coins"), 120);
    EXPECT_EQ(s->getFloat("fervor"), 0.1f);
    EXPECT_EQ(s->getString("game_scene"), "ms_scene4");

    // The restored store is an ordinary one from here on, and the kept file stays as it was.
    const fs::path kept = r.keptAside;
    s->setInt("coins", 121);
    s.reset();
    s = open();
    EXPECT_FALSE(s->report().damaged);
    EXPECT_EQ(s->getInt("coins"), 121);
    EXPECT_EQ(fileNames(damaged()), std::vector<std::string>{kept.filename().string()});
    EXPECT_EQ(readBytes(kept), bad);
  }
}

TEST_F(DamageTest, WithoutABackupTheStoreOpensEmptyAndSaysSo) {
  for (const Damage& d : damages()) {
    if (d.needsHistory) continue;
    SCOPED_TRACE(d.name);
    freshDir();
    const std::string bad = damageWith(d.make);

    auto s = open();
    ASSERT_NE(s, nullptr);
    const StoreOpenReport& r = s->report();
    EXPECT_TRUE(r.damaged);
    EXPECT_FALSE(r.restoredFromBackup);
    EXPECT_TRUE(r.backupUsed.empty());
    EXPECT_EQ(readBytes(r.keptAside), bad);
    EXPECT_NE(r.message.find("no backup was available"), std::string::npos) << r.message;
    EXPECT_EQ(s->size(), 0u);
    s->setInt("coins", 5);
    s.reset();
    s = open();
    EXPECT_FALSE(s->report().damaged);
    EXPECT_EQ(s->getInt("coins"), 5);
  }
}

// A row the store never writes (another program's, or damage SQLite's own checks cannot
// see) costs that key only: the file passes, the row reads as never written and is named
// in the report, and the first write of the key replaces it.
TEST_F(DamageTest, AnUnreadableRowIsLeftOutAndTheRestOfTheFileIsUsed) {
  const struct {
    const char* name;
    const char* row;
    const char* key;
  } rows[] = {
      {"a kind outside 0..2", "('odd', 7, 1)", "odd"},
      {"an int kind holding text", "('odd', 1, 'many')", "odd"},
      {"an int beyond 32 bits", "('odd', 1, 4294967296)", "odd"},
      {"a float kind holding a double no float equals", "('odd', 2, 0.1)", "odd"},
      {"a float kind holding text", "('odd', 2, 'inf')", "odd"},
      {"a text kind holding NULL", "('odd', 0, NULL)", "odd"},
      {"a kind that is not a number", "('odd', 'int', 1)", "odd"},
      {"a key that is not text", "(x'00ff', 1, 1)", ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    freshDir();
    rawExec(db(), std::string(kTable) + "INSERT INTO prefs VALUES('coins', 1, 5), " + r.row + ";");
    auto s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->report().damaged) << s->report().message;
    EXPECT_EQ(s->report().unreadableKeys, std::vector<std::string>{r.key});
    EXPECT_EQ(s->getInt("coins"), 5);
    EXPECT_FALSE(s->hasKey("odd"));
    EXPECT_EQ(s->size(), 1u);
    EXPECT_TRUE(log.contains("cannot be read")) << "the row is named in the log";
    EXPECT_TRUE(fileNames(damaged()).empty());
    if (*r.key == 0) continue;
    s->setInt("odd", 3);
    s.reset();
    s = open();
    EXPECT_TRUE(s->report().unreadableKeys.empty());
    EXPECT_EQ(s->getInt("odd"), 3);
  }
}

TEST_F(DamageTest, AZeroByteFileWithNoHistoryIsANewStore) {
  writeBytes(db(), "");
  auto s = open();
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->report().damaged);
  EXPECT_EQ(s->report().message, "");
  EXPECT_TRUE(fileNames(damaged()).empty());
  s->setString("game_scene", "ms_scene0");
  s.reset();
  s = open();
  EXPECT_EQ(s->getString("game_scene"), "ms_scene0");
}

TEST_F(DamageTest, SideFilesTravelWithTheDamagedFile) {
  const std::string wal = garbage(4096, 2);
  const std::string bad = damageWith([&](const fs::path& p) {
    writeBytes(p, garbage(8192, 3));
    writeBytes(p.string() + "-wal", wal);
  });
  auto s = open();
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(s->report().damaged);
  EXPECT_EQ(readBytes(s->report().keptAside), bad);
  EXPECT_EQ(readBytes(s->report().keptAside.string() + "-wal"), wal);
}

// A game killed with operations in its write-ahead log, then the log (or the file) lost.
TEST_F(DamageTest, AFileThatLostItsLogIsOlderThanItsBackupAndTheBackupWins) {
  {
    auto s = open();
    s->setInt("coins", 1);
  }  // closed: folded into the file
  ASSERT_TRUE(test::runThenKill([&] {
    Log quiet(false);
    auto s = PreferencesStore::open(dir->path(), quiet);
    s->backup();
    s->setInt("coins", 2);
    s->backup();
    s->setInt("coins", 3);  // after the last backup: what the lost log costs
    ::kill(::getpid(), SIGKILL);
  }));
  ASSERT_GT(fs::file_size(db().string() + "-wal"), 0u);
  fs::remove(db().string() + "-wal");
  fs::remove(db().string() + "-shm");
  const std::string stale = readBytes(db());

  auto s = open();
  ASSERT_TRUE(s->report().damaged);
  EXPECT_TRUE(s->report().restoredFromBackup);
  EXPECT_NE(s->report().message.find("write-ahead log was lost"), std::string::npos)
      << s->report().message;
  EXPECT_EQ(s->getInt("coins"), 2);
  EXPECT_EQ(readBytes(s->report().keptAside), stale);
  EXPECT_EQ(fileNames(damaged()), std::vector<std::string>{s->report().keptAside.filename()});
}

TEST_F(DamageTest, AFileDeletedBesideItsLogIsRestoredAndTheLogKept) {
  ASSERT_TRUE(test::runThenKill([&] {
    Log quiet(false);
    auto s = PreferencesStore::open(dir->path(), quiet);
    s->setInt("coins", 1);
    s->backup();
    s->setInt("coins", 2);
    ::kill(::getpid(), SIGKILL);
  }));
  const std::string wal = readBytes(db().string() + "-wal");
  ASSERT_FALSE(wal.empty());
  fs::remove(db());

  auto s = open();
  ASSERT_TRUE(s->report().damaged);
  ASSERT_TRUE(s->report().restoredFromBackup);
  EXPECT_EQ(s->getInt("coins"), 1);
  EXPECT_NE(s->report().message.find("missing"), std::string::npos) << s->report().message;
  EXPECT_EQ(readBytes(s->report().keptAside), wal);
  EXPECT_EQ(fileNames(damaged()), std::vector<std::string>{s->report().keptAside.filename()});
}

TEST_F(DamageTest, TheDamagedCopyKeepsItsLogButNoSideFileTheCheckItselfMade) {
  for (bool killed : {false, true}) {
    SCOPED_TRACE(killed ? "a log with data beside it" : "closed cleanly, no log");
    freshDir();
    saveAndBackUp(5);
    {
      // Enough rows that half the file is a good many pages.
      auto s = open();
      for (int i = 0; i < 300; ++i) s->setString("k" + std::to_string(i), std::string(100, 'x'));
    }
    if (killed) {
      ASSERT_TRUE(test::runThenKill([&] {
        Log quiet(false);
        auto s = PreferencesStore::open(dir->path(), quiet);
        s->setInt("coins", 6);
        ::kill(::getpid(), SIGKILL);
      }));
    }
    fs::resize_file(db(), fs::file_size(db()) / 2);
    const bool hadLog = fs::exists(db().string() + "-wal") && fs::file_size(db().string() + "-wal");

    auto s = open();
    ASSERT_TRUE(s->report().damaged) << (killed ? "killed" : "closed");
    EXPECT_TRUE(s->report().restoredFromBackup);
    std::vector<std::string> expected{s->report().keptAside.filename()};
    if (hadLog) expected.push_back(s->report().keptAside.filename().string() + "-wal");
    EXPECT_EQ(fileNames(damaged()), expected);
    EXPECT_EQ(killed, hadLog);
  }
}

TEST_F(DamageTest, ADamagedBackupIsSkippedForTheOlderGoodOne) {
  saveAndBackUp(1);
  const fs::path older = backups() / fileNames(backups()).back();
  saveAndBackUp(2);
  const fs::path newer = backups() / fileNames(backups()).back();
  ASSERT_NE(older, newer);
  writeBytes(newer, garbage(8192, 4));
  damageWith([](const fs::path& p) { writeBytes(p, garbage(8192, 5)); });

  auto s = open();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->report().restoredFromBackup);
  EXPECT_EQ(s->report().backupUsed, older);
  EXPECT_EQ(s->getInt("coins"), 1);
  EXPECT_TRUE(log.contains("backups/" + newer.filename().string()));
  EXPECT_TRUE(fs::exists(newer)) << "a bad backup is skipped, not deleted";
}

TEST_F(DamageTest, WhenEveryBackupIsBadTheStoreOpensEmpty) {
  saveAndBackUp(1);
  for (const auto& name : fileNames(backups())) writeBytes(backups() / name, "");
  damageWith([](const fs::path& p) { writeBytes(p, garbage(8192, 6)); });
  auto s = open();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->report().damaged);
  EXPECT_FALSE(s->report().restoredFromBackup);
  EXPECT_EQ(s->size(), 0u);
  EXPECT_NE(s->report().message.find("no usable backup"), std::string::npos);
}

TEST_F(DamageTest, RepeatedDamageNeverOverwritesAKeptFile) {
  // Several damaged files within one second get names of their own.
  std::vector<std::string> kept;
  for (unsigned i = 0; i < 3; ++i) {
    kept.push_back(damageWith([&](const fs::path& p) { writeBytes(p, garbage(4096, 10 + i)); }));
    auto s = open();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->report().damaged);
  }
  std::vector<std::string> found;
  for (const auto& name : fileNames(damaged())) found.push_back(readBytes(damaged() / name));
  std::sort(found.begin(), found.end());
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(found, kept);
}

// ---- Backups ----------------------------------------------------------------------------

TEST_F(DamageTest, RotationKeepsTheNewestFiveAndLeavesOtherFilesAlone) {
  fs::create_directories(backups());
  for (const char* other : {"notes.txt", "kovaluna-old.db", "kovaluna-20200101-000000-001.db.part"})
    writeBytes(backups() / other, "not a backup");
  auto s = open();
  ASSERT_NE(s, nullptr);
  for (int i = 0; i < 8; ++i) {
    s->setInt("n", i);
    ASSERT_TRUE(s->backup());
  }
  std::vector<sqlite3_int64> kept;
  int others = 0;
  for (const auto& name : fileNames(backups())) {  // name order must be age order
    if (isBackupName(name))
      kept.push_back(test::rawInt(backups() / name, "n").value_or(-1));
    else
      ++others;
  }
  EXPECT_EQ(kept, (std::vector<sqlite3_int64>{3, 4, 5, 6, 7}));
  EXPECT_EQ(others, 3);
}

TEST_F(DamageTest, NewBackupsSortLastEvenWhenTheClockWentBack) {
  saveAndBackUp(1);
  // Backups stamped far in the future, as if the clock had since been set back.
  const fs::path first = backups() / fileNames(backups()).front();
  for (int i = 1; i <= 5; ++i)
    fs::copy_file(first, backups() / ("kovaluna-29991231-235959-00" + std::to_string(i) + ".db"));
  auto s = open();
  s->setInt("coins", 2);
  ASSERT_TRUE(s->backup());
  const auto names = fileNames(backups());
  ASSERT_EQ(names.size(), 5u);
  EXPECT_EQ(names.back(), "kovaluna-29991231-235959-006.db");
  EXPECT_EQ(test::rawInt(backups() / names.back(), "coins"), 2);
}

TEST_F(DamageTest, RotationAlsoKeepsTheNewestOfEachDayForAWeek) {
  // Three backups a day, 2999-01-01 to 2999-01-12: stamped past today's date, so the new
  // one continues the newest day's sequence as it would after the clock was set back.
  fs::create_directories(backups());
  for (int day = 1; day <= 12; ++day)
    for (int k = 1; k <= 3; ++k) {
      char name[64];
      std::snprintf(name, sizeof name, "kovaluna-299901%02d-%02d0000-%03d.db", day, 8 + k, k);
      auto s = open();
      s->setInt("day", day * 10 + k);
      s.reset();
      fs::copy_file(db(), backups() / name);
      rawExec(backups() / name, "PRAGMA journal_mode=DELETE");  // as the store's own copies are
    }
  auto s = open();
  s->setInt("day", 999);
  ASSERT_TRUE(s->backup());
  std::vector<sqlite3_int64> kept;
  for (const auto& name : fileNames(backups()))
    kept.push_back(test::rawInt(backups() / name, "day").value_or(-1));
  // The newest five, and the newest of each of the seven days up to the newest one.
  EXPECT_EQ(kept, (std::vector<sqlite3_int64>{63, 73, 83, 93, 103, 113, 121, 122, 123, 999}));
}

TEST_F(DamageTest, PlayBackupsComeEveryTenMinutesOfPlayThatSavedSomething) {
  auto s = open();
  ASSERT_NE(s, nullptr);
  auto count = [&] {
    s->waitForBackup();
    return fileNames(backups()).size();
  };
  EXPECT_FALSE(s->backupIfDue(0));  // the count starts
  s->setInt("coins", 1);
  EXPECT_FALSE(s->backupIfDue(599.9));
  EXPECT_EQ(count(), 0u);
  EXPECT_TRUE(s->backupIfDue(600));
  EXPECT_EQ(count(), 1u);
  // Ten minutes in which nothing was saved make no copy; the next save after them does.
  EXPECT_FALSE(s->backupIfDue(1300));
  EXPECT_EQ(count(), 1u);
  s->setInt("coins", 2);
  EXPECT_TRUE(s->backupIfDue(1301));
  EXPECT_EQ(count(), 2u);
  EXPECT_EQ(test::rawInt(backups() / fileNames(backups()).back(), "coins"), 2);
  // An operation still open is not in the copy, and does not count as saved yet.
  {
    auto tx = s->transaction();
    s->setInt("coins", 3);
    EXPECT_FALSE(s->backupIfDue(5000));
  }
  EXPECT_EQ(count(), 2u);
}

TEST_F(DamageTest, AFileDamagedAfterLongPlayLosesOnlyWhatCameAfterTheLastPlayBackup) {
  // The launch backup, then half an hour of play with saves; the file is ruined later.
  auto s = open();
  s->backup();
  s->backupIfDue(0);
  for (int minute = 1; minute <= 30; ++minute) {
    s->setFloat("player_coins", static_cast<float>(10 + minute));
    s->backupIfDue(minute * 60.0);
  }
  s.reset();
  damageWith([](const fs::path& p) { writeBytes(p, garbage(8192, 21)); });
  s = open();
  ASSERT_TRUE(s->report().restoredFromBackup);
  EXPECT_EQ(s->getFloat("player_coins"), 40.f);  // the copy made at minute 30
}

TEST_F(DamageTest, BackgroundBackupsFinishBeforeTheStoreCloses) {
  auto s = open();
  ASSERT_NE(s, nullptr);
  s->setInt("coins", 7);
  s->backupInBackground();
  s->setInt("coins", 8);    // the game goes on writing while the copy is made
  s->backupInBackground();  // a second one waits for the first instead of taking its name
  s->setInt("coins", 9);
  s.reset();
  const auto names = fileNames(backups());
  ASSERT_EQ(names.size(), 2u) << "a copy was lost or left half-written";
  for (const auto& name : names) {
    EXPECT_TRUE(isBackupName(name)) << name;
    const auto coins = test::rawInt(backups() / name, "coins");
    ASSERT_TRUE(coins.has_value()) << name;
    EXPECT_TRUE(*coins >= 7 && *coins <= 9) << name << " holds " << *coins;
  }
  // Each copy is a whole, good store: the newest takes the place of a ruined save.
  damageWith([](const fs::path& p) { writeBytes(p, "not a database at all"); });
  auto again = open();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->report().restoredFromBackup);
  EXPECT_GE(again->getInt("coins"), 7);
}

TEST_F(DamageTest, ABackupHoldsOnlyCommittedOperations) {
  auto s = open();
  ASSERT_NE(s, nullptr);
  s->setInt("coins", 100);
  {
    auto tx = s->transaction();
    s->setInt("coins", 40);
    s->setInt("half_done", 1);
    ASSERT_TRUE(s->backup());
  }
  const fs::path b = backups() / fileNames(backups()).back();
  EXPECT_EQ(test::rawInt(b, "coins"), 100);
  EXPECT_EQ(test::rawInt(b, "half_done"), std::nullopt);
  // A backup is one self-contained file: no write-ahead log is needed to read it.
  EXPECT_EQ(fileNames(backups()).size(), 1u);
}

}  // namespace
}  // namespace kv
