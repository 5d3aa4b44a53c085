// The main tick: donation payments into the box, the countdowns, the buttons it turns on
// and off by cooldown and tutorial stage, the idle hide, and blessings ending mid-game.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio.h"
#include "game/core/main_handler.h"
#include "game/core/slot_lists.h"
#include "game/interaction/click_event_handler.h"
#include "tests/game/support/game_fixture.h"

namespace kv::test {
namespace {

using TickFixture = PlayingGame;

TEST(MainTick, ACreditIsCutToTheRoomLeftInTheBox) {
  TickFixture f(5);
  f.box(48, 3600);
  const int32_t start = f.state().game_last_donation;
  f.mh().tickPass(false);
  EXPECT_EQ(f.state().coinsTC, 50.f);
  EXPECT_EQ(f.text("coinsToCollect"), "50");
  EXPECT_EQ(f.store->getFloat("player_coins_tc"), 50.f);
  EXPECT_EQ(f.store->getInt("game_last_donation"), start + 3600);
  EXPECT_EQ(f.source().oneShotsPlaying(), 1);
}

TEST(MainTick, AFullBoxTakesNothingAndChangesNothing) {
  TickFixture f(5);
  f.box(50, 1900);
  f.run(1);  // let the launch's sounds and writes settle
  f.box(50, 1900);
  std::vector<std::string> writes;
  f.game->prefs().setWriteObserver([&](std::string_view k) { writes.emplace_back(k); });
  const Vec3 boxAt = f.obj("donationBox")->localPosition();
  const size_t tweens = f.engine->tweens().count();
  const int shots = f.source().oneShotsPlaying();

  f.mh().tickPass(false);
  EXPECT_TRUE(writes.empty()) << writes.front();
  EXPECT_EQ(f.source().oneShotsPlaying(), shots);
  EXPECT_EQ(f.engine->tweens().count(), tweens) << "no shake";
  EXPECT_EQ(f.obj("donationBox")->localPosition(), boxAt);
  EXPECT_EQ(f.text("timeLeftDonation"), "");
  EXPECT_EQ(f.fill("timeBarDonation"), 1.f);
}

TEST(MainTick, WithoutPermanentFervorThePeriodStartNeverMoves) {
  TickFixture f(0);
  f.box(0, 7200);
  const int32_t start = f.state().game_last_donation;
  f.run(5);
  EXPECT_EQ(f.state().coinsTC, 0.f);
  EXPECT_EQ(f.store->getInt("game_last_donation"), start);
}

TEST(MainTick, ACountdownAtZeroShowsZeroThenEmpties) {
  TickFixture f(5);
  f.state().player_fervor_last_collect = f.now() - 3600;
  f.mh().tickPass(false);
  EXPECT_EQ(f.text("timeLeftPray"), "00:00:00");
  EXPECT_EQ(f.fill("timeBarPray"), 1.f);
  f.clock.advance(1);
  f.mh().tickPass(false);
  EXPECT_EQ(f.text("timeLeftPray"), "");
  f.state().player_fervor_last_collect = f.now() - 900;
  f.mh().tickPass(false);
  EXPECT_EQ(f.text("timeLeftPray"), "00:45:00");
  EXPECT_FLOAT_EQ(f.fill("timeBarPray"), 0.25f);
}

TEST(MainTick, AClockSetBackMidGameRestartsThePeriodAndTakesNothing) {
  TickFixture f(5);
  f.box(20, 600);
  f.clock.advance(-3600);
  f.mh().tickPass(false);
  EXPECT_EQ(f.state().game_last_donation, f.now());
  EXPECT_EQ(f.store->getInt("game_last_donation"), f.now());
  EXPECT_EQ(f.state().coinsTC, 20.f);
  EXPECT_EQ(f.text("timeLeftDonation"), "00:30:00");
  EXPECT_EQ(f.fill("timeBarDonation"), 0.f);
  f.clock.advance(1801);
  f.mh().tickPass(false);
  EXPECT_EQ(f.state().coinsTC, 25.f) << "the restarted period pays on time";
}

TEST(MainTick, ButtonsFollowTheTutorialStage) {
  struct Case {
    int32_t stage;
    bool pray, collect, ad;
  };
  for (auto c : {Case{15, false, false, false},
                 {16, true, false, false},
                 {18, true, false, false},
                 {19, true, true, false},
                 {35, true, true, false},
                 {36, true, true, true}}) {
    SCOPED_TRACE(c.stage);
    TickFixture f(5, c.stage);
    // A prayer and an ad are due, and the box has coins.
    f.state().player_fervor_last_collect = f.now() - 3601;
    f.state().game_last_ad = f.now() - 3601;
    f.box(10, 0);
    f.mh().tickPass(false);
    EXPECT_EQ(f.interactable("btnPray"), c.pray);
    EXPECT_EQ(f.interactable("btnCollect"), c.collect);
    EXPECT_EQ(f.active("btnAd"), c.ad);
  }
}

TEST(MainTick, CooldownsKeepTheButtonsOff) {
  TickFixture f(5, 36);
  f.state().player_fervor_last_collect = f.now() - 3600;  // not more than the interval yet
  f.state().game_last_ad = f.now() - 100;
  f.box(0, 0);
  f.mh().tickPass(false);
  EXPECT_FALSE(f.interactable("btnPray"));
  EXPECT_FALSE(f.active("btnAd"));
  EXPECT_FALSE(f.interactable("btnCollect"));
}

TEST(MainTick, SixteenQuietPassesHideTheInterface) {
  TickFixture f(5);
  f.run(15);
  EXPECT_TRUE(f.active("panelUI"));
  f.run(1);
  EXPECT_FALSE(f.active("panelUI"));
  EXPECT_EQ(f.mh().noActionTimer, 16);
}

TEST(MainTick, ATouchOnTheFifteenthPassStartsTheCountAgain) {
  TickFixture f(5);
  f.run(14.5);
  Input& in = f.engine->input();
  in.pointerDown({640, 360});
  f.run(0.25);
  in.pointerUp({640, 360});
  EXPECT_EQ(f.mh().noActionTimer, 0);
  f.run(14.25);
  EXPECT_EQ(f.mh().noActionTimer, 15);
  EXPECT_TRUE(f.active("panelUI")) << "15 quiet passes since the touch";
  f.run(1);
  EXPECT_FALSE(f.active("panelUI"));
  // And a touch brings it back.
  in.pointerDown({640, 360});
  f.run(0.25);
  in.pointerUp({640, 360});
  EXPECT_TRUE(f.active("panelUI"));
}

TEST(MainTick, ABlessingThatEndsMidGameStopsInTheNextPass) {
  TickFixture f(10);
  f.mh().boostDonation(20, 3);
  f.run(1);
  EXPECT_EQ(f.text("donationBonusMultiplyText"), "+20%");
  EXPECT_EQ(f.state().permFervor, 12.f);
  f.run(2);  // the end time is now
  EXPECT_EQ(f.state().game_bonus_donation, 20.f) << "the blessing runs through its last second";
  f.run(1);
  EXPECT_EQ(f.state().game_bonus_donation, 0.f);
  EXPECT_EQ(f.text("donationBonusMultiplyText"), "");
  EXPECT_EQ(f.state().permFervor, 10.f);
  // The keys stay until the next blessing.
  EXPECT_EQ(f.store->getFloat("game_bonus_donation"), 20.f);
}

TEST(MainTick, ABlessingRaisesEveryDonationTwice) {
  // 10 permanent with 20%: shown as 12, and one period pays 12 x 1.2 = 14.4 -> 14.
  TickFixture f(10);
  f.mh().boostDonation(20, 7200);
  f.box(0, 1801);
  f.mh().tickPass(false);
  EXPECT_EQ(f.text("fervorPermText"), "+12");
  EXPECT_EQ(f.state().coinsTC, 14.f);
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

// "hh:mm:ss" in seconds.
int countdownSeconds(const std::string& t) {
  if (t.size() != 8) return -1;
  return std::stoi(t.substr(0, 2)) * 3600 + std::stoi(t.substr(3, 2)) * 60 +
         std::stoi(t.substr(6, 2));
}

TEST(MainTick, CountdownsStepOneSecondAtATimeAtAnyFrameRate) {
  // Frames of a real window's uneven lengths, at the rates a window runs at, starting just
  // before a second turns: the countdown must never jump a second.
  for (double frame : {1.0 / 60, 1.0 / 30, 1.0 / 24}) {
    TickFixture f(5, 36, {.now = kNow + 0.97});
    f.box(0, 0);
    int last = -1;  // from the first pass that counts the new period
    int steps = 0;
    for (int i = 0; i < static_cast<int>(120 / frame); ++i) {
      double dt = frame * (1 + 0.4 * std::sin(i * 0.7));
      f.run(dt, dt);
      int shown = countdownSeconds(f.text("timeLeftDonation"));
      if (shown == last) continue;
      if (last >= 0) {
        EXPECT_EQ(shown, last - 1) << "at frame " << i << " of 1/" << 1 / frame << " s";
        ++steps;
      }
      last = shown;
    }
    EXPECT_GE(steps, 118) << "one step a second";
  }
}

}  // namespace
}  // namespace kv::test
