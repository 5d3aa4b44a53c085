// The preferences store's values, persistence and transaction scopes. Anything that must
// be on disk is checked after a reopen or in a process that was killed, never only in the
// mirror.
#include "engine/store/preferences_store.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/log.h"
#include "tests/engine/store/store_test_support.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using test::runThenKill;
using test::TempDir;

// Gives each test its own folder with a store already open on it. A test writes through store,
// then calls reopen() to drop the mirror and see what the file holds. Tests that work in a killed
// process reset store first and open it again afterwards, so the parent holds no store on the file
// meanwhile.
class StoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<PreferencesStore> open() {
    auto s = PreferencesStore::open(dir.path(), log);
    // EXPECT and not ASSERT, because gtest's ASSERT macros can only be used in functions returning
    // void. A null store is therefore recorded as a failure and still handed back.
    EXPECT_NE(s, nullptr);
    return s;
  }
  // Closes the current store and opens the file again, so reads come from disk.
  void reopen() {
    // Closing comes first on purpose: a bare assignment would run open() before destroying the old
    // store, and two stores would be open on the same file for a moment.
    store.reset();
    store = open();
  }
  // Empties the file behind the store's back, for tests that run several cases in a row.
  void wipe() {
    store.reset();
    // The delete bypasses the store, so a store left open would keep the old values in its mirror.
    // Hence the close before it and the fresh open after it.
    test::rawExec(dir.path() / "kovaluna.db", "DELETE FROM prefs");
    store = open();
  }

  // The order of these members matters. The initializer of store calls open(), which uses dir and
  // log, so both must be declared above it; destruction runs the other way round, and the store
  // closes before its log and folder go.
  TempDir dir;
  Log log{false};
  std::unique_ptr<PreferencesStore> store = open();
};

// ---- Reads --------------------------------------------------------------------------

TEST_F(StoreTest, NeverWrittenKeysReadTheirKindsEmptyValue) {
  store->setInt("other", 5);
  EXPECT_EQ(store->getString("missing"), "");
  EXPECT_EQ(store->getInt("missing"), 0);
  // Compared by bits because -0.0f == 0.0f is true, so a plain comparison would let a negative
  // zero through.
  EXPECT_EQ(std::bit_cast<uint32_t>(store->getFloat("missing")), 0u);  // +0.0, not -0.0
  EXPECT_FALSE(store->hasKey("missing"));
  EXPECT_EQ(store->kindOf("missing"), std::nullopt);
  // Only "other" counts: the reads of "missing" above must not have created an entry for it.
  EXPECT_EQ(store->size(), 1u);
}

TEST_F(StoreTest, ReadingAnotherKindGivesThatKindsEmptyValue) {
  store->setString("s", "12");  // text that looks like a number is still text
  store->setInt("i", 7);
  store->setFloat("f", 2.5f);
  // The first pass reads the values as just written; the reopen() at the end of the body makes the
  // second pass read them from the file. The later two-pass loops work the same way.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "mirror" : "after reopen");
    EXPECT_EQ(store->getInt("s"), 0);
    EXPECT_EQ(store->getFloat("s"), 0.0f);
    EXPECT_EQ(store->getString("i"), "");
    EXPECT_EQ(store->getFloat("i"), 0.0f);
    EXPECT_EQ(store->getString("f"), "");
    EXPECT_EQ(store->getInt("f"), 0);
    EXPECT_EQ(store->kindOf("s"), ValueKind::String);
    EXPECT_EQ(store->kindOf("i"), ValueKind::Int);
    EXPECT_EQ(store->kindOf("f"), ValueKind::Float);
    reopen();
  }
}

TEST_F(StoreTest, WritingAnotherKindReplacesKindAndValue) {
  store->setInt("k", 42);
  store->setString("k", "now text");
  store->setFloat("g", 1.5f);
  store->setInt("g", -3);
  reopen();
  EXPECT_EQ(store->kindOf("k"), ValueKind::String);
  EXPECT_EQ(store->getString("k"), "now text");
  EXPECT_EQ(store->getInt("k"), 0);
  EXPECT_EQ(store->kindOf("g"), ValueKind::Int);
  EXPECT_EQ(store->getInt("g"), -3);
  // Four writes to two keys leave two entries, so a change of kind replaces the entry instead of
  // adding one per kind.
  EXPECT_EQ(store->size(), 2u);
}

