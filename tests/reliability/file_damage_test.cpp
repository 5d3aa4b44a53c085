// File damage: a played save with its backups, then a game that saved more and was killed,
// then the file damaged as disks and people damage files: bits flipped in the file or in
// its write-ahead log, the file cut short, the log deleted, the file deleted beside its log,
// the file emptied. Whenever the store finds the damage it keeps the damaged file aside
// byte for byte and restores the newest good backup exactly, so what is lost is at most
// what came after that backup; a flip it cannot see (inside a value) is the saved keys'
// rules' to put right. Either way the game starts and plays on.
//
// Counts: 30 damaged files, 12 in the sanitizer build (KOVALUNA_DAMAGES=N for any number;
// KOVALUNA_RELIABILITY=full for 1000).
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <iostream>
#include <random>

#include "engine/core/log.h"
#include "game/core/main_handler.h"
#include "support/temp_dir.h"
#include "tests/reliability/support/harness.h"
#include "tests/reliability/support/played_session.h"

namespace kv::reliability {
namespace {

std::string bytesOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void writeBytes(const fs::path& p, const std::string& b) {
  std::ofstream(p, std::ios::binary | std::ios::trunc)
      .write(b.data(), static_cast<std::streamsize>(b.size()));
}

const char* const kDamages[] = {
    "bits flipped in the file", "bits flipped in the log",         "the file cut short",
    "the log deleted",          "the file deleted beside its log", "the file emptied"};

std::string damageOnce(const fs::path& base, long index, const fs::path& scratch) {
  std::mt19937_64 rng(7000 + static_cast<uint64_t>(index));
  const int kind = static_cast<int>(index % 6);
  const fs::path dir = scratch / ("damage" + std::to_string(index));
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::copy(base, dir, fs::copy_options::recursive);
  const fs::path db = dir / "kovaluna.db", wal = dir / "kovaluna.db-wal";

  // More play after the launch backup, then a kill: the log holds what came since.
  const pid_t pid = ::fork();
  if (pid == 0) {
    RealGame g(dir, 40 + static_cast<uint64_t>(index), kStart + 30 * 86400.0);
    g.launch();
    g.store().waitForBackup();
    for (int i = 0; i < 5; ++i) {
      g.game().mainHandler()->collectCoin(7);
      g.seconds(1);
    }
    ::kill(::getpid(), SIGKILL);
  }
  ::waitpid(pid, nullptr, 0);
  const std::string what = std::string(kDamages[kind]) + " (case " + std::to_string(index) + ")";

  // The newest backup: what a restore must give back exactly.
  std::vector<fs::path> backups;
  for (const auto& e : fs::directory_iterator(dir / "backups"))
    if (e.path().extension() == ".db") backups.push_back(e.path());
  std::sort(backups.begin(), backups.end());
  if (backups.empty()) return "fail " + what + ": no backup to restore from";
  const std::string newest = fileStateOf(backups.back()).state;

  auto flip = [&](const fs::path& file) {
    std::string b = bytesOf(file);
    if (b.empty()) return;
    const int flips = 1 + static_cast<int>(rng() % 8);
    for (int i = 0; i < flips; ++i) b[rng() % b.size()] ^= static_cast<char>(1u << (rng() % 8));
    writeBytes(file, b);
  };
  switch (kind) {
    case 0:
      flip(db);
      break;
    case 1:
      flip(wal);
      break;
    case 2:
      fs::resize_file(db, rng() % fs::file_size(db));
      break;
    case 3:
      fs::remove(wal);
      fs::remove(dir / "kovaluna.db-shm", ec);
      break;
    case 4:
      fs::remove(db);
      break;
    default:
      writeBytes(db, "");
      break;
  }
  const std::string damagedMain = fs::exists(db) ? bytesOf(db) : std::string();
  const std::string damagedLog = fs::exists(wal) ? bytesOf(wal) : std::string();

  bool found = false;
  {
    Log quiet(false);
    auto s = PreferencesStore::open(dir, quiet);
    const StoreOpenReport& r = s->report();
    found = r.damaged;
    if (r.damaged) {
      if (!r.restoredFromBackup) return "fail " + what + ": no backup was restored: " + r.message;
      if (r.backupUsed != backups.back()) return "fail " + what + ": not the newest backup";
      if (stateOf(s->entries()) != newest)
        return "fail " + what + ": the restore is not the backup";
      const std::string kept = bytesOf(r.keptAside);
      if (kept != damagedMain && kept != damagedLog)
        return "fail " + what + ": the kept file is not the damaged one";
      for (const auto& e : fs::directory_iterator(dir / "damaged")) {
        const std::string name = e.path().filename().string();
        if (name.ends_with("-shm") || (name.ends_with("-wal") && fs::file_size(e.path()) == 0))
          return "fail " + what + ": a stray " + name + " beside the damaged copy";
      }
    } else if (kind >= 3) {
      return "fail " + what + ": the damage went unseen";
    }
  }
  // The game starts from whatever the store made of it, and plays.
  RealGame g(dir, 50 + static_cast<uint64_t>(index), kStart + 31 * 86400.0);
  if (!g.launch()) return "fail " + what + ": the game did not start";
  g.seconds(10);
  const auto& st = g.game().state();
  for (float v : {st.coinsAV, st.coinsTC, st.fervor})
    if (!std::isfinite(v) || v < 0) return "fail " + what + ": a count is " + std::to_string(v);
  g.quit();
  fs::remove_all(dir, ec);
  return std::string(found ? "found " : "unseen ") + std::to_string(kind);
}

// Found as a player would: 50 coins collected, then the file ruined, and the restored
// wallet was back at the 10 of the launch. Now a backup follows ten minutes of play that
// saved something, and the quit.
TEST(FileDamage, ACollectionIsKeptByTheBackupOfTheNextTenMinutesOrOfTheQuit) {
  for (bool quits : {false, true}) {
    SCOPED_TRACE(quits ? "then quit" : "then ten minutes of play, and lost");
    test::TempDir dir;
    {
      RealGame first(dir.path(), 3);
      first.launch();
      first.seconds(1);
      first.quit();
    }
    {
      Log quiet(false);
      auto s = PreferencesStore::open(dir.path(), quiet);
      s->setInt("game_tutorial_stage", 36);
      s->setInt("game_last_visitor_time", static_cast<int32_t>(kStart) + 86400 * 365);
    }
    RealGame g(dir.path(), 3, kStart + 3600);
    g.launch();
    g.seconds(1);
    g.tap("menuBar");
    ASSERT_TRUE(g.interactable("btnCollect"));
    g.tap("btnCollect");
    g.seconds(1);
    ASSERT_EQ(g.store().getFloat("player_coins"), 60.f);
    if (quits) {
      g.quit();
    } else {
      g.seconds(10 * 60 + 5);
      g.abandon();
    }
    writeBytes(dir.path() / "kovaluna.db", std::string(8192, 'x'));
    fs::remove(dir.path() / "kovaluna.db-wal");
    RealGame after(dir.path(), 3, kStart + 7200);
    after.launch();
    EXPECT_TRUE(after.store().report().restoredFromBackup);
    EXPECT_EQ(after.store().getFloat("player_coins"), 60.f);
    after.quit();
  }
}

TEST(FileDamage, FoundDamageRestoresTheNewestBackupAndKeepsTheFileAside) {
  const long cases = caseCount("KOVALUNA_DAMAGES", 30, 1000, 12);
  test::TempDir scratch("kovaluna-damage");
  const fs::path base = scratch.path() / "base";
  {
    PlayedSession s(base, 31, 30);
    s.play();
  }
  const auto lines = inWorkers(cases, workerCount(), scratch.path(),
                               [&](long i) { return damageOnce(base, i, scratch.path()); });
  long found[6] = {}, unseen[6] = {}, failures = 0;
  for (const std::string& l : lines) {
    if (l.starts_with("found ")) {
      ++found[std::stoi(l.substr(6))];
    } else if (l.starts_with("unseen ")) {
      ++unseen[std::stoi(l.substr(7))];
    } else {
      ++failures;
      ADD_FAILURE() << l;
    }
  }
  std::cout << "file damage, " << cases << " files:";
  for (int k = 0; k < 6; ++k)
    std::cout << " " << kDamages[k] << ": " << found[k] << " found and restored, " << unseen[k]
              << " unseen;";
  std::cout << " " << failures << " failed\n";
  EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace kv::reliability
