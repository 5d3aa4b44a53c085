// Hostile stores: a seeded generator takes a played save and writes into the file itself
// what no game writes: wrong kinds, ids outside every catalogue, negative and huge sizes and
// counts, NaN and infinite floats, timestamps at 0, negative and at 2^31-1, empty and 1 MB
// texts, scenes and models that do not exist, rows of no kind at all, keys missing as from
// a half-written first run. Each store then runs the start-up and 600 frames in a process
// of its own (the sanitizer build runs them under AddressSanitizer and
// UndefinedBehaviorSanitizer): no crash, every impossible value named once in the log and
// replaced, every value nobody touched still there, coins and fervor real and not
// negative, the box within its capacity, the file whole.
//
// Counts: 40 stores (KOVALUNA_MUTATIONS=N for any number; KOVALUNA_RELIABILITY=full for
// 10,000).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <iostream>
#include <limits>
#include <random>
#include <set>

#include "game/altar/catalogue.h"
#include "game/core/save_rules.h"
#include "support/temp_dir.h"
#include "tests/reliability/support/harness.h"
#include "tests/reliability/support/played_session.h"

namespace kv::reliability {
namespace {

// A change to one key, and whether the game must put it right.
struct Mutation {
  std::string key;
  std::string sql;    // the statement that makes it
  bool impossible;    // no game writes it: it must be named once and replaced
  bool removesKey;    // the key is gone (a half-written first run)
  bool emptiesScene;  // the mark of a started game is gone: the start is a first run
};

// What the played save holds, to pick keys from.
struct BaseSave {
  std::vector<StoreEntry> entries;
  std::set<std::string> firstRunKeys;
};

std::string sqlText(std::string_view s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'') out += '\'';
    out += c;
  }
  return out + "'";
}

std::string upsert(const std::string& key, const std::string& kindAndValue) {
  return "INSERT INTO prefs VALUES(" + sqlText(key) + ", " + kindAndValue +
         ") ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value;";
}

bool endsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// The seeded generator: one mutation of a kind chosen by the seed, on a key that kind fits.
class Mutator {
 public:
  Mutator(const BaseSave& base, uint64_t seed) : base_(base), rng_(seed) {}

  Mutation next() {
    switch (below(10)) {
      case 0:
        return wrongKind();
      case 1:
        return idOutsideCatalogues();
      case 2:
        return badSizeOrCount();
      case 3:
        return badFloat();
      case 4:
        return oddTime();
      case 5:
        return oddText();
      case 6:
        return unknownName();
      case 7:
        return missingKey();
      case 8:
        return rowOfNoKind();
      default:
        return strangerKey();
    }
  }

 private:
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  template <class T>
  const T& pick(const std::vector<T>& v) {
    return v[static_cast<size_t>(below(static_cast<int>(v.size())))];
  }
  std::vector<std::string> keysWhere(const std::function<bool(const StoreEntry&)>& ok) {
    std::vector<std::string> out;
    for (const StoreEntry& e : base_.entries)
      if (ok(e) && e.key != "game_language") out.push_back(e.key);
    return out;
  }
  std::string anyKey() {
    return pick(keysWhere([](const StoreEntry&) { return true; }));
  }

