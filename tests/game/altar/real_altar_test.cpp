// The rules on the real models the art builds: a bigger table bought and filled after its
// spin, an offering of each kind placed and ageing, and all of it back after a restart.
#include <gtest/gtest.h>

#include "engine/render/components.h"
#include "game/altar/candle_behavior.h"
#include "game/altar/cup_behavior.h"
#include "game/altar/food_rot_behavior.h"
#include "game/altar/incense_stick_behavior.h"
#include "game/interaction/click_event_handler.h"
#include "tests/game/support/main_scene_game.h"

namespace kv::test {
namespace {

TEST(RealAltar, ABiggerTableAndOneOfferingOfEachKind) {
  MainSceneGame s;
  s.launch();
  World& w = s.engine->world();
  game::ClickEventHandler& c = *s.game->clickEventHandler();
  EXPECT_EQ(s.game->field("permFervor"), "5");

  // A gift of the medium table: the tiny one goes, the new one spins and is filled.
  c.addUpgrade(72, 16, 0, 3, "inst_table1c", "table");
  s.run(1.5);
  for (const char* slot : {"mainStatue1", "extra1", "extra2", "offering1", "offering2", "drink1",
                           "drink2", "incense_holder1"})
    EXPECT_NE(w.findPath(std::string(slot) + "/inst_obj"), nullptr) << slot;
  EXPECT_NE(w.findPath("candle2/inst_candle2"), nullptr);

  c.addFruit(0, 2, 0, 3600, "inst_offering_apple1", "offering2");
  c.addDrink(3, 5, 0, 3600, "Milk", "milk", "drink2");
  c.addIncense(0, 1, 0, 600, "inst_incense1", "incense_holder1");
  c.addCandle(7, 2, 0, 2400, "inst_candle8", "candle1");
  s.run(2);
  Object* fruit = w.findPath("offering2/inst_offering2");
  ASSERT_NE(fruit, nullptr);
  ASSERT_GT(fruit->childCount(), 0u);
  for (const auto& piece : fruit->children()) {
    auto* mr = piece->getComponent<MeshRenderer>();
    ASSERT_NE(mr, nullptr);
    EXPECT_FALSE(mr->material.isTransparent()) << "the fruit shows";
  }
  EXPECT_NEAR(fruit->localPosition().y, 0, 1e-4f);
  Object* liquid = w.findPath("drink2/inst_obj/liquid_volume");
  ASSERT_NE(liquid, nullptr);
  EXPECT_TRUE(liquid->activeInHierarchy());
  EXPECT_EQ(liquid->findDescendant("glass_liquid")->getComponent<MeshRenderer>()->material.color.w,
            game::liquidColor("milk").w);
  Object* incense = w.findPath("incense_holder1/inst_incense_holder1");
  ASSERT_NE(incense, nullptr);
  for (const auto& stick : incense->children())
    EXPECT_GT(stick->getComponent<game::IncenseStickBehavior>()->timeWillEnd, 0);
  Object* candle = w.findPath("candle1/inst_candle1");
  ASSERT_NE(candle, nullptr);
  EXPECT_TRUE(candle->getComponent<game::CandleBehavior>()->flame->activeInHierarchy());
  s.run(1);
  EXPECT_EQ(s.game->field("tempFervor"), "10");

  // Half an hour later, restarted: the same altar, the incense spent, the candle lower.
  s.close();
  s.clock.advance(1800);
  s.launch();
  World& w2 = s.engine->world();
  EXPECT_NE(w2.findPath("extra2/inst_obj"), nullptr);
  EXPECT_NE(w2.findPath("offering2/inst_offering2"), nullptr);
  Object* stick = w2.findPath("incense_holder1/inst_incense_holder1/#0");
  ASSERT_NE(stick, nullptr);
  EXPECT_FALSE(stick->getComponent<game::IncenseStickBehavior>()->incense->activeInHierarchy());
  auto* burning = w2.findPath("candle1/inst_candle1")->getComponent<game::CandleBehavior>();
  s.run(0.5);
  EXPECT_NEAR(burning->candle->localScale().z / burning->candleSizeHeight, 0.25f, 0.01f);
  EXPECT_EQ(s.game->field("tempFervor"), "9") << "fruit 2, milk 5, candle 2";
}

}  // namespace
}  // namespace kv::test
