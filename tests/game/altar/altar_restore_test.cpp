// The altar rebuilt from the store at start-up: which slots each table size fills, what a
// new game shows, spent offerings shown spent, a frame's photo, and the saves the game never
// writes itself (each with a defined outcome and one log line).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/render/components.h"
#include "game/altar/candle_behavior.h"
#include "game/altar/cup_behavior.h"
#include "game/altar/food_rot_behavior.h"
#include "tests/game/altar/altar_fixture.h"

namespace kv::test {
namespace {

using Slots = std::set<std::string>;

int logLines(const Engine& e, std::string_view text) {
  const auto& lines = const_cast<Engine&>(e).log().recent();
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
    return l.find(text) != std::string::npos;
  }));
}

// Every slot of the largest table gets a fruit, a drink, incense or a candle that is
// still burning, so the table size alone decides what shows.
void furnishEverySlot(PreferencesStore& s, int32_t now) {
  for (int i = 1; i <= 5; ++i) {
    std::string o = "game_offering" + std::to_string(i);
    s.setString(o + "_offering_prefab", "inst_offering_apple1");
    s.setInt(o + "_start", now);
    s.setInt(o + "_end", now + 3600);
    std::string d = "game_drink" + std::to_string(i);
    s.setString(d + "_color", "tea");
    s.setInt(d + "_start", now);
    s.setInt(d + "_end", now + 3600);
  }
  for (int i = 1; i <= 3; ++i) {
    std::string h = "game_incense_holder" + std::to_string(i);
    s.setString(h + "_offering_prefab", "inst_incense3");
    s.setInt(h + "_start", now);
    s.setInt(h + "_end", now + 600);
  }
  for (int i = 1; i <= 2; ++i) {
    std::string c = "game_candle" + std::to_string(i);
    s.setInt(c + "_start", now);
    s.setInt(c + "_end", now + 1800);
  }
}

Slots standing(const AltarGame& f) {
  Slots out;
  for (const char* slot :
       {"mainStatue1", "mainStatue2", "mainStatue3", "extra1", "extra2", "offering1", "offering2",
        "offering3", "offering4", "offering5", "drink1", "drink2", "drink3", "drink4", "drink5",
        "incense_holder1", "incense_holder2", "incense_holder3"})
    if (f.model(slot)) out.insert(slot);
  for (const char* slot :
       {"offering1", "offering2", "offering3", "offering4", "offering5", "incense_holder1",
        "incense_holder2", "incense_holder3", "candle1", "candle2"})
    if (f.consumable(slot)) out.insert(std::string("inst_") + slot);
  return out;
}

