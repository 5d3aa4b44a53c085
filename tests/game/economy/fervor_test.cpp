// Fervor from the slots, the percentage bonuses and their rounding, the fervor bar and the
// level-ups it brings, up to the top of the level table.
#include <gtest/gtest.h>

#include "game/core/level_table.h"
#include "game/core/main_handler.h"
#include "game/economy/fervor_bar_handler.h"
#include "tests/game/support/game_fixture.h"

namespace kv::test {
namespace {

// This writes to the store alone, so the state does not show the offering until recompute() has
// run. The end is a moment on the same clock as f.now(), not a duration.
void offering(PreferencesStore& s, const std::string& slot, int32_t ferv, int32_t end) {
  s.setInt("game_" + slot + "_offering_ferv", ferv);
  s.setInt("game_" + slot + "_end", end);
}

// Calls the handler directly, so a test need not wait for a tick pass. The slots to look at come
// from the handler's own two lists, one for temporary and one for permanent fervor.
void recompute(PlayingGame& f) {
  f.mh().setFervor(f.mh().arrfervtargetstemp, f.mh().arrfervtargetsperm);
}

// An offering counts while its end is greater than the present time: with the two equal it gives
// 0, and with one second left it gives its full 5. Fervor does not shrink as the time runs down.
TEST(Fervor, AnOfferingCountsUntilItsEndTimeNotAtIt) {
  PlayingGame f;
  offering(*f.store, "candle1", 5, f.now());
  recompute(f);
  EXPECT_EQ(f.state().tempFervor, 0.f);
  offering(*f.store, "candle1", 5, f.now() + 1);
  recompute(f);
  EXPECT_EQ(f.state().tempFervor, 5.f);
}

// The fixture's own permanent fervor is 3, so the drinks bring it to 3 + 6 + 6 = 15 and the
// temporary part to 4 + 4 = 8. Had the donation box been counted, the permanent sum would read
// 115.
TEST(Fervor, OnlySlotsTheAltarCarriesCount) {
  PlayingGame f(3);
  offering(*f.store, "drink1", 4, f.now() + 600);
  f.store->setInt("game_drink1_obj_ferv", 6);
  offering(*f.store, "drink2", 4, f.now() + 600);
  f.store->setInt("game_drink2_obj_ferv", 6);
  f.store->setInt("game_donationbox_obj_ferv", 100);  // a save-key slot, never on the altar
  recompute(f);
  EXPECT_EQ(f.state().tempFervor, 8.f);
  EXPECT_EQ(f.state().permFervor, 15.f);

  // One slot is hidden and the other destroyed, while their saved values stay in the store. Both
  // must drop out, so it is the object in the scene that decides, and the fixture's 3 is what
  // remains.
  f.obj("drink1")->setActive(false);
  f.engine->world().destroy(*f.obj("drink2"));
  recompute(f);
  EXPECT_EQ(f.state().tempFervor, 0.f);
  EXPECT_EQ(f.state().permFervor, 3.f);
}

// The prayer is temporary plus permanent fervor, raised by the sum of the mantra and prayer
// blessing percentages. The permanent part is raised by the donation blessing alone. Halves go to
// the even neighbour, so 27.5 becomes 28 but 16.5 becomes 16. The prayer starts from the unraised
// permanent value, which is why the 27.5 row still prays 25.
TEST(Fervor, BonusesRaiseThePrayerAndDonationsRoundToEven) {
  struct Case {
    const char* name;
    int32_t temp, perm;
    float mantra, prayBlessing, donationBlessing;
    float bonusFervor, permFervor;
    const char *tempText, *permText, *bonusText, *fervorBonusLabel, *donationLabel;
  };
  for (const Case& c : {
           // 42 x 1.2 = 50.4
           Case{"mantra", 12, 30, 20, 0, 0, 50, 30, "12", "+30", "+50", "+20%", ""},
           // 20% and 30% add up to 50%: 42 x 1.5 = 63
           Case{"mantra and blessing", 12, 30, 20, 30, 0, 63, 30, "12", "+30", "+63", "+50%", ""},
           // 25 x 1.1 = 27.5 -> 28; the prayer is not raised by a donation blessing
           Case{"donation 27.5", 0, 25, 0, 0, 10, 25, 28, "0", "+28", "+25", "", "+10%"},
           // 15 x 1.1 = 16.5 -> 16
           Case{"donation 16.5", 0, 15, 0, 0, 10, 15, 16, "0", "+16", "+15", "", "+10%"},
           Case{"no bonus", 2, 3, 0, 0, 0, 5, 3, "2", "+3", "+5", "", ""},
       }) {
    SCOPED_TRACE(c.name);
    PlayingGame f(c.perm);
    offering(*f.store, "candle2", c.temp, f.now() + 600);
    // The percentages go straight into the state, past boostFervor and boostDonation, and the
    // clock is not run before the results are read.
    f.state().bonusFervorMultiply = c.mantra;
    f.state().game_bonus_prayfervor = c.prayBlessing;
    f.state().game_bonus_donation = c.donationBlessing;
    recompute(f);
    EXPECT_EQ(f.state().bonusFervor, c.bonusFervor);
    EXPECT_EQ(f.state().permFervor, c.permFervor);
    EXPECT_EQ(f.text("fervorTempText"), c.tempText);
    EXPECT_EQ(f.text("fervorPermText"), c.permText);
    EXPECT_EQ(f.text("fervorBonusText"), c.bonusText);
    EXPECT_EQ(f.text("fervorBonusMultiplyText"), c.fervorBonusLabel);
    EXPECT_EQ(f.text("donationBonusMultiplyText"), c.donationLabel);
  }
}

// Level 2 ends at 20, so 35 overfills both bars and they stop at 1. Ten seconds is longer than the
// eight a prayer needs to raise the level, so a level still at 2 shows that a full bar at start-up
// is not enough by itself.
TEST(FervorBar, StartUpFillsBothBarsWithoutRaisingTheLevel) {
  PlayingGame f(0);
  f.close();
  f.open();
  f.store->setInt("player_fervor_level", 2);
  f.store->setFloat("player_fervor", 35);  // past level 3's 20 already
  f.launch();
  f.run(10);
  EXPECT_EQ(f.state().player_fervor_level, 2);
  EXPECT_EQ(f.fill("fervorBar3"), 1.f);
  EXPECT_EQ(f.fill("fervorBar4"), 1.f);
  EXPECT_EQ(f.text("fervorLevel"), "2");
  EXPECT_EQ(f.text("fervorLevelNext"), "3");
  EXPECT_EQ(f.text("nextlvlexpText"), "20");
}

// Level 0 runs from 0 to 5, so a fervor of 4 fills 4 / 5 = 0.8 of the bar. A fervor of 7 passes
// the end of that stretch, and the preview stops at 1 until the level changes.
TEST(FervorBar, AFullBarRaisesTheLevelAfterEightSeconds) {
  PlayingGame f(0);
  f.close();
  f.open();
  f.store->setFloat("player_fervor", 4);
  f.launch();
  EXPECT_FLOAT_EQ(f.fill("fervorBar3"), 0.8f);

  f.state().fervor = 7;  // a prayer of 3
  f.mh().setFervorBar();
  f.run(0.5);
  EXPECT_FLOAT_EQ(f.fill("fervorBar4"), 1.f) << "the preview gets there in half a second";
  // This makes 7.5 seconds since the prayer, just short of the eight; the further 1.5 below bring
  // it to 9 and past the level-up.
  f.run(7.0);
  EXPECT_EQ(f.state().player_fervor_level, 0) << "the main bar takes eight seconds";
  f.run(1.5);
  EXPECT_EQ(f.state().player_fervor_level, 1);
  EXPECT_EQ(f.store->getInt("player_fervor_level"), 1);
  EXPECT_FLOAT_EQ(f.fill("fervorBar4"), 0.4f);  // (7 - 5) / (10 - 5)
  // After the level-up the main bar starts again near zero while the preview already shows 0.4.
  // The value is kept so that the exact comparison ten seconds later can show that the bar has not
  // crept on.
  const float resting = f.fill("fervorBar3");
  EXPECT_GT(resting, 0.f);
  EXPECT_LT(resting, 0.05f);
  EXPECT_EQ(f.text("fervorLevel"), "1");
  EXPECT_EQ(f.text("fervorLevelNext"), "2");
  EXPECT_EQ(f.text("nextlvlexpText"), "10");
  EXPECT_NE(f.obj("mainStatue1/inst_fx/fx_lvl_up"), nullptr);
  // The main bar rests until the next prayer moves it on.
  f.run(10);
  EXPECT_EQ(f.fill("fervorBar3"), resting);
  EXPECT_EQ(f.state().player_fervor_level, 1);
}

// setFervorBar hides the mantra at once, but its sound comes from a separate audio source whose
// volume is given 2.25 seconds to reach zero. Starting from full volume makes that fall visible.
TEST(FervorBar, ThePrayerQuietsTheMantraAndMarksTheStatues) {
  PlayingGame f(0);
  f.obj("mantra")->setActive(true);
  auto& audio = *f.obj("mantraAudioSource")->getComponent<AudioSource>();
  audio.setVolume(1);
  f.mh().setFervorBar();
  EXPECT_FALSE(f.active("mantra"));
  for (const char* s : {"mainStatue1/inst_fx/fx_pray", "mainStatue2/inst_fx/fx_pray",
                        "mainStatue3/inst_fx/fx_pray"})
    EXPECT_NE(f.obj(s), nullptr) << s;
  f.run(2.25);
  EXPECT_EQ(audio.volume(), 0.f);
}

TEST(FervorBar, TheLevelUpMessageIsForTheFirstFourLevelsOnly) {
  for (int32_t reached = 1; reached <= 6; ++reached) {
    SCOPED_TRACE(reached);
    PlayingGame f(0);
    // The level is set in the store alone, and the state must still come out one higher, so
    // levelup counts on from the saved level.
    f.store->setInt("player_fervor_level", reached - 1);
    f.mh().levelup();
    EXPECT_EQ(f.state().player_fervor_level, reached);
    const bool told = reached <= 4;
    EXPECT_EQ(f.active("msgBg"), told);
    if (told) {
      EXPECT_EQ(f.text("msgText"), game::line(f.state().text.arrmsg, 2));
    }
    EXPECT_EQ(f.state().last_action, told ? "levelUpFervor" : "none");
  }
}

// Here the panel and last_action part ways: the tutorial keeps the message shut, but the level-up
// is still recorded as the last action.
TEST(FervorBar, TheLevelUpIsSilentDuringTheTutorialButStillTellsIt) {
  PlayingGame f(0, 17);
  f.mh().levelup();
  EXPECT_FALSE(f.active("msgBg"));
  EXPECT_EQ(f.state().last_action, "levelUpFervor");
}

// Level 70 is the last one with a stretch to fill. At level 71 there is no next level to name, so
// that label goes empty while the fervor figure stays at the final 5000000.
TEST(FervorBar, TheTopLevelShowsAFullBarAndGoesNoHigher) {
  PlayingGame f(0);
  f.close();
  f.open();
  f.store->setInt("player_fervor_level", 70);
  f.store->setFloat("player_fervor", 1448000);
  f.launch();
  EXPECT_EQ(f.text("nextlvlexpText"), "5000000");

  // Reaching the threshold exactly is enough; no excess is needed for the level-up.
  f.state().fervor = 5000000;
  f.mh().setFervorBar();
  f.run(9);
  EXPECT_EQ(f.state().player_fervor_level, game::kTopLevel);
  EXPECT_EQ(f.text("fervorLevel"), "71");
  EXPECT_EQ(f.text("fervorLevelNext"), "");
  EXPECT_EQ(f.text("nextlvlexpText"), "5000000");
  EXPECT_EQ(f.fill("fervorBar4"), 1.f);

  // More prayers fill the bar and leave it full.
  f.state().fervor = 6000000;
  f.mh().setFervorBar();
  f.run(9);
  EXPECT_EQ(f.state().player_fervor_level, game::kTopLevel);
  EXPECT_EQ(f.store->getInt("player_fervor_level"), game::kTopLevel);
  EXPECT_EQ(f.fill("fervorBar3"), 1.f);
  // The limit has to hold in levelup itself and not only in the filling of the bar, since it can
  // be called on its own.
  f.mh().levelup();  // even asked directly, the level stays on the table
  EXPECT_EQ(f.state().player_fervor_level, game::kTopLevel);
}

// A caller that wants the shown fervor kept has to save it as well, since modFervor leaves the
// stored value as it was.
TEST(FervorBar, ModFervorShowsButDoesNotSave) {
  PlayingGame f(0);
  f.mh().modFervor(12);
  EXPECT_EQ(f.text("fervorText"), "12");
  EXPECT_EQ(f.store->getFloat("player_fervor"), 0.f);
}

// The fill of a bar is the fervor's share of the way from lo to hi, as in (7 - 5) / (10 - 5) =
// 0.4, and that share has no meaning if the two are equal.
TEST(LevelTable, EveryLevelBelowTheTopHasAStretchToFill) {
  for (int32_t l = 0; l < game::kTopLevel; ++l) {
    auto span = game::levelSpan(l);
    EXPECT_FALSE(span.top) << l;
    EXPECT_LT(span.lo, span.hi) << l;
  }
  EXPECT_TRUE(game::levelSpan(game::kTopLevel).top);
  // The top level has no stretch, so its fraction is 1 whatever the fervor, even 0; this is what
  // keeps the bar full there.
  EXPECT_EQ(game::levelSpan(game::kTopLevel).fraction(0), 1.f);
  // A level past the table is answered with the final threshold instead of a read beyond its end.
  EXPECT_EQ(game::levelSpan(99).lo, 5000000.f);
}

}  // namespace
}  // namespace kv::test
