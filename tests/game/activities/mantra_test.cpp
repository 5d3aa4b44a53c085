// Mantras and instruments: the fitting mantra's bonus and aura, stopping, and instrument
// loops that start and stop on their own.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/ui/ui.h"
#include "game/core/main_handler.h"
#include "tests/game/support/main_scene_game.h"

namespace kv::test {
namespace {

// A started main scene with short ways to reach its objects by name. source() and alpha()
// dereference what they find without a check, so the name must exist in the scene and carry that
// component. The constructor's three seconds have to pass before a test asks for an instrument's
// source.
struct Music : MainSceneGame {
  Music() {
    launch();
    run(3);  // the instrument loops are made one a frame once the game has started
  }
  game::MainHandler& mh() { return *game->mainHandler(); }
  game::GameState& state() { return game->state(); }
  Object* find(std::string_view n) { return engine->world().find(n); }
  AudioSource& source(std::string_view n) { return *find(n)->getComponent<AudioSource>(); }
  float alpha(std::string_view n) { return find(n)->getComponent<Image>()->color.w; }
  // The aura is the mere presence of a child "inst_fx" under the statue, looked up afresh on each
  // call. A missing statue counts as no aura.
  bool aura() {
    Object* s = find("mainStatue1");
    Object* fx = s ? s->findChild("inst_fx") : nullptr;
    return fx != nullptr;
  }
  // The buttons are pressed with the finger on the interface.
  void press(std::string_view snd, std::string_view icon) {
    // playmantraloop ignores a press while overUi is false, so the flag is set before each call.
    engine->input().mutablePointer().overUi = true;
    mh().playmantraloop(snd, icon);
  }
  // Only the store is written. No frame runs between this and the press, so the mantra's check has
  // to work from the id as it stands at that moment.
  void statue(int id) { store->setInt("game_mainStatue1_obj_id", id); }
};

TEST(Mantra, TheFittingMantraRaisesPrayerAndShowsItsAura) {
  struct Case {
    int statue;
    const char* clip;
    const char* icon;
    float bonus;
  };
  // The same clip is tried on statues 60 and 5, and statue 5 with two clips, so a bonus that
  // looked at only one of the two would fail a row. The rows with 0 are mantras that play without
  // fitting.
  for (Case c : {Case{60, "snd_mantra_quanyin", "4", 20},
                 {69, "snd_mantra_quanyin", "4", 20},
                 {5, "snd_mantra_quanyin", "4", 0},
                 {5, "snd_mantra_amitabha_buddha", "2", 20},
                 {10, "snd_mantra_buddha", "1", 20},
                 {30, "snd_mantra_maitreya", "7", 20},
                 {39, "snd_mantra_medicine_buddha", "3", 0}}) {
    // Each row gets its own game, so no bonus, aura or playing sound is carried over from the row
    // before.
    Music m;
    ASSERT_NE(m.find("mainStatue1"), nullptr);
    m.statue(c.statue);
    m.press(c.clip, c.icon);
    EXPECT_EQ(m.state().bonusFervorMultiply, c.bonus) << c.statue << " " << c.icon;
    EXPECT_EQ(m.aura(), c.bonus > 0) << c.statue << " " << c.icon;
    // The action, the sound and the lit icon are expected in the rows without a bonus too: a
    // mantra that does not fit still plays.
    EXPECT_EQ(m.state().last_action, std::string("mantra") + c.icon);
    EXPECT_TRUE(m.source("mantraAudioSource").isPlaying());
    EXPECT_FLOAT_EQ(m.alpha(std::string("mantraplayicon") + c.icon), 1);
    EXPECT_FLOAT_EQ(m.alpha("mantraplayicon0"), 0.2f);
  }
}

TEST(Mantra, StopTakesTheBonusAtOnceWhileTheSoundFades) {
  Music m;
  m.statue(60);
  m.press("snd_mantra_quanyin", "4");
  m.run(3);
  AudioSource& src = m.source("mantraAudioSource");
  EXPECT_FLOAT_EQ(src.volume(), 1);
  // Icon 0 is the stop button. No frame runs before the next five checks, so the bonus, the aura
  // and the icons have to change inside the call and not with the fade.
  m.press("", "0");
  EXPECT_EQ(m.state().bonusFervorMultiply, 0);
  EXPECT_FALSE(m.aura());
  EXPECT_FALSE(m.find("mantra")->activeSelf());
  EXPECT_FLOAT_EQ(m.alpha("mantraplayicon0"), 1);
  EXPECT_FLOAT_EQ(m.alpha("mantraplayicon4"), 0.2f);
  // The fade is caught half way: after 1 s the volume lies between 0 and 1, and after 2.25 s in
  // all it is 0.
  m.run(1);
  EXPECT_GT(src.volume(), 0);
  EXPECT_LT(src.volume(), 1);
  m.run(1.25);
  EXPECT_FLOAT_EQ(src.volume(), 0);
  EXPECT_TRUE(src.isPlaying()) << "the loop runs on silently";
}

TEST(Mantra, ATapThatDidNotLandOnTheInterfaceDoesNothing) {
  Music m;
  m.engine->input().mutablePointer().overUi = false;
  m.mh().playmantraloop("snd_mantra_quanyin", "4");
  EXPECT_FALSE(m.source("mantraAudioSource").isPlaying());
  EXPECT_NE(m.state().last_action, "mantra4");
}

TEST(Instrument, TwoPressesStartAndStopAtOnceAndOthersPlayAlong) {
  Music m;
  // The flag is set again before every press, so no press depends on what an earlier press or a
  // frame left in it.
  m.engine->input().mutablePointer().overUi = true;
  m.mh().playInstrument("2");
  m.engine->input().mutablePointer().overUi = true;
  m.mh().playInstrument("5");
  AudioSource& bell = m.source("instrument2AudioSource");
  EXPECT_TRUE(bell.isPlaying());
  EXPECT_TRUE(m.source("instrument5AudioSource").isPlaying());
  EXPECT_FLOAT_EQ(m.alpha("instrumentplayicon2"), 1);
  m.run(1);
  EXPECT_FLOAT_EQ(bell.volume(), 1);
  m.engine->input().mutablePointer().overUi = true;
  // The second press of the same number is the stop. It is checked with no frame in between, and
  // instrument 5 must play on, as each instrument has its own source and switch.
  m.mh().playInstrument("2");
  EXPECT_FALSE(bell.isPlaying()) << "no fade: it stops at once";
  EXPECT_FLOAT_EQ(m.alpha("instrumentplayicon2"), 0.2f);
  EXPECT_TRUE(m.source("instrument5AudioSource").isPlaying());
}

}  // namespace
}  // namespace kv::test