// ---- Persistence --------------------------------------------------------------------

TEST_F(StoreTest, FloatsSurviveReopenBitForBit) {
  // 0.1f and 1/3 have no exact binary form and would expose a round trip through shortened decimal
  // text. The last literal, 2^24 + 1, does not fit a float and is already rounded to 16777216
  // here, so that is the value expected back.
  const float floats[] = {0.1f,
                          -0.0f,
                          1.0f / 3.0f,
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::max(),
                          -std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(),
                          16777217.0f};
  for (size_t i = 0; i < std::size(floats); ++i)
    store->setFloat("f" + std::to_string(i), floats[i]);
  reopen();
  ASSERT_FALSE(store->report().damaged);
  // Bits are compared because == would accept 0.0 in place of -0.0.
  for (size_t i = 0; i < std::size(floats); ++i)
    EXPECT_EQ(std::bit_cast<uint32_t>(store->getFloat("f" + std::to_string(i))),
              std::bit_cast<uint32_t>(floats[i]))
        << "f" << i << " = " << floats[i];
}

TEST_F(StoreTest, NaNIsKeptAsNaNWithoutSpoilingTheFile) {
  // SQLite turns a NaN bound as a double into NULL, so after the reopen both the value and its
  // kind need checking. Only isnan() is asked for: NaN never equals itself, and its exact bits are
  // not part of this test.
  store->setFloat("nan", std::numeric_limits<float>::quiet_NaN());
  store->setInt("coins", 9);
  reopen();
  EXPECT_FALSE(store->report().damaged);
  EXPECT_TRUE(std::isnan(store->getFloat("nan")));
  EXPECT_EQ(store->kindOf("nan"), ValueKind::Float);
  EXPECT_EQ(store->getInt("coins"), 9);
}

TEST_F(StoreTest, IntsAndStringsSurviveReopen) {
  const std::pair<const char*, int32_t> ints[] = {
      {"min", INT32_MIN}, {"max", INT32_MAX}, {"zero", 0}, {"minus", -1}, {"ts", 1714558923}};
  const std::pair<std::string, std::string> strings[] = {
      {"vi", "Nam mô A Di Đà Phật"},     {"ja", "南無阿弥陀仏"}, {"th", "พระพุทธเจ้า"}, {"empty", ""},
      {"nul", std::string("a\0b", 3)},  // text with a NUL byte keeps its length
      {"long", std::string(200000, 'x')}};
  for (auto [k, v] : ints) store->setInt(k, v);
  for (const auto& [k, v] : strings) store->setString(k, v);
  // A default view has no pointer at all; the empty key must still be stored as text.
  store->setString(std::string_view{}, "the empty key");
  reopen();
  ASSERT_FALSE(store->report().damaged) << store->report().message;
  for (auto [k, v] : ints) EXPECT_EQ(store->getInt(k), v) << k;
  for (const auto& [k, v] : strings) EXPECT_EQ(store->getString(k), v) << k;
  EXPECT_EQ(store->getString(""), "the empty key");
}

TEST_F(StoreTest, EntriesAreInByteOrderOfTheKey) {
  for (const char* k : {"é", "a", "B", "aa", "_", "Z", "ab"}) store->setInt(k, 1);
  // Rewriting "a" as text must keep its single entry and its place, which is index 3 in the
  // expected order.
  store->setString("a", "text");
  // Bytes compare as unsigned: B is 0x42, Z 0x5A, _ 0x5F, a 0x61, and é starts with 0xC3 in UTF-8,
  // so it comes last. A prefix sorts before the longer key, so "a" precedes "aa".
  const std::vector<std::string> expected{"B", "Z", "_", "a", "aa", "ab", "é"};
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "mirror" : "after reopen");
    std::vector<std::string> keys;
    for (const auto& e : store->entries()) keys.push_back(e.key);
    EXPECT_EQ(keys, expected);
    const auto entries = store->entries();
    EXPECT_EQ(entries[3].kind, ValueKind::String);
    EXPECT_EQ(std::get<std::string>(entries[3].value), "text");
    EXPECT_EQ(std::get<int32_t>(entries[0].value), 1);
    reopen();
  }
}

