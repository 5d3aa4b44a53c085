// How offerings age on screen: the remaining fraction with its floor, the fruit's tint,
// the candle that is never touched once burnt out, the cup's narrowest liquid, and the slow
// refreshes that stop once an offering is spent.
#include <gtest/gtest.h>

#include "engine/render/components.h"
#include "game/altar/candle_behavior.h"
#include "game/altar/cup_behavior.h"
#include "game/altar/food_rot_behavior.h"
#include "game/altar/incense_stick_behavior.h"
#include "game/altar/remaining_fraction.h"
#include "tests/game/altar/altar_fixture.h"

namespace kv::test {
namespace {

TEST(RemainingFraction, FloorCeilingAndTheEmptyLifetime) {
  struct Case {
    int32_t created, end, now;
    float fraction;
  };
  for (auto [created, end, now, fraction] : {
           Case{1000, 2000, 1000, 1.f},     // just placed
           Case{1000, 2000, 1500, 0.5f},    // half way
           Case{1000, 2000, 1995, 0.01f},   // 0.005 is raised to the floor
           Case{1000, 2000, 2000, 0.01f},   // the very end: never 0
           Case{1000, 2000, 90000, 0.01f},  // long gone: never negative
           Case{0, 0, 1767225600, 0.01f},   // a cup never filled, a first-run candle
           Case{1000, 1000, 900, 1.f},      // a zero lifetime not ended yet
           Case{1000, 2000, 400, 1.f},      // the clock set back before placing
       }) {
    SCOPED_TRACE(testing::Message() << created << " " << end << " " << now);
    EXPECT_FLOAT_EQ(game::remainingFraction(created, end, now), fraction);
  }
}

TEST(FoodRot, TheTintFallsToItsFloorWithAlphaZero) {
  for (auto [level, byte] :
       {std::pair{1.f, 255}, {0.5f, 128}, {0.1f, 26}, {0.05f, 26}, {0.01f, 26}, {2.f, 255}}) {
    SCOPED_TRACE(level);
    AltarGame f;
    Object* fruit = f.engine->resources().instantiate("inst_offering_apple1");
    auto* rot = fruit->getComponent<game::FoodRotBehavior>();
    const int32_t now = f.now();
    // A lifetime of 1000 s whose fraction left is `level` (the floor applies below 0.1).
    rot->timeWillEnd = now + static_cast<int32_t>(level * 1000);
    rot->timeCreated = rot->timeWillEnd - 1000;
    rot->setRot();
    for (const auto& piece : fruit->children()) {
      Color c = piece->getComponent<MeshRenderer>()->material.color;
      EXPECT_FLOAT_EQ(c.x, byte / 255.f);
      EXPECT_FLOAT_EQ(c.y, c.x);
      EXPECT_FLOAT_EQ(c.z, c.x);
      EXPECT_EQ(c.w, 0.f);
    }
    EXPECT_FLOAT_EQ(rot->r, std::max(std::min(level, 1.f), 0.1f));
  }
}

TEST(Candle, ABurntOutCandleIsNeverTouchedAgain) {
  AltarGame f;
  Object* candle = f.engine->resources().instantiate("inst_candle1");
  auto* b = candle->getComponent<game::CandleBehavior>();
  const int32_t now = f.now();
  b->timeCreated = now - 2000;
  b->timeWillEnd = now - 100;  // spent while the game was closed
  f.run(0.25);                 // starts: full size first, then the spent look
  Object* body = candle->findChild("candle");
  EXPECT_FLOAT_EQ(body->localScale().z, 0.01f * kCandleHeight);
  EXPECT_FALSE(candle->findChild("flame")->activeSelf());
  // New times do not bring a stub back.
  b->timeCreated = now;
  b->timeWillEnd = now + 3600;
  b->setBehavior();
  EXPECT_FLOAT_EQ(body->localScale().z, 0.01f * kCandleHeight);
  EXPECT_FALSE(candle->findChild("flame")->activeSelf());
}

TEST(Candle, BurnsDownWithItsFlameOnTopAndItsTextureTiled) {
  AltarGame f;
  Object* candle = f.engine->resources().instantiate("inst_candle1");
  auto* b = candle->getComponent<game::CandleBehavior>();
  b->timeCreated = f.now() - 900;
  b->timeWillEnd = f.now() + 900;
  f.run(0.25);
  Object* body = candle->findChild("candle");
  EXPECT_NEAR(body->localScale().z, 0.5f * kCandleHeight, 0.01f);
  EXPECT_NEAR(candle->findChild("flame")->localPosition().y, 0.5f * kCandleHeight / 20, 0.001f);
  EXPECT_NEAR(body->getComponent<MeshRenderer>()->material.textureScale.y, 0.5f, 0.001f);
  EXPECT_TRUE(candle->findChild("flame")->activeSelf());
}

TEST(Cup, ANarrowLiquidKeepsItsWidthAsItSinks) {
  AltarGame f;
  Object* cup = f.engine->resources().instantiate("inst_cup1");
  auto* b = cup->getComponent<game::CupBehavior>();
  b->timeCreated = f.now() - 3240;  // 10 % left
  b->timeWillEnd = f.now() + 360;
  f.run(0.25);
  Object* liquid = cup->findChild("liquid_volume");
  EXPECT_NEAR(liquid->localScale().y, 0.1f * kLiquidHeight, 0.001f);
  EXPECT_FLOAT_EQ(liquid->localScale().x, 0.65f);
  EXPECT_FLOAT_EQ(liquid->localScale().z, 0.65f);
  EXPECT_TRUE(liquid->activeSelf());
}

TEST(Cup, ACupNeverFilledShowsNoLiquid) {
  AltarGame f;
  Object* cup = f.engine->resources().instantiate("inst_cup1");
  f.run(0.25);  // times 0 and 0: 1 % of the height is below the 0.02 minimum
  EXPECT_FALSE(cup->findChild("liquid_volume")->activeSelf());
}

TEST(Incense, ASpentStickGoesWithItsTipAndSmoke) {
  AltarGame f;
  Object* incense = f.engine->resources().instantiate("inst_incense3");
  for (const auto& stick : incense->children()) {
    auto* b = stick->getComponent<game::IncenseStickBehavior>();
    b->timeCreated = f.now() - 700;
    b->timeWillEnd = f.now() - 100;
  }
  f.run(0.25);
  for (const auto& stick : incense->children()) {
    EXPECT_FALSE(stick->findChild("incense")->activeSelf());
    EXPECT_FALSE(stick->findChild("flame")->activeSelf());
    EXPECT_FALSE(stick->findChild("smoke")->activeSelf());
  }
}

TEST(Refresh, FirstFrameWhenThePlayClockIsPastThePeriodThenOncePerPeriod) {
  AltarGame f;
  f.run(20, 0.5);  // the play clock is past a candle's 15 s
  Object* candle = f.engine->resources().instantiate("inst_candle1");
  auto* b = candle->getComponent<game::CandleBehavior>();
  b->timeCreated = f.now();
  b->timeWillEnd = f.now() + 1500;
  f.run(0.5);
  const float firstTimer = b->timer;
  EXPECT_GT(firstTimer, 15.f) << "refreshed on its first frame";
  f.run(14);
  EXPECT_EQ(b->timer, firstTimer);
  f.run(1);
  EXPECT_NEAR(b->timer, firstTimer + 15, 0.01f);
  // Spent: the look stays as it was and no refresh runs any more.
  f.clock.advance(2000);
  f.run(30, 0.5);
  const float lastTimer = b->timer;
  f.run(30, 0.5);
  EXPECT_EQ(b->timer, lastTimer);
}

}  // namespace
}  // namespace kv::test