  Mutation wrongKind() {
    auto keys = keysWhere([](const StoreEntry& e) { return e.key != "game_scene"; });
    const std::string key = pick(keys);
    const StoreEntry* e = entry(key);
    const char* values[] = {"0, 'x'", "1, 7", "2, 1.5"};
    int k = below(3);
    if (k == static_cast<int>(e->kind)) k = (k + 1) % 3;
    return {key, upsert(key, values[k]), true, false, false};
  }
  Mutation idOutsideCatalogues() {
    auto keys = keysWhere([](const StoreEntry& e) {
      return e.kind == ValueKind::Int &&
             (endsWith(e.key, "_obj_id") || endsWith(e.key, "_offering_id") ||
              e.key == "game_last_oracle_id" || e.key == "game_last_visitor_id");
    });
    const int32_t ids[] = {-5, 9999, std::numeric_limits<int32_t>::max(),
                           std::numeric_limits<int32_t>::min(), 100000};
    const std::string key = pick(keys);
    return {key, upsert(key, "1, " + std::to_string(ids[below(5)])), true, false, false};
  }
  Mutation badSizeOrCount() {
    auto keys = keysWhere([](const StoreEntry& e) {
      return e.kind == ValueKind::Int &&
             (endsWith(e.key, "_obj_size") || e.key.starts_with("game_last_visitor_count") ||
              e.key.starts_with("game_foundgems_") || e.key == "player_fervor_level" ||
              e.key == "game_tutorial_stage" || e.key.find("_obj_bought") != std::string::npos ||
              e.key.starts_with("game_gem_"));
    });
    const int32_t v[] = {-1, std::numeric_limits<int32_t>::min(), -77, 1000000};
    const std::string key = pick(keys);
    const int k = below(4);
    // A count has no ceiling; a size, a level, a stage or a found mark has.
    const bool count =
        key.starts_with("game_last_visitor_count") || key.starts_with("game_foundgems_");
    return {key, upsert(key, "1, " + std::to_string(v[k])), k < 3 || !count, false, false};
  }
  Mutation badFloat() {
    auto keys = keysWhere([](const StoreEntry& e) { return e.kind == ValueKind::Float; });
    const char* v[] = {"2, NULL", "2, 9e999", "2, -9e999", "2, -1.0", "2, 1e38", "2, 0.5"};
    const std::string key = pick(keys);
    const int k = below(6);
    // No count of the game is NaN, infinite or below zero. A huge number is a possible
    // wallet or fervor, but no capacity or blessing, and more than any box holds; a half is
    // possible fervor or percent, but no coins.
    const bool blessing = key.starts_with("game_bonus_");
    const bool coins = key.starts_with("player_coins");
    const bool impossible =
        k <= 3 ||
        (k == 4 && (blessing || key == "player_coins_tcmax" || key == "player_coins_tc")) ||
        (k == 5 && coins);
    return {key, upsert(key, v[k]), impossible, false, false};
  }
  Mutation oddTime() {
    auto keys = keysWhere([](const StoreEntry& e) {
      return e.kind == ValueKind::Int &&
             (endsWith(e.key, "_start") || endsWith(e.key, "_end") ||
              e.key.find("_last_") != std::string::npos || endsWith(e.key, "_time") ||
              e.key == "player_time_quit" || e.key == "player_fervor_last_collect" ||
              e.key == "player_last_oracle") &&
             !e.key.starts_with("game_last_visitor_count") && e.key != "game_last_oracle_id" &&
             e.key != "game_last_visitor_id" && e.key != "game_last_visitor_offeringid";
    });
    const int32_t v[] = {0, -1, std::numeric_limits<int32_t>::min(),
                         std::numeric_limits<int32_t>::max()};
    const std::string key = pick(keys);
    // An offering's start and end are possible one by one, not always as a pair; the
    // repair's pair rule may clear both, so nothing is demanded of them here.
    return {key, upsert(key, "1, " + std::to_string(v[below(4)])), false, false, false};
  }
  Mutation oddText() {
    auto keys = keysWhere([](const StoreEntry& e) { return e.kind == ValueKind::String; });
    const std::string key = pick(keys);
    if (below(2)) return {key, upsert(key, "0, printf('%.1048576c', 'x')"), true, false, false};
    // An empty text is possible for most texts (an empty slot, no light rays); an empty
    // scene is the mark of a game never started.
    return {key, upsert(key, "0, ''"), false, false, key == "game_scene"};
  }
  Mutation unknownName() {
    auto keys = keysWhere([](const StoreEntry& e) {
      return e.kind == ValueKind::String && (e.key == "game_scene" || endsWith(e.key, "_prefab") ||
                                             e.key == "game_godray" || endsWith(e.key, "_color"));
    });
    const char* v[] = {"ms_scene13", "inst_nothing", "../../etc/passwd", "fx_godrays9", "\x01\x02"};
    const std::string key = pick(keys);
    return {key, upsert(key, "0, " + sqlText(v[below(5)])), true, false, false};
  }
  Mutation missingKey() {
    // A first run that stopped half-way, or a key lost: a first-run key removed.
    std::vector<std::string> keys(base_.firstRunKeys.begin(), base_.firstRunKeys.end());
    const std::string key = pick(keys);
    return {key, "DELETE FROM prefs WHERE key = " + sqlText(key) + ";", false, true,
            key == "game_scene"};
  }
  Mutation rowOfNoKind() {
    const std::string key = anyKey();
    const char* v[] = {"7, 1", "'int', 1", "1, x'00ff'", "-1, 'x'"};
    return {key, upsert(key, v[below(4)]), true, false, false};
  }
  Mutation strangerKey() {
    const char* names[] = {"my_note", "game_gem_99_ms_scene0", "game_offering9_end", "",
                           "\xff\xfe"};
    const char* values[] = {"2, 9e999", "0, ''", "1, -1", "0, printf('%.100000c', 'y')"};
    const std::string key = names[below(5)];
    return {key, upsert(key, values[below(4)]), false, false, false};
  }

