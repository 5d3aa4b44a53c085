// The five selection panels: what each lists at a level and capacity, how locked rows look
// and behave, the consumable placed last listed first, the blank cells, the texts exactly as
// the player reads them, and the ways a panel closes.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/ui.h"
#include "game/altar/panel_cell_text.h"
#include "tests/game/altar/altar_fixture.h"

namespace kv::test {
namespace {

// How a cell would react to a finger.
enum class Cell { Open, Greyed, Disabled, Blank };

// The order of the checks matters. A cell without text is Blank only if it cannot be pressed, so
// an empty cell that can be pressed comes out as Open and is missing from the blank count. For a
// cell with text, a button that is switched off is told apart from one that is on but not
// interactable: the first marks a level not yet reached, the second an item too big for the slot.
Cell kind(const AltarGame& f, Object* cell) {
  auto* b = cell->getComponent<Button>();
  if (f.cellText(cell).empty()) return b->interactable ? Cell::Open : Cell::Blank;
  if (!b->enabled()) return Cell::Disabled;
  return b->interactable ? Cell::Open : Cell::Greyed;
}

bool grey(Object* cell) {
  Label* l = findLabel(*cell);
  // 0.5 has an exact floating-point value, so comparing with == is sound here.
  return l->color.x == 0.5f && l->color.w == 0.5f;
}

// The item cells' first lines (the names), in grid order.
std::vector<std::string> names(const AltarGame& f) {
  std::vector<std::string> out;
  for (Object* c : f.cells()) {
    std::string t = f.cellText(c);
    // The name ends at the space before the first line break: "Apple \n 10 coins" gives "Apple". A
    // text with no such break is taken whole, because find then returns npos.
    if (!t.empty()) out.push_back(t.substr(0, t.find(" \n")));
  }
  return out;
}

// Goes through kind(), so an empty cell that could still be pressed is not counted and the
// expected 9 would not be reached.
int blanks(const AltarGame& f) {
  int n = 0;
  for (Object* c : f.cells())
    if (kind(f, c) == Cell::Blank) ++n;
  return n;
}

TEST(SelectionPanels, AtLevelZero) {
  AltarGame f;
  f.relaunchWith(0, 100);

  ASSERT_TRUE(f.cel().openCandlePanel("candle1"));
  auto cells = f.cells();
  // Eight candles, one open and seven locked, followed by nine blank cells.
  ASSERT_EQ(cells.size(), 8u + 9u);
  // 19 is the length of "Simple Small Candle", so the price and the other lines stay out of the
  // comparison.
  EXPECT_EQ(f.cellText(cells[0]).substr(0, 19), "Simple Small Candle");
  EXPECT_EQ(kind(f, cells[0]), Cell::Open);
  // Candles 1 to 7 need level 3: shown, greyed, their button switched off.
  for (size_t i = 1; i <= 7; ++i) {
    EXPECT_EQ(kind(f, cells[i]), Cell::Disabled) << i;
    EXPECT_TRUE(grey(cells[i])) << i;
  }
  EXPECT_EQ(blanks(f), 9);
  f.cel().closeAllPanel();

  ASSERT_TRUE(f.cel().openDrinkPanel("drink1"));
  // Locked drinks are not listed at this level, unlike the locked candles above.
  EXPECT_EQ(names(f), std::vector<std::string>{"Rain Water"});
  EXPECT_EQ(blanks(f), 9);
  f.cel().closeAllPanel();

  // No fruit before level 6: only the blank cells.
  ASSERT_TRUE(f.cel().openFruitPanel("offering1"));
  EXPECT_TRUE(names(f).empty());
  EXPECT_EQ(f.cells().size(), 9u);
}

// At level 15 with a plate of size 1, the fruits that are too big stay in the list but cannot be
// chosen. They are Greyed and not Disabled, because the plate holds them back and not the level.
TEST(SelectionPanels, ASmallPlateGreysTheBiggerFruit) {
  AltarGame f;
  f.relaunchWith(15, 100);
  ASSERT_TRUE(f.cel().openFruitPanel("offering1"));  // the first plate holds size 1
  for (Object* c : f.cells()) {
    std::string name = f.cellText(c).substr(0, f.cellText(c).find(" \n"));
    if (name.empty()) continue;
    // The size is read off the name, so a new bigger fruit whose name has none of these forms
    // would be expected to be open and fail here. The space in " Set" keeps the match to a
    // separate last word.
    const bool bigger = name.starts_with("Double") || name.ends_with(" Set") ||
                        name.starts_with("Medium") || name.starts_with("Big") ||
                        name.starts_with("Flower Mix");
    EXPECT_EQ(kind(f, c), bigger ? Cell::Greyed : Cell::Open) << name;
    EXPECT_EQ(grey(c), bigger) << name;
  }
  // Ids 5 to 14 (sizes 2 and 3) are there, greyed; the lotus of level 16 is not.
  auto n = names(f);
  EXPECT_NE(std::find(n.begin(), n.end(), "Double Apples"), n.end());
  EXPECT_NE(std::find(n.begin(), n.end(), "Persimmon Set"), n.end());
  EXPECT_EQ(std::find(n.begin(), n.end(), "Small Pink Lotus"), n.end());
}

TEST(SelectionPanels, TheConsumablePlacedLastLeadsEvenWhenGreyed) {
  AltarGame f;
  // Id 12 is the Orange Set, a size that the first plate does not take. Without the rule tested
  // here the list would begin with Apple.
  f.relaunchWith(15, 100, [&] { f.store->setInt("game_offering1_offering_id", 12); });
  ASSERT_TRUE(f.cel().openFruitPanel("offering1"));
  auto n = names(f);
  // Stops the test before n[0] to n[2] are read from a list that is too short.
  ASSERT_GE(n.size(), 3u);
  EXPECT_EQ(n[0], "Orange Set");
  EXPECT_EQ(kind(f, f.cells()[0]), Cell::Greyed) << "a plate of size 1 takes no set";
  EXPECT_EQ(n[1], "Apple") << "the others follow in id order";
  EXPECT_EQ(n[2], "Pear");
}

// Tries both sides of the limit. The marble statue shows at level 9 and not at level 8, which with
// six levels ahead puts its own level at 15: 9 + 6 reaches it, 8 + 6 = 14 does not.
TEST(SelectionPanels, UpgradesUpToSixLevelsAheadShowGreyed) {
  for (auto [level, marbleShown] : {std::pair{9, true}, {8, false}}) {
    SCOPED_TRACE(level);
    AltarGame f;
    f.relaunchWith(level, 100);
    // The last argument picks the list: 0 shows what is for sale, 1 what is already owned.
    ASSERT_TRUE(f.cel().openUpgradePanel("mainStatue1", 5, 0));
    bool found = false;
    for (Object* c : f.cells())
      if (f.cellText(c).starts_with("Marble Amitabha Buddha")) {
        found = true;
        // The statue is locked by level, so its button is switched off and not merely greyed.
        EXPECT_EQ(kind(f, c), Cell::Disabled);
        EXPECT_TRUE(grey(c));
      }
    EXPECT_EQ(found, marbleShown);
    // The statue already standing is owned, so it is not offered for sale.
    auto n = names(f);
    EXPECT_EQ(std::find(n.begin(), n.end(), "Wooden Amitabha Buddha"), n.end());
    // Upgrades keep pure id order.
    EXPECT_EQ(n.front(), "Stone Amitabha Buddha");
  }
}

TEST(SelectionPanels, OwnershipIsPerSlotAndTheOwnedListIsFree) {
  AltarGame f;
  // The bought key names both the slot and the upgrade, so cup 145 belongs to drink1 alone. The
  // list for drink2 below must not show it, while the Plastic Cup appears in both without a key
  // being set here.
  f.relaunchWith(1, 0, [&] { f.store->setInt("game_drink1_obj_bought145", 1); });
  ASSERT_TRUE(f.cel().openUpgradePanel("drink1", 2, 1));
  EXPECT_EQ(names(f), (std::vector<std::string>{"Plastic Cup", "Red Plastic Cup"}));
  f.cel().closeAllPanel();
  ASSERT_TRUE(f.cel().openUpgradePanel("drink2", 2, 1));
  EXPECT_EQ(names(f), std::vector<std::string>{"Plastic Cup"});
  f.cel().closeAllPanel();

  // The starting table is always owned; choosing it again costs nothing and rebuilds.
  ASSERT_TRUE(f.cel().openUpgradePanel("table", 0, 1));
  auto cells = f.cells();
  // An owned item's text has no price line, unlike the texts in the sale list.
  EXPECT_EQ(f.cellText(cells[0]), "Tiny Old Table \n  Size: 1\n Fervor: +1");
  Object* oldTable = f.model("table");
  // The player has 0 coins, so the tap can succeed only if the price is 0.
  ASSERT_TRUE(f.tapCell(cells[0]));
  EXPECT_EQ(f.state().coinsAV, 0.f);
  // Choosing the table that already stands still builds a new model, which empties the slots until
  // the spin is over. The statue and the candle are then put back from what the store holds.
  EXPECT_NE(f.model("table"), oldTable);
  EXPECT_EQ(f.model("mainStatue1"), nullptr) << "the new table's slots fill after its spin";
  f.run(1.25);
  EXPECT_NE(f.model("mainStatue1"), nullptr);
  EXPECT_NE(f.consumable("candle1"), nullptr);
}

TEST(SelectionPanels, CellTextsAsThePlayerReadsThem) {
  AltarGame f;
  f.relaunchWith(36, 100);
  const auto& c = f.cel().catalogues;
  const auto& misc = f.state().text.arrmiscname;
  struct Case {
    std::string text, expected;
  };
  // The layouts differ in small ways that must be kept. A fruit's fervor has a plus sign and a
  // drink's has none, and a price of 0 is still printed for a drink. An upgrade at price 0 loses
  // both its price and its level line, and its Fervor line is then indented by one space instead
  // of two.
  const Case cases[] = {
      {game::fruitCellText("Apple", c.offerings[0], misc),
       "Apple \n 10 coins\n  Size: 1\n  Duration: 60 min\n  Fervor: +2"},
      {game::drinkCellText("Rain Water", c.drinks[0], misc),
       "Rain Water \n 0 coins\n  Size: 1\n  Duration: 60 min\n  Fervor: 1"},
      {game::incenseCellText("Single Sandalwood Incense", c.incenses[4], misc),
       "Single Sandalwood Incense \n 4 coins\n  Size: 1\n  Duration: 20 min\n  Fervor: 2"},
      {game::candleCellText("Red Small Candle", c.candles[1], misc),
       "Red Small Candle \n 10 coins\n  Duration: 30 min\n  Fervor: 2 \n  Required level 3"},
      {game::upgradeCellText("Red Plastic Cup", c.upgrades[145], 200, misc),
       "Red Plastic Cup \n 200 coins \n  Size: 1 \n  Fervor: +2 \n  Required level 1"},
      {game::upgradeCellText("Red Plastic Cup", c.upgrades[145], 0, misc),
       "Red Plastic Cup \n  Size: 1\n Fervor: +2"},
  };
  for (const Case& k : cases) EXPECT_EQ(k.text, k.expected);

  // And in the panel itself, with the names from the language's tables.
  ASSERT_TRUE(f.cel().openIncensePanel("incense_holder1"));
  // The expected name comes through the panel here, where the cases above passed their names in by
  // hand.
  EXPECT_EQ(f.cellText(f.cells()[0]),
            "Single Joss Stick \n 2 coins\n  Size: 1\n  Duration: 10 min\n  Fervor: 1");
  EXPECT_EQ(f.text("selPanel/Text"), "Incense");
}

// Opening works like a switch: with no selection panel open a request opens one, and with one open
// a request for any kind closes it, returns false and leaves last_action as it was. The third
// request therefore opens the drinks again.
TEST(SelectionPanels, ASecondRequestClosesBothPopUpsAndOpensNothing) {
  AltarGame f;
  f.relaunchWith(0, 100);
  Object* canvas = f.obj("canvas");
  // The object and the flag are set together, since the closing has to clear both.
  auto fakeActionPanel = [&] {
    f.engine->world().create("actPanel", canvas);
    f.cel().actPanelOpen = true;
  };
  fakeActionPanel();
  ASSERT_TRUE(f.cel().openCandlePanel("candle1"));
  EXPECT_FALSE(f.cel().actPanelOpen);
  EXPECT_EQ(f.obj("actPanel"), nullptr) << "opening a panel closes the action panel";
  EXPECT_EQ(f.state().last_action, "openCandlePanel");
  // The panel goes to place 16 among the canvas's children, or to the last place if there are
  // fewer.
  EXPECT_EQ(f.obj("selPanel")->siblingIndex(), std::min<size_t>(16, canvas->childCount() - 1));

  fakeActionPanel();
  EXPECT_FALSE(f.cel().openDrinkPanel("drink1"));
  EXPECT_FALSE(f.cel().selPanelOpen);
  EXPECT_FALSE(f.cel().actPanelOpen);
  EXPECT_FALSE(f.active("selPanel"));
  EXPECT_EQ(f.obj("actPanel"), nullptr);
  // The refused request must not be recorded, or the tutorial would take the drinks panel for
  // opened.
  EXPECT_EQ(f.state().last_action, "openCandlePanel");

  EXPECT_TRUE(f.cel().openDrinkPanel("drink1"));
  EXPECT_EQ(f.state().last_action, "openDrinkPanel");
  EXPECT_EQ(f.text("selPanel/Text"), "Drinks");
}

TEST(SelectionPanels, TheCloseButtonClosesEverything) {
  AltarGame f;
  f.relaunchWith(0, 100);
  ASSERT_TRUE(f.cel().openUpgradePanel("table", 0, 0));
  EXPECT_EQ(f.state().last_action, "openUpgradePanel");
  // The menus are switched on after the panel has opened, so it has to be the close button that
  // hides them and not the opening.
  for (const char* m : {"menuUpgrades", "menuMantras", "visitor", "menuCameras"})
    f.obj(m)->setActive(true);
  // Goes through the button's own click, which also tests that the button is connected to the
  // closing.
  f.obj("selPanel/btnClosePanel")->getComponent<Button>()->click();
  EXPECT_FALSE(f.cel().selPanelOpen);
  EXPECT_FALSE(f.active("selPanel"));
  for (const char* m : {"menuUpgrades", "menuMantras", "visitor", "menuCameras"})
    EXPECT_FALSE(f.active(m)) << m;
}

TEST(SelectionPanels, ASavedIdOutsideTheCatalogueListsNothingFirst) {
  // Saved while the game runs (at a start the save's repair would have put it right).
  AltarGame f;
  f.relaunchWith(6, 100, {});
  // No candidate matches id 999, so nothing is moved to the front and the list keeps its usual
  // order, with the three drinks of level 6. The bad id is reported in the log and the panel still
  // opens.
  f.store->setInt("game_drink1_offering_id", 999);
  ASSERT_TRUE(f.cel().openDrinkPanel("drink1"));
  auto n = names(f);
  EXPECT_EQ(n.front(), "Rain Water");
  EXPECT_EQ(n.size(), 3u);
  EXPECT_TRUE(
      f.engine->log().contains("the saved offering id 999 of drink1 is not in its catalogue"));
}

}  // namespace
}  // namespace kv::test
