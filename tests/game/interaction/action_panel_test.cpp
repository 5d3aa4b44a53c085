// The action panel of a slot: its text composed exactly as the player reads it, and the
// buttons it offers by slot type, level and what stands there.
#include <gtest/gtest.h>

#include "game/interaction/action_panel_text.h"
#include "tests/game/support/played_game.h"

namespace kv::test {
namespace {

using game::Catalogues;
using game::SlotReading;

// Each text spells its table and its index, so an expected string such as "U110" or "m17" tells
// which row was read. The catalogues come from the game's own build(), so the fervor, size and
// icon values expected below change when that data does.
struct Texts {
  Catalogues c;
  game::TextTables t;
  Texts() {
    c.build();
    t.arrmiscname.assign(41, "");
    for (size_t i = 0; i < 41; ++i) t.arrmiscname[i] = "m" + std::to_string(i);
    for (size_t i = 0; i < 259; ++i) t.arrupgradesname.push_back("U" + std::to_string(i));
    for (size_t i = 0; i < 52; ++i) t.arrofferingsname.push_back("O" + std::to_string(i));
    for (size_t i = 0; i < 20; ++i) t.arrdrinksname.push_back("D" + std::to_string(i));
    for (size_t i = 0; i < 23; ++i) t.arrincensesname.push_back("I" + std::to_string(i));
    for (size_t i = 0; i < 38; ++i) t.arrcandlesname.push_back("C" + std::to_string(i));
    for (size_t i = 0; i < 29; ++i) t.arrdescriptions.push_back("d" + std::to_string(i) + "\\nx");
  }
};

TEST(ActionPanelText, EachSlotReadsAsComposed) {
  Texts x;
  const int32_t now = 1000;
  // The fields of a reading are, in order, the slot type, the offering's id with -1 for none, its
  // end time, the upgrade's id, the present time, and whether the tutorial is on.
  struct Case {
    const char* what;
    SlotReading slot;
    std::string text;
    std::string icon;
  };
  const Case cases[] = {
      // A plate (110: fervor 1, size 1, description 13) with apples (offering 0, fervor 2)
      // for 125 more seconds.
      {"live fruit",
       {1, 0, now + 125, 110, now, false},
       "O0\n   m5: 2\n   m39: 2 m3\n\nU110\n   m17: 1\n   m1: 1\n\n     d13\nx",
       "inst_dish1"},
      {"fruit run out: only the plate",
       {1, 0, now, 110, now, false},
       "U110\n   m17: 1\n   m1: 1\n\n     d13\nx",
       "inst_dish1"},
      {"nothing placed yet",
       {1, -1, 0, 110, now, false},
       "U110\n   m17: 1\n   m1: 1\n\n     d13\nx",
       "inst_dish1"},
      {"a drink in a cup",
       {2, 3, now + 600, 144, now, false},
       "D3\n   m5: 5\n   m39: 10 m3\n\nU144\n   m17: 1\n   m1: 1\n\n     d14\nx",
       "inst_cup1"},
      // A candle slot: the candle, even burnt out, and the candles' description.
      {"burnt-out candle",
       {4, 0, 0, 0, now, false},
       "C0\n   m5: 1\n   m39: m16\n\n\n\n     d16\nx",
       "inst_candle1"},
      {"lit candle",
       {4, 37, now + 61, 0, now, false},
       "C37\n   m5: 20\n   m39: 1 m3\n\n\n\n     d16\nx",
       "inst_candle38"},
      // A statue (0: fervor 2, size 1, description 1); the tutorial hides descriptions.
      {"statue",
       {5, -1, 0, 0, now, false},
       "U0\n   m17: 2\n   m1: 1\n\n     d1\nx",
       "inst_amithaba1_1"},
      {"statue in the tutorial",
       {5, -1, 0, 0, now, true},
       "U0\n   m17: 2\n   m1: 1\n\n     ",
       "inst_amithaba1_1"},
      // The first scene gives no fervor: no fervor line.
      {"scene", {7, -1, 0, 244, now, false}, "U244\n   m1: 1\n\n     d18\nx", "ms_scene0"},
  };
  for (const Case& c : cases) {
    game::SlotInfo info = game::slotInfo(c.slot, x.c, x.t);
    EXPECT_EQ(info.text, c.text) << c.what;
    EXPECT_EQ(info.icon, c.icon) << c.what;
    // Both flags hold even for slots without an offering, so -1 counts as an empty place and not
    // as an unknown id.
    EXPECT_TRUE(info.knownUpgrade && info.knownOffering) << c.what;
  }
}

// The ids 4000, 99 and 77 lie past the 259 upgrade, 38 candle and 52 offering names, so using them
// as plain indexes would read out of bounds. The flag turns false and the name is left out, while
// the rest of the layout stays.
TEST(ActionPanelText, IdsOutsideTheCataloguesAreNamedNothingNotRead) {
  Texts x;
  game::SlotInfo statue = game::slotInfo({5, -1, 0, 4000, 10, false}, x.c, x.t);
  EXPECT_FALSE(statue.knownUpgrade);
  EXPECT_EQ(statue.text, "\n\n     ");
  game::SlotInfo candle = game::slotInfo({4, 99, 50, 0, 10, false}, x.c, x.t);
  EXPECT_FALSE(candle.knownOffering);
  EXPECT_EQ(candle.icon, "");
  // The end time 50 is later than the present 10, so this fruit would still be running; only its
  // id keeps it out of the text.
  game::SlotInfo fruit = game::slotInfo({1, 77, 50, 110, 10, false}, x.c, x.t);
  EXPECT_FALSE(fruit.knownOffering);
  EXPECT_EQ(fruit.text.substr(0, 4), "U110") << "only the plate";
}

// The buttons' captions in the order the panel lists them.
std::vector<std::string> buttons(PlayedGame& g) {
  std::vector<std::string> out;
  Object* grid = g.find("actPanel/panel/Grid");
  // A missing panel gives the same empty list as a panel without buttons, so a test that expects
  // no buttons has to check first that the panel opened.
  if (!grid) return out;
  for (auto& c : grid->children()) {
    auto* b = c->getComponent<Button>();
    Label* l = findLabel(*c);
    // Cells without a caption and cells that take no taps are passed over, which leaves what the
    // player can actually press.
    if (b && b->acceptsTaps() && l && !l->text.empty()) out.push_back(l->text);
  }
  return out;
}

// Captions are given as line numbers: 11 and 32 are the new and the owned upgrades, and 12 to 15
// are the offerings of slot types 1 to 4. At level 0 a slot has no upgrade buttons, and a candle
// slot has none even at level 10.
TEST(ActionPanel, ItOffersWhatTheSlotTypeAndLevelAllow) {
  struct Case {
    const char* slot;
    int32_t type, level;
    std::vector<size_t> captions;  // "misc" lines
  };
  const Case cases[] = {
      {"offering1", 1, 0, {12}},       {"offering1", 1, 3, {11, 32, 12}},
      {"drink1", 2, 3, {11, 32, 13}},  {"incense_holder1", 3, 0, {14}},
      {"candle1", 4, 10, {15}},        {"mainStatue1", 5, 0, {}},
      {"mainStatue1", 5, 2, {11, 32}}, {"table", 0, 1, {11, 32}},
      {"donationbox", 8, 0, {}},       {"scene", 7, 4, {11, 32}},
  };
  for (const Case& c : cases) {
    // A new game for each row keeps an open panel or a changed level from reaching the next one.
    PlayedGame g;
    g.state().player_fervor_level = c.level;
    ASSERT_TRUE(g.ceh().openActionPanel(c.slot, c.type)) << c.slot;
    std::vector<std::string> want;
    for (size_t line : c.captions) want.push_back(g.state().text.arrmiscname[line]);
    EXPECT_EQ(buttons(g), want) << c.slot << " at level " << c.level;
    EXPECT_EQ(g.text("actPanel/Text"),
              g.state().text.arrmiscname[23 + static_cast<size_t>(c.type)]);
  }
}

// Id 257 is a picture frame, which adds the photo button after the others. currentPictureObj then
// names the slot whose picture is meant.
TEST(ActionPanel, APictureFrameOffersAPhoto) {
  PlayedGame g;
  g.store->setInt("game_mainStatue1_obj_id", 257);
  ASSERT_TRUE(g.ceh().openActionPanel("mainStatue1", 5));
  std::vector<std::string> got = buttons(g);
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.back(), g.state().text.arrmiscname[40]);
  EXPECT_EQ(g.ceh().currentPictureObj, "mainStatue1");
  g.ceh().closeAllPanel();
  // The table's first row has the flag too, but a table is no frame.
  g.store->setInt("game_table_obj_id", 70);
  g.ceh().openActionPanel("table", 0);
  for (const std::string& b : buttons(g)) EXPECT_NE(b, g.state().text.arrmiscname[40]);
}

TEST(ActionPanel, ItsButtonsOpenTheSelectionPanelsAndItsInfoCellTakesNoTaps) {
  PlayedGame g;
  // The level fixes the child indexes used below. At level 3 two upgrade buttons come before the
  // incense button, which puts it at 2 and the info cell at 3; at level 0 the incense button would
  // come first.
  g.state().player_fervor_level = 3;
  ASSERT_TRUE(g.ceh().openActionPanel("incense_holder1", 3));
  g.run(1.0 / 60, 1.0 / 60);  // laid out
  Object* grid = g.find("actPanel/panel/Grid");
  ASSERT_NE(grid, nullptr);
  // Rows: new upgrades, owned upgrades, incense, the info cell, then the blank rows.
  ASSERT_GE(grid->childCount(), 4u + 9u);
  EXPECT_FALSE(grid->child(3)->getComponent<Button>()->acceptsTaps());
  g.tap(*grid->child(2));
  EXPECT_EQ(g.find("actPanel"), nullptr) << "a selection panel replaces the action panel";
  EXPECT_NE(g.find("selPanel/panel/Grid"), nullptr);
  EXPECT_EQ(g.state().last_action, "openIncensePanel");
}

// With the pointer over the interface, a tap must not reach the slot behind it, so the call
// returns false and the panel stays closed. The flag is still set for the second call, so it is
// the slot asked for that lets the donation box through.
TEST(ActionPanel, ASlotTapOverTheInterfaceIsRefusedButTheUpgradeButtonsPass) {
  PlayedGame g;
  g.engine->input().mutablePointer().overUi = true;
  EXPECT_FALSE(g.ceh().openActionPanel("offering1", 1));
  EXPECT_FALSE(g.ceh().actPanelOpen);
  EXPECT_TRUE(g.ceh().openActionPanel("donationbox", 8));
}

}  // namespace
}  // namespace kv::test