TEST_F(StoreTest, AValueSetJustBeforeAKillIsThere) {
  store->setInt("coins", 10);
  // The 10 is written and the store closed before the other process starts, so finding 250 later
  // proves that the other process's write replaced a value already in the file.
  store.reset();
  const bool killed = runThenKill([&] {
    Log quiet(false);
    auto s = PreferencesStore::open(dir.path(), quiet);
    // An ordinary exit instead of a kill, so a store that failed to open shows up in the check of
    // killed below.
    if (!s) ::_exit(3);
    s->setInt("coins", 250);
    s->setFloat("bonus", 0.1f);
    s->setString("game_scene", "ms_scene3");
  });
  ASSERT_TRUE(killed);
  store = open();
  EXPECT_FALSE(store->report().damaged);
  EXPECT_EQ(store->getInt("coins"), 250);
  EXPECT_EQ(store->getFloat("bonus"), 0.1f);
  EXPECT_EQ(store->getString("game_scene"), "ms_scene3");
}

// ---- Transaction scopes ---------------------------------------------------------------

TEST_F(StoreTest, ACommittedScopeWritesEveryKey) {
  {
    auto tx = store->transaction();
    EXPECT_TRUE(store->inTransaction());
    store->setInt("coins", 80);
    store->setString("last_action", "buyCandle2");
    store->setFloat("fervor", 12.5f);
    tx.commit();
    // commit() itself ends the scope, while tx is still alive; its destructor at the brace below
    // then has nothing left to undo.
    EXPECT_FALSE(store->inTransaction());
  }
  reopen();
  EXPECT_EQ(store->getInt("coins"), 80);
  EXPECT_EQ(store->getString("last_action"), "buyCandle2");
  EXPECT_EQ(store->getFloat("fervor"), 12.5f);
}

TEST_F(StoreTest, AnAbandonedScopeLeavesEverythingAsBefore) {
  store->setInt("coins", 100);
  store->setString("name", "Lan");
  const auto before = store->entries();
  {
    // Nothing commits this scope, so the destructor of tx abandons it at the closing brace. The
    // undo has to restore kinds as well as values, and remove the key that did not exist before.
    auto tx = store->transaction();
    store->setString("coins", "changed kind");
    store->setInt("coins", 5);  // the same key twice: the first value before the scope wins
    store->setFloat("name", 3.0f);
    store->setInt("new_key", 9);
  }
  EXPECT_FALSE(store->inTransaction());
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "mirror" : "after reopen");
    EXPECT_EQ(store->kindOf("coins"), ValueKind::Int);
    EXPECT_EQ(store->getInt("coins"), 100);
    EXPECT_EQ(store->kindOf("name"), ValueKind::String);
    EXPECT_EQ(store->getString("name"), "Lan");
    EXPECT_FALSE(store->hasKey("new_key"));
    EXPECT_EQ(store->entries().size(), before.size());
    reopen();
  }
}

TEST_F(StoreTest, NestedScopesCommitOnlyWhatEveryEnclosingScopeKept) {
  struct Case {
    bool innerCommits, outerCommits;
    std::optional<int> outer, inner;  // expected afterwards; nullopt = key absent
  };
  // Every row starts with outer = 1; the outer scope writes 10, then the inner one writes 3 and
  // inner = 2. Abandoning only the inner scope must bring outer back to 10, the value when that
  // scope opened, and not to 1.
  const Case cases[] = {
      {true, true, 3, 2},
      {true, false, 1, std::nullopt},   // the outer abandon takes the inner commit with it
      {false, true, 10, std::nullopt},  // only the outer's own writes remain
      {false, false, 1, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "inner " << (c.innerCommits ? "commits" : "abandons")
                                    << ", outer " << (c.outerCommits ? "commits" : "abandons"));
    // Written outside both scopes, so it commits by itself and is the value an abandoned outer
    // scope returns to.
    store->setInt("outer", 1);
    {
      auto outer = store->transaction();
      store->setInt("outer", 10);
      {
        auto inner = store->transaction();
        store->setInt("inner", 2);
        store->setInt("outer", 3);
        if (c.innerCommits) inner.commit();
      }
      // However the inner scope ended, it closed only itself; the outer one must still be open
      // here.
      EXPECT_TRUE(store->inTransaction());
      if (c.outerCommits) outer.commit();
    }
    for (int pass = 0; pass < 2; ++pass) {
      SCOPED_TRACE(pass == 0 ? "mirror" : "after reopen");
      // Presence and value are folded into one optional, so an absent key cannot pass for a stored
      // 0.
      EXPECT_EQ(store->hasKey("outer") ? std::optional<int>(store->getInt("outer")) : std::nullopt,
                c.outer);
      EXPECT_EQ(store->hasKey("inner") ? std::optional<int>(store->getInt("inner")) : std::nullopt,
                c.inner);
      reopen();
    }
    // Without this the inner = 2 committed by the first row would still be there for the rows that
    // expect the key to be absent.
    wipe();
  }
}