  const StoreEntry* entry(const std::string& key) const {
    for (const StoreEntry& e : base_.entries)
      if (e.key == key) return &e;
    return nullptr;
  }

  const BaseSave& base_;
  std::mt19937_64 rng_;
};

int repairLinesNaming(const Log& log, const std::string& key) {
  int n = 0;
  for (const std::string& l : log.recent())
    if (l.find("the saved \"" + key + "\" held") != std::string::npos ||
        l.find("had no \"" + key + "\"") != std::string::npos)
      ++n;
  return n;
}

// Runs one hostile store in the current process (a child of its own). The verdict: empty
// when every rule held, else why not.
std::string checkHostileStore(const fs::path& dir, const BaseSave& base,
                              const std::vector<Mutation>& mutations) {
  RealGame g(dir, 5, kStart + 3 * 86400.0);
  if (!g.launch()) return "the game did not start";
  PreferencesStore& s = g.store();
  const Log& log = g.engine().log();
  game::Catalogues catalogues;
  catalogues.build();

  bool firstRun = false;
  std::set<std::string> touched;
  for (const Mutation& m : mutations) {
    touched.insert(m.key);
    firstRun = firstRun || m.emptiesScene;
  }
  // Each impossible value named once and put right.
  for (const Mutation& m : mutations) {
    if (!m.impossible || firstRun) continue;
    auto rule = game::ruleFor(m.key, catalogues);
    if (!rule) continue;  // a key of no known name is nobody's business
    // Several mutations of one key: only the last counts.
    if (&m != &*std::find_if(mutations.rbegin(), mutations.rend(),
                             [&](const Mutation& o) { return o.key == m.key; }))
      continue;
    const int lines = repairLinesNaming(log, m.key);
    if (lines != 1)
      return "\"" + m.key + "\" was named " + std::to_string(lines) + " times, not once";
    if (s.hasKey(m.key)) {
      if (s.kindOf(m.key) != rule->kind) return "\"" + m.key + "\" still has the wrong kind";
      StoredValue v = s.kindOf(m.key) == ValueKind::String ? StoredValue(s.getString(m.key))
                      : s.kindOf(m.key) == ValueKind::Int  ? StoredValue(s.getInt(m.key))
                                                           : StoredValue(s.getFloat(m.key));
      if (!rule->allows(v)) return "\"" + m.key + "\" still holds an impossible value";
    }
  }
  // Never a silent reset: what nobody touched and no start writes is as it was.
  for (const StoreEntry& e : base.entries) {
    if (touched.contains(e.key) || base.firstRunKeys.contains(e.key)) continue;
    if (e.key == "game_language" || e.key.ends_with("_start") || e.key.ends_with("_end")) continue;
    if (e.key == "player_coins_tc") continue;  // the box is filled to its capacity at most
    if (!s.hasKey(e.key)) return "\"" + e.key + "\", untouched, is gone";
    if (stateOf({e}) !=
        stateOf({StoreEntry{e.key, *s.kindOf(e.key),
                            e.kind == ValueKind::String ? StoredValue(s.getString(e.key))
                            : e.kind == ValueKind::Int  ? StoredValue(s.getInt(e.key))
                                                        : StoredValue(s.getFloat(e.key))}}))
      return "\"" + e.key + "\", untouched, changed";
  }
  if (firstRun && s.getString("game_scene") != "ms_scene0") return "the first run did not happen";

  g.frames(600);
  const auto& st = g.game().state();
  for (float v : {st.coinsAV, st.coinsTC, st.fervor, st.coinsTCMAX})
    if (!std::isfinite(v) || v < 0) return "a coin or fervor count is " + std::to_string(v);
  if (st.coinsTC > st.coinsTCMAX) return "the box holds more than its capacity";
  g.quit();
  const FileState file = fileStateOf(dir / "kovaluna.db");
  if (file.integrity != "ok") return "the file fails its integrity check: " + file.integrity;
  return {};
}

