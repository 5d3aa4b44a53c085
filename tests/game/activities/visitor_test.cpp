// Visitors: the dialog, the greeting of a first and a later visit, and every kind of gift.
#include <gtest/gtest.h>

#include "tests/game/support/played_game.h"

namespace kv::test {
namespace {

// addVisitor takes the guest first and the gift second. Showing the dialog only chooses the texts;
// the visit is counted and the gift given when OK is tapped.
TEST(Visitor, TheDialogShowsTheGuestAndGreetsAFirstVisitDifferently) {
  PlayedGame g;
  const auto& t = g.state().text;
  g.mh().addVisitor(3, 1);
  EXPECT_TRUE(g.shown("visitor"));
  EXPECT_EQ(g.text("visitorTitle"), t.arrvisitor[3]);
  EXPECT_EQ(g.text("visitorText"), t.arrmsgvisitor1[3]);
  g.tap("visitorOk");
  EXPECT_FALSE(g.shown("visitor"));
  EXPECT_EQ(g.store->getInt("game_last_visitor_count3"), 1);
  EXPECT_EQ(g.store->getInt("game_last_visitor_id"), 3);
  EXPECT_EQ(g.store->getInt("game_last_visitor_time"), g.now());
  // The count of 1 saved by the first OK now selects the second set of greetings. This dialog is
  // left without an answer on purpose.
  g.mh().addVisitor(3, 1);
  EXPECT_EQ(g.text("visitorText"), t.arrmsgvisitor2[3]);
  // OK answers for the visitor shown last.
  g.mh().addVisitor(5, 1);
  g.tap("visitorOk");
  // Still 1: guest 3's second dialog was replaced before OK, so it was not counted.
  EXPECT_EQ(g.store->getInt("game_last_visitor_count3"), 1);
  EXPECT_EQ(g.store->getInt("game_last_visitor_count5"), 1);
}

TEST(Visitor, CoinsGrowWithTheLevelAndLevelZeroGivesNothing) {
  struct Case {
    int32_t level;
    float lo, hi;
  };
  // The coins lie between 30 and 50 for each level: level 4 gives 4 x 30 = 120 up to 4 x 50 = 200,
  // and level 0 gives exactly 0.
  for (Case c : {Case{0, 0, 0}, {1, 30, 50}, {4, 120, 200}}) {
    PlayedGame g;
    g.state().player_fervor_level = c.level;
    // Read before the visit, so that only the difference counts and the starting wallet does not
    // matter.
    float before = g.state().coinsAV;
    g.mh().addVisitor(1, 1);
    g.tap("visitorOk");
    float got = g.state().coinsAV - before;
    EXPECT_GE(got, c.lo) << c.level;
    EXPECT_LE(got, c.hi) << c.level;
    // Casting to int drops a fraction, so the two sides are equal only for a whole number.
    EXPECT_EQ(got, static_cast<float>(static_cast<int>(got))) << "whole coins";
    EXPECT_EQ(g.store->getInt("game_last_visitor_offeringid"), 1);
    EXPECT_TRUE(g.shown("coinImage")) << "the coin shows even for +0";
  }
}

TEST(Visitor, ABlessingComesWithAFewCoinsAndIsRecordedAsCoins) {
  PlayedGame g;
  g.state().player_fervor_level = 5;
  float before = g.state().coinsAV;
  g.mh().addVisitor(9, 6);
  g.tap("visitorOk");
  float percent = g.store->getFloat("game_bonus_donation");
  EXPECT_TRUE(percent == 10 || percent == 20 || percent == 30 || percent == 40) << percent;
  // What is saved is the moment the blessing ends, two hours ahead, not its length.
  EXPECT_EQ(g.store->getInt("game_bonus_donation_time"), g.now() + 7200);
  float coins = g.state().coinsAV - before;
  // Beside a blessing the coins are 10 to 20 for each level, here 5 x 10 = 50 to 5 x 20 = 100,
  // less than for a gift of coins alone.
  EXPECT_GE(coins, 50);
  EXPECT_LE(coins, 100);
  EXPECT_EQ(g.store->getInt("game_last_visitor_offeringid"), 1);

  // Gift 7 draws from the same four percentages as gift 6 but saves its result under the prayer's
  // own key.
  g.mh().addVisitor(8, 7);
  g.tap("visitorOk");
  float prayer = g.store->getFloat("game_bonus_prayfervor");
  EXPECT_TRUE(prayer == 10 || prayer == 20 || prayer == 30 || prayer == 40) << prayer;
}

TEST(Visitor, AnOfferingGoesToTheLastFreeSlotAsAFreePurchase) {
  // The big table: five cups, of which the second and the fourth are free.
  PlayedGame g(36, [](PreferencesStore& s) {
    s.setString("game_table_obj_prefab", "inst_table1e");
    s.setInt("game_table_obj_size", 5);
    s.setInt("game_table_obj_id", 74);
    // A cup counts as taken while its end lies ahead, so this time must stay beyond the test's
    // clock. Cups 2 and 4 are left free.
    for (int i : {1, 3, 5}) s.setInt("game_drink" + std::to_string(i) + "_end", 2'000'000'000);
  });
  // A table with fewer cups has no drink4, so this shows that the settings above were in place
  // when the altar was built.
  ASSERT_NE(g.find("drink4"), nullptr);
  float coins = g.state().coinsAV;
  g.mh().addVisitor(3, 3);
  g.tap("visitorOk");
  EXPECT_EQ(g.store->getInt("game_drink4_offering_id"), 7);
  EXPECT_EQ(g.store->getString("game_drink4_color"), "clear");
  EXPECT_EQ(g.store->getInt("game_drink4_end"), g.now() + 3600);
  EXPECT_EQ(g.store->getInt("game_drink4_offering_ferv"), 25);
  EXPECT_EQ(g.store->getInt("game_drink2_offering_id"), -1) << "the last free one wins";
  EXPECT_EQ(g.state().coinsAV, coins) << "a gift costs nothing";
  // The gift leaves the same action as buying drink 7 would, though the wallet is unchanged.
  EXPECT_EQ(g.state().last_action, "buyDrink7");
  EXPECT_EQ(g.store->getInt("game_last_visitor_offeringid"), 3);

  // A candle for the second candle slot, both being spent.
  g.mh().addVisitor(2, 2);
  g.tap("visitorOk");
  EXPECT_EQ(g.store->getString("game_candle2_offering_prefab"), "inst_candle30");
  // The prefab's number is one above the id: inst_candle30 goes with 29.
  EXPECT_EQ(g.store->getInt("game_candle2_offering_id"), 29);
}

TEST(Visitor, AGiftWithNoFreeSlotBecomesCoins) {
  PlayedGame g;
  g.state().player_fervor_level = 2;
  // Every fruit slot the altar has is taken (a small table has none at all).
  for (int i = 1; i <= 5; ++i)
    g.store->setInt("game_offering" + std::to_string(i) + "_end", g.now() + 3600);
  // The slots were filled in the store with no frame run since, so the gift has to look there when
  // it is given.
  float before = g.state().coinsAV;
  g.mh().addVisitor(4, 4);
  g.tap("visitorOk");
  float coins = g.state().coinsAV - before;
  // The substitute pays 10 to 20 coins for each level: 2 x 10 = 20 to 2 x 20 = 40. It is recorded
  // as gift 1, what was really given, and not as the 4 that was asked for.
  EXPECT_GE(coins, 20);
  EXPECT_LE(coins, 40);
  EXPECT_EQ(g.store->getInt("game_last_visitor_offeringid"), 1);
}

}  // namespace
}  // namespace kv::test
