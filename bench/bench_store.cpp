// The preferences store against the floor it is built on. A store write with commit should
// cost no more than a bare SQLite upsert in the same journal and sync settings (the disk
// sync dominates both); a read comes from the mirror and should never approach the disk.
// Both databases live in TMPDIR (default /tmp), on one filesystem, so they pay the same
// sync; point TMPDIR at the disk being measured.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/preferences_store.h"

namespace {

namespace fs = std::filesystem;

// About as many keys as a furnished altar saves.
constexpr int kKeys = 300;

std::string keyName(int i) {
  return "game_key_" + std::to_string(i);
}

// A folder of its own for one benchmark, removed afterwards.
class BenchDir {
 public:
  BenchDir() {
    std::string pattern = (fs::temp_directory_path() / "kovaluna-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~BenchDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  BenchDir(const BenchDir&) = delete;
  BenchDir& operator=(const BenchDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::unique_ptr<kv::PreferencesStore> filledStore(const fs::path& dir, kv::Log& log) {
  auto store = kv::PreferencesStore::open(dir, log);
  if (!store) throw std::runtime_error("the store did not open");
  auto tx = store->transaction();
  for (int i = 0; i < kKeys; ++i) store->setInt(keyName(i), i);
  tx.commit();
  return store;
}

// (a) One setInt on an existing key outside any transaction: upsert and commit.
void BM_StoreSetIntCommit(benchmark::State& state) {
  BenchDir dir;
  kv::Log log(false);
  auto store = filledStore(dir.path(), log);
  const std::string key = keyName(kKeys / 2);
  int32_t v = 0;
  for (auto _ : state) store->setInt(key, ++v);
}
BENCHMARK(BM_StoreSetIntCommit)->UseRealTime()->Unit(benchmark::kMicrosecond);

void check(sqlite3* db, int rc) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
    throw std::runtime_error(sqlite3_errmsg(db));
}

// (b) The floor: the same upsert through a prepared statement on a bare connection, same
// table, WAL journal, synchronous=FULL.
void BM_BareSqliteUpsert(benchmark::State& state) {
  BenchDir dir;
  sqlite3* db = nullptr;
  const fs::path file = dir.path() / "bare.db";
  check(db,
        sqlite3_open_v2(file.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr));
  check(db, sqlite3_exec(db,
                         "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; CREATE TABLE "
                         "prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)",
                         nullptr, nullptr, nullptr));
  sqlite3_stmt* upsert = nullptr;
  check(db, sqlite3_prepare_v3(db,
                               "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                               "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, "
                               "value = excluded.value",
                               -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr));
  auto put = [&](const std::string& key, int v) {
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, 1);
    sqlite3_bind_int(upsert, 3, v);
    const int rc = sqlite3_step(upsert);
    sqlite3_reset(upsert);
    check(db, rc);
  };
  check(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr));
  for (int i = 0; i < kKeys; ++i) put(keyName(i), i);
  check(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));

  const std::string key = keyName(kKeys / 2);
  int v = 0;
  for (auto _ : state) put(key, ++v);
  sqlite3_finalize(upsert);
  sqlite3_close_v2(db);
}
BENCHMARK(BM_BareSqliteUpsert)->UseRealTime()->Unit(benchmark::kMicrosecond);

// (c) A read from the mirror, walking all keys so no single lookup path stays hot.
void BM_StoreGetInt(benchmark::State& state) {
  BenchDir dir;
  kv::Log log(false);
  auto store = filledStore(dir.path(), log);
  std::vector<std::string> keys;
  for (int i = 0; i < kKeys; ++i) keys.push_back(keyName(i));
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store->getInt(keys[i]));
    if (++i == keys.size()) i = 0;
  }
}
BENCHMARK(BM_StoreGetInt)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
