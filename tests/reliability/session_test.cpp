// The seeded session the harnesses play: it really does what a player does, and the same
// seed plays it the same way to the last saved value.
#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "tests/reliability/support/harness.h"
#include "tests/reliability/support/played_session.h"

namespace kv::reliability {
namespace {

// Each run gets a fresh directory, so nothing but the seed, 7, links the two; the saved rows are
// then compared byte for byte.
TEST(Session, TheSameSeedPlaysTheSameSessionToTheLastValue) {
  std::string states[2];
  std::map<std::string, int> played;
  for (std::string& state : states) {
    test::TempDir dir;
    PlayedSession s(dir.path(), 7, 25);
    s.play();
    played = s.played;
    state = fileStateOf(dir.path() / "kovaluna.db").state;
  }
  EXPECT_EQ(states[0], states[1]);
  // Keys are labels with their detail, so "offering: candle" and "offering: drink" count as two;
  // the map holds the second run's.
  EXPECT_GT(played.size(), 6u) << "a session plays many kinds of steps";
}

TEST(Session, ASessionBuysPlacesPraysCollectsAndDraws) {
  test::TempDir dir;
  PlayedSession s(dir.path(), 3, 50);
  int commits = 0;
  // The hook also gets the store that start() opens directly between two launches, so its commits
  // count too.
  s.onStoreOpened = [&](PreferencesStore& st) { st.setCommitObserver([&] { ++commits; }); };
  s.play();
  Log quiet(false);
  auto st = PreferencesStore::open(dir.path(), quiet);
  int placed = 0, bought = 0;
  for (const StoreEntry& e : st->entries()) {
    placed += e.key.ends_with("_start");
    // A row number follows this part of the key: table size 3 gives game_table_obj_bought72, so a
    // suffix test would miss it.
    bought += e.key.find("_obj_bought") != std::string::npos;
  }
  EXPECT_GT(placed, 0) << "an offering was placed";
  EXPECT_GT(bought, 22) << "furnishings beyond a new altar's were bought";
  // start() writes exactly 75000, so the value must have risen during play.
  EXPECT_GT(st->getFloat("player_fervor"), 75000.f) << "a prayer was said";
  EXPECT_NE(st->getInt("player_last_oracle"), 0) << "the oracle was drawn";
  EXPECT_GT(commits, 60);
  for (const auto& [what, n] : s.played) std::cout << what << ": " << n << "\n";
}

}  // namespace
}  // namespace kv::reliability