TEST_F(StoreTest, AKillInsideAScopeLeavesNoneOfItOnDisk) {
  // With the inner scope committed too: only the outermost release may reach the file.
  for (bool innerCommitted : {false, true}) {
    SCOPED_TRACE(innerCommitted ? "inner scope committed" : "single open scope");
    store->setInt("coins", 100);
    store.reset();
    const bool killed = runThenKill([&] {
      Log quiet(false);
      auto s = PreferencesStore::open(dir.path(), quiet);
      if (!s) ::_exit(3);
      // This scope is never committed. The kill comes inside the body, while tx and s are alive,
      // so no destructor gets to roll back: the file alone must come back without the scope's
      // writes.
      auto tx = s->transaction();
      s->setInt("coins", 40);
      s->setString("game_candle1", "3");
      auto inner = s->transaction();
      s->setInt("game_candle1_end", 1714558923);
      if (innerCommitted) inner.commit();
      ::kill(::getpid(), SIGKILL);
    });
    ASSERT_TRUE(killed);
    store = open();
    EXPECT_FALSE(store->report().damaged);
    EXPECT_EQ(store->getInt("coins"), 100);
    EXPECT_FALSE(store->hasKey("game_candle1"));
    EXPECT_FALSE(store->hasKey("game_candle1_end"));
  }
}

TEST_F(StoreTest, WritesAfterAClosedScopeCommitAtOnceAgain) {
  // Rolling back to a savepoint leaves SQLite's transaction open until it is released;
  // a write after that must still be durable on its own.
  store.reset();
  // A lone write follows each way a scope can end, first an abandon and then a commit, so a
  // transaction left open by either would show as a missing key.
  const bool killed = runThenKill([&] {
    Log quiet(false);
    auto s = PreferencesStore::open(dir.path(), quiet);
    if (!s) ::_exit(3);
    {
      auto abandoned = s->transaction();
      s->setInt("a", 1);
    }
    s->setInt("after_abandon", 2);
    {
      auto kept = s->transaction();
      s->setInt("b", 3);
      kept.commit();
    }
    s->setInt("after_commit", 4);
  });
  ASSERT_TRUE(killed);
  store = open();
  EXPECT_FALSE(store->hasKey("a"));
  EXPECT_EQ(store->getInt("after_abandon"), 2);
  EXPECT_EQ(store->getInt("b"), 3);
  EXPECT_EQ(store->getInt("after_commit"), 4);
}

TEST_F(StoreTest, AMovedScopeIsOwnedByItsNewHolder) {
  for (bool commit : {true, false}) {
    SCOPED_TRACE(commit ? "new holder commits" : "new holder abandons");
    // An optional outside the block lets the scope outlive tx and lets the test choose the moment
    // it ends, with reset().
    std::optional<PreferencesStore::Transaction> holder;
    {
      auto tx = store->transaction();
      store->setInt("moved", 7);
      holder.emplace(std::move(tx));
    }  // the moved-from scope ends here and must not undo anything
    EXPECT_TRUE(store->inTransaction());
    EXPECT_EQ(store->getInt("moved"), 7);
    if (commit) {
      holder->commit();
      holder->commit();  // a second commit is harmless
    }
    // Destroys the scope: after a commit this changes nothing, otherwise it abandons the write, so
    // the key exists after the reopen only when commit is true.
    holder.reset();
    EXPECT_FALSE(store->inTransaction());
    reopen();
    EXPECT_EQ(store->hasKey("moved"), commit);
    wipe();
  }
}

