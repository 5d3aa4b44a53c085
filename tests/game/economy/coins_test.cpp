// The wallet, the donation box and its collection, and the timed blessings; and that a
// game killed in the middle of a collection, a payment or a blessing keeps none of it.
#include <gtest/gtest.h>

#include "game/core/main_handler.h"
#include "game/interaction/click_event_handler.h"
#include "tests/game/support/game_fixture.h"

namespace kv::test {
namespace {

// modCoin takes a signed amount, and a negative one is a price. Ten coins less ten leaves 0, which
// passes; the next price of 1 would leave -1, which does not. The limit therefore lies on what
// would remain in the wallet.
TEST(Wallet, APriceOfExactlyTheWalletLeavesZeroAndOneMoreIsRefused) {
  PlayingGame f;
  ASSERT_EQ(f.state().coinsAV, 10.f);
  EXPECT_TRUE(f.mh().modCoin(-10));
  EXPECT_EQ(f.state().coinsAV, 0.f);
  EXPECT_EQ(f.store->getFloat("player_coins"), 0.f);
  EXPECT_EQ(f.text("coinsAvailable"), "0");
  EXPECT_EQ(f.source().oneShotsPlaying(), 1) << "paying sounds";

  // The observer goes in after the successful payment, so the list can only hold keys written by
  // the refused one. An empty list shows that a refusal leaves the store alone, not merely that it
  // puts the old value back.
  std::vector<std::string> writes;
  f.game->prefs().setWriteObserver([&](std::string_view k) { writes.emplace_back(k); });
  EXPECT_FALSE(f.mh().modCoin(-1));
  EXPECT_TRUE(writes.empty());
  EXPECT_EQ(f.state().coinsAV, 0.f);
  EXPECT_TRUE(f.active("msgBg"));
  EXPECT_EQ(f.text("msgText"), game::line(f.state().text.arrmsg, 4));
}

// The sound belongs to spending: the same call with a positive amount also returns true, but must
// leave the one-shot count at zero.
TEST(Wallet, ACreditPlaysNoPaymentSound) {
  PlayingGame f;
  EXPECT_TRUE(f.mh().modCoin(5));
  EXPECT_EQ(f.state().coinsAV, 15.f);
  EXPECT_EQ(f.source().oneShotsPlaying(), 0);
}

// The second fixture argument starts the game inside the tutorial, where the message panel stays
// shut. A price of 11 is one more than the 10 coins in the wallet, so the return value is what
// tells the caller that nothing was paid.
TEST(Wallet, ARefusalDuringTheTutorialIsSilentButStillARefusal) {
  PlayingGame f(0, 8);
  EXPECT_FALSE(f.mh().modCoin(-11));
  EXPECT_FALSE(f.active("msgBg"));
  EXPECT_EQ(f.store->getFloat("player_coins"), 10.f);
}

// The box is set to 30 coins with 600 seconds of its period gone, and 10 + 30 gives the 40
// expected. State, store and labels hold the amounts separately, so each is checked for both the
// wallet and the box.
TEST(Collect, CoinsGoToTheWalletWithTheCoinAnimation) {
  PlayingGame f;
  f.box(30, 600);
  f.game->clickEventHandler()->collectCoinDonation();
  EXPECT_EQ(f.state().coinsAV, 40.f);
  EXPECT_EQ(f.store->getFloat("player_coins"), 40.f);
  EXPECT_EQ(f.state().coinsTC, 0.f);
  EXPECT_EQ(f.store->getFloat("player_coins_tc"), 0.f);
  EXPECT_EQ(f.text("coinsToCollect"), "0");
  EXPECT_EQ(f.text("coinsAvailable"), "40");
  EXPECT_EQ(f.store->getInt("player_coin_last_collect"), f.now());
  EXPECT_EQ(f.state().last_action, "collectDonations");
  EXPECT_FALSE(f.interactable("btnCollect"));
  EXPECT_TRUE(f.active("coinImage"));
  EXPECT_EQ(f.text("coinText"), "+30");
  f.run(3.25);
  EXPECT_FALSE(f.active("coinImage"));
}

// A box at its capacity of 50 has no room for more, so collecting it begins a new period at the
// present time. From 30 coins the period is still running, and the 600 seconds already waited must
// be kept.
TEST(Collect, OnlyAFullBoxRestartsItsPeriod) {
  for (auto [inBox, restarts] : {std::pair{50.f, true}, {30.f, false}}) {
    SCOPED_TRACE(inBox);
    PlayingGame f;
    f.box(inBox, 600);
    // Read before the collection, which may overwrite it. It lies 600 seconds back, so the kept
    // and the restarted period cannot be mistaken for each other.
    const int32_t start = f.state().game_last_donation;
    f.mh().collectCoinDonation(f.state().coinsTC);
    const int32_t expected = restarts ? f.now() : start;
    EXPECT_EQ(f.state().game_last_donation, expected);
    EXPECT_EQ(f.store->getInt("game_last_donation"), expected);
  }
}

// Levels 3 and 4 are in the loop to pin the upper edge: the message still comes at 2 and is gone
// at 3.
TEST(Collect, TheThankYouIsForTheFirstLevelsOnly) {
  for (int32_t level = 0; level <= 4; ++level) {
    SCOPED_TRACE(level);
    PlayingGame f;
    f.state().player_fervor_level = level;
    f.box(20, 0);
    f.mh().collectCoinDonation(20);
    EXPECT_EQ(f.active("msgBg"), level <= 2);
    if (level <= 2) {
      EXPECT_EQ(f.text("msgText"), game::line(f.state().text.arrmsg, 3));
    }
  }
}

// Blessings of one kind neither add up nor queue. The first, 40 percent, still has 7100 seconds to
// run when the second is given, yet the weaker 10 percent replaces it and ends 3600 seconds from
// now.
TEST(Blessing, ANewBlessingReplacesTheRunningOne) {
  PlayingGame f;
  f.mh().boostDonation(40, 7200);
  f.run(100);
  f.mh().boostDonation(10, 3600);
  EXPECT_EQ(f.state().game_bonus_donation, 10.f);
  EXPECT_EQ(f.state().game_bonus_donation_time, f.now() + 3600);
  EXPECT_EQ(f.store->getFloat("game_bonus_donation"), 10.f);
  EXPECT_EQ(f.store->getInt("game_bonus_donation_time"), f.now() + 3600);
  const auto& hl = f.engine->world().findAll("inst_fxhl");
  ASSERT_EQ(hl.size(), 1u);
  EXPECT_EQ(hl[0]->parent(), f.obj("donationBonusMultiplyText"));
  EXPECT_EQ(hl[0]->layer(), "UI");

  f.mh().boostFervor(30, 600);
  EXPECT_EQ(f.state().game_bonus_prayfervor, 30.f);
  EXPECT_EQ(f.store->getInt("game_bonus_prayfervor_time"), f.now() + 600);
  // The highlight goes to the label of the newest blessing, so one is found even while blessings
  // of both kinds are running.
  ASSERT_EQ(f.engine->world().findAll("inst_fxhl").size(), 1u);
  EXPECT_EQ(f.engine->world().findAll("inst_fxhl")[0]->parent(), f.obj("fervorBonusMultiplyText"));
  EXPECT_EQ(f.state().game_bonus_donation, 10.f) << "the other kind runs on";
}

// One player operation, killed between two of its writes: none of it may remain.
TEST(Transactions, AKillInTheMiddleOfAnOperationKeepsNoneOfIt) {
  struct Case {
    const char* name;
    const char* killAt;  // the operation's second write
    std::function<void(PlayingGame&)> run;
  };
  for (const Case& c : {
           Case{"a collection", "player_coins_tc",
                [](PlayingGame& g) { g.game->clickEventHandler()->collectCoinDonation(); }},
           Case{"a donation payment", "game_last_donation",
                [](PlayingGame& g) { g.mh().tickPass(false); }},
           Case{"a blessing", "game_bonus_donation_time",
                [](PlayingGame& g) { g.mh().boostDonation(20, 7200); }},
       }) {
    SCOPED_TRACE(c.name);
    // Three games use this directory in turn: one records the expected lines, one is killed, and
    // one reads what is left. It is declared ahead of them so that it outlives them.
    TempDir data;
    std::vector<std::string> before;
    {
      PlayingGame f(5, 36, {.dataDir = data.path()});
      f.box(30, 3600);  // a box with coins and two periods due
      // Reopening without a launch lets the saved values be read before start-up can credit the
      // two periods that are due.
      f.close(false);
      f.open();
      before = dumpLines(f.prefs());
    }
    // The doomed game builds the same state over the same directory. The kill is armed only after
    // box(), so that nothing in the set-up can trigger it before the operation itself runs.
    EXPECT_TRUE(diesByKill([&] {
      PlayingGame g(5, 36, {.dataDir = data.path()});
      g.box(30, 3600);
      killAtWriteOf(g.game->prefs(), c.killAt);
      c.run(g);
    }));
    // With the launch left out, the two due periods are not paid before the comparison, which
    // would change the very keys being checked.
    GameFixture after({.launch = false, .dataDir = data.path()});
    for (const char* key :
         {"player_coins", "player_coins_tc", "game_last_donation", "game_bonus_donation",
          "game_bonus_donation_time", "player_coin_last_collect"}) {
      auto line = [&](const std::vector<std::string>& lines) {
        // The tab marks the end of the key. Without it "player_coins" would also match the line of
        // "player_coins_tc".
        for (const auto& l : lines)
          if (l.rfind(std::string(key) + "\t", 0) == 0) return l;
        // A key that was not saved yields an empty string, so a key absent from both dumps
        // compares equal, and one written only by the killed game shows up as a difference.
        return std::string();
      };
      EXPECT_EQ(line(dumpLines(after.prefs())), line(before)) << key;
    }
  }
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

// Of the 300 coins, 50 stay in the smaller box and 300 - 50 = 250 go to the wallet, so changing
// boxes costs the player nothing.
TEST(DonationBox, ASmallerBoxChosenAgainPassesWhatDoesNotFitToTheWallet) {
  PlayingGame f(5);
  // The capacity is set in the state and in the store alike, so that the two agree on a box in
  // which 300 coins fit.
  f.state().coinsTCMAX = 400;
  f.store->setFloat("player_coins_tcmax", 400);
  f.box(300, 0);
  const float wallet = f.state().coinsAV;
  // The first box, owned from the start, for nothing: capacity 50.
  f.game->clickEventHandler()->addUpgrade(189, 0, 0, 50, "dbox1", "donationbox");
  EXPECT_EQ(f.state().coinsTCMAX, 50.f);
  EXPECT_EQ(f.state().coinsTC, 50.f);
  EXPECT_EQ(f.store->getFloat("player_coins_tc"), 50.f);
  EXPECT_EQ(f.state().coinsAV, wallet + 250);
  EXPECT_EQ(f.store->getFloat("player_coins"), wallet + 250);
  EXPECT_EQ(f.text("coinsToCollect"), "50");
}

}  // namespace
}  // namespace kv::test
