// Start-up after the game was closed: donations that accrued meanwhile, blessings that
// ended meanwhile, a clock that went backwards, and saved values outside what the game
// can show.
#include <gtest/gtest.h>

#include "game/core/main_handler.h"
#include "game/core/number_text.h"
#include "game/core/slot_lists.h"
#include "tests/game/support/game_fixture.h"

namespace kv::test {
namespace {

// Makes the altar worth exactly `perm` permanent fervor: the scene carries it all.
void setPermanentFervor(PreferencesStore& s, int32_t perm) {
  for (auto slot : game::kFervTargetsPerm) s.setInt("game_" + std::string(slot) + "_obj_ferv", 0);
  s.setInt("game_scene_obj_ferv", perm);
}

struct ClosedCase {
  const char* name;
  double closedSeconds;
  int32_t perm;
  float boxBefore;
  float blessing;            // donation blessing percent, 0 for none
  double blessingEndsAfter;  // seconds after closing (beyond closedSeconds: still running)
  float boxAfter;
  int32_t periodMoves;  // seconds the period start moves forward
};

TEST(StartUp, DonationsThatCameInWhileClosedAreCredited) {
  for (const ClosedCase& c : {
           ClosedCase{"2 h 10 min, 4 periods of 7", 7800, 7, 0, 0, 0, 28, 7200},
           ClosedCase{"10 h, capped at the box", 36000, 7, 0, 0, 0, 50, 36000},
           ClosedCase{"a blessing that ended while closed", 7800, 7, 0, 20, 3600, 28, 7200},
           // 7 x 1.2 = 8.4 -> 8 permanent; 4 x 8 x 1.2 = 38.4 -> 38.
           ClosedCase{"a blessing still running", 7800, 7, 0, 20, 9000, 38, 7200},
           ClosedCase{"less than a period", 1799, 7, 5, 0, 0, 5, 0},
       }) {
    SCOPED_TRACE(c.name);
    GameFixture f;
    f.close();
    f.open();
    const int32_t closedAt = f.now();
    setPermanentFervor(*f.store, c.perm);
    f.store->setFloat("player_coins_tc", c.boxBefore);
    f.store->setInt("game_last_donation", closedAt);
    f.store->setFloat("game_bonus_donation", c.blessing);
    f.store->setInt("game_bonus_donation_time",
                    closedAt + static_cast<int32_t>(c.blessingEndsAfter));
    f.close(false);
    f.clock.advance(c.closedSeconds);
    f.launch();

    EXPECT_EQ(f.store->getFloat("player_coins_tc"), c.boxAfter);
    EXPECT_EQ(f.text("coinsToCollect"), game::numberText(c.boxAfter));
    EXPECT_EQ(f.store->getInt("game_last_donation"), closedAt + c.periodMoves);
    EXPECT_EQ(f.state().game_last_donation, closedAt + c.periodMoves);
    // The first tick pass has run and found nothing more to pay.
    EXPECT_EQ(f.state().coinsTC, c.boxAfter);
  }
}

TEST(StartUp, AClockSetBackRestartsTheDonationPeriodInsteadOfTakingCoins) {
  GameFixture f;
  f.close();
  f.open();
  const int32_t periodStart = f.now();
  f.store->setFloat("player_coins_tc", 20);
  f.store->setInt("game_last_donation", periodStart);
  f.close(false);
  f.clock.advance(-5 * 3600.0);  // the player moved the clock five hours back
  f.launch();

  EXPECT_EQ(f.store->getFloat("player_coins_tc"), 20.f);
  EXPECT_EQ(f.store->getInt("game_last_donation"), f.now());
  EXPECT_EQ(f.text("timeLeftDonation"), "00:30:00");
  EXPECT_TRUE(f.engine->log().contains("before the donation period began"));
  // The box fills again half an hour after the new start, not five hours later.
  f.run(1801, 0.5);
  EXPECT_GT(f.state().coinsTC, 20.f);
}

TEST(StartUp, ASavedLevelOutsideTheTableStartsAgainFromTheFirstLevel) {
  // No play reaches a level the table does not have: the save was damaged or edited, and
  // the level is the one a new game has, as for every impossible saved value.
  for (int32_t saved : {500, 72, -3}) {
    SCOPED_TRACE(saved);
    GameFixture f;
    f.close();
    f.open();
    f.store->setInt("player_fervor_level", saved);
    f.launch();
    EXPECT_EQ(f.state().player_fervor_level, 0);
    EXPECT_EQ(f.text("fervorLevel"), "0");
    EXPECT_EQ(f.store->getInt("player_fervor_level"), 0);
    EXPECT_TRUE(f.engine->log().contains("\"player_fervor_level\" held " + std::to_string(saved)));
  }
}

TEST(StartUp, QuitSavesTheQuitTimeAndAKillDoesNot) {
  GameFixture f;
  f.run(10);
  f.close(true);
  f.open();
  EXPECT_EQ(f.store->getInt("player_time_quit"), static_cast<int32_t>(kNow) + 10);
  f.launch();
  f.run(10);
  f.close(false);
  f.open();
  EXPECT_EQ(f.store->getInt("player_time_quit"), static_cast<int32_t>(kNow) + 10);
}

TEST(StartUp, PauseAndResumeAreLogged) {
  GameFixture f;
  f.engine->pause(true);
  f.engine->pause(false);
  EXPECT_TRUE(f.engine->log().contains("Paused"));
  EXPECT_TRUE(f.engine->log().contains("UnPaused"));
}

TEST(StartUp, AMissingWidgetIsReportedOnceAndTheGameStillStarts) {
  GameFixture f({.launch = false});
  f.engine->world().destroy(*f.obj("coinsToCollect"));
  f.engine->world().destroy(*f.obj("timeBarDonation"));
  f.engine->world().endFrame();
  f.launch();
  f.run(3);
  int reports = 0;
  for (const auto& l : f.engine->log().recent())
    if (l.find("\"coinsToCollect\"") != std::string::npos) {
      ++reports;
      EXPECT_NE(l.find("\"timeBarDonation\""), std::string::npos) << "one line names them all";
    }
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(f.state().coinsTC, 50.f);
}

}  // namespace
}  // namespace kv::test