TEST(HostileStores, EveryImpossibleValueIsNamedOnceAndReplacedAndNothingElseMoves) {
  const long cases = caseCount("KOVALUNA_MUTATIONS", 40, 10000);
  test::TempDir scratch("kovaluna-hostile");
  // The played save every case starts from.
  const fs::path baseDir = scratch.path() / "base";
  {
    PlayedSession s(baseDir, 11, 40);
    s.play();
  }
  BaseSave base;
  {
    Log quiet(false);
    auto s = PreferencesStore::open(baseDir, quiet);
    base.entries = s->entries();
  }
  {
    // The keys a first run writes, as the game knows them.
    test::TempDir fresh;
    RealGame g(fresh.path(), 1);
    g.launch();
    for (const StoreEntry& e : g.store().entries())
      if (e.key != "game_language") base.firstRunKeys.insert(e.key);
    g.quit();
  }
  const auto lines = inWorkers(cases, workerCount(), scratch.path(), [&](long i) -> std::string {
    const fs::path dir = scratch.path() / ("case" + std::to_string(i));
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    fs::copy_file(baseDir / "kovaluna.db", dir / "kovaluna.db");
    Mutator gen(base, 1000 + static_cast<uint64_t>(i));
    std::vector<Mutation> mutations;
    std::string sql = "BEGIN;";
    const int n = 1 + static_cast<int>(i % 6);
    for (int k = 0; k < n; ++k) {
      mutations.push_back(gen.next());
      sql += mutations.back().sql;
    }
    sql += "COMMIT;";
    sqlite3* db = nullptr;
    sqlite3_open((dir / "kovaluna.db").c_str(), &db);
    char* err = nullptr;
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    std::string why = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    if (!why.empty()) return "fail case " + std::to_string(i) + ": the generator's SQL: " + why;

    const fs::path verdict = dir / "verdict.txt";
    const pid_t pid = ::fork();
    if (pid == 0) {
      const std::string v = checkHostileStore(dir, base, mutations);
      std::ofstream(verdict) << v;
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::string what;
    for (const Mutation& m : mutations) what += " [" + m.sql.substr(0, 90) + "]";
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      return "crash case " + std::to_string(i) + " (status " + std::to_string(status) + "):" + what;
    std::ifstream in(verdict);
    std::string v((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove_all(dir, ec);
    if (!v.empty()) return "fail case " + std::to_string(i) + ": " + v + ":" + what;
    return "ok";
  });
  long ok = 0, crashes = 0, failures = 0;
  for (const std::string& l : lines) {
    if (l == "ok") {
      ++ok;
      continue;
    }
    (l.starts_with("crash") ? crashes : failures)++;
    if (crashes + failures <= 20) ADD_FAILURE() << l;
  }
  std::cout << "hostile stores: " << ok << " of " << cases << " held every rule, " << crashes
            << " crashed, " << failures << " broke a rule\n";
  EXPECT_EQ(crashes, 0);
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(ok, cases);
}

}  // namespace
}  // namespace kv::reliability
