// The first run: a store without "game_scene" gets exactly the first-run values, in their
// fixed order, all at once or not at all; a damaged save is never mistaken for a new game
// without the player being told.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "game/core/main_handler.h"
#include "tests/game/support/game_fixture.h"

namespace kv::test {
namespace {

// The store after the very first launch at kNow, in the order the keys are first written.
std::vector<std::string> firstRunLines() {
  std::istringstream in(readFile(fs::path(KOVALUNA_TEST_DIR) / "game/core/first_run_keys.txt"));
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);)
    if (!l.empty()) lines.push_back(l);
  return lines;
}

std::vector<std::string> sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

std::string keyOf(const std::string& line) {
  return line.substr(0, line.find('\t'));
}

TEST(FirstRun, TheStoreHoldsExactlyTheFirstRunValues) {
  GameFixture f;
  EXPECT_EQ(dumpLines(f.prefs()), sorted(firstRunLines()));
}

TEST(FirstRun, KeysAreFirstWrittenInTheirFixedOrder) {
  GameFixture f({.launch = false});
  f.game = std::make_unique<game::Game>(*f.engine, *f.store);
  std::vector<std::string> order;
  int32_t firstPeriodStart = 0;
  f.game->prefs().setWriteObserver([&](std::string_view key) {
    if (std::find(order.begin(), order.end(), key) != order.end()) return;
    order.emplace_back(key);
    if (key == "game_last_donation") firstPeriodStart = f.store->getInt(key);
  });
  f.game->launch();

  std::vector<std::string> expected;
  for (const auto& l : firstRunLines()) expected.push_back(keyOf(l));
  EXPECT_EQ(order, expected);
  // One donation period is due from the start: the box shows full at once.
  EXPECT_EQ(firstPeriodStart, static_cast<int32_t>(kNow) - 1800);
}

TEST(FirstRun, ANewGameStartsTheTutorialWithAFullBox) {
  GameFixture f;
  EXPECT_TRUE(f.active("tutorial"));
  EXPECT_EQ(f.game->field("tutorial_active"), "true");
  EXPECT_EQ(f.game->field("tutorial_stage"), "0");
  EXPECT_EQ(f.game->field("last_action"), "none");
  EXPECT_EQ(f.text("tutorial/Text"), game::line(f.state().text.arrtut, 0));
  EXPECT_EQ(f.text("coinsToCollect"), "50");
  EXPECT_EQ(f.text("coinsToCollectMax"), "/ 50");
  EXPECT_EQ(f.text("coinsAvailable"), "10");
  // Saved as now, held as 0: the first prayer is not held back.
  EXPECT_EQ(f.game->field("player_fervor_last_collect"), "0");
  EXPECT_EQ(f.game->field("game_last_donation"), std::to_string(static_cast<int32_t>(kNow)));
  Object* cam = f.obj("cam1");
  EXPECT_EQ(cam->localPosition(), (Vec3{0, 1.2f, 19}));
  EXPECT_NEAR(cam->localEulerAngles().y, 103.f, 1e-3f);
}

TEST(FirstRun, AStoreWithoutASceneIsInitialisedWhateverElseItHolds) {
  GameFixture f({.launch = false});
  f.store->setString("game_scene", "");
  f.store->setFloat("player_coins", 999);
  f.store->setString("game_table_obj_prefab", "inst_table8e");
  f.store->setInt("game_last_visitor_id", 3);
  f.launch();

  std::vector<std::string> expected = firstRunLines();
  expected.push_back("game_last_visitor_id\tint\t3");  // not a first-run key: left alone
  EXPECT_EQ(dumpLines(f.prefs()), sorted(expected));
}

TEST(FirstRun, ALaterStartKeepsWhatThePlayerHas) {
  GameFixture f;
  f.close();
  f.open();
  f.store->setFloat("player_coins", 77);
  f.store->setInt("game_tutorial_stage", 12);
  f.launch();
  EXPECT_EQ(f.text("coinsAvailable"), "77");
  EXPECT_EQ(f.store->getInt("game_tutorial_stage"), 12);
  EXPECT_EQ(f.store->getString("game_table_obj_prefab"), "inst_table1a");
}

TEST(FirstRun, AKillInTheMiddleLeavesAStoreThatIsNotInitialised) {
  // The first key of the run, the marker itself, and the very last key.
  for (const char* key :
       {"game_tutorial_stage", "game_scene", "game_table_obj_prefab", "game_gem_25_ms_scene12"}) {
    SCOPED_TRACE(key);
    TempDir data;
    EXPECT_TRUE(diesByKill([&] {
      GameFixture child({.launch = false, .dataDir = data.path()});
      child.game = std::make_unique<game::Game>(*child.engine, *child.store);
      killAtWriteOf(child.game->prefs(), key);
      child.game->launch();
    }));

    GameFixture f({.launch = false, .dataDir = data.path()});
    EXPECT_EQ(f.store->getString("game_scene"), "");
    EXPECT_FALSE(f.store->hasKey("game_tutorial_stage"));
    EXPECT_FALSE(f.store->hasKey("player_coins"));
    EXPECT_FALSE(f.store->hasKey("game_table_obj_prefab"));
    // ...so the next start is a first run again, and a whole one.
    f.launch();
    EXPECT_EQ(dumpLines(f.prefs()), sorted(firstRunLines()));
  }
}

TEST(DamagedStore, APlayerWithoutABackupIsToldBeforeTheNewAltar) {
  TempDir data;
  writeFile(data.path() / "kovaluna.db", std::string(4096, 'x'));
  GameFixture f({.dataDir = data.path()});
  ASSERT_TRUE(f.store->report().damaged);
  EXPECT_TRUE(f.active("noticePanel"));
  EXPECT_EQ(f.text("noticeText"), game::line(f.state().text.notices, 0));
  EXPECT_FALSE(f.text("noticeText").empty());
  // The game still runs, from a new altar.
  EXPECT_EQ(f.store->getString("game_scene"), "ms_scene0");
  EXPECT_EQ(f.text("coinsToCollect"), "50");

  f.obj("noticeOk")->getComponent<Button>()->click();
  EXPECT_FALSE(f.active("noticePanel"));
}

TEST(DamagedStore, ARestoredBackupIsNamedAsSuch) {
  TempDir data;
  {
    GameFixture first({.dataDir = data.path()});
    first.store->setFloat("player_coins", 321);
    ASSERT_TRUE(first.store->backup());
  }
  writeFile(data.path() / "kovaluna.db", std::string(4096, 'x'));
  GameFixture f({.dataDir = data.path()});
  ASSERT_TRUE(f.store->report().restoredFromBackup);
  EXPECT_TRUE(f.active("noticePanel"));
  EXPECT_EQ(f.text("noticeText"), game::line(f.state().text.notices, 1));
  EXPECT_NE(f.text("noticeText"), game::line(f.state().text.notices, 0));
  EXPECT_EQ(f.text("coinsAvailable"), "321");  // the backup's game, not a new one
}

TEST(DamagedStore, AHealthyStoreShowsNoNotice) {
  GameFixture f;
  f.reopen(10);
  EXPECT_FALSE(f.active("noticePanel"));
}

}  // namespace
}  // namespace kv::test
