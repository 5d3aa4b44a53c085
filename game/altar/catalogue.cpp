// The catalogue rows, in id order. Numbers are the game's prices and values; a change of
// order here would change what every saved game holds.
#include "game/altar/catalogue.h"

#include <array>

namespace kv::game {

namespace {

// The values one material gives to all figures made of it. addStatues and addExtras each bring
// their own list of tiers.
struct Tier {
  const char* material;
  int32_t fervor, cost, level;
};

// Writes seven figures in ten materials, ids 0 to 69. Figure b in material k gets id (b - 1) x 10
// + (k - 1), so Green Tara in marble, b = 5 and k = 4, is id 43. This holds only while it is the
// first to fill the list.
void addStatues(std::vector<Upgrade>& u) {
  struct Figure {
    const char* words;
    // The number is joined on directly, so the underscore belongs to the prefix where the model
    // name has one: "inst_amithaba1_" gives "inst_amithaba1_1", while "inst_greentara" gives
    // "inst_greentara4".
    const char* prefix;  // the tier number follows
  };
  // The position here becomes b, which sets the id and the description number and decides the
  // price exceptions below. Moving a figure changes all of these.
  constexpr std::array<Figure, 7> figures = {{
      {"Amitabha Buddha", "inst_amithaba1_"},
      {"Shakyamuni Buddha", "inst_gautama1_"},
      {"Bhaisajyaguru Buddha", "inst_bhaisajyaguru1_"},
      {"Maitreya Buddha", "inst_maitreya1_"},
      {"Green Tara", "inst_greentara"},
      {"White Tara", "inst_whitetara"},
      {"Avalokiteshvara", "inst_guanyin3_"},
  }};
  // The position here becomes k, the number that ends the model name.
  constexpr std::array<Tier, 10> tiers = {{
      {"Wooden", 2, 50, 0},
      {"Stone", 10, 1000, 5},
      {"Ceramic", 15, 5000, 10},
      {"Marble", 20, 15000, 15},
      {"Bronze", 30, 45000, 20},
      {"Silver", 40, 150000, 25},
      {"Gold", 50, 450000, 30},
      {"Emerald", 60, 600000, 35},
      {"Ruby", 65, 900000, 40},
      {"Jade", 70, 1200000, 45},
  }};
  for (int b = 1; b <= 7; ++b) {
    // b and k count from 1 because both go into the row as they are; only the array lookups
    // subtract 1.
    const Figure& f = figures[b - 1];
    for (int k = 1; k <= 10; ++k) {
      const Tier& t = tiers[k - 1];
      int32_t cost = t.cost;
      // Only the wooden Amitabha Buddha drops from 50 to 0; the other wooden figures keep the
      // tier's price.
      if (b == 1 && k == 1) cost = 0;      // the first statue is a gift
      // Replaces the tier's 15000 for figures 5 to 7, so it depends on those three staying last in
      // the list.
      if (b >= 5 && k == 4) cost = 20000;  // the two Taras and Avalokiteshvara in marble
      u.emplace_back(kTypeMainStatue, t.fervor, cost, 1, t.level,
                     std::string(t.material) + " " + f.words,
                     std::string(f.prefix) + std::to_string(k), false, b);
    }
  }
}

// Writes eight woods in five sizes, ids 70 to 109. Wood 3 in size 4 is id 70 + 2 x 5 + 3 = 83:
// "Large Pinewood Table", model "inst_table3d", fervor 60, cost 40000, level 30.
void addTables(std::vector<Upgrade>& u) {
  struct Wood {
    const char* words;
    // One entry for each size, the smallest first, so index s - 1 must mean the same size in all
    // three arrays.
    std::array<int32_t, 5> fervor, cost, level;
  };
  // From "Wood" on, the cost in each size doubles with the next wood: the smallest runs 200, 400,
  // 800 up to 12800. Fervor in those rows is the smallest size's value times the size. The first
  // row follows neither rule.
  static const std::array<Wood, 8> woods = {{
      {"Old", {1, 8, 16, 26, 36}, {0, 400, 2000, 10000, 30000}, {0, 6, 16, 26, 36}},
      {"Wood", {10, 20, 30, 40, 50}, {200, 800, 4000, 20000, 60000}, {1, 8, 18, 28, 38}},
      {"Pinewood", {15, 30, 45, 60, 75}, {400, 1600, 8000, 40000, 120000}, {2, 10, 20, 30, 40}},
      {"Elmwood", {20, 40, 60, 80, 100}, {800, 3200, 16000, 80000, 240000}, {3, 12, 22, 32, 42}},
      {"Lacquered Cedar",
       {25, 50, 75, 100, 125},
       {1600, 6400, 32000, 160000, 480000},
       {4, 14, 24, 34, 44}},
      {"Hongmu", {30, 60, 90, 120, 150}, {3200, 12800, 64000, 320000, 960000}, {6, 16, 26, 36, 46}},
      {"Zitan",
       {40, 80, 120, 160, 200},
       {6400, 25600, 128000, 640000, 1920000},
       {8, 18, 28, 38, 48}},
      {"Huanghuali",
       {50, 100, 150, 200, 250},
       {12800, 51200, 256000, 1280000, 3840000},
       {10, 20, 30, 40, 50}},
  }};
  // Goes in step with the letters below: the same index gives the word in the name and the letter
  // in the model.
  constexpr std::array<const char*, 5> sizeWords = {"Tiny", "Small", "Medium", "Large", "Big"};
  // tableSizeOfPrefab turns these letters back into sizes 1 to 5, so a change here must be made
  // there too.
  constexpr const char* letters = "abcde";
  for (int w = 1; w <= 8; ++w) {
    const Wood& wood = woods[w - 1];
    for (int s = 1; s <= 5; ++s) {
      // True for one table only, the free "inst_table1a".
      bool got = (w == 1 && s == 1);
      // The last argument is the description number. Tables take 8 to 12, one for each size
      // whatever the wood, following the 1 to 7 of the statue figures.
      u.emplace_back(kTypeTable, wood.fervor[s - 1], wood.cost[s - 1], s, wood.level[s - 1],
                     std::string(sizeWords[s - 1]) + " " + wood.words + " Table",
                     "inst_table" + std::to_string(w) + letters[s - 1], got, 7 + s);
    }
  }
}

// Rows given as (name, resource, fervor, cost, size, level).
struct Row {
  // Points at a string literal, which lives as long as the program, so the rows own nothing.
  const char* name;
  const char* resource;
  // Rows are filled by position and these are four integers side by side. Two swapped numbers
  // still compile, so check a new row against this order.
  int32_t fervor, cost, size, level;
};

// Writes 34 plates, ids 110 to 143. The row's place gives the id: "Large Ceramic Plate" stands 21
// rows after the first and is id 131.
void addPlates(std::vector<Upgrade>& u) {
  // A size 3 plate has twice the fervor and cost of its size 2 partner: gold is 25 for 80000,
  // large gold 50 for 160000. Levels do not follow this rule.
  static const Row rows[] = {
      {"Small Wooden Plate", "inst_dish1", 1, 0, 1, 6},
      {"Wooden Plate", "inst_dish2", 2, 50, 2, 10},
      {"Large Wooden Plate", "inst_dish3", 4, 100, 3, 15},
      {"Small Plastic Plate", "inst_dish4", 2, 150, 1, 8},
      {"Plastic Plate", "inst_dish5", 4, 300, 2, 12},
      {"Large Plastic Plate", "inst_dish6", 8, 600, 3, 17},
      {"Red Plastic Plate", "inst_dish7", 6, 400, 2, 14},
      {"Blue Plastic Plate", "inst_dish8", 6, 400, 2, 14},
      {"Yellow Plastic Plate", "inst_dish9", 6, 400, 2, 14},
      {"Green Plastic Plate", "inst_dish10", 6, 400, 2, 14},
      {"Purple Plastic Plate", "inst_dish11", 6, 400, 2, 14},
      {"Orange Plastic Plate", "inst_dish12", 6, 400, 2, 14},
      {"Large Red Plastic Plate", "inst_dish13", 12, 800, 3, 20},
      {"Large Blue Plastic Plate", "inst_dish14", 12, 800, 3, 20},
      {"Large Yellow Plastic Plate", "inst_dish15", 12, 800, 3, 20},
      {"Large Green Plastic Plate", "inst_dish16", 12, 800, 3, 20},
      {"Large Purple Plastic Plate", "inst_dish17", 12, 800, 3, 20},
      {"Large Orange Plastic Plate", "inst_dish18", 12, 800, 3, 20},
      {"Red Prayer Plate", "inst_dish19", 10, 1000, 2, 24},
      {"Large Red Prayer Plate", "inst_dish20", 20, 2000, 3, 34},
      {"Ceramic Plate", "inst_dish21", 14, 1000, 2, 28},
      {"Large Ceramic Plate", "inst_dish22", 28, 2000, 3, 38},
      {"Blossom Ceramic Plate", "inst_dish23", 14, 1000, 2, 30},
      {"Large Blossom Ceramic Plate", "inst_dish24", 28, 2000, 3, 40},
      {"Dragon Ceramic Plate", "inst_dish25", 14, 1000, 2, 30},
      {"Large Dragon Ceramic Plate", "inst_dish26", 28, 2000, 3, 40},
      {"Intricate Ceramic Plate", "inst_dish27", 18, 4000, 2, 32},
      {"Large Intricate Ceramic Plate", "inst_dish28", 36, 8000, 3, 42},
      {"Bronze Plate", "inst_dish29", 20, 8000, 2, 34},
      {"Large Bronze Plate", "inst_dish30", 40, 16000, 3, 44},
      {"Silver Plate", "inst_dish31", 22, 20000, 2, 36},
      {"Large Silver Plate", "inst_dish32", 44, 40000, 3, 46},
      {"Gold Plate", "inst_dish33", 25, 80000, 2, 38},
      {"Large Gold Plate", "inst_dish34", 50, 160000, 3, 48},
  };
  // Marks the first row alone as already owned, so whichever plate stands first in the list is the
  // one given.
  bool first = true;
  for (const Row& r : rows) {
    u.emplace_back(kTypePlate, r.fervor, r.cost, r.size, r.level, r.name, r.resource, first, 13);
    first = false;
  }
}

// Writes 23 cups, ids 144 to 166; the size 2 cups begin at id 159. A large cup has twice the
// fervor and cost of its small namesake, and the plastic cups have no large form.
void addCups(std::vector<Upgrade>& u) {
  static const Row rows[] = {
      {"Plastic Cup", "inst_cup1", 1, 0, 1, 0},
      {"Red Plastic Cup", "inst_cup2", 2, 200, 1, 1},
      {"Blue Plastic Cup", "inst_cup3", 2, 200, 1, 1},
      {"Yellow Plastic Cup", "inst_cup4", 2, 200, 1, 1},
      {"Green Plastic Cup", "inst_cup5", 2, 200, 1, 1},
      {"Purple Plastic Cup", "inst_cup6", 2, 200, 1, 1},
      {"Orange Plastic Cup", "inst_cup7", 2, 200, 1, 1},
      {"Ceramic Cup", "inst_cup8", 4, 1000, 1, 6},
      {"Decorated Ceramic Cup", "inst_cup9", 8, 5000, 1, 10},
      {"Blossom Ceramic Cup", "inst_cup10", 8, 5000, 1, 14},
      {"Dragon Ceramic Cup", "inst_cup11", 8, 5000, 1, 14},
      {"Intricate Ceramic Cup", "inst_cup12", 12, 10000, 1, 26},
      {"Intricate Bronze Cup", "inst_cup13", 16, 20000, 1, 36},
      {"Intricate Silver Cup", "inst_cup14", 20, 40000, 1, 40},
      {"Intricate Golden Cup", "inst_cup15", 25, 80000, 1, 44},
      {"Large Ceramic Cup", "inst_cup16", 8, 2000, 2, 20},
      {"Large Decorated Ceramic Cup", "inst_cup17", 16, 10000, 2, 24},
      {"Large Blossom Ceramic Cup", "inst_cup18", 16, 10000, 2, 28},
      {"Large Dragon Ceramic Cup", "inst_cup19", 16, 10000, 2, 32},
      {"Large Intricate Ceramic Cup", "inst_cup20", 24, 20000, 2, 36},
      {"Large Intricate Bronze Cup", "inst_cup21", 32, 40000, 2, 40},
      {"Large Intricate Silver Cup", "inst_cup22", 40, 80000, 2, 44},
      {"Large Intricate Golden Cup", "inst_cup23", 50, 160000, 2, 48},
  };
  // Unlike the plates, no cup is marked as owned here, not even the one that costs 0.
  for (const Row& r : rows)
    u.emplace_back(kTypeCup, r.fervor, r.cost, r.size, r.level, r.name, r.resource, false, 14);
}

// Writes 22 censers, ids 167 to 188. The resource is spelled out in each row because it cannot be
// counted from the id: id 171 is "inst_censer20" and id 174 is "inst_censer5".
void addIncenseHolders(std::vector<Upgrade>& u) {
  // The resource numbers do not follow the ids: the stone censers came later.
  static const Row rows[] = {
      {"Small Wooden Censer", "inst_censer1", 1, 0, 1, 0},
      {"Medium Clay Censer", "inst_censer2", 2, 50, 2, 1},
      {"Large Clay Censer", "inst_censer3", 4, 100, 3, 5},
      {"Big Clay Censer", "inst_censer4", 8, 200, 4, 10},
      {"Medium Stone Censer", "inst_censer20", 4, 400, 2, 2},
      {"Large Stone Censer", "inst_censer21", 8, 800, 3, 7},
      {"Big Stone Censer", "inst_censer22", 16, 1600, 4, 13},
      {"Medium Iron Censer", "inst_censer5", 8, 3200, 2, 5},
      {"Large Iron Censer", "inst_censer6", 16, 6400, 3, 10},
      {"Big Iron Censer", "inst_censer7", 32, 12000, 4, 15},
      {"Medium Copper Censer", "inst_censer8", 10, 24000, 2, 10},
      {"Large Copper Censer", "inst_censer9", 20, 48000, 3, 15},
      {"Big Copper Censer", "inst_censer10", 40, 96000, 4, 20},
      {"Medium Bronze Censer", "inst_censer11", 15, 150000, 2, 10},
      {"Large Bronze Censer", "inst_censer12", 30, 250000, 3, 20},
      {"Big Bronze Censer", "inst_censer13", 60, 400000, 4, 30},
      {"Medium Silver Censer", "inst_censer14", 20, 250000, 2, 20},
      {"Large Silver Censer", "inst_censer15", 40, 400000, 3, 30},
      {"Big Silver Censer", "inst_censer16", 80, 600000, 4, 40},
      {"Medium Golden Censer", "inst_censer17", 30, 400000, 2, 30},
      {"Large Golden Censer", "inst_censer18", 60, 750000, 3, 40},
      {"Big Golden Censer", "inst_censer19", 120, 1000000, 4, 50},
  };
  // The loop passes the row's values in its own order, fervor, cost, size, level, and then the two
  // texts, which stand first in Row.
  for (const Row& r : rows)
    u.emplace_back(kTypeIncenseHolder, r.fervor, r.cost, r.size, r.level, r.name, r.resource, false,
                   15);
}

// Writes 20 boxes, ids 189 to 208. They give no fervor, and their capacity travels in the argument
// that carries the size for other kinds, so code reading the size of an upgrade must know its type
// first.
void addDonationBoxes(std::vector<Upgrade>& u) {
  struct Box {
    int32_t cost, capacity, level;
  };
  static const Box boxes[] = {
      {0, 50, 0},          {200, 100, 1},       {400, 200, 2},       {800, 400, 3},
      {1600, 800, 5},      {3200, 1500, 7},     {6400, 2000, 9},     {12800, 3000, 12},
      {25000, 4000, 15},   {40000, 5000, 18},   {55000, 7500, 20},   {60000, 10000, 22},
      {80000, 12500, 24},  {100000, 15000, 26}, {150000, 17500, 30}, {200000, 20000, 34},
      {250000, 25000, 38}, {350000, 30000, 42}, {450000, 40000, 44}, {550000, 50000, 48},
  };
  // Counts from 1 because the number is shown in the name and ends the resource: box 8 is
  // "Donation Box Size 8", "dbox8", id 196.
  int n = 1;
  for (const Box& b : boxes) {
    bool got = (n == 11);
    u.emplace_back(kTypeDonationBox, 0, b.cost, b.capacity, b.level,
                   "Donation Box Size " + std::to_string(n), "dbox" + std::to_string(n), got, 17);
    // Raised only after the row is written, since the row uses the number twice.
    ++n;
  }
}

// Writes 35 extras, ids 209 to 243: seven single pieces, then four materials for each of the seven
// figures. A copy has id 216 + (b - 1) x 4 + (k - 1), so the last one, gold Avalokiteshvara, is
// 216 + 24 + 3 = 243.
void addExtras(std::vector<Upgrade>& u) {
  static const Row singles[] = {
      {"Extra Wooden Buddha", "inst_extra_amithaba0", 1, 10, 1, 0},
      {"Golden Lucky Cat", "inst_extra1", 5, 500, 1, 0},
      {"Brass Money Frog", "inst_extra2", 5, 500, 1, 0},
      {"Brass Lion", "inst_extra3", 5, 500, 1, 0},
      {"Brass Buffalo", "inst_extra4", 5, 500, 1, 0},
      {"Laughing Buddha", "inst_extra5", 5, 500, 1, 0},
      {"Hanuman", "inst_extra_hanuman", 5, 500, 1, 0},
  };
  // The single pieces share description number 0, while the figure copies below take the number of
  // their figure.
  for (const Row& r : singles)
    u.emplace_back(kTypeExtra, r.fervor, r.cost, r.size, r.level, r.name, r.resource, false, 0);

  // Smaller copies of the seven statue figures in four materials.
  struct Figure {
    const char* words;
    // The middle part of the model name: "guanyin" with tier 4 gives "inst_extra_guanyin4". It is
    // a resource name and not shown text, so correcting its spelling would change which model is
    // asked for.
    const char* key;
  };
  // Must keep the order of the figures in addStatues: b is passed as the description number, and
  // both lists have to mean the same figure by it.
  constexpr std::array<Figure, 7> figures = {{
      {"Amitabha Buddha", "amithaba"},
      {"Shakyamuni Buddha", "gautama"},
      {"Bhaisajyaguru Buddha", "bhaisajyaguru"},
      {"Maitreya Buddha", "maitreya"},
      {"Green Tara", "greentara"},
      {"White Tara", "whitetara"},
      {"Avalokiteshvara", "guanyin"},
  }};
  // Costs are half those of the full statue in the same material: 22500 for bronze against 45000.
  // The tier numbers differ from addStatues, where bronze is 5; here it is 2.
  constexpr std::array<Tier, 4> tiers = {{
      {"Ceramic", 10, 2500, 20},
      {"Bronze", 15, 22500, 25},
      {"Silver", 20, 75000, 30},
      {"Gold", 25, 225000, 35},
  }};
  for (int b = 1; b <= 7; ++b)
    for (int k = 1; k <= 4; ++k) {
      const Tier& t = tiers[k - 1];
      // The leading std::string makes + join text, because two plain character pointers cannot be
      // added.
      u.emplace_back(kTypeExtra, t.fervor, t.cost, 1, t.level,
                     std::string("Extra ") + t.material + " " + figures[b - 1].words,
                     std::string("inst_extra_") + figures[b - 1].key + std::to_string(k), false, b);
    }
}

// Writes 13 scenes, ids 244 to 256. All have size 1 and level 0, so cost is what sets them apart
// for the buyer.
void addScenes(std::vector<Upgrade>& u) {
  struct Scene {
    const char* name;
    // Given row by row because scenes may share a text: both snow mountain scenes use 26 and the
    // three wooden temples use 27.
    int32_t fervor, cost, descriptionId;
  };
  static const Scene scenes[] = {
      {"Ruined Temple Scene", 0, 750, 18},
      {"Sakura Scene", 5, 750, 19},
      {"Bamboo Night Scene", 5, 750, 20},
      {"Anggun Scene", 5, 750, 21},
      {"Desert Temple Scene", 5, 750, 22},
      {"Waterfall Scene", 5, 750, 23},
      {"Seaside Scene", 10, 1500, 24},
      {"Bodhi Tree Scene", 10, 1500, 25},
      {"Snow Mountain Cave Scene", 10, 1500, 26},
      {"Snow Mountain Pass Scene", 10, 1500, 26},
      {"Small Wooden Temple Scene", 15, 5000, 27},
      {"Medium Wooden Temple Scene", 25, 15000, 27},
      {"Big Wooden Temple Scene", 40, 50000, 27},
  };
  // Counts from 0, unlike the donation boxes: "Waterfall Scene" is "ms_scene5" and id 249. The
  // counter moves on inside the call, which is sound because the call uses it once.
  int n = 0;
  for (const Scene& s : scenes)
    u.emplace_back(kTypeScene, s.fervor, s.cost, 1, 0, s.name, "ms_scene" + std::to_string(n++),
                   false, s.descriptionId);
}

// Writes ids 257 and 258. These are a main statue and an extra that stand apart from the other
// rows of their types, so the kind of an upgrade must be read from its type and never from a range
// of ids. Both are marked as owned although they have a price.
void addPictureFrames(std::vector<Upgrade>& u) {
  u.emplace_back(kTypeMainStatue, 2, 25, 1, 0, "Wooden Picture Frame", "inst_picture_1", true, 28);
  u.emplace_back(kTypeExtra, 1, 12, 1, 0, "Extra Wooden Picture Frame", "inst_extra_picture_1",
                 true, 28);
}

// Writes 52 offerings into their own list, ids 0 to 51. The resource is spelled out because its
// number and letter follow the kind and size, not the id.
void addOfferings(std::vector<Offering>& o) {
  struct R {
    const char* name;
    const char* resource;
    // The duration stands between cost and size, where Row has no such field, so a line copied
    // from an upgrade list does not fit here.
    int32_t fervor, cost, duration, size, level;
  };
  // The cost is five times the fervor throughout: 2 for 10, 15 for 75, 30 for 150. All rows last
  // 3600, so fervor, size and level are what differ.
  static const R rows[] = {
      {"Apple", "inst_offering_apple1", 2, 10, 3600, 1, 6},
      {"Pear", "inst_offering_pear1", 2, 10, 3600, 1, 6},
      {"Orange", "inst_offering_orange1", 2, 10, 3600, 1, 6},
      {"Banana", "inst_offering_banana1", 2, 10, 3600, 1, 6},
      {"Persimmon", "inst_offering_persimmon1", 2, 10, 3600, 1, 6},
      {"Double Apples", "inst_offering_apple2", 4, 20, 3600, 2, 10},
      {"Double Pears", "inst_offering_pear2", 4, 20, 3600, 2, 10},
      {"Double Oranges", "inst_offering_orange2", 4, 20, 3600, 2, 10},
      {"Double Bananas", "inst_offering_banana2", 4, 20, 3600, 2, 10},
      {"Double Persimmon", "inst_offering_persimmon2", 4, 20, 3600, 2, 10},
      {"Apple Set", "inst_offering_apple3", 8, 40, 3600, 3, 15},
      {"Pear Set", "inst_offering_pear3", 8, 40, 3600, 3, 15},
      {"Orange Set", "inst_offering_orange3", 8, 40, 3600, 3, 15},
      {"Banana Set", "inst_offering_banana3", 8, 40, 3600, 3, 15},
      {"Persimmon Set", "inst_offering_persimmon3", 8, 40, 3600, 3, 15},
      {"Mango", "inst_offering_mango1", 10, 50, 3600, 2, 26},
      {"Double Mango", "inst_offering_mango2", 20, 100, 3600, 3, 36},
      {"Small Pineapple", "inst_offering_pineapple1", 10, 50, 3600, 2, 26},
      {"Big Pineapple", "inst_offering_pineapple2", 20, 100, 3600, 3, 36},
      {"Small Watermelon", "inst_offering_watermelon1", 10, 50, 3600, 2, 26},
      {"Big Watermelon", "inst_offering_watermelon2", 20, 100, 3600, 3, 36},
      {"Small Red Flowers", "inst_offering_flower1a", 2, 10, 3600, 1, 6},
      {"Medium Red Flowers", "inst_offering_flower1b", 4, 20, 3600, 2, 10},
      {"Big Red Flowers", "inst_offering_flower1c", 8, 40, 3600, 3, 15},
      {"Small Blue Flowers", "inst_offering_flower2a", 2, 10, 3600, 1, 6},
      {"Medium Blue Flowers", "inst_offering_flower2b", 4, 20, 3600, 2, 10},
      {"Big Blue Flowers", "inst_offering_flower2c", 8, 40, 3600, 3, 15},
      {"Small Yellow Flowers", "inst_offering_flower3a", 2, 10, 3600, 1, 6},
      {"Medium Yellow Flowers", "inst_offering_flower3b", 4, 20, 3600, 2, 10},
      {"Big Yellow Flowers", "inst_offering_flower3c", 8, 40, 3600, 3, 15},
      {"Small Purple Flowers", "inst_offering_flower4a", 2, 10, 3600, 1, 6},
      {"Medium Purple Flowers", "inst_offering_flower4b", 4, 20, 3600, 2, 10},
      {"Big Purple Flowers", "inst_offering_flower4c", 8, 40, 3600, 3, 15},
      {"Small Pink Flowers", "inst_offering_flower5a", 2, 10, 3600, 1, 6},
      {"Medium Pink Flowers", "inst_offering_flower5b", 4, 20, 3600, 2, 10},
      {"Big Pink Flowers", "inst_offering_flower5c", 8, 40, 3600, 3, 15},
      {"Small Orange Flowers", "inst_offering_flower6a", 2, 10, 3600, 1, 6},
      {"Medium Orange Flowers", "inst_offering_flower6b", 4, 20, 3600, 2, 10},
      {"Big Orange Flowers", "inst_offering_flower6c", 8, 40, 3600, 3, 15},
      {"Flower Mix 1", "inst_offering_flower7c", 10, 50, 3600, 3, 20},
      {"Flower Mix 2", "inst_offering_flower8c", 10, 50, 3600, 3, 20},
      {"Flower Mix 3", "inst_offering_flower9c", 10, 50, 3600, 3, 20},
      {"Flower Mix 4", "inst_offering_flower10c", 10, 50, 3600, 3, 20},
      {"Flower Mix 5", "inst_offering_flower11c", 10, 50, 3600, 3, 20},
      {"Medium Banana Cone", "inst_offering_bcone1b", 15, 75, 3600, 2, 26},
      {"Big Banana Cone", "inst_offering_bcone1c", 30, 150, 3600, 3, 36},
      {"Small Pink Lotus", "inst_offering_lotus1a", 10, 50, 3600, 1, 16},
      {"Medium Pink Lotus", "inst_offering_lotus1b", 20, 100, 3600, 2, 26},
      {"Big Pink Lotus", "inst_offering_lotus1c", 30, 150, 3600, 3, 36},
      {"Small White Lotus", "inst_offering_lotus2a", 10, 50, 3600, 1, 16},
      {"Medium White Lotus", "inst_offering_lotus2b", 20, 100, 3600, 2, 26},
      {"Big White Lotus", "inst_offering_lotus2c", 30, 150, 3600, 3, 36},
  };
  for (const R& r : rows)
    o.emplace_back(r.fervor, r.cost, r.duration, r.size, r.level, r.name, r.resource);
}

// Writes ten single servings, ids 0 to 9, then the same ten as doubles, ids 10 to 19. The double
// of drink i is therefore i + 10.
void addDrinks(std::vector<Drink>& d) {
  struct R {
    const char* name;
    // A key for liquidColor, not a colour; a key that function does not know gets its fallback
    // blue.
    const char* color;
    int32_t fervor, cost, level;
  };
  // The double servings (ids 10 to 19) reuse the single serving's icon.
  static const R singles[] = {
      {"Rain Water", "water", 1, 0, 0},
      {"Plain Water", "water", 2, 2, 1},
      {"Mineral Water", "water", 4, 4, 6},
      {"Milk", "milk", 5, 5, 8},
      {"Tea", "tea", 10, 10, 10},
      {"Quality Tea", "tea", 15, 15, 15},
      {"Soft Drink", "soda", 15, 15, 15},
      {"Rice Wine", "clear", 20, 30, 18},
      {"Quality Rice Wine", "clear", 30, 50, 26},
      {"Brandy", "cognac", 40, 70, 36},
  };
  // Must keep the order of the singles, since the index alone ties a double to its single and its
  // icon. Fervor and cost are twice the single's: brandy goes from 40 and 70 to 80 and 140. The
  // level is set by hand.
  static const R doubles[] = {
      {"Rain Water x2", "water", 2, 0, 20},
      {"Plain Water x2", "water", 4, 4, 21},
      {"Mineral Water x2", "water", 8, 8, 26},
      {"Milk x2", "milk", 10, 10, 28},
      {"Tea x2", "tea", 20, 20, 30},
      {"Quality Tea x2", "tea", 30, 30, 35},
      {"Soft Drink x2", "soda", 30, 30, 35},
      {"Rice Wine x2", "clear", 40, 60, 40},
      {"Quality Rice Wine x2", "clear", 60, 100, 44},
      {"Brandy x2", "cognac", 80, 140, 48},
  };
  // The bound must equal the length of both arrays: a larger one reads past their end, and a
  // smaller one drops drinks. Duration 3600 and size 1 are the same for all singles, so they are
  // not in the rows.
  for (int i = 0; i < 10; ++i)
    d.emplace_back(singles[i].fervor, singles[i].cost, 3600, 1, singles[i].level, singles[i].name,
                   singles[i].color, "inst_drink" + std::to_string(i + 1));
  // Tea is index 4 in both arrays, so ids 4 and 14 both use "inst_drink5"; only the size, 2 here,
  // and the row's own values differ.
  for (int i = 0; i < 10; ++i)
    d.emplace_back(doubles[i].fervor, doubles[i].cost, 3600, 2, doubles[i].level, doubles[i].name,
                   doubles[i].color, "inst_drink" + std::to_string(i + 1));
}

// Writes 23 kinds, ids 0 to 22.
void addIncense(std::vector<Incense>& v) {
  struct R {
    const char* name;
    int32_t fervor, cost, duration, size, level;
  };
  // The bouquets, size 4, give seven times the fervor of the single stick: 10 becomes 70 for
  // Kyara. Cost is twice the fervor except for the three prosperity sticks, where it is three
  // times. Those also start at size 2, so a single one is not a size 1 item.
  static const R rows[] = {
      {"Single Joss Stick", 1, 2, 600, 1, 0},
      {"Double Joss Stick", 2, 4, 600, 2, 1},
      {"Triple Joss Stick", 3, 6, 600, 3, 5},
      {"Bouguet Joss Stick", 7, 14, 600, 4, 10},
      {"Single Sandalwood Incense", 2, 4, 1200, 1, 5},
      {"Double Sandalwood Incense", 4, 8, 1200, 2, 10},
      {"Triple Sandalwood Incense", 6, 12, 1200, 3, 15},
      {"Bouguet Sandalwood Incense", 14, 28, 1200, 4, 20},
      {"Single Spiced Incense", 4, 8, 1200, 1, 10},
      {"Double Spiced Incense", 8, 16, 1200, 2, 15},
      {"Triple Spiced Incense", 12, 24, 1200, 3, 20},
      {"Bouguet Spiced Incense", 28, 56, 1200, 4, 25},
      {"Single Labrang Incense", 6, 12, 1200, 1, 15},
      {"Double Labrang Incense", 12, 24, 1200, 2, 20},
      {"Triple Labrang Incense", 18, 36, 1200, 3, 25},
      {"Bouguet Labrang Incense", 42, 84, 1200, 4, 30},
      {"Single Kyara Incense", 10, 20, 1800, 1, 20},
      {"Double Kyara Incense", 20, 40, 1800, 2, 25},
      {"Triple Kyara Incense", 30, 60, 1800, 3, 30},
      {"Bouguet Kyara Incense", 70, 140, 1800, 4, 35},
      {"Single Prosperity Stick", 10, 30, 3600, 2, 20},
      {"Double Prosperity Stick", 20, 60, 3600, 3, 25},
      {"Triple Prosperity Stick", 30, 90, 3600, 4, 30},
  };
  // The model number is the id plus 1: "Triple Kyara Incense" is id 18 and "inst_incense19". A row
  // put in the middle would shift the models of the later rows along with their ids.
  int n = 1;
  for (const R& r : rows)
    v.emplace_back(r.fervor, r.cost, r.duration, r.size, r.level, r.name,
                   "inst_incense" + std::to_string(n++));
}

// Writes 38 candles, ids 0 to 37.
void addCandles(std::vector<Candle>& v) {
  struct R {
    const char* name;
    // Candles have no size, so the level follows the duration directly, both here and in the call
    // below.
    int32_t fervor, cost, duration, level;
  };
  // The cost is five times the fervor in all rows. The plain and coloured candles come in four
  // groups of seven lasting 1800, 2400, 3600 and 4800, the uncoloured one first and with the
  // lowest fervor of its group.
  static const R rows[] = {
      {"Simple Small Candle", 1, 5, 1800, 0},        {"Red Small Candle", 2, 10, 1800, 3},
      {"Blue Small Candle", 2, 10, 1800, 3},         {"Yellow Small Candle", 2, 10, 1800, 3},
      {"Green Small Candle", 2, 10, 1800, 3},        {"Purple Small Candle", 2, 10, 1800, 3},
      {"Orange Small Candle", 2, 10, 1800, 3},       {"Simple Thin Candle", 2, 10, 2400, 3},
      {"Red Thin Candle", 3, 15, 2400, 6},           {"Blue Thin Candle", 3, 15, 2400, 6},
      {"Yellow Thin Candle", 3, 15, 2400, 6},        {"Green Thin Candle", 3, 15, 2400, 6},
      {"Purple Thin Candle", 3, 15, 2400, 6},        {"Orange Thin Candle", 3, 15, 2400, 6},
      {"Simple Medium Candle", 3, 15, 3600, 6},      {"Red Medium Candle", 4, 20, 3600, 9},
      {"Blue Medium Candle", 4, 20, 3600, 9},        {"Yellow Medium Candle", 4, 20, 3600, 9},
      {"Green Medium Candle", 4, 20, 3600, 9},       {"Purple Medium Candle", 4, 20, 3600, 9},
      {"Orange Medium Candle", 4, 20, 3600, 9},      {"Simple Large Candle", 4, 20, 4800, 9},
      {"Red Large Candle", 5, 25, 4800, 12},         {"Blue Large Candle", 5, 25, 4800, 12},
      {"Yellow Large Candle", 5, 25, 4800, 12},      {"Green Large Candle", 5, 25, 4800, 12},
      {"Purple Large Candle", 5, 25, 4800, 12},      {"Orange Large Candle", 5, 25, 4800, 12},
      {"Thin Praying Candle", 6, 30, 4800, 12},      {"Medium Praying Candle", 8, 40, 6000, 15},
      {"Large Praying Candle", 10, 50, 7200, 18},    {"Small Lotus Candle", 12, 60, 4800, 20},
      {"Medium Lotus Candle", 15, 75, 6000, 25},     {"Large Lotus Candle", 20, 100, 7200, 30},
      {"Small Pineapple Candle", 12, 60, 4800, 25},  {"Medium Pineapple Candle", 15, 75, 6000, 30},
      {"Large Pineapple Candle", 20, 100, 7200, 35}, {"Dragon Candle", 20, 100, 7200, 40},
  };
  // Again the id plus 1: "Red Medium Candle" is id 15 and "inst_candle16".
  int n = 1;
  for (const R& r : rows)
    v.emplace_back(r.fervor, r.cost, r.duration, r.level, r.name,
                   "inst_candle" + std::to_string(n++));
}

// The shared lookup behind the five getters: an id is simply a position in its list, and one
// outside the list gives null, as does every id while the list is empty.
template <class T>
const T* rowAt(const std::vector<T>& list, int32_t id) {
  // The negative test comes first so that the cast to an unsigned type only sees values it keeps
  // unchanged.
  if (id < 0 || static_cast<size_t>(id) >= list.size()) return nullptr;
  // Points into the vector and owns nothing. The pointer is good until the list changes, so do not
  // hold it across a call of build.
  return &list[static_cast<size_t>(id)];
}

}  // namespace

// Fills the five lists from nothing. Clearing first means a second call gives the same ids instead
// of doubled rows, but it also makes row pointers taken earlier invalid.
void Catalogues::build() {
  upgrades.clear();
  offerings.clear();
  drinks.clear();
  incenses.clear();
  candles.clear();
  // The sum of the rows below: 70 + 40 + 34 + 23 + 22 + 20 + 35 + 13 + 2. It only saves
  // reallocation while filling; a different total would still work.
  upgrades.reserve(259);
  // The order of these nine calls fixes the upgrade ids, because a builder starts where the one
  // before it stopped. A row added to an earlier builder moves the ids of all later ones.
  addStatues(upgrades);
  addTables(upgrades);
  addPlates(upgrades);
  addCups(upgrades);
  addIncenseHolders(upgrades);
  addDonationBoxes(upgrades);
  addExtras(upgrades);
  addScenes(upgrades);
  addPictureFrames(upgrades);
  // From here on each list has its own numbering from 0, so an id means nothing without knowing
  // which list it belongs to.
  addOfferings(offerings);
  addDrinks(drinks);
  addIncense(incenses);
  addCandles(candles);
}

// After build the valid ids are 0 to 258 here, 0 to 51 for offerings, 0 to 19 for drinks, 0 to 22
// for incense and 0 to 37 for candles. Callers must be ready for null outside them.
const Upgrade* Catalogues::upgrade(int32_t id) const {
  return rowAt(upgrades, id);
}
const Offering* Catalogues::offering(int32_t id) const {
  return rowAt(offerings, id);
}
const Drink* Catalogues::drink(int32_t id) const {
  return rowAt(drinks, id);
}
const Incense* Catalogues::incense(int32_t id) const {
  return rowAt(incenses, id);
}
const Candle* Catalogues::candle(int32_t id) const {
  return rowAt(candles, id);
}

// Compares the key exactly, upper and lower case included. Each key used in addDrinks has its line
// here.
Color liquidColor(std::string_view key) {
  // Turns 0 to 255 into the 0 to 1 the colour type holds: an alpha of 100 becomes about 0.39.
  // Dividing as floats matters, since integer division would leave only 0 or 1.
  auto bytes = [](int r, int g, int b, int a) {
    return Color{static_cast<float>(r) / 255.f, static_cast<float>(g) / 255.f,
                 static_cast<float>(b) / 255.f, static_cast<float>(a) / 255.f};
  };
  if (key == "water") return bytes(50, 255, 255, 100);
  if (key == "clear") return bytes(255, 218, 163, 100);
  if (key == "cognac") return bytes(150, 50, 0, 150);
  if (key == "tea") return bytes(255, 100, 0, 100);
  // The same red, green and blue as "clear"; only the alpha, 200 against 100, makes it denser.
  if (key == "milk") return bytes(255, 218, 163, 200);
  if (key == "soda") return bytes(255, 0, 0, 150);
  // The fallback keeps a drink with an unknown key visible instead of failing.
  return bytes(0, 160, 255, 100);
}

// Lists what can stand on the altar as a model: 226 upgrades, 52 offerings, 23 kinds of incense
// and 38 candles, 339 names. Drinks are left out because MainHandler::initDrinks shows them by
// colouring the liquid inside the cup's own model.
std::vector<std::string> catalogueModelNames(const Catalogues& c) {
  std::vector<std::string> names;
  for (const Upgrade& u : c.upgrades)
    if (u.type != kTypeScene && u.type != kTypeDonationBox && u.type != kTypeCandle)
      names.push_back(u.prefabname);
  for (const Offering& o : c.offerings) names.push_back(o.prefabname);
  for (const Incense& i : c.incenses) names.push_back(i.prefabname);
  for (const Candle& k : c.candles) names.push_back(k.prefabname);
  return names;
}

// Takes in the scenes, donation boxes and drinks that the model list skips, 392 entries in all.
// The ten drink icons appear twice, once for the single and once for the double serving, so a
// caller must cope with repeated names.
std::vector<std::string> catalogueIconNames(const Catalogues& c) {
  std::vector<std::string> names;
  // Icons go by the row's resource name under one folder: "inst_dish1" becomes
  // "icons_upg/inst_dish1".
  auto add = [&](const std::string& prefab) { names.push_back("icons_upg/" + prefab); };
  for (const Upgrade& u : c.upgrades) add(u.prefabname);
  for (const Offering& o : c.offerings) add(o.prefabname);
  for (const Drink& d : c.drinks) add(d.prefabname);
  for (const Incense& i : c.incenses) add(i.prefabname);
  for (const Candle& k : c.candles) add(k.prefabname);
  return names;
}

}  // namespace kv::game
