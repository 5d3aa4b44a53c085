// The controls a scene may bind: the incense burner's switch, the three refresh-all
// actions and the fruit drop. No game rule calls them; they must still do what they say.
#include <gtest/gtest.h>

#include "engine/render/components.h"
#include "game/altar/add_fruit_to_plate.h"
#include "game/altar/candle_behavior.h"
#include "game/altar/cup_behavior.h"
#include "game/altar/incense_stick_behavior.h"
#include "game/altar/incense_toggle.h"
#include "game/altar/refresh_actions.h"
#include "tests/game/altar/altar_fixture.h"

namespace kv::test {
namespace {

// The pointers lead into the world of the game given to buildBurner, so they are good only as long
// as that world is.
struct Burner {
  MeshRenderer* mesh;
  ParticleEmitter* smoke;
  Light* light;
  game::IncenseToggle* toggle;
};

// Builds the burner with its mesh, smoke and light under Main/Table, and the switch beside the
// table. The toggle is given materials, a cost and a sound but no pointer to those parts, so the
// names and the nesting here have to suit what it looks for.
Burner buildBurner(AltarGame& f) {
  World& w = f.engine->world();
  Object& main = w.create("Main");
  main.setPersistent(true);
  Object& table = w.create("Table", &main);
  Object& burner = w.create("inst_IncenseBurner", &table);
  Burner b{};
  b.mesh = &w.create("burner", &burner).addComponent<MeshRenderer>();
  b.smoke = &w.create("smoke", &burner).addComponent<ParticleEmitter>();
  b.light = &w.create("light", &burner).addComponent<Light>();
  b.light->intensity = 2;
  Object& sw = w.create("burnerSwitch", &main);
  // The audio source is added before the toggle, so it is already on the object when the toggle
  // arrives.
  sw.addComponent<AudioSource>();
  b.toggle = &sw.addComponent<game::IncenseToggle>();
  // The two materials differ in the values the test reads: emission.y of 0.5 means lit, color.x of
  // 0.2 means put out.
  b.toggle->incenseOnMaterial.emission = {1, 0.5f, 0, 1};
  b.toggle->incenseOffMaterial.color = {0.2f, 0.2f, 0.2f, 1};
  // The cost is a negative number because it is added to the wallet: 12 + (-5) = 7.
  b.toggle->cost = -5;
  b.toggle->snd = f.engine->resources().clip("snd_burner");
  return b;
}

// Follows the wallet through three lightings: 12 coins become 7, then 2, and then stay at 2
// because 5 can no longer be paid. Calls with 0 put the burner out, and the other numbers used
// here light it.
TEST(IncenseBurner, StartsPutOutLightsForItsCoinsAndGoesOutAgain) {
  AltarGame f;
  f.relaunchWith(0, 12);
  Burner b = buildBurner(f);
  f.run(0.25);  // starts put out: dark, no smoke, the light fading down
  EXPECT_EQ(b.mesh->material.color.x, 0.2f);
  EXPECT_FALSE(b.smoke->isEmitting());
  f.run(2);
  // The light was built with an intensity of 2 and has to fade to nothing in the 2.25 seconds run
  // so far.
  EXPECT_LE(b.light->intensity, 0.f);

  b.toggle->incenseToggle(1);
  EXPECT_EQ(f.state().coinsAV, 7.f);
  EXPECT_EQ(b.mesh->material.emission.y, 0.5f);
  EXPECT_TRUE(b.smoke->isEmitting());
  EXPECT_EQ(b.toggle->source->oneShotsPlaying(), 1);
  f.run(1);
  // After one second the light has to be on its way, neither still dark nor already at its full 3.
  const float rising = b.light->intensity;
  EXPECT_GT(rising, 1.f);
  EXPECT_LT(rising, 3.f);
  f.run(2);
  EXPECT_GE(b.light->intensity, 3.f);
  // The light may overshoot 3 by 1.5 * 0.25 = 0.375 and must then stay put. If it kept climbing it
  // would pass 3.375.
  EXPECT_LT(b.light->intensity, 3 + 1.5f * 0.25f + 1e-4f) << "it stops once it is there";

  // Lit without the coins: the switch still lights, the wallet says no.
  b.toggle->incenseToggle(0);
  f.run(0.5);
  b.toggle->incenseToggle(2);
  EXPECT_EQ(f.state().coinsAV, 2.f);
  b.toggle->incenseToggle(3);
  EXPECT_EQ(f.state().coinsAV, 2.f);
  EXPECT_TRUE(b.smoke->isEmitting());

  b.toggle->incenseToggle(0);
  EXPECT_FALSE(b.smoke->isEmitting());
  EXPECT_EQ(b.mesh->material.color.x, 0.2f);
}

// Restores the looks of a candle, a cup and an incense stick while their end times stay at 0, and
// takes 10 coins for each of the three actions.
TEST(RefreshActions, EveryNamedOfferingLooksWholeAgainWithoutTouchingItsTimes) {
  AltarGame f;
  f.relaunchWith(0, 100);
  World& w = f.engine->world();
  Resources& r = f.engine->resources();
  // Spent offerings named as the scene names them.
  Object* candle = r.instantiate("inst_candle5");
  candle->setName("inst_Candle_left");
  Object* cup = r.instantiate("inst_cup3");
  Object* incense = r.instantiate("inst_incense1");
  Object* stick = incense->child(0);
  stick->setName("inst_incense_stick_1");
  // The models come straight from the resources and were given no end time, so a short run is
  // enough to make them look spent. The assertions that follow make sure of it, as a reset of
  // something whole would prove nothing.
  f.run(0.25);
  ASSERT_FALSE(candle->findChild("flame")->activeSelf());
  ASSERT_FALSE(cup->findChild("liquid_volume")->activeSelf());
  ASSERT_FALSE(stick->findChild("incense")->activeSelf());

  Object& controls = w.create("controls");
  controls.addComponent<AudioSource>();
  auto& candles = controls.addComponent<game::ResetCandle>();
  auto& cups = controls.addComponent<game::ResetCup>();
  auto& sticks = controls.addComponent<game::ResetIncense>();
  candles.cost = cups.cost = sticks.cost = -10;
  f.run(0.25);

  candles.resetCandlesNow();
  EXPECT_EQ(candle->findChild("candle")->localScale().z, kCandleHeight);
  EXPECT_TRUE(candle->findChild("flame")->activeSelf());
  // The flame has to go back up with the candle, to a place worked out from the full height.
  EXPECT_FLOAT_EQ(candle->findChild("flame")->localPosition().z, (kCandleHeight - 1) / 100);

  cups.resetCupsNow();
  Object* liquid = cup->findChild("liquid_volume");
  EXPECT_TRUE(liquid->activeSelf());
  // The liquid rises over time and needs this run, while the candle and the stick are checked
  // right after their calls.
  f.run(0.75);
  EXPECT_NEAR(liquid->localScale().y, kLiquidHeight, 1e-4f);

  sticks.resetIncenseNow();
  EXPECT_TRUE(stick->findChild("incense")->activeSelf());
  EXPECT_TRUE(stick->findChild("smoke")->activeSelf());
  EXPECT_FLOAT_EQ(stick->findChild("flame")->localPosition().y, 2 * kStickHeight);

  // Three resets at 10 coins each: 100 - 30 = 70.
  EXPECT_EQ(f.state().coinsAV, 70.f);
  EXPECT_EQ(candle->getComponent<game::CandleBehavior>()->timeWillEnd, 0);
  EXPECT_EQ(cup->getComponent<game::CupBehavior>()->timeWillEnd, 0);
}

TEST(FruitDrop, TheFirstButtonsPlateIsOnTheLeft) {
  // The button's name alone decides the side: x is 0.4 for the first and 1.45 for the second, at
  // the same height. Spelling out std::pair for the first entry fixes the list's type, so the
  // second can be a plain brace list.
  for (auto [button, x] : {std::pair{"Button_add_food_1", 0.4f}, {"Button_add_food_2", 1.45f}}) {
    SCOPED_TRACE(button);
    AltarGame f;
    Object& b = f.engine->world().create(button);
    auto& drop = b.addComponent<game::AddFruitToPlate>();
    drop.addFruit("inst_offering_pear1", 2);
    ASSERT_EQ(b.childCount(), 1u);
    Object* fruit = b.child(0);
    EXPECT_NEAR(fruit->worldPosition().x, x, 1e-4f);
    EXPECT_NEAR(fruit->worldPosition().y, 1.35f, 1e-4f);
    // The fruit starts at half its size and grows to full size within the run below.
    EXPECT_FLOAT_EQ(fruit->localScale().x, 0.5f);
    f.run(1.25);
    EXPECT_NEAR(fruit->localScale().x, 1, 1e-4f);
    EXPECT_TRUE(f.engine->log().contains(button));
  }
}

}  // namespace
}  // namespace kv::test
