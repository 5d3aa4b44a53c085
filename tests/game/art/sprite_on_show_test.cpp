// Icons are painted when their widget first shows: the closed menus' icons wait until the
// menu opens, a picture the game chose meanwhile is kept, and a misspelt icon is still
// reported with the scene rather than when a player first opens its menu.
#include <gtest/gtest.h>

#include "art/hud_kit.h"
#include "art/sprite_on_show.h"
#include "engine/resources/resources.h"
#include "tests/game/art/art_test_support.h"

namespace kv::art::test {
namespace {

const Image& imageOf(ArtScene& s, std::string_view name) {
  Object* o = s.find(name);
  EXPECT_NE(o, nullptr) << name;
  return *o->getComponent<Image>();
}

TEST(SpriteOnShow, IconsOfAClosedMenuArePaintedWhenItOpens) {
  ArtScene s;
  // Shown from the start: the coin beside the player's coins.
  ASSERT_TRUE(imageOf(s, "coinIcon").sprite);
  EXPECT_EQ(imageOf(s, "coinIcon").sprite->name, "ui/coin");
  ASSERT_FALSE(s.find("menuMantras")->activeInHierarchy());
  EXPECT_FALSE(imageOf(s, "mantraplayicon0").sprite) << "painted although its menu is closed";

  s.find("menuMantras")->setActive(true);
  ASSERT_TRUE(imageOf(s, "mantraplayicon0").sprite);
  EXPECT_EQ(imageOf(s, "mantraplayicon0").sprite->name, "ui/stop");
  EXPECT_EQ(imageOf(s, "mantraplayicon1").sprite->name, "ui/play");
  // Every icon of one name is the same picture, painted once.
  EXPECT_EQ(imageOf(s, "mantraplayicon1").sprite, imageOf(s, "mantraplayicon2").sprite);
}

TEST(SpriteOnShow, APictureTheGameSetsBeforeTheMenuOpensIsKept) {
  ArtScene s;
  Object* icon = s.find("instrumentplayicon3");
  ASSERT_NE(icon, nullptr);
  SpritePtr stop = s.engine().resources().sprite("ui/stop");
  icon->getComponent<Image>()->sprite = stop;  // the instrument was playing when the game quit
  s.find("menuInstruments")->setActive(true);
  EXPECT_EQ(icon->getComponent<Image>()->sprite, stop);
  // Closed and opened again, the game's later choice stays too.
  icon->getComponent<Image>()->sprite = nullptr;
  s.find("menuInstruments")->setActive(false);
  s.find("menuInstruments")->setActive(true);
  EXPECT_FALSE(icon->getComponent<Image>()->sprite);
}

TEST(SpriteOnShow, AnIconNobodyDrawsIsReportedWithTheScene) {
  ArtScene s(1280, 720, false);
  Object& hidden = s.world().create("hiddenMenu");
  hidden.setActive(false);
  hud::Kit kit(s.engine());
  Object& icon = kit.icon("misspelt", hidden, "ui/no_such_icon");
  EXPECT_TRUE(s.engine().log().contains("ui/no_such_icon"));
  EXPECT_EQ(icon.getComponent<SpriteOnShow>(), nullptr);
  EXPECT_TRUE(s.engine().resources().hasSprite("ui/coin"));
  EXPECT_TRUE(s.engine().resources().hasSprite("icon_oracles/kaucim7"));  // a family's name
  EXPECT_FALSE(s.engine().resources().hasSprite("ui/no_such_icon"));
}

}  // namespace
}  // namespace kv::art::test
