// The menu bar's menus and every button's one action.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/render/components.h"
#include "tests/game/support/played_game.h"

namespace kv::test {
namespace {

// The help panel counts as one of the menus. Each of the four buttons in the loop is tapped with
// the previous menu still open, so a count of one proves both that the new menu opened and that
// the old one closed.
TEST(Menus, AtMostOneShowsAndItsOwnButtonClosesIt) {
  PlayedGame g;
  g.tap("btnMantras");
  EXPECT_TRUE(g.shown("menuMantras"));
  g.tap("btnInstruments");
  EXPECT_TRUE(g.shown("menuInstruments"));
  EXPECT_FALSE(g.shown("menuMantras"));
  g.tap("btnInstruments");
  EXPECT_FALSE(g.shown("menuInstruments"));
  for (const char* b : {"btnUpgrades", "btnCameras", "btnHelp", "btnOptions"}) {
    g.tap(b);
    int open = 0;
    for (const char* m : {"menuUpgrades", "menuCameras", "helpPanel", "menuOptions", "menuMantras",
                          "menuInstruments"})
      open += g.shown(m);
    EXPECT_EQ(open, 1) << b;
  }
}

// The light ray choices are a second level on top of the upgrades menu and stand outside the
// one-at-a-time rule: opening or closing them must leave their parent as it was.
TEST(Menus, TheLightRayChoicesOpenAndCloseOnTheirOwn) {
  PlayedGame g;
  g.tap("btnUpgrades");
  g.tap("btnGodraysUpgrade");
  EXPECT_TRUE(g.shown("menuGodrays"));
  EXPECT_TRUE(g.shown("menuUpgrades")) << "the light rays close nothing";
  g.tap("btnGodraysUpgrade");
  EXPECT_FALSE(g.shown("menuGodrays"));
  EXPECT_TRUE(g.shown("menuUpgrades"));
}

// The visitor's number is part of the storage key, so visitor 3 is looked up under count3.
TEST(Menus, OpeningAMenuSendsTheVisitorAway) {
  PlayedGame g;
  g.mh().addVisitor(3, 1);
  ASSERT_TRUE(g.shown("visitor"));
  g.tap("btnOptions");
  EXPECT_FALSE(g.shown("visitor"));
  EXPECT_EQ(g.store->getInt("game_last_visitor_count3"), 0) << "no gift, no trace";
}

// One long session in which the order matters: a button can be tapped only while its menu is open
// and nothing covers it, so each block opens what it needs and leaves the screen ready for the
// next.
TEST(Buttons, EachDoesItsOneThing) {
  PlayedGame g;
  auto& cam1 = *g.find("cam1")->getComponent<Camera>();
  float fov = cam1.fieldOfView;
  g.tap("btnCameras");
  g.tap("btnCamZoom");
  EXPECT_FLOAT_EQ(cam1.fieldOfView, fov - 5);
  g.tap("btnCamDezoom");
  EXPECT_FLOAT_EQ(cam1.fieldOfView, fov);
  // Choosing a camera leaves the camera menu open, so the following buttons can be tapped straight
  // away. Going back to the first camera also ends the orbit that was just started.
  g.tap("btnCam2");
  EXPECT_TRUE(g.shown("cam2"));
  EXPECT_FALSE(g.shown("cam1"));
  g.tap("btnCamRotate");
  EXPECT_TRUE(g.ceh().RotateCamActivated);
  g.tap("btnCam1");
  EXPECT_TRUE(g.shown("cam1"));
  EXPECT_FALSE(g.ceh().RotateCamActivated);

  g.tap("btnOptions");
  g.tap("btnLang7");
  EXPECT_EQ(g.store->getString("game_language"), "French");
  EXPECT_FALSE(g.shown("menuOptions")) << "a language closes the options";

  g.tap("btnInstruments");
  g.run(3);  // the instrument loops are made one a frame
  g.tap("btnInstrument3");
  EXPECT_TRUE(g.find("instrument3AudioSource")->getComponent<AudioSource>()->isPlaying());
  g.tap("btnInstruments");
  g.tap("btnMantras");
  g.tap("btnMantra2");
  EXPECT_EQ(g.state().last_action, "mantra2");
  EXPECT_TRUE(g.find("mantraAudioSource")->getComponent<AudioSource>()->isPlaying());

  g.tap("btnHelp");
  // The privacy text takes the place of the help panel's inner page, and the info button brings
  // that page back; the outer panel stays open until its own close button.
  g.tap("btnHelpPrivacy");
  EXPECT_TRUE(g.shown("panelPrivacyPolicy"));
  EXPECT_FALSE(g.shown("helpPanel/panel"));
  g.tap("btnHelpInfo");
  EXPECT_FALSE(g.shown("panelPrivacyPolicy"));
  g.tap("btnCloseHelp");
  EXPECT_FALSE(g.shown("helpPanel"));

  g.tap("btnUpgrades");
  g.tap("btnTableUpgrade");
  // Panel titles lie in one array from index 23 on, offset by the slot's type. The table is at
  // offset 0.
  EXPECT_EQ(g.text("actPanel/Text"), g.state().text.arrmiscname[23]);
  g.run(0.1, 1.0 / 60);
  EXPECT_FALSE(g.shown("menuUpgrades")) << "the upgrades menu goes a moment later";
  // Clears the action panel the table button opened, so that it does not lie over the buttons
  // tapped next.
  g.ceh().closeAllPanel();

  g.tap("btnUpgrades");
  g.tap("btnGodraysUpgrade");
  g.tap("btnGodrays3");
  EXPECT_EQ(g.store->getString("game_godray"), "fx_godrays3");
  EXPECT_NE(g.find("godRays")->findChild("inst_fx"), nullptr);
  // Choice 0 takes away the effect that choice 3 had put under the godRays object.
  g.tap("btnGodrays0");
  EXPECT_EQ(g.store->getString("game_godray"), "");
  EXPECT_EQ(g.find("godRays")->findChild("inst_fx"), nullptr);

  g.tap("btnOptions");
  g.tap("btnQuit");
  // Quitting is only a request noted by the platform, so the test carries on and can read it.
  EXPECT_TRUE(g.engine->platform().quitRequested());
}

}  // namespace
}  // namespace kv::test
