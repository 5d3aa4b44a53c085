// Taps on the altar: a short press on a slot opens its action panel, a long one is a drag,
// and the interface in front of a slot keeps the tap for itself.
#include <gtest/gtest.h>

#include "tests/game/support/played_game.h"

namespace kv::test {
namespace {

TEST(Taps, NineteenHeldFramesAreATapTwentyAreADrag) {
  struct Case {
    int frames;
    bool opens;
  };
  for (Case c : {Case{1, true}, {19, true}, {20, false}, {40, false}}) {
    PlayedGame g;
    Object& plate = g.slotInView("offering1");
    g.hold(plate, c.frames);
    EXPECT_EQ(g.find("actPanel") != nullptr, c.opens) << c.frames << " frames";
    EXPECT_EQ(g.ceh().actPanelOpen, c.opens) << c.frames << " frames";
    EXPECT_EQ(g.ceh().mousedowncount, 0) << "every release starts the count again";
  }
}

TEST(Taps, OnlySlotNamesOpenAPanelEachWithItsType) {
  PlayedGame g;
  g.tap(g.slotInView("somethingElse"));
  EXPECT_FALSE(g.ceh().actPanelOpen);
  Object& candle = g.slotInView("candle2", {0.5f, 0});
  g.tap(candle);
  ASSERT_TRUE(g.ceh().actPanelOpen);
  EXPECT_EQ(g.text("actPanel/Text"), g.state().text.arrmiscname[23 + 4]) << "the candle's title";
  EXPECT_EQ(g.state().last_action, "openActionPanel");
}

TEST(Taps, ASecondTapClosesThePanelAndTheInterfaceKeepsItsTaps) {
  PlayedGame g;
  Object& cup = g.slotInView("drink2");
  g.tap(cup);
  ASSERT_NE(g.find("actPanel"), nullptr);
  // The panel covers the cup now: a tap there lands on the panel, not on the cup.
  g.tap(cup);
  EXPECT_NE(g.find("actPanel"), nullptr) << "the panel took the tap";
  // A tap on a slot the panel does not cover closes it and opens nothing else.
  g.find("actPanel")->getComponent<RectTransform>()->place({0, 0}, {10, 10});
  g.tap(g.slotInView("drink3", {0.4f, 0}));
  EXPECT_EQ(g.find("actPanel"), nullptr);
  EXPECT_FALSE(g.ceh().actPanelOpen);
}

TEST(Taps, ATouchShowsTheInterfaceAgainAndRestartsTheIdleCount) {
  PlayedGame g;
  g.mh().noActionTimer = 12;
  g.find("panelUI")->setActive(false);
  g.holdAt({640, 470}, 3);
  EXPECT_TRUE(g.shown("panelUI"));
  EXPECT_EQ(g.mh().noActionTimer, 0);
}

}  // namespace
}  // namespace kv::test
