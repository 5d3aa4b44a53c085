// The game's fields by name, as the script driver prints them.
#include <gtest/gtest.h>

#include "game/economy/fervor_bar_handler.h"
#include "tests/game/support/game_fixture.h"

namespace kv::test {
namespace {

TEST(Fields, NamesAndFormatsAsTheDriverPrintsThem) {
  PlayingGame f;
  // Set by hand so the printed value is known. It must come out as "0.4", not with the extra
  // digits a float carries when widened to double.
  f.game->fervorBar()->currentscale = 0.4f;
  struct Case {
    const char* name;
    const char* value;
  };
  // Every field comes back as text, whatever its type. Scenes 0 and 12 are the two ends of the
  // accepted range, as the unknown names below show.
  for (auto c : {Case{"coinsTCMAX", "50"},
                 {"coinsAV", "10"},
                 {"tutorial_active", "false"},
                 {"tutorial_stage", "36"},
                 {"last_action", "none"},
                 {"language", "English"},
                 {"donation_time", "1800"},
                 {"prayer_interval", "3600"},
                 {"oracle_interval", "86400"},
                 {"game_nbgem_ms_scene0", "10"},
                 {"game_nbgem_ms_scene12", "25"},
                 {"currentscale", "0.4"},
                 {"speed", "5"},
                 {"noActionTimer", "0"},
                 {"table_size", "1"},
                 {"table_prefab", "inst_table1a"}})
    EXPECT_EQ(f.game->field(c.name), c.value) << c.name;
  // The scene suffix must be a complete number in range: 13 is one too many, an empty suffix is no
  // number, and "1x" must not be read as 1. Each gives nullopt rather than an empty text.
  for (const char* unknown :
       {"nope", "game_nbgem_ms_scene13", "game_nbgem_ms_scene", "game_nbgem_ms_scene1x"})
    EXPECT_EQ(f.game->field(unknown), std::nullopt) << unknown;
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

// Both games are alive before anything changes, so state held in a static would show in b: its
// coins would read 35 instead of 10. The tutorial flags differ because a is past the tutorial and
// b is on its first run.
TEST(Games, TwoGamesInOneProcessShareNothing) {
  PlayingGame a;
  GameFixture b;
  a.mh().modCoin(25);
  a.mh().boostFervor(30, 600);
  a.state().last_action = "pray";
  EXPECT_EQ(b.game->field("coinsAV"), "10");
  EXPECT_EQ(b.game->field("game_bonus_prayfervor"), "0");
  EXPECT_EQ(b.game->field("last_action"), "none");
  EXPECT_EQ(b.game->field("tutorial_active"), "true");
  EXPECT_EQ(a.game->field("tutorial_active"), "false");
}

}  // namespace
}  // namespace kv::test
