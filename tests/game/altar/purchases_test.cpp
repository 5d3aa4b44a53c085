// Placing offerings and buying furnishings: the price, the keys in their order, the
// tutorial's last action, the sound, the model's arrival, what each upgrade family changes,
// a refusal that changes nothing, and a game killed in the middle of a purchase.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include "engine/render/components.h"
#include "game/altar/candle_behavior.h"
#include "game/altar/cup_behavior.h"
#include "game/altar/food_rot_behavior.h"
#include "game/altar/incense_stick_behavior.h"
#include "tests/game/altar/altar_fixture.h"

namespace kv::test {
namespace {

using Keys = std::vector<std::string>;

// A game at level 20 with a size 5 table and coins to spend.
struct Shop : AltarGame {
  // The table keys are written in the callback handed to relaunchWith, together with the level and
  // coins. The tests need the big table because they use slots such as drink3 and incense_holder2,
  // and a size 2 table lacks even offering2, drink2 and candle2. Shop(0) and Shop(20) give the
  // poor players of the tests about free and refused purchases.
  explicit Shop(float coins = 1000) {
    relaunchWith(20, coins, [&] {
      store->setString("game_table_obj_prefab", "inst_table1e");
      store->setInt("game_table_obj_size", 5);
    });
  }
  // Reads the audio source on the clickEventHandler object, where offering and drink sounds play.
  // Payment sounds play on mainHandler's source, so they do not disturb this count.
  int shotsOnController() {
    return obj("clickEventHandler")->getComponent<AudioSource>()->oneShotsPlaying();
  }
};

// Compares the whole list of written keys, so a missing, extra or swapped write fails the case.
// The coins are the first write in each case, and the fruit is the one purchase here that leaves
// last_action at "none".
TEST(Purchases, EachWritesItsKeysInOrderWithThePrice) {
  struct Case {
    const char* what;
    std::function<void(game::ClickEventHandler&)> buy;
    Keys keys;
    std::string lastAction;
  };
  // For an offering the numbers are id, fervor, price and duration in seconds: addFruit(7, 4, 20,
  // 3600) stores id 7, costs 20 coins and ends an hour later. For an upgrade they are id, fervor,
  // price and then the size, which for a donation box is its capacity: 100 for dbox2. The id also
  // ends the action name and the bought key, as in buyUpgrade190 and bought190.
  const Case cases[] = {
      {"fruit",
       [](auto& c) { c.addFruit(7, 4, 20, 3600, "inst_offering_orange2", "offering2"); },
       {"player_coins", "game_offering2_offering_ferv", "game_offering2_offering_prefab",
        "game_offering2_start", "game_offering2_end", "game_offering2_offering_id"},
       "none"},
      {"incense",
       [](auto& c) { c.addIncense(0, 1, 2, 600, "inst_incense1", "incense_holder2"); },
       {"player_coins", "game_incense_holder2_offering_ferv",
        "game_incense_holder2_offering_prefab", "game_incense_holder2_start",
        "game_incense_holder2_end", "game_incense_holder2_offering_id"},
       "buyIncense0"},
      {"candle",
       [](auto& c) { c.addCandle(0, 1, 5, 1800, "inst_candle1", "candle2"); },
       {"player_coins", "game_candle2_offering_ferv", "game_candle2_offering_prefab",
        "game_candle2_start", "game_candle2_end", "game_candle2_offering_id"},
       "buyCandle0"},
      {"drink",
       [](auto& c) { c.addDrink(4, 10, 10, 3600, "Tea", "tea", "drink3"); },
       {"player_coins", "game_drink3_color", "game_drink3_offering_ferv", "game_drink3_start",
        "game_drink3_end", "game_drink3_offering_id"},
       "buyDrink4"},
      {"censer",
       [](auto& c) { c.addUpgrade(168, 2, 50, 2, "inst_censer2", "incense_holder1"); },
       {"player_coins", "game_incense_holder1_obj_size", "game_incense_holder1_obj_ferv",
        "game_incense_holder1_obj_prefab", "game_incense_holder1_obj_bought168",
        "game_incense_holder1_obj_id", "game_incense_holder1_obj_picture"},
       "buyUpgrade168"},
      {"donation box",
       [](auto& c) { c.addUpgrade(190, 0, 200, 100, "dbox2", "donationbox"); },
       {"player_coins", "player_coins_tcmax", "game_donationbox_obj_bought190",
        "game_donationbox_obj_id"},
       "buyUpgrade190"},
      {"scene",
       [](auto& c) { c.addUpgrade(245, 5, 750, 1, "ms_scene1", "scene"); },
       {"player_coins", "game_scene", "game_scene_obj_ferv", "game_scene_obj_bought245",
        "game_scene_obj_id"},
       "buyUpgrade245"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new game for each case keeps the coins, last_action and recorded keys of one purchase out
    // of the next.
    Shop f;
    const float before = f.state().coinsAV;
    // Recording has to begin before the purchase. The reference then shows what the purchase
    // added, without asking for the list again.
    Keys& written = f.recordWrites();
    c.buy(f.cel());
    EXPECT_EQ(written, c.keys);
    EXPECT_EQ(f.state().last_action, c.lastAction);
    // The price has to come off the stored coins, and the running state has to agree with the
    // store. Exact amounts are left to the tests below; here even the cheapest case, the incense
    // for 2, must leave less than 1000.
    EXPECT_LT(f.store->getFloat("player_coins"), before);
    EXPECT_EQ(f.store->getFloat("player_coins"), f.state().coinsAV);
  }
}

// Tests both sides of the price check with 20 coins: a price of 21 is refused, a price of 20 is
// accepted and leaves exactly 0.
TEST(Purchases, ExactlyTheCoinsThereAreAndOneMore) {
  Shop f(20);
  // The panel is opened first so that the refusal has something to close. It also sets last_action
  // to "openFruitPanel", the value that the check after the second refusal expects to find
  // untouched.
  f.cel().openFruitPanel("offering1");
  f.cel().addFruit(7, 4, 21, 3600, "inst_offering_orange2", "offering1");
  // Refused: the panel is closed, and nothing else happened.
  EXPECT_FALSE(f.cel().selPanelOpen);
  EXPECT_EQ(f.state().coinsAV, 20.f);
  EXPECT_EQ(f.consumable("offering1"), nullptr);
  EXPECT_FALSE(f.store->hasKey("game_offering1_offering_prefab"));
  EXPECT_EQ(f.shotsOnController(), 0);
  // A second refusal through another kind of offering, this time with no panel open.
  f.cel().addCandle(3, 2, 21, 1800, "inst_candle4", "candle1");
  EXPECT_EQ(f.state().last_action, "openFruitPanel") << "a refused purchase tells nobody";
  // The refused candle has id 3, so a stored 0 shows that its id was not written.
  EXPECT_EQ(f.store->getInt("game_candle1_offering_id"), 0);

  f.cel().addFruit(7, 4, 20, 3600, "inst_offering_orange2", "offering1");
  EXPECT_EQ(f.state().coinsAV, 0.f);
  EXPECT_EQ(f.store->getFloat("player_coins"), 0.f);
  EXPECT_NE(f.consumable("offering1"), nullptr);
  // A gift costs nothing, so it goes through with an empty wallet.
  f.cel().addCandle(29, 16, 0, 3600, "inst_candle30", "candle1");
  EXPECT_EQ(f.state().last_action, "buyCandle29");
}

// Buys an orange 3000 seconds into an apple's 3600. The new fruit gets a full life of its own:
// adding the 600 seconds left over would give an end of now + 4200 instead of now + 3600.
TEST(Purchases, NewFruitReplacesTheOldFreshAndStaysOpaque) {
  Shop f;
  f.cel().addFruit(0, 2, 10, 3600, "inst_offering_apple1", "offering1");
  Object* first = f.consumable("offering1");
  // Moves the clock on while the apple still has time left, so the replacement is of a fruit that
  // has not run out.
  f.clock.advance(3000);
  f.cel().addFruit(7, 4, 20, 3600, "inst_offering_orange2", "offering1");
  Object* fruit = f.consumable("offering1");
  ASSERT_NE(fruit, nullptr);
  EXPECT_NE(fruit, first);
  // The old pointer is asked before the game runs again and is not used after this line.
  EXPECT_TRUE(first->destroyed());
  EXPECT_EQ(f.store->getInt("game_offering1_end"), f.now() + 3600);
  auto* rot = fruit->getComponent<game::FoodRotBehavior>();
  // The model has to carry the same times as the store, since the withering is worked out from the
  // behavior's own fields.
  EXPECT_EQ(rot->timeCreated, f.now());
  EXPECT_EQ(rot->timeWillEnd, f.now() + 3600);

  // It drops in from half a unit up, four and a half times its size, turning once.
  EXPECT_FLOAT_EQ(fruit->localPosition().y, 0.5f);
  EXPECT_FLOAT_EQ(fruit->localScale().x, 4.5f);
  // The arrival has to be over within 1.25 seconds. The position and scale are then compared with
  // a small tolerance because they come out of an animation.
  f.run(1.25);
  EXPECT_NEAR(fruit->localPosition().y, 0, 1e-4f);
  EXPECT_NEAR(fruit->localScale().x, 1, 1e-4f);
  for (const auto& piece : fruit->children()) {
    // The material has to count as opaque although its render queue is 3000 and its alpha is 0, so
    // neither of those values may decide isTransparent().
    const Material& m = piece->getComponent<MeshRenderer>()->material;
    EXPECT_EQ(m.renderQueue, 3000);
    EXPECT_EQ(m.floats.at("_BumpScale"), 0.f);
    EXPECT_TRUE(m.keywords.contains("_NORMALMAP"));
    // Withering writes its tint with alpha 0; the fruit must not fade out with it.
    EXPECT_EQ(m.color.w, 0.f);
    EXPECT_FALSE(m.isTransparent());
  }
}

TEST(Purchases, ACandleSlidesOntoItsAnchor) {
  Shop f;
  // The time is kept before the purchase because the game runs on for 1.25 seconds before the
  // candle's times are compared with it.
  const int32_t placed = f.now();
  f.cel().addCandle(1, 2, 10, 1800, "inst_candle2", "candle1");
  Object* candle = f.consumable("candle1");
  ASSERT_NE(candle, nullptr);
  // A candle starts half a unit up and half a unit back along z, where the fruit above is checked
  // for its height alone. Both offsets must have gone to 0 when the slide ends, or the candle
  // would stand beside its anchor.
  EXPECT_FLOAT_EQ(candle->localPosition().y, 0.5f);
  EXPECT_FLOAT_EQ(candle->localPosition().z, -0.5f);
  f.run(1.25);
  EXPECT_NEAR(candle->localPosition().y, 0, 1e-4f);
  EXPECT_NEAR(candle->localPosition().z, 0, 1e-4f);
  EXPECT_NEAR(candle->localScale().x, 1, 1e-4f);
  auto* b = candle->getComponent<game::CandleBehavior>();
  EXPECT_EQ(b->timeCreated, placed);
  EXPECT_EQ(b->timeWillEnd, placed + 1800);
  // A candle just placed has its whole 1800 seconds ahead of it, so the flame has to be showing.
  EXPECT_TRUE(candle->findChild("flame")->activeSelf());
}

// Tells the two clips apart by taking the offerings' clip away: the incense is then silent on the
// controller, and the one sound heard after the drink must be the drink's own.
TEST(Purchases, TheDrinkSoundIsTheDrinksAndEveryOtherIsTheOfferings) {
  Shop f;
  f.cel().snd_offering = nullptr;  // only the drink's clip can sound now
  f.cel().addIncense(0, 1, 2, 600, "inst_incense1", "incense_holder1");
  EXPECT_EQ(f.shotsOnController(), 0);
  // The drink is free, so it adds no payment sound. That is why the count on mainHandler below
  // stays at the one from the incense.
  f.cel().addDrink(0, 1, 0, 3600, "Rain Water", "water", "drink1");
  EXPECT_EQ(f.shotsOnController(), 1);
  // And not on the coin sounds' source.
  EXPECT_EQ(f.obj("mainHandler")->getComponent<AudioSource>()->oneShotsPlaying(), 1)
      << "the incense's payment sound only";
}

// Pouring colours one of the two liquid parts at once and leaves the other until the altar is
// built again. The first pair of checks fixes the state before the reopening, the last pair the
// state after it.
TEST(Purchases, APouredDrinkColoursTheSurfaceNowAndTheRefractionAtTheRebuild) {
  Shop f;
  f.cel().addDrink(6, 15, 15, 3600, "Soft Drink", "soda", "drink2");
  Color soda = game::liquidColor("soda");
  // Looks the part up by its path on every call, so after the reopening it reads the model that
  // stands there then and not a pointer from before.
  auto colour = [&](const char* part) {
    return f.obj(std::string("drink2/inst_obj/liquid_volume/") + part)
        ->getComponent<MeshRenderer>()
        ->material.color;
  };
  // One colour channel is enough to tell whether the part has taken the drink's colour.
  EXPECT_EQ(colour("glass_liquid").y, soda.y);
  EXPECT_NE(colour("refraction").y, soda.y);
  Object* liquid = f.obj("drink2/inst_obj/liquid_volume");
  EXPECT_TRUE(liquid->activeSelf()) << "a new game's empty cup shows the drink";
  // The liquid rises to its full height over time, so the height can be checked only after the
  // game has run.
  f.run(0.75);
  EXPECT_NEAR(liquid->localScale().y, kLiquidHeight, 1e-4f);
  f.reopen(60);
  EXPECT_EQ(colour("glass_liquid").y, soda.y);
  EXPECT_EQ(colour("refraction").y, soda.y);
}

// The tea lives in the store's keys and the cup is just its model. Replacing the cup leaves the
// keys alone, but the new model shows no drink and has an end time of 0 until the next start hands
// it the stored one.
TEST(Purchases, ANewCupWaitsForTheRebuildToTakeTheDrink) {
  Shop f;
  f.cel().addDrink(4, 10, 10, 3600, "Tea", "tea", "drink1");
  f.cel().addUpgrade(145, 2, 200, 1, "inst_cup2", "drink1");
  Object* cup = f.model("drink1");
  ASSERT_EQ(cup->name(), "inst_obj");
  EXPECT_EQ(cup->getComponent<game::CupBehavior>()->timeWillEnd, 0);
  EXPECT_NE(f.obj("drink1/inst_obj/liquid_volume/glass_liquid")
                ->getComponent<MeshRenderer>()
                ->material.color.y,
            game::liquidColor("tea").y);
  // The drink's fervor keeps counting by its keys all the same.
  f.run(1);
  // The 10 is the tea's own fervor, the second number given to addDrink. It is counted although
  // the cup's timeWillEnd is 0, so the sum cannot come from the model.
  EXPECT_EQ(f.state().tempFervor, 10.f);
  f.reopen();
  EXPECT_EQ(f.model("drink1")->getComponent<game::CupBehavior>()->timeWillEnd,
            f.store->getInt("game_drink1_end"));
}

// Goes from a size 3 table to size 2 and back, with an apple on a slot that the smaller table
// lacks. The fruit's keys outlive its slot, and that is what brings it back with the larger table.
TEST(Purchases, ASmallerTableTakesSlotsAwayAndALargerOneBringsThemBack) {
  AltarGame f;
  // The purchases cost 10, 400 and 2000, together 2410 coins, so the 1000 a Shop starts with would
  // not pay for them.
  f.relaunchWith(20, 100000, [&] {
    f.store->setString("game_table_obj_prefab", "inst_table1c");
    f.store->setInt("game_table_obj_size", 3);
  });
  f.cel().addFruit(0, 2, 10, 3600, "inst_offering_apple1", "offering2");
  // extra2 has to be there at the start, or finding it gone later would prove nothing.
  ASSERT_NE(f.model("extra2"), nullptr);
  f.cel().addUpgrade(71, 8, 400, 2, "inst_table1b", "table");
  // The size and prefab are in the state at once, while the slots are looked at only after the
  // table's spin.
  EXPECT_EQ(f.state().table_size, 2);
  EXPECT_EQ(f.state().table_prefab, "inst_table1b");
  EXPECT_NE(f.obj("table/inst_fx"), nullptr) << "the spawn effect on the table";
  f.run(1.25);
  EXPECT_NE(f.model("mainStatue1"), nullptr);
  EXPECT_NE(f.model("offering1"), nullptr);
  for (const char* gone : {"extra1", "extra2", "offering2", "drink2", "candle2"})
    EXPECT_EQ(f.obj(gone), nullptr) << gone;
  // The slot is gone but its key stays in the store, ready for a table that has the slot again.
  EXPECT_EQ(f.store->getString("game_offering2_offering_prefab"), "inst_offering_apple1");
  f.run(1);
  EXPECT_EQ(f.state().tempFervor, 0.f) << "a fruit without its slot counts for nothing";

  f.cel().addUpgrade(72, 16, 2000, 3, "inst_table1c", "table");
  f.run(1.25);
  EXPECT_NE(f.model("extra2"), nullptr);
  EXPECT_NE(f.consumable("offering2"), nullptr);
  f.run(1);
  // The apple's fervor of 2 counts again once offering2 is back, as its 3600 seconds are far from
  // over.
  EXPECT_EQ(f.state().tempFervor, 2.f);
}

TEST(Purchases, AStatueArrivesTurningAndAFrameStartsWithoutAPhoto) {
  Shop f;
  // A picture path is put in the store first, so that the empty string found after the purchase
  // shows it was cleared and not merely absent.
  f.store->setString("game_mainStatue2_obj_picture", "/some/photo.png");
  Object* old = f.model("mainStatue2");
  f.cel().addUpgrade(257, 2, 25, 1, "inst_picture_1", "mainStatue2");
  Object* frame = f.model("mainStatue2");
  EXPECT_TRUE(old->destroyed());
  // Statues arrive more quietly than fruit: from 0.05 up and 1.5 times the size, against 0.5 and
  // 4.5.
  EXPECT_FLOAT_EQ(frame->localPosition().y, 0.05f);
  EXPECT_FLOAT_EQ(frame->localScale().x, 1.5f);
  EXPECT_NE(f.obj("mainStatue2/inst_fx"), nullptr);
  EXPECT_EQ(f.store->getString("game_mainStatue2_obj_picture"), "");
  f.run(1.25);
  EXPECT_NEAR(frame->localPosition().y, 0, 1e-4f);
  EXPECT_NEAR(frame->localScale().x, 1, 1e-4f);
}

TEST(Purchases, ADonationBoxSetsTheCapacityEvenASmallerOne) {
  Shop f(100000);
  // The fourth number is the capacity, so the new limit is 2000 and the 6400 is the price.
  f.cel().addUpgrade(195, 0, 6400, 2000, "dbox7", "donationbox");
  EXPECT_EQ(f.state().coinsTCMAX, 2000.f);
  EXPECT_EQ(f.text("coinsToCollectMax"), "/ 2000");
  f.state().bonusFervorMultiply = 20;  // a mantra playing
  // The new box replaces the capacity even when it is smaller: 2000 becomes 50, in the state, in
  // the store and on the label. Keeping the larger of the two would break this.
  f.cel().addUpgrade(189, 0, 0, 50, "dbox1", "donationbox");
  EXPECT_EQ(f.state().coinsTCMAX, 50.f);
  EXPECT_EQ(f.store->getFloat("player_coins_tcmax"), 50.f);
  EXPECT_EQ(f.text("coinsToCollectMax"), "/ 50");
  EXPECT_EQ(f.state().bonusFervorMultiply, 0.f) << "every upgrade ends the mantra's bonus";
}

// With no coins and a price of 0 the scene change still has to go through.
TEST(Purchases, AnOwnedSceneLoadsAgainForNothing) {
  Shop f(0);
  f.cel().addUpgrade(244, 0, 0, 1, "ms_scene0", "scene");
  // The scene does not appear within the call. Until the loading is finished, game time stands
  // still and the loading panel covers the wait, so the scenery is looked up only after
  // finishLoading.
  EXPECT_TRUE(f.engine->loading());
  EXPECT_EQ(f.engine->timeScale(), 0.f);
  EXPECT_TRUE(f.active("loadingPanel"));
  f.finishLoading();
  EXPECT_NE(f.obj("scenery_ms_scene0"), nullptr);
  EXPECT_EQ(f.state().coinsAV, 0.f);
  EXPECT_EQ(f.store->getString("game_scene"), "ms_scene0");
}

// Whether a thing can be placed has to be settled before the payment: in these cases not one key
// is written, the 1000 coins stay, and the log says what was wrong.
TEST(Purchases, WhatCannotBePlacedIsNotPaidFor) {
  struct Case {
    const char* what;
    std::function<void(game::ClickEventHandler&)> buy;
    const char* logged;
  };
  const Case cases[] = {
      {"a slot the table does not carry",
       [](auto& c) { c.addFruit(0, 2, 10, 3600, "inst_offering_apple1", "offering9"); },
       "there is no slot \"offering9\""},
      {"a model that does not exist",
       [](auto& c) { c.addCandle(0, 1, 5, 1800, "inst_lantern1", "candle1"); },
       "there is no model \"inst_lantern1\""},
      {"a drink slot whose cup is gone",
       [](auto& c) {
         // The cup is destroyed inside the purchase step because its case needs a slot that exists
         // but holds no model. The destruction must write no key either, since recording has
         // already begun.
         World& w = c.engine().world();
         w.destroy(*w.findPath("drink1/inst_obj"));
         c.addDrink(0, 1, 5, 3600, "Rain Water", "water", "drink1");
       },
       "drink1 has no cup to pour into"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Shop f;
    Keys& written = f.recordWrites();
    c.buy(f.cel());
    EXPECT_TRUE(written.empty());
    EXPECT_EQ(f.state().coinsAV, 1000.f);
    EXPECT_TRUE(f.engine->log().contains(c.logged));
  }
  // A cup without its liquid is no cup to pour into either.
  Shop f;
  // Here the cup still stands and just its liquid is gone, which has to be refused in the same way
  // and leave last_action alone.
  f.engine->world().destroy(*f.obj("drink1/inst_obj/liquid_volume"));
  f.cel().addDrink(0, 1, 5, 3600, "Rain Water", "water", "drink1");
  EXPECT_EQ(f.state().coinsAV, 1000.f);
  EXPECT_EQ(f.state().last_action, "none");
}

// A purchase is one store transaction: killed after any of its writes, the game starts
// again with the coins and the slot as they were before the tap.
TEST(Purchases, AKillInTheMiddleTakesNeitherCoinsNorPlaces) {
  struct Case {
    const char* killAt;
    std::function<void(game::ClickEventHandler&)> buy;
    const char* slotKey;  // written by the purchase
  };
  // The kills fall at different depths of the purchase: at the first write (player_coins), in the
  // middle (game_offering1_start is the fourth of six) and at the last (game_candle1_offering_id).
  // Upgrades are covered by a table and a donation box.
  const Case cases[] = {
      {"player_coins",
       [](auto& c) { c.addFruit(0, 2, 10, 3600, "inst_offering_apple1", "offering1"); },
       "game_offering1_offering_prefab"},
      {"game_offering1_start",
       [](auto& c) { c.addFruit(0, 2, 10, 3600, "inst_offering_apple1", "offering1"); },
       "game_offering1_offering_prefab"},
      {"game_candle1_offering_id",
       [](auto& c) { c.addCandle(30, 10, 50, 7200, "inst_candle31", "candle1"); },
       "game_candle1_start"},
      {"game_drink2_start", [](auto& c) { c.addDrink(4, 10, 10, 3600, "Tea", "tea", "drink2"); },
       "game_drink2_color"},
      {"game_table_obj_id", [](auto& c) { c.addUpgrade(71, 8, 400, 2, "inst_table1b", "table"); },
       "game_table_obj_bought71"},
      {"game_donationbox_obj_bought190",
       [](auto& c) { c.addUpgrade(190, 0, 200, 100, "dbox2", "donationbox"); },
       "player_coins_tcmax"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.killAt);
    Shop f;
    // Closing and opening once before the dump means that whatever an ordinary close and start
    // write is already in it. Without this the comparison could fail on writes that have nothing
    // to do with the purchase.
    f.close();
    f.open();
    const std::vector<std::string> before = dumpLines(*f.store);
    // The game here is closed before the child opens the same data directory.
    f.close(false);
    EXPECT_TRUE(diesByKill([&] {
      AltarGame child({.dataDir = f.dir});
      // Armed after the child's game has started, so a write of the same key during the start does
      // not set it off.
      killAtWriteOf(child.gp(), c.killAt);
      c.buy(child.cel());
    }));
    f.open();
    // The whole store is compared and not just the coins, so a single key left over from the
    // broken purchase fails the case.
    EXPECT_EQ(dumpLines(*f.store), before);
    EXPECT_EQ(f.store->getFloat("player_coins"), 1000.f);
    f.close(false);
  }
  // And one that finished is all there after a kill.
  Shop f;
  f.close(false);
  // The child kills itself right after addCandle returns, with no close and no destructors run.
  // The purchase must therefore already be committed when the call ends, and 1000 - 50 leaves 950.
  EXPECT_TRUE(diesByKill([&] {
    AltarGame child({.dataDir = f.dir});
    child.cel().addCandle(30, 10, 50, 7200, "inst_candle31", "candle1");
    ::kill(::getpid(), SIGKILL);
  }));
  f.open();
  EXPECT_EQ(f.store->getFloat("player_coins"), 950.f);
  EXPECT_EQ(f.store->getString("game_candle1_offering_prefab"), "inst_candle31");
  EXPECT_EQ(f.store->getInt("game_candle1_offering_id"), 30);
}

}  // namespace
}  // namespace kv::test
