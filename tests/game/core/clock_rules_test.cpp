// The wall clock set back, forward, to 0 and to the last second 32 bits hold, while the
// game runs and while it is closed: nothing crashes, coins and fervor stay at zero or
// above, the box never holds more than it can, the countdowns show no more than a whole
// wait and never less than none, and a clock that goes back and forth again grants no
// blessing and no oracle draw twice.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/altar/catalogue.h"
#include "game/core/time_format.h"
#include "game/interaction/action_panel_text.h"
#include "game/interaction/click_event_handler.h"
#include "tests/game/support/game_fixture.h"

namespace kv::test {
namespace {

constexpr double kDay = 86400;

// Seconds a "hh:mm:ss" label shows; -1 for an empty one.
int shownSeconds(const std::string& s) {
  if (s.empty()) return -1;
  return std::stoi(s.substr(0, 2)) * 3600 + std::stoi(s.substr(3, 2)) * 60 +
         std::stoi(s.substr(6, 2));
}

// What must hold after every pass, whatever the clock did.
void expectSane(PlayingGame& f) {
  const game::GameState& s = f.state();
  EXPECT_GE(s.coinsAV, 0.f);
  EXPECT_GE(s.coinsTC, 0.f);
  EXPECT_LE(s.coinsTC, s.coinsTCMAX);
  EXPECT_GE(s.fervor, 0.f);
  EXPECT_TRUE(std::isfinite(s.coinsAV) && std::isfinite(s.coinsTC) && std::isfinite(s.fervor));
  const std::pair<const char*, int> timers[] = {
      {"timeLeftPray", 3600}, {"timeLeftDonation", 1800}, {"timeLeftOracle", 86400}};
  for (auto [label, interval] : timers) {
    const int shown = shownSeconds(f.text(label));
    // The label drops whole days, so a full oracle wait shows as 00:00:00.
    EXPECT_LE(shown, std::min(interval, 86399)) << label << " shows " << f.text(label);
  }
  for (const char* bar : {"timeBarPray", "timeBarDonation", "timeBarOracle"}) {
    EXPECT_GE(f.fill(bar), 0.f) << bar;
    EXPECT_LE(f.fill(bar), 1.f) << bar;
  }
  EXPECT_GE(s.game_bonus_donation_time - static_cast<int64_t>(f.now()) <= game::kBlessingSeconds ||
                s.game_bonus_donation == 0,
            true)
      << "a running blessing never has more than a whole blessing left";
}

TEST(ClockJumps, NothingGoesBelowZeroOrAboveItsBoundWhereverTheClockGoes) {
  const double targets[] = {kNow - kDay, kNow + 365 * kDay, 0, 2147483647.0, 4.0e9, -1.0e9, kNow};
  for (bool whileRunning : {true, false}) {
    SCOPED_TRACE(whileRunning ? "while running" : "between runs");
    PlayingGame f(5);
    f.box(20, 600);
    f.state().player_fervor_last_collect = f.now() - 100;
    f.mh().boostDonation(20, game::kBlessingSeconds);
    for (double t : targets) {
      SCOPED_TRACE(testing::Message() << "clock at " << t);
      if (!whileRunning) f.close();
      f.clock.set(t);
      if (!whileRunning) f.launch();
      f.run(3);
      expectSane(f);
      f.game->clickEventHandler()->collectFervor(5);  // a prayer at whatever time it is
      f.mh().collectCoinDonation(f.state().coinsTC);
      f.run(2);
      expectSane(f);
    }
  }
}

TEST(ClockJumps, ACountdownBehindTheClockShowsAWholeWaitAndAnEmptyBar) {
  PlayingGame f(5);
  f.state().player_fervor_last_collect = f.now();
  f.clock.advance(-kDay);
  f.mh().tickPass(false);
  EXPECT_EQ(f.text("timeLeftPray"), "01:00:00");
  EXPECT_EQ(f.fill("timeBarPray"), 0.f);
  EXPECT_FALSE(f.interactable("btnPray")) << "the prayer waits for the clock";
}

// How many times the oracle was drawn: its saved time moves only on a draw.
struct OracleWatch {
  explicit OracleWatch(PlayingGame& g) : f(g), last(g.store->getInt("player_last_oracle")) {}
  int draws() {
    f.game->clickEventHandler()->getOracle();
    f.run(1);
    const int32_t now = f.store->getInt("player_last_oracle");
    if (now != last) ++count;
    last = now;
    return count;
  }
  PlayingGame& f;
  int32_t last;
  int count = 0;
};

TEST(ClockJumps, TheOracleIsNotDrawnTwiceByAClockGoingBackAndForth) {
  // Set back a day, to 0 and to the last 32-bit second, then right again: one draw only.
  for (double away : {kNow - kDay, 0.0, -1.0e9}) {
    for (bool whileRunning : {true, false}) {
      SCOPED_TRACE(testing::Message()
                   << (whileRunning ? "while running" : "between runs") << ", clock at " << away);
      PlayingGame f(5);
      OracleWatch oracle(f);
      ASSERT_EQ(oracle.draws(), 1);
      const double drawnAt = f.clock.now();
      auto move = [&](double t) {
        if (!whileRunning) f.close();
        f.clock.set(t);
        if (!whileRunning) f.launch();
        f.run(2);
      };
      move(away);
      EXPECT_EQ(oracle.draws(), 1);
      move(drawnAt + 60);
      EXPECT_EQ(oracle.draws(), 1) << "back at the time of the draw: no second one";
      move(drawnAt + kDay + 60);
      EXPECT_EQ(oracle.draws(), 2) << "a day later it comes, as always";
    }
  }
}

TEST(ClockJumps, ABlessingKeepsTheTimeItHadLeftWhenTheClockGoesBackMidGame) {
  PlayingGame f(10);
  f.mh().boostDonation(20, game::kBlessingSeconds);
  const int32_t end = f.state().game_bonus_donation_time;
  f.run(3600, 1);
  f.clock.advance(-3600);
  f.mh().tickPass(false);
  // An hour back on the clock is an hour earlier on the blessing's end: an hour is left.
  EXPECT_EQ(f.state().game_bonus_donation_time, end - 3600);
  EXPECT_EQ(f.store->getInt("game_bonus_donation_time"), end - 3600);
  EXPECT_EQ(f.state().game_bonus_donation, 20.f);
  // Forward again by the same hour: the blessing has had its two hours and is over.
  f.clock.advance(3600);
  f.mh().tickPass(false);
  f.clock.advance(1);
  f.mh().tickPass(false);
  EXPECT_EQ(f.state().game_bonus_donation, 0.f);
  EXPECT_EQ(f.text("donationBonusMultiplyText"), "");
}

TEST(ClockJumps, ABlessingThatEndedIsNotBroughtBackByAClockSetBackWhileClosed) {
  PlayingGame f(10);
  f.mh().boostDonation(20, game::kBlessingSeconds);
  f.run(game::kBlessingSeconds + 10, 5);
  ASSERT_EQ(f.state().game_bonus_donation, 0.f);
  f.close();
  f.clock.advance(-game::kBlessingSeconds);  // inside the blessing's two hours again
  f.launch();
  EXPECT_EQ(f.state().game_bonus_donation, 0.f);
  EXPECT_EQ(f.text("donationBonusMultiplyText"), "");
}

TEST(ClockJumps, ABlessingWithMoreThanAWholeBlessingLeftEnds) {
  // Given, then the clock set back before the moment it was given while the game was
  // closed: nothing says how much of it was used, and it ends rather than count twice.
  PlayingGame f(10);
  f.mh().boostFervor(30, game::kBlessingSeconds);
  f.run(2);
  f.close();
  f.clock.advance(-kDay);
  f.launch();
  f.run(2);
  EXPECT_EQ(f.state().game_bonus_prayfervor, 0.f);
  EXPECT_EQ(f.state().bonusFervor, f.state().permFervor + f.state().tempFervor);

  // The same while the game runs: the game sees the step back, and the blessing keeps the
  // two hours less two seconds it had, no more.
  PlayingGame g(10);
  g.mh().boostFervor(30, game::kBlessingSeconds);
  g.run(2, 1);
  g.clock.advance(-kDay);
  g.mh().tickPass(false);
  EXPECT_EQ(g.state().game_bonus_prayfervor, 30.f);
  EXPECT_EQ(g.state().game_bonus_prayfervor_time - game::timeStamp(g.clock),
            game::kBlessingSeconds - 2);
}

TEST(ClockJumps, TimesPastTheLastSecondStandStillThere) {
  EXPECT_EQ(game::timeAfter(game::kLastTimeStamp, 3600), game::kLastTimeStamp);
  EXPECT_EQ(game::timeAfter(std::numeric_limits<int32_t>::min(), -1),
            std::numeric_limits<int32_t>::min());
  EXPECT_EQ(game::timeAfter(100, -200), -100);
  ManualClock clock(4.0e9);
  EXPECT_EQ(game::timeStamp(clock), game::kLastTimeStamp);

  PlayingGame f(5, 36, {.now = 2147483000.0});
  f.mh().boostDonation(20, game::kBlessingSeconds);
  f.run(1200, 1);  // across the edge
  EXPECT_EQ(game::timeStamp(f.clock), game::kLastTimeStamp);
  EXPECT_EQ(f.state().game_bonus_donation_time, game::kLastTimeStamp)
      << "ends at the edge, not in 1901";
  EXPECT_EQ(f.state().game_bonus_donation, 20.f) << "time stands still, so it has not ended";
  int told = 0;
  for (const std::string& l : f.engine->log().recent())
    told += l.find("2038-01-19") != std::string::npos;
  EXPECT_EQ(told, 1);
}

TEST(SavingFails, ThePlayerIsToldOnceAndPlaysOn) {
  TempDir dir;
  writeFile(dir.path() / "file", "in the way");
  GameFixture f({.dataDir = dir.path() / "file" / "save"});
  ASSERT_TRUE(f.store->report().readOnly);
  EXPECT_TRUE(f.active("noticePanel"));
  EXPECT_EQ(f.text("noticeText"), game::line(f.state().text.notices, 3));
  f.obj("noticeOk")->getComponent<Button>()->click();
  // Play goes on with every change in memory; the notice does not come back.
  f.mh().collectCoinDonation(f.state().coinsTC);
  f.run(5);
  EXPECT_EQ(f.text("coinsAvailable"), "60");
  EXPECT_FALSE(f.active("noticePanel"));
  EXPECT_GT(f.store->failedCommits(), 1);
}

TEST(ClockJumps, AnOfferingsTimeLeftNeverShowsMoreThanItsLife) {
  GameFixture f;
  game::Catalogues c;
  c.build();
  game::SlotReading r;
  r.type = game::kTypeCandle;
  r.offeringId = 0;
  r.start = static_cast<int32_t>(kNow);
  r.end = r.start + 1800;
  const auto& misc = f.state().text.arrmiscname;
  for (int32_t now : {r.start - 86400 * 365, r.start - 60, r.start}) {
    r.now = now;
    EXPECT_NE(
        game::slotInfo(r, c, f.state().text).text.find(game::timeLeftText(r.end, r.start, misc)),
        std::string::npos)
        << "a clock at " << now << " shows the candle's whole half hour";
  }
  r.now = r.start + 600;
  EXPECT_NE(game::slotInfo(r, c, f.state().text).text.find(game::timeLeftText(r.end, r.now, misc)),
            std::string::npos);
}

}  // namespace
}  // namespace kv::test