TEST(AltarRestore, EachTableSizeFillsItsOwnSlots) {
  struct Case {
    char letter;
    int32_t size;
    Slots expected;
  };
  const Case cases[] = {
      {'a',
       1,
       {"mainStatue1", "drink1", "incense_holder1", "inst_incense_holder1", "inst_candle1"}},
      {'b',
       2,
       {"mainStatue1", "offering1", "inst_offering1", "drink1", "incense_holder1",
        "inst_incense_holder1", "inst_candle1"}},
      {'c',
       3,
       {"mainStatue1", "extra1", "extra2", "offering1", "offering2", "inst_offering1",
        "inst_offering2", "drink1", "drink2", "incense_holder1", "inst_incense_holder1",
        "inst_candle1", "inst_candle2"}},
      {'d',
       4,
       {"mainStatue1", "extra1", "extra2", "offering1", "offering2", "offering3", "inst_offering1",
        "inst_offering2", "inst_offering3", "drink1", "drink2", "drink3", "incense_holder1",
        "inst_incense_holder1", "inst_candle1", "inst_candle2"}},
      {'e',
       5,
       {"mainStatue1",
        "mainStatue2",
        "mainStatue3",
        "extra1",
        "extra2",
        "offering1",
        "offering2",
        "offering3",
        "offering4",
        "offering5",
        "inst_offering1",
        "inst_offering2",
        "inst_offering3",
        "inst_offering4",
        "inst_offering5",
        "drink1",
        "drink2",
        "drink3",
        "drink4",
        "drink5",
        "incense_holder1",
        "incense_holder2",
        "incense_holder3",
        "inst_incense_holder1",
        "inst_incense_holder2",
        "inst_incense_holder3",
        "inst_candle1",
        "inst_candle2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    AltarGame f;
    f.relaunchWith(0, 0, [&] {
      f.store->setString("game_table_obj_prefab", std::string("inst_table2") + c.letter);
      f.store->setInt("game_table_obj_size", c.size);
      furnishEverySlot(*f.store, f.now());
    });
    EXPECT_EQ(standing(f), c.expected);
    Object* table = f.model("table");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(f.state().table_prefab, std::string("inst_table2") + c.letter);
    // The models are named for the slot they stand in, right under its anchor.
    EXPECT_EQ(f.obj("mainStatue1/inst_obj")->parent()->name(), "mainStatue1");
  }
}

TEST(AltarRestore, ANewAltarShowsSpentCandlesAndEmptyCupsAndIsWorthFive) {
  AltarGame f;
  // Table 1 + statue 2 + cup 1 + censer 1; the scene's 0.
  EXPECT_EQ(f.state().permFervor, 5.f);
  Object* candle = f.consumable("candle1");
  ASSERT_NE(candle, nullptr);
  f.run(0.25);
  EXPECT_FLOAT_EQ(candle->findChild("candle")->localScale().z, 0.01f * kCandleHeight);
  EXPECT_FALSE(candle->findChild("flame")->activeSelf());
  EXPECT_FALSE(f.obj("drink1/inst_obj/liquid_volume")->activeSelf());
  EXPECT_EQ(f.consumable("incense_holder1"), nullptr) << "a new holder is empty";

  // Two hours closed with an emptied box: four periods of five coins.
  f.store->setFloat("player_coins_tc", 0);
  f.reopen(7200);
  EXPECT_EQ(f.state().permFervor, 5.f);
  EXPECT_EQ(f.store->getFloat("player_coins_tc"), 20.f);
}

TEST(AltarRestore, OfferingsThatEndedWhileClosedComeBackSpent) {
  AltarGame f;
  f.relaunchWith(0, 0, [&] {
    f.store->setString("game_table_obj_prefab", "inst_table1e");
    f.store->setInt("game_table_obj_size", 5);
    furnishEverySlot(*f.store, f.now() - 90000);  // a day ago
    // One still running, a quarter left.
    f.store->setInt("game_offering2_start", f.now() - 2700);
    f.store->setInt("game_offering2_end", f.now() + 900);
    f.store->setString("game_drink3_color", "soda");
  });
  f.run(0.25);
  auto tint = [&](std::string_view slot) {
    return f.consumable(slot)->child(0)->getComponent<MeshRenderer>()->material.color.x;
  };
  EXPECT_FLOAT_EQ(tint("offering1"), 26 / 255.f);
  EXPECT_FLOAT_EQ(tint("offering2"), 64 / 255.f);
  EXPECT_FALSE(f.consumable("incense_holder1")->child(0)->findChild("incense")->activeSelf());
  EXPECT_FALSE(f.consumable("candle2")->findChild("flame")->activeSelf());
  EXPECT_FALSE(f.obj("drink1/inst_obj/liquid_volume")->activeSelf());
  // The keys are left as they were: nothing marks an offering spent.
  EXPECT_EQ(f.store->getString("game_offering1_offering_prefab"), "inst_offering_apple1");
  // Both liquid renderers take the saved colour at a rebuild.
  Color soda = game::liquidColor("soda");
  for (const char* part :
       {"drink3/inst_obj/liquid_volume/glass_liquid", "drink3/inst_obj/liquid_volume/refraction"})
    EXPECT_EQ(f.obj(part)->getComponent<MeshRenderer>()->material.color.y, soda.y) << part;
}

TEST(AltarRestore, AFramesPhotoComesBackAtMost1024Wide) {
  AltarGame f;
  fs::path photo = f.dir / "gallery" / "temple.png";
  fs::create_directories(photo.parent_path());
  std::vector<uint8_t> pixels(2048 * 512 * 4, 200);
  ASSERT_TRUE(writePng(photo, 2048, 512, pixels));
  f.relaunchWith(0, 0, [&] {
    f.store->setString("game_mainStatue1_obj_prefab", "inst_picture_1");
    f.store->setString("game_mainStatue1_obj_picture", photo.string());
  });
  auto* face = f.obj("mainStatue1/inst_obj/picture")->getComponent<MeshRenderer>();
  ASSERT_TRUE(face->material.texture);
  EXPECT_EQ(face->material.texture->width, 1024);
  EXPECT_EQ(face->material.texture->height, 256);

  // The photo gone from the gallery: the frame shows its own face, the path is kept.
  fs::remove(photo);
  f.reopen();
  face = f.obj("mainStatue1/inst_obj/picture")->getComponent<MeshRenderer>();
  EXPECT_FALSE(face->material.texture);
  EXPECT_EQ(logLines(*f.engine, "the frame stays without its photo"), 1);
  EXPECT_EQ(f.store->getString("game_mainStatue1_obj_picture"), photo.string());
}

TEST(AltarRestore, TheRebuildsOwnLabelsLeaveOutTheTableAndTheScene) {
  AltarGame f;
  f.mh().populateTable();
  // Statue 2, cup 1, censer 1: the table's 1 is counted by the fervor sum only.
  EXPECT_EQ(f.state().permFervor, 4.f);
  EXPECT_EQ(f.text("fervorPermText"), "+4");
  EXPECT_EQ(f.text("fervorTempText"), "0");
  EXPECT_EQ(f.text("fervorBonusText"), "+4");
  f.run(1);  // the next tick puts it right
  EXPECT_EQ(f.text("fervorPermText"), "+5");
}

TEST(AltarRestore, SavesTheGameNeverWritesStillBuildAnAltar) {
  struct Case {
    const char* what;
    std::function<void(PreferencesStore&)> keys;
    std::string logged;  // one line says what happened
    Slots expected;      // what stands afterwards
  };
  const Case cases[] = {
      {"a table size outside 1 to 5, the model saying 3",
       [](PreferencesStore& s) {
         s.setString("game_table_obj_prefab", "inst_table1c");
         s.setInt("game_table_obj_size", 9);
       },
       "is outside 1 to 5; the altar is laid out for the size of \"inst_table1c\", 3",
       {"mainStatue1", "extra1", "extra2", "offering1", "offering2", "drink1", "drink2",
        "incense_holder1", "inst_candle1", "inst_candle2"}},
      {"a table size of 0 on an unknown model",
       [](PreferencesStore& s) {
         s.setString("game_table_obj_prefab", "inst_nothing");
         s.setInt("game_table_obj_size", 0);
       },
       "is outside 1 to 5; no slot is filled",
       {}},
      {"a candle slot without a candle",
       [](PreferencesStore& s) { s.setString("game_candle1_offering_prefab", ""); },
       "candle1 has no candle saved; the slot stays bare",
       {"mainStatue1", "drink1", "incense_holder1"}},
      {"a drink slot without a cup",
       [](PreferencesStore& s) { s.setString("game_drink1_obj_prefab", ""); },
       "drink1 has no cup with a liquid",
       {"mainStatue1", "incense_holder1", "inst_candle1"}},
      {"a statue that is no model",
       [](PreferencesStore& s) { s.setString("game_mainStatue1_obj_prefab", "inst_gone"); },
       "inst_gone",
       {"drink1", "incense_holder1", "inst_candle1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Written while the game runs and rebuilt from: at a start, the save's repair would put
    // the impossible ones right before the altar is built (the save rules' tests).
    AltarGame f;
    f.relaunchWith(0, 0, {});
    c.keys(*f.store);
    f.mh().rebuildAltar();
    f.run(2);
    EXPECT_EQ(standing(f), c.expected);
    EXPECT_EQ(logLines(*f.engine, c.logged), 1);
  }
}

TEST(AltarRestore, ASavedSceneOutsideTheThirteenLoadsTheFirst) {
  // Saved while the game runs, then loaded: the loader's own guard.
  AltarGame f;
  f.relaunchWith(0, 0, {});
  f.store->setString("game_scene", "ms_scene13");
  f.mh().startSceneLoad();
  f.finishLoading();
  EXPECT_NE(f.obj("scenery_ms_scene0"), nullptr);
  EXPECT_EQ(f.text("gemsFoundMax"), "10");
  EXPECT_EQ(logLines(*f.engine, "\"ms_scene13\" is not one of the game's scenes"), 1);
  EXPECT_EQ(f.store->getString("game_scene"), "ms_scene13") << "the loader leaves the save be";
  // At the next start the save's repair puts the name right before anything loads.
  f.reopen();
  EXPECT_EQ(f.store->getString("game_scene"), "ms_scene0");
  EXPECT_NE(f.obj("scenery_ms_scene0"), nullptr);
}

}  // namespace
}  // namespace kv::test
