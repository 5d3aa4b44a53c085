// The hourly prayer and the daily oracle draw, on the real main scene.
#include <gtest/gtest.h>

#include "engine/ui/ui.h"
#include "game/activities/shake.h"
#include "game/interaction/click_event_handler.h"
#include "tests/game/support/main_scene_game.h"

namespace kv::test {
namespace {

using game::ClickEventHandler;

struct Shrine : MainSceneGame {
  Shrine() {
    launch();
    run(0.5);
  }
  ClickEventHandler& ceh() { return *game->clickEventHandler(); }
  game::GameState& state() { return game->state(); }
  Object* find(std::string_view n) { return engine->world().find(n); }
  std::string text(std::string_view n) {
    Label* l = find(n) ? findLabel(*find(n)) : nullptr;
    return l ? l->text : "<none>";
  }
  bool shown(std::string_view n) { return find(n) && find(n)->activeInHierarchy(); }
  // Cut to whole seconds in 32 bits, the form in which the game saves its times, so the two can be
  // compared exactly as long as no frame has run in between.
  int32_t now() { return static_cast<int32_t>(clock.now()); }
};

TEST(Prayer, AddsTheYieldSavesTheTimeAndTellsTheTutorial) {
  Shrine s;
  s.state().fervor = 12;
  // 12 + 7 = 19. No frame runs afterwards, so the label, the button, the store and the state must
  // all be up to date when the call returns.
  s.ceh().collectFervor(7);
  EXPECT_EQ(s.state().fervor, 19);
  EXPECT_EQ(s.text("fervorText"), "19");
  EXPECT_EQ(s.state().last_action, "pray");
  EXPECT_FALSE(s.find("btnPray")->getComponent<Button>()->interactable);
  EXPECT_EQ(s.store->getFloat("player_fervor"), 19);
  EXPECT_EQ(s.store->getInt("player_fervor_last_collect"), s.now());
  EXPECT_EQ(s.state().player_fervor_last_collect, s.now());
}

TEST(Prayer, TheButtonComesBackOnlyAfterTheHourHasPassed) {
  Shrine s;
  s.state().tutorial_stage = 36;  // past the stages that keep it off
  s.ceh().collectFervor(1);
  Button& pray = *s.find("btnPray")->getComponent<Button>();
  // The limit itself does not count: 3600 s leave the button off, and 3601.5 s bring it back. The
  // extra 1.5 s step clearly over the limit although the prayer's time is kept in whole seconds.
  s.run(3600, 0.5);
  EXPECT_FALSE(pray.interactable) << "3600 s after the prayer is not yet more than the hour";
  s.run(1.5, 0.5);
  EXPECT_TRUE(pray.interactable);
}

TEST(Oracle, ANewGameDrawsAtOnceAndThePanelShowsTheStick) {
  Shrine s;
  s.ceh().getOracle();
  EXPECT_TRUE(s.shown("oracleImg"));
  EXPECT_EQ(s.store->getInt("player_last_oracle"), s.now());
  int32_t id = s.store->getInt("game_last_oracle_id");
  // The id is later used as an index into the two text tables, so it has to stay within 1 to 99;
  // entry 0 is not drawn.
  EXPECT_GE(id, 1);
  EXPECT_LE(id, 99);
  EXPECT_EQ(s.state().game_last_oracle_id, id);
  std::string date = s.store->getString("game_last_oracle_date");
  EXPECT_EQ(date, game::oracleDate(s.clock.now()));
  EXPECT_EQ(date.size(), 10u);
  // The first draw of a run fills the bundle.
  Object* bundle = s.find("oracleAnimGo");
  int sticks = 0;
  // The comparison adds 1 for a child whose name starts with "kaucimstick" and 0 for another, so
  // other children of the bundle do not disturb the count.
  for (auto& c : bundle->children()) sticks += c->name().starts_with("kaucimstick");
  EXPECT_EQ(sticks, game::Shake::kBundleSticks);

  // The panel opens by itself between 6 and 7 s after the draw, and the falling stick's image goes
  // by then. A change to the animation's length moves both of these times.
  s.run(6.0, 0.1);
  EXPECT_FALSE(s.shown("oraclePanel")) << "the stick is still falling";
  s.run(1.0, 0.1);
  EXPECT_TRUE(s.shown("oraclePanel"));
  EXPECT_FALSE(s.shown("oracleImg"));
  // The title joins the saved id and date, so stick 7 reads "Lot 7 - " and then the date. The
  // first text is put in quotation marks and the second is set in by twelve spaces.
  EXPECT_EQ(s.text("oraclePanelTitle"), "Lot " + std::to_string(id) + " - " + date);
  const auto& t = s.state().text;
  EXPECT_EQ(s.text("oraclePanelText1"), "\"" + t.kaucimText1[static_cast<size_t>(id)] + "\"");
  EXPECT_EQ(s.text("oraclePanelText2"),
            std::string(12, ' ') + t.kaucimText2[static_cast<size_t>(id)]);
  // The button is searched for below the panel, so one of the same name elsewhere cannot be
  // pressed by mistake.
  s.find("oraclePanel")->findDescendant("btnClosePanel")->getComponent<Button>()->click();
  EXPECT_FALSE(s.shown("oraclePanel"));
}

TEST(Oracle, WithinTheDayTheSameStickComesBackWithItsOwnDate) {
  Shrine s;
  s.ceh().getOracle();
  // Eight seconds are enough for the draw to end and its panel to open.
  s.run(8, 0.25);
  int32_t id = s.store->getInt("game_last_oracle_id");
  std::string date = s.store->getString("game_last_oracle_date");
  int32_t drawnAt = s.store->getInt("player_last_oracle");
  // Hidden by hand, so that finding it shown later proves that the next call opened it.
  s.find("oraclePanel")->setActive(false);

  // Exactly a day later: the same stick again, nothing saved.
  s.clock.set(drawnAt + 86400);
  // A repeat opens the panel within the call, without the falling stick. The saved time stays that
  // of the draw, so asking again does not push the next draw back.
  s.ceh().getOracle();
  EXPECT_TRUE(s.shown("oraclePanel"));
  EXPECT_FALSE(s.shown("oracleImg"));
  EXPECT_EQ(s.store->getInt("player_last_oracle"), drawnAt);
  EXPECT_EQ(s.text("oraclePanelTitle"), "Lot " + std::to_string(id) + " - " + date)
      << "the date of the draw, not today's";

  // A second later: a new draw.
  s.find("oraclePanel")->setActive(false);
  s.clock.set(drawnAt + 86401);
  s.ceh().getOracle();
  EXPECT_TRUE(s.shown("oracleImg"));
  // The new time in the store is the proof of a new draw: 86401 s is more than the day, while
  // 86400 s was not.
  EXPECT_EQ(s.store->getInt("player_last_oracle"), drawnAt + 86401);
}

}  // namespace
}  // namespace kv::test
