// The five catalogues: their sizes, the rows that break their block's pattern, a sample of
// rows from every block, the picture flags and the liquid colours. A row's place is its id
// and ids are in every save, so a row out of place is a broken save format.
#include <gtest/gtest.h>

#include <set>

#include "game/altar/catalogue.h"
#include "game/core/game_state.h"

namespace kv::game {
namespace {

// Checks the built catalogues against rows written out by hand, and liquidColor against a table of
// keys. The tests read one shared Catalogues, built on the first call of cat() and constant from
// then on; the test of repeated building makes its own. Rows are mostly reached by plain index, so
// a row inserted or dropped shifts its successors and shows up in the block and sample tests. The
// lookups that take an id and return a pointer are tested for ids on both sides of a list's
// bounds.
const Catalogues& cat() {
  static const Catalogues c = [] {
    Catalogues c;
    c.build();
    return c;
  }();
  return c;
}

TEST(Catalogues, HoldExactlyTheirRows) {
  // Ids start at 0, so the last valid ones are 258 here, then 51, 19, 22 and 37 for the lists
  // below. A change in a count means the bounds in AnIdOutsideAListFindsNoRow must change too.
  EXPECT_EQ(cat().upgrades.size(), 259u);
  EXPECT_EQ(cat().offerings.size(), 52u);
  EXPECT_EQ(cat().drinks.size(), 20u);
  EXPECT_EQ(cat().incenses.size(), 23u);
  EXPECT_EQ(cat().candles.size(), 38u);
  EXPECT_EQ(cat().upgrades.back().prefabname, "inst_extra_picture_1");
  EXPECT_EQ(cat().upgrades[244].prefabname, "ms_scene0");
  // Building twice gives the same lists, not doubled ones.
  Catalogues again;
  again.build();
  again.build();
  EXPECT_EQ(again.upgrades.size(), 259u);
}

// The ranges include both ends and leave no gap from 0 to 256: the first holds 70 rows, the next
// 40, so the third starts at 110. With the two single rows checked after the loop, all 259
// upgrades have their type pinned.
TEST(Catalogues, UpgradeBlocksHaveTheirTypes) {
  struct Block {
    int first, last, type;
  };
  // Naming Block on the first entry fixes the list's element type; the others can then be bare
  // braces.
  for (auto [first, last, type] : {Block{0, 69, 5},
                                   {70, 109, 0},
                                   {110, 143, 1},
                                   {144, 166, 2},
                                   {167, 188, 3},
                                   {189, 208, 8},
                                   {209, 243, 6},
                                   {244, 256, 7}}) {
    for (int id = first; id <= last; ++id) EXPECT_EQ(cat().upgrades[id].type, type) << id;
  }
  // The last two rows lie outside the blocks and take types used by earlier ones, so a type's rows
  // are not one unbroken range: code that wants all of type 5 must look past id 69.
  EXPECT_EQ(cat().upgrades[257].type, 5);
  EXPECT_EQ(cat().upgrades[258].type, 6);
  // Candles have a list and ids of their own, so an upgrade row with this type would be in the
  // wrong catalogue.
  for (const Upgrade& u : cat().upgrades) EXPECT_NE(u.type, kTypeCandle) << u.name;
}

// The numbers in a row are read by position: type, fervor, cost, size, level, description. They
// are all ints, so two swapped values still compile and fail only in the comparison.
struct UpgradeRow {
  int id;
  const char* name;
  const char* prefab;
  int type, fervor, cost, size, level, description;
};

TEST(Catalogues, UpgradeRowsFromEveryBlock) {
  // The first and last row of each type block are included, which catches a block that has slid by
  // one. Prefab numbers do not follow the ids: 171 is "inst_censer20" while 174 is "inst_censer5",
  // so a name cannot be worked out from an id.
  const UpgradeRow rows[] = {
      {0, "Wooden Amitabha Buddha", "inst_amithaba1_1", 5, 2, 0, 1, 0, 1},
      {10, "Wooden Shakyamuni Buddha", "inst_gautama1_1", 5, 2, 50, 1, 0, 2},
      {19, "Jade Shakyamuni Buddha", "inst_gautama1_10", 5, 70, 1200000, 1, 45, 2},
      {3, "Marble Amitabha Buddha", "inst_amithaba1_4", 5, 20, 15000, 1, 15, 1},
      {43, "Marble Green Tara", "inst_greentara4", 5, 20, 20000, 1, 15, 5},
      {53, "Marble White Tara", "inst_whitetara4", 5, 20, 20000, 1, 15, 6},
      {63, "Marble Avalokiteshvara", "inst_guanyin3_4", 5, 20, 20000, 1, 15, 7},
      {69, "Jade Avalokiteshvara", "inst_guanyin3_10", 5, 70, 1200000, 1, 45, 7},
      {70, "Tiny Old Table", "inst_table1a", 0, 1, 0, 1, 0, 8},
      {74, "Big Old Table", "inst_table1e", 0, 36, 30000, 5, 36, 12},
      {97, "Medium Hongmu Table", "inst_table6c", 0, 90, 64000, 3, 26, 10},
      {102, "Medium Zitan Table", "inst_table7c", 0, 120, 128000, 3, 28, 10},
      {109, "Big Huanghuali Table", "inst_table8e", 0, 250, 3840000, 5, 50, 12},
      {110, "Small Wooden Plate", "inst_dish1", 1, 1, 0, 1, 6, 13},
      {127, "Large Orange Plastic Plate", "inst_dish18", 1, 12, 800, 3, 20, 13},
      {143, "Large Gold Plate", "inst_dish34", 1, 50, 160000, 3, 48, 13},
      {144, "Plastic Cup", "inst_cup1", 2, 1, 0, 1, 0, 14},
      {158, "Intricate Golden Cup", "inst_cup15", 2, 25, 80000, 1, 44, 14},
      {166, "Large Intricate Golden Cup", "inst_cup23", 2, 50, 160000, 2, 48, 14},
      {167, "Small Wooden Censer", "inst_censer1", 3, 1, 0, 1, 0, 15},
      {171, "Medium Stone Censer", "inst_censer20", 3, 4, 400, 2, 2, 15},
      {174, "Medium Iron Censer", "inst_censer5", 3, 8, 3200, 2, 5, 15},
      {188, "Big Golden Censer", "inst_censer19", 3, 120, 1000000, 4, 50, 15},
      {189, "Donation Box Size 1", "dbox1", 8, 0, 0, 50, 0, 17},
      {199, "Donation Box Size 11", "dbox11", 8, 0, 55000, 7500, 20, 17},
      {208, "Donation Box Size 20", "dbox20", 8, 0, 550000, 50000, 48, 17},
      {209, "Extra Wooden Buddha", "inst_extra_amithaba0", 6, 1, 10, 1, 0, 0},
      {215, "Hanuman", "inst_extra_hanuman", 6, 5, 500, 1, 0, 0},
      {216, "Extra Ceramic Amitabha Buddha", "inst_extra_amithaba1", 6, 10, 2500, 1, 20, 1},
      {243, "Extra Gold Avalokiteshvara", "inst_extra_guanyin4", 6, 25, 225000, 1, 35, 7},
      {244, "Ruined Temple Scene", "ms_scene0", 7, 0, 750, 1, 0, 18},
      {253, "Snow Mountain Pass Scene", "ms_scene9", 7, 10, 1500, 1, 0, 26},
      {256, "Big Wooden Temple Scene", "ms_scene12", 7, 40, 50000, 1, 0, 27},
      {257, "Wooden Picture Frame", "inst_picture_1", 5, 2, 25, 1, 0, 28},
      {258, "Extra Wooden Picture Frame", "inst_extra_picture_1", 6, 1, 12, 1, 0, 28},
  };
  for (const UpgradeRow& r : rows) {
    // Puts the id in each failure message. With EXPECT rather than ASSERT, one run reports all the
    // wrong fields of all the sampled rows.
    SCOPED_TRACE(r.id);
    const Upgrade& u = cat().upgrades[r.id];
    EXPECT_EQ(u.name, r.name);
    EXPECT_EQ(u.prefabname, r.prefab);
    EXPECT_EQ(u.type, r.type);
    EXPECT_EQ(u.fervorBonus, r.fervor);
    EXPECT_EQ(u.cost, r.cost);
    EXPECT_EQ(u.size, r.size);
    EXPECT_EQ(u.level, r.level);
    EXPECT_EQ(u.descriptionId, r.description);
  }
}

TEST(Catalogues, TheExceptionsToThePatterns) {
  // Only the first statue is free; the other wooden figures cost 50.
  EXPECT_EQ(cat().upgrades[0].cost, 0);
  // A step of ten goes from one figure to the next in the same material: 0 and 10 are wooden, 3
  // and 43 marble.
  for (int id : {10, 20, 30, 40, 50, 60}) EXPECT_EQ(cat().upgrades[id].cost, 50) << id;
  // Marble has two prices: 15000 for the first four figures and 20000 for the last three, so one
  // price per material would not fit.
  for (int id : {3, 13, 23, 33}) EXPECT_EQ(cat().upgrades[id].cost, 15000) << id;
  for (int id : {43, 53, 63}) EXPECT_EQ(cat().upgrades[id].cost, 20000) << id;
  // What costs nothing.
  std::set<int> freeUpgrades;
  for (size_t id = 0; id < cat().upgrades.size(); ++id)
    if (cat().upgrades[id].cost == 0) freeUpgrades.insert(static_cast<int>(id));
  // Comparing whole sets catches a row that became free as well as one that stopped being so.
  // These ids are the first rows of the blocks of types 5, 0, 1, 2, 3 and 8. The blocks of types 6
  // and 7 have no free row; they begin at 10 and 750 coins.
  EXPECT_EQ(freeUpgrades, (std::set<int>{0, 70, 110, 144, 167, 189}));
  std::set<int> freeDrinks;
  for (size_t id = 0; id < cat().drinks.size(); ++id)
    if (cat().drinks[id].cost == 0) freeDrinks.insert(static_cast<int>(id));
  // Row 10 is the double serving of row 0, and twice nothing is still nothing.
  EXPECT_EQ(freeDrinks, (std::set<int>{0, 10}));
  // The picture flag: only the two frames are of a type that offers a photo.
  std::set<int> got;
  for (size_t id = 0; id < cat().upgrades.size(); ++id)
    if (cat().upgrades[id].got) got.insert(static_cast<int>(id));
  // The flag is also set on rows 70, 110 and 199, which are no frames, so the flag alone does not
  // identify a picture frame; the type has to be looked at as well.
  EXPECT_EQ(got, (std::set<int>{70, 110, 199, 257, 258}));
  // The same figure under three names in three families.
  EXPECT_EQ(cat().upgrades[0].prefabname, "inst_amithaba1_1");
  EXPECT_EQ(cat().upgrades[209].prefabname, "inst_extra_amithaba0");
  EXPECT_EQ(cat().upgrades[216].prefabname, "inst_extra_amithaba1");
  // Shared description lines.
  EXPECT_EQ(cat().upgrades[252].descriptionId, cat().upgrades[253].descriptionId);
  for (int id : {254, 255, 256}) EXPECT_EQ(cat().upgrades[id].descriptionId, 27);
}

TEST(Catalogues, ConsumableRowsFromEveryList) {
  // One shape serves the offering, incense and candle samples, since they are compared on nearly
  // the same fields. Drinks need a colour key as well and get a struct of their own.
  struct O {
    int id;
    const char* name;
    const char* prefab;
    int fervor, cost, duration, size, level;
  };
  // In these samples the cost is five times the fervor: the apple gives 2 for 10, the big white
  // lotus 30 for 150. That helps to spot a mistyped number when adding a sample.
  for (const O& r : {O{0, "Apple", "inst_offering_apple1", 2, 10, 3600, 1, 6},
                     O{14, "Persimmon Set", "inst_offering_persimmon3", 8, 40, 3600, 3, 15},
                     O{20, "Big Watermelon", "inst_offering_watermelon2", 20, 100, 3600, 3, 36},
                     O{42, "Flower Mix 4", "inst_offering_flower10c", 10, 50, 3600, 3, 20},
                     O{46, "Small Pink Lotus", "inst_offering_lotus1a", 10, 50, 3600, 1, 16},
                     O{51, "Big White Lotus", "inst_offering_lotus2c", 30, 150, 3600, 3, 36}}) {
    SCOPED_TRACE(r.id);
    const Offering& o = cat().offerings[r.id];
    EXPECT_EQ(o.name, r.name);
    EXPECT_EQ(o.prefabname, r.prefab);
    EXPECT_EQ(o.fervorBonus, r.fervor);
    EXPECT_EQ(o.cost, r.cost);
    EXPECT_EQ(o.duration, r.duration);
    EXPECT_EQ(o.size, r.size);
    EXPECT_EQ(o.level, r.level);
  }
  struct D {
    int id;
    const char* name;
    const char* color;
    const char* prefab;
    int fervor, cost, size, level;
  };
  // A double serving stands ten ids after its single one, with the same colour key, twice the
  // fervor and twice the cost: brandy goes from 40 for 70 at id 9 to 80 for 140 at id 19. The
  // level does not double; it goes from 36 to 48.
  for (const D& r : {D{0, "Rain Water", "water", "inst_drink1", 1, 0, 1, 0},
                     D{3, "Milk", "milk", "inst_drink4", 5, 5, 1, 8},
                     D{9, "Brandy", "cognac", "inst_drink10", 40, 70, 1, 36},
                     D{10, "Rain Water x2", "water", "inst_drink1", 2, 0, 2, 20},
                     D{16, "Soft Drink x2", "soda", "inst_drink7", 30, 30, 2, 35},
                     D{19, "Brandy x2", "cognac", "inst_drink10", 80, 140, 2, 48}}) {
    SCOPED_TRACE(r.id);
    const Drink& d = cat().drinks[r.id];
    EXPECT_EQ(d.name, r.name);
    EXPECT_EQ(d.color, r.color);
    EXPECT_EQ(d.prefabname, r.prefab);
    EXPECT_EQ(d.fervorBonus, r.fervor);
    EXPECT_EQ(d.cost, r.cost);
    // A constant, not a column: the sampled drinks all last an hour.
    EXPECT_EQ(d.duration, 3600);
    EXPECT_EQ(d.size, r.size);
    EXPECT_EQ(d.level, r.level);
  }
  // The double servings share the single serving's icon.
  for (int id = 0; id < 10; ++id)
    EXPECT_EQ(cat().drinks[id + 10].prefabname, cat().drinks[id].prefabname);

  // Unlike the sampled offerings, these differ in duration, from 600 to 3600 seconds, and cost is
  // no fixed multiple of fervor: 1 for 2 in the first row, 30 for 90 in the last.
  for (const O& r : {O{0, "Single Joss Stick", "inst_incense1", 1, 2, 600, 1, 0},
                     O{3, "Bouguet Joss Stick", "inst_incense4", 7, 14, 600, 4, 10},
                     O{16, "Single Kyara Incense", "inst_incense17", 10, 20, 1800, 1, 20},
                     O{22, "Triple Prosperity Stick", "inst_incense23", 30, 90, 3600, 4, 30}}) {
    SCOPED_TRACE(r.id);
    const Incense& i = cat().incenses[r.id];
    EXPECT_EQ(i.name, r.name);
    EXPECT_EQ(i.prefabname, r.prefab);
    EXPECT_EQ(i.fervorBonus, r.fervor);
    EXPECT_EQ(i.cost, r.cost);
    EXPECT_EQ(i.duration, r.duration);
    EXPECT_EQ(i.size, r.size);
    EXPECT_EQ(i.level, r.level);
  }
  // The size column is filled with 0 and not compared in this loop, so it says nothing about
  // candles.
  for (const O& r : {O{0, "Simple Small Candle", "inst_candle1", 1, 5, 1800, 0, 0},
                     O{7, "Simple Thin Candle", "inst_candle8", 2, 10, 2400, 0, 3},
                     O{29, "Medium Praying Candle", "inst_candle30", 8, 40, 6000, 0, 15},
                     O{37, "Dragon Candle", "inst_candle38", 20, 100, 7200, 0, 40}}) {
    SCOPED_TRACE(r.id);
    const Candle& k = cat().candles[r.id];
    EXPECT_EQ(k.name, r.name);
    EXPECT_EQ(k.prefabname, r.prefab);
    EXPECT_EQ(k.fervorBonus, r.fervor);
    EXPECT_EQ(k.cost, r.cost);
    EXPECT_EQ(k.duration, r.duration);
    EXPECT_EQ(k.level, r.level);
  }
}

TEST(Catalogues, TheFirstRunIdsAreRowsOfTheirSlots) {
  // The ids a new game writes must name rows of the slot's own family.
  for (auto [id, type] :
       {std::pair{0, 5}, {70, 0}, {110, 1}, {144, 2}, {167, 3}, {189, 8}, {209, 6}, {244, 7}})
    EXPECT_EQ(cat().upgrade(id)->type, type) << id;
  // The candle slot's id counts in the candle list; the same 0 among the upgrades would be a
  // statue.
  EXPECT_EQ(cat().candle(0)->prefabname, "inst_candle1");
}

// The ids tried are the nearest outside the bounds, -1 and the list's size, plus one further below
// zero. The last line checks that the highest candle id still finds its row, so a bound set one
// too low fails as well.
TEST(Catalogues, AnIdOutsideAListFindsNoRow) {
  EXPECT_EQ(cat().upgrade(-1), nullptr);
  EXPECT_EQ(cat().upgrade(259), nullptr);
  EXPECT_EQ(cat().offering(52), nullptr);
  EXPECT_EQ(cat().drink(-7), nullptr);
  EXPECT_EQ(cat().incense(23), nullptr);
  EXPECT_EQ(cat().candle(38), nullptr);
  EXPECT_NE(cat().candle(37), nullptr);
}

TEST(LiquidColor, EachKeyAndEverythingElse) {
  struct C {
    const char* key;
    int r, g, b, a;
  };
  // Channels are written from 0 to 255 and compared after division by 255, so water's red of 50
  // becomes about 0.196. "clear" and "milk" share red, green and blue and differ in alpha alone,
  // 100 against 200. Keys are case-sensitive: "Water" gets the same default colour as the unknown
  // "juice".
  for (auto [key, r, g, b, a] : {C{"water", 50, 255, 255, 100},
                                 {"clear", 255, 218, 163, 100},
                                 {"cognac", 150, 50, 0, 150},
                                 {"tea", 255, 100, 0, 100},
                                 {"milk", 255, 218, 163, 200},
                                 {"soda", 255, 0, 0, 150},
                                 {"", 0, 160, 255, 100},
                                 {"Water", 0, 160, 255, 100},
                                 {"juice", 0, 160, 255, 100}}) {
    SCOPED_TRACE(key);
    Color c = liquidColor(key);
    EXPECT_FLOAT_EQ(c.x, r / 255.f);
    EXPECT_FLOAT_EQ(c.y, g / 255.f);
    EXPECT_FLOAT_EQ(c.z, b / 255.f);
    EXPECT_FLOAT_EQ(c.w, a / 255.f);
  }
}

// Guards against a drink whose colour key is misspelt in the catalogue, which would quietly be
// given the default colour.
TEST(Catalogues, EveryDrinkColourIsOneTheCupKnows) {
  for (const Drink& d : cat().drinks) {
    Color c = liquidColor(d.color);
    Color other = liquidColor("");
    // Alpha is left out because water and the default both have 100. Red is enough to tell them
    // apart: the default has 0 and none of the six known keys does. Giving a known key the
    // default's red, green and blue would make this test fail for its drinks.
    EXPECT_FALSE(c.x == other.x && c.y == other.y && c.z == other.z) << d.name;
  }
}

}  // namespace
}  // namespace kv::game