TEST(StoreOpen, AFolderThatCannotBeMadeGivesAStoreThatPlaysOnInMemory) {
  TempDir dir;
  // A plain file standing where a parent folder is needed makes the creation fail for root too,
  // which permission bits would not.
  test::writeBytes(dir.path() / "plain_file", "not a folder");
  Log log(false);
  auto lost = PreferencesStore::open(dir.path() / "plain_file" / "data", log);
  ASSERT_NE(lost, nullptr);
  EXPECT_TRUE(lost->report().readOnly);
  EXPECT_TRUE(log.contains("cannot be created"));
  EXPECT_NE(lost->report().message.find("Progress cannot be saved"), std::string::npos);
  lost->setInt("coins", 3);
  EXPECT_EQ(lost->getInt("coins"), 3);  // the game goes on with it
  EXPECT_FALSE(lost->allSaved());
  // The single setInt outside a scope is one commit, and it is counted as failed although the
  // value stays readable.
  EXPECT_EQ(lost->failedCommits(), 1);

  // A folder that does not exist yet is made, with its backups/ and damaged/ beside.
  auto store = PreferencesStore::open(dir.path() / "a" / "b", log);
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(fs::is_directory(dir.path() / "a" / "b" / "backups"));
  EXPECT_TRUE(fs::is_directory(dir.path() / "a" / "b" / "damaged"));
  EXPECT_TRUE(fs::exists(store->dbPath()));
  EXPECT_FALSE(store->report().damaged);
  EXPECT_FALSE(store->report().readOnly);
  EXPECT_EQ(store->report().message, "");
}

TEST_F(StoreTest, AnErasedKeyReadsAsNeverWritten) {
  store->setInt("coins", 5);
  store->setString("name", "Lan");
  store->erase("coins");
  // Erasing a key that was never written must do nothing; the size of 1 checked below is "name"
  // alone.
  store->erase("never_there");
  {
    auto abandoned = store->transaction();
    // The erase shows at once inside the scope, and abandoning the scope must bring "Lan" back
    // both in the mirror and in the file.
    store->erase("name");
    EXPECT_FALSE(store->hasKey("name"));
  }
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "mirror" : "after reopen");
    EXPECT_FALSE(store->hasKey("coins"));
    EXPECT_EQ(store->getInt("coins"), 0);
    EXPECT_EQ(store->getString("name"), "Lan");
    EXPECT_EQ(store->size(), 1u);
    reopen();
  }
}

TEST_F(StoreTest, TheCommitObserverSeesEveryCommitOnce) {
  int commits = 0;
  store->setCommitObserver([&] { ++commits; });
  store->setInt("a", 1);
  store->setInt("b", 2);
  EXPECT_EQ(commits, 2);
  {
    auto tx = store->transaction();
    store->setInt("c", 3);
    {
      auto inner = store->transaction();
      store->setInt("d", 4);
      inner.commit();
    }
    EXPECT_EQ(commits, 2) << "nothing reaches the disk before the outermost commit";
    tx.commit();
  }
  // Two writes and a nested commit add just one to the earlier 2: the observer counts outermost
  // commits, not writes or scopes.
  EXPECT_EQ(commits, 3);
  {
    auto abandoned = store->transaction();
    store->setInt("e", 5);
  }
  EXPECT_EQ(commits, 3);
}

TEST(InMemoryStore, HoldsValuesAndScopesWithoutAFolder) {
  Log log(false);
  auto s = PreferencesStore::openInMemory(log);
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->report().readOnly);
  s->setFloat("coins", 10);
  {
    auto tx = s->transaction();
    s->setFloat("coins", 2);
  }
  EXPECT_EQ(s->getFloat("coins"), 10.f);
  // True even though there is no file: no commit has failed, and a store in memory is not reported
  // as read-only either.
  EXPECT_TRUE(s->allSaved());
  EXPECT_FALSE(s->backup()) << "a store in memory has nowhere to put a copy";
}

}  // namespace
}  // namespace kv
