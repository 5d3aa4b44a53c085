// The rules of the saved keys: at start-up every value the game can never have written goes
// back to what a new game has for that key (or away, for a key a new game does not have),
// with one log line naming it, and everything else stays exactly as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/altar/catalogue.h"
#include "game/core/save_rules.h"
#include "tests/engine/store/store_test_support.h"
#include "tests/game/support/game_fixture.h"

namespace kv::test {
namespace {

// How many repair lines name the key.
int repairLines(const Log& log, const std::string& key) {
  int n = 0;
  for (const std::string& l : log.recent())
    if (l.find("the saved \"" + key + "\" held") != std::string::npos ||
        l.find("had no \"" + key + "\"") != std::string::npos)
      ++n;
  return n;
}

// A played game, closed; `edit` changes the file itself (as an editor or damage would);
// then the game starts again.
struct EditedSave : GameFixture {
  explicit EditedSave(const std::string& sql) : GameFixture() {
    store->setInt("game_tutorial_stage", 36);
    close();
    rawExec(dir / "kovaluna.db", sql);
    launch();
  }
};

TEST(SaveRules, AWalletOfInfinityNothingOrTextIsANewGamesWallet) {
  // Found as a player would: the wallet row edited, and the game showed "inf" coins.
  const char* values[] = {"9e999", "-9e999", "NULL", "'abc'", "-5", "10.5", "1e30"};
  for (const char* v : values) {
    SCOPED_TRACE(v);
    EditedSave f(std::string("UPDATE prefs SET value = ") + v + " WHERE key = 'player_coins'");
    EXPECT_EQ(f.text("coinsAvailable"), "10");
    EXPECT_EQ(f.store->getFloat("player_coins"), 10.f);
    EXPECT_EQ(repairLines(f.engine->log(), "player_coins"), 1);
    EXPECT_FALSE(f.store->report().damaged) << "one bad value is not a damaged file";
    EXPECT_EQ(f.store->getInt("game_tutorial_stage"), 36) << "the rest of the save stays";
  }
}

TEST(SaveRules, ImpossibleValuesGoBackToANewGamesAndOthersStay) {
  struct Case {
    std::string key;
    std::string stored;    // SQL: kind, value
    std::string expected;  // as dump prints it; "" for removed
    bool repaired = true;  // false: a possible value, which stays without a word
  };
  const std::string big = "printf('%.1000000c', 'x')";  // a 1 MB text
  const Case cases[] = {
      // kinds
      {"player_coins", "0, '12'", "float\t10"},
      {"game_scene", "1, 3", "string\tms_scene0"},
      {"game_table_obj_id", "2, 70.0", "int\t70"},
      // catalogue ids, sizes and names
      {"game_table_obj_id", "1, 9999", "int\t70"},
      {"game_table_obj_id", "1, 110", "int\t70"},  // a plate's id on the table
      {"game_table_obj_size", "1, -1", "int\t1"},
      {"game_table_obj_size", "1, 2000000000", "int\t1"},
      {"game_table_obj_prefab", "0, 'inst_nothing'", "string\tinst_table1a"},
      {"game_drink1_offering_id", "1, 500", "int\t-1"},
      {"game_candle1_offering_prefab", "0, 'inst_cup1'", "string\tinst_candle1"},
      {"game_offering1_offering_prefab", "0, 'inst_nothing'", ""},
      {"game_table_obj_bought9999", "1, 1", ""},
      {"game_mainStatue1_obj_ferv", "1, -4", "int\t2"},
      {"game_scene", "0, 'ms_scene99'", "string\tms_scene0"},
      {"game_scene_obj_id", "1, 70", "int\t244"},
      {"game_donationbox_obj_id", "1, 244", "int\t189"},
      {"player_coins_tcmax", "2, 51.0", "float\t50"},
      {"player_fervor_level", "1, 72", "int\t0"},
      {"game_tutorial_stage", "1, 37", "int\t0"},
      {"game_last_oracle_id", "1, 100", ""},
      {"game_gem_1_ms_scene0", "1, 2", "int\t0"},
      {"game_godray", "0, 'fx_nothing'", ""},
      {"game_language", "0, 'Klingon'", "string\tEnglish"},
      {"game_drink2_color", "0, 'ink'", ""},
      // floats that are no numbers, percentages no blessing gives
      {"player_fervor", "2, NULL", "float\t0"},
      {"player_fervor", "2, -9e999", "float\t0"},
      {"game_bonus_donation", "2, 1000000000.0", "float\t0"},
      // empty and huge texts
      {"game_scene", "0, " + big, "string\tms_scene0"},
      {"game_extra1_obj_picture", "0, " + big, ""},
      {"game_last_oracle_date", "0, '01.01.2026'", ""},
      // possible values stay
      {"player_coins", "2, 123456.0", "float\t123456", false},
      {"game_table_obj_id", "1, 72", "int\t72", false},
      {"game_drink1_offering_id", "1, 19", "int\t19", false},
      {"game_last_oracle_id", "1, 99", "int\t99", false},
      {"game_extra1_obj_picture", "0, ''", "string\t", false},
      {"game_last_oracle_date", "0, '2026/01/01'", "string\t2026/01/01", false},
      {"game_bonus_prayfervor", "2, 40.0", "float\t40", false},
      {"game_godray", "0, 'fx_godrays3'", "string\tfx_godrays3", false},
      {"game_last_visitor_count4", "1, 12", "int\t12", false},
      // any time is possible: the clock may have been anywhere
      {"player_last_oracle", "1, 2147483647", "int\t2147483647", false},
      {"game_last_visitor_time", "1, -2147483648", "int\t-2147483648", false},
      {"game_last_ad", "1, 0", "int\t0", false},
      // keys of no known name are nobody's business here
      {"my_note", "2, 9e999", "float\tinf", false},
      {"game_gem_99_ms_scene0", "1, 7", "int\t7", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key + " = " + c.stored.substr(0, 40));
    EditedSave f("INSERT INTO prefs VALUES('" + c.key + "', " + c.stored +
                 ") ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    std::string got;
    for (const std::string& l : dumpLines(f.prefs()))
      if (l.starts_with(c.key + "\t")) got = l.substr(c.key.size() + 1);
    EXPECT_EQ(got, c.expected);
    // A value that stays needs no word; one put right gets exactly one.
    EXPECT_EQ(repairLines(f.engine->log(), c.key), c.repaired ? 1 : 0);
    EXPECT_FALSE(f.store->getString("game_scene").empty()) << "never a new game";
    if (c.key != "game_tutorial_stage") {
      EXPECT_EQ(f.store->getInt("game_tutorial_stage"), 36);
    }

    // Put right once: the next start finds nothing to say.
    f.reopen();
    EXPECT_EQ(repairLines(f.engine->log(), c.key), 0);
  }
}

TEST(SaveRules, AStartedGameGetsBackEveryFirstRunKeyItLacks) {
  EditedSave f(
      "DELETE FROM prefs WHERE key IN ('game_table_obj_prefab', 'player_coins', "
      "'game_drink3_offering_id', 'game_gem_25_ms_scene12')");
  EXPECT_EQ(f.store->getString("game_table_obj_prefab"), "inst_table1a");
  EXPECT_EQ(f.store->getFloat("player_coins"), 10.f);
  EXPECT_EQ(f.store->getInt("game_drink3_offering_id"), -1);
  EXPECT_TRUE(f.store->hasKey("game_gem_25_ms_scene12"));
  for (const char* k : {"game_table_obj_prefab", "player_coins", "game_drink3_offering_id"})
    EXPECT_EQ(repairLines(f.engine->log(), k), 1) << k;
  EXPECT_EQ(f.state().table_prefab, "inst_table1a") << "the table stands again";
}

TEST(SaveRules, KeysPossibleAloneButNotTogetherArePutRight) {
  {
    // More coins in the box than it holds: it is full, and no fuller.
    EditedSave f(
        "UPDATE prefs SET value = 400.0 WHERE key = 'player_coins_tc'; "
        "UPDATE prefs SET value = 100.0 WHERE key = 'player_coins_tcmax'");
    EXPECT_EQ(f.text("coinsToCollect"), "100");
    EXPECT_EQ(f.store->getFloat("player_coins_tc"), 100.f);
  }
  {
    // An offering that ends before it was placed, or lasts a year.
    EditedSave f(
        "INSERT INTO prefs VALUES('game_candle1_start', 1, 1767225600), "
        "('game_candle1_end', 1, 1767225000), ('game_candle2_start', 1, 1767225600), "
        "('game_candle2_end', 1, 1798761600)");
    for (const char* k :
         {"game_candle1_start", "game_candle1_end", "game_candle2_start", "game_candle2_end"})
      EXPECT_FALSE(f.store->hasKey(k)) << k;
    EXPECT_EQ(f.state().tempFervor, 0.f);
  }
}

TEST(SaveRules, EveryFirstRunValueFollowsItsOwnRule) {
  // The rules and the first run agree: a new game repairs nothing.
  GameFixture f;
  for (const std::string& l : f.engine->log().recent())
    EXPECT_EQ(l.find("the saved \""), std::string::npos) << l;
  game::Catalogues c;
  c.build();
  int known = 0;
  for (const StoreEntry& e : f.store->entries()) {
    auto rule = game::ruleFor(e.key, c);
    ASSERT_TRUE(rule) << e.key << " is written by the game but has no rule";
    EXPECT_EQ(rule->kind, e.kind) << e.key;
    EXPECT_TRUE(rule->allows(e.value)) << e.key;
    ++known;
  }
  EXPECT_GT(known, 300);
}

}  // namespace
}  // namespace kv::test
