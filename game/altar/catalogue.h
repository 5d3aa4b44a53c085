// The five item catalogues: every furnishing (upgrades) and every offering, drink, incense
// and candle the altar can hold. A record's place in its list is its id, and ids are what
// the save keys store, so the order of the rows is part of the save format: rows are only
// ever appended, never inserted or reordered.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace kv::game {

// Which slots an upgrade belongs to; the action panel passes the tapped slot's type.
enum UpgradeType : int32_t {
  kTypeTable = 0,
  kTypePlate = 1,
  kTypeCup = 2,
  kTypeIncenseHolder = 3,
  kTypeCandle = 4,  // candle slots: no upgrade has it
  kTypeMainStatue = 5,
  kTypeExtra = 6,
  kTypeScene = 7,
  kTypeDonationBox = 8,
};

// A permanent furnishing.
struct Upgrade {
  Upgrade(int32_t t, int32_t f, int32_t c, int32_t s, int32_t l, std::string n, std::string pfn,
          bool g, int32_t desId)
      : name(std::move(n)),
        prefabname(std::move(pfn)),
        cost(c),
        got(g),
        type(t),
        fervorBonus(f),
        size(s),
        level(l),
        descriptionId(desId) {}
  std::string name;        // English, never shown: the "upgrades" table names it
  std::string prefabname;  // model in the slot (type 7: the scene), and the icon name
  int32_t cost;
  bool got;               // picture frames: the action panel offers a photo
  int32_t type;           // UpgradeType
  int32_t fervorBonus;    // permanent fervor while it stands in its slot
  int32_t size;           // table size, holder capacity or box capacity
  int32_t level;          // fervor level needed to buy it
  int32_t descriptionId;  // line of the "descriptions" table
};

// Fruit or flowers laid on a plate.
struct Offering {
  Offering(int32_t f, int32_t c, int32_t d, int32_t s, int32_t l, std::string n, std::string pfn)
      : name(std::move(n)),
        prefabname(std::move(pfn)),
        cost(c),
        fervorBonus(f),
        duration(d),
        size(s),
        level(l) {}
  std::string name, prefabname;
  int32_t cost, fervorBonus, duration, size, level;
};

// A drink poured into the cup standing in the slot; it places no model of its own.
struct Drink {
  Drink(int32_t f, int32_t c, int32_t d, int32_t s, int32_t l, std::string n, std::string cl,
        std::string pfn)
      : name(std::move(n)),
        prefabname(std::move(pfn)),
        color(std::move(cl)),
        cost(c),
        fervorBonus(f),
        duration(d),
        size(s),
        level(l) {}
  std::string name;
  std::string prefabname;  // the icon only
  std::string color;       // liquid colour key
  int32_t cost, fervorBonus, duration, size, level;
};

// Incense set into a holder.
struct Incense {
  Incense(int32_t f, int32_t c, int32_t d, int32_t s, int32_t l, std::string n, std::string pfn)
      : name(std::move(n)),
        prefabname(std::move(pfn)),
        cost(c),
        fervorBonus(f),
        duration(d),
        size(s),
        level(l) {}
  std::string name, prefabname;
  int32_t cost, fervorBonus, duration, size, level;
};

// A candle: any candle slot takes any candle, so it has no size.
struct Candle {
  Candle(int32_t f, int32_t c, int32_t d, int32_t l, std::string n, std::string pfn)
      : name(std::move(n)),
        prefabname(std::move(pfn)),
        cost(c),
        fervorBonus(f),
        duration(d),
        level(l) {}
  std::string name, prefabname;
  int32_t cost, fervorBonus, duration, level;
};

// The five lists, built once in row order and never changed afterwards.
struct Catalogues {
  std::vector<Upgrade> upgrades;    // 259
  std::vector<Offering> offerings;  // 52
  std::vector<Drink> drinks;        // 20
  std::vector<Incense> incenses;    // 23
  std::vector<Candle> candles;      // 38

  // Fills the lists (emptied first).
  void build();

  // A row by a saved id, or null for an id outside the list (a damaged or edited save).
  const Upgrade* upgrade(int32_t id) const;
  const Offering* offering(int32_t id) const;
  const Drink* drink(int32_t id) const;
  const Incense* incense(int32_t id) const;
  const Candle* candle(int32_t id) const;
};

// The colour of a drink's liquid by its key; an unknown or empty key gives the light blue
// every cup started with.
Color liquidColor(std::string_view key);

// Every resource name the catalogues use, for checks that the art has each one: models of
// the upgrades of types 0, 1, 2, 3, 5, 6 and of every offering, incense and candle.
std::vector<std::string> catalogueModelNames(const Catalogues& c);
// Every icon the panels load: "icons_upg/" + the prefab name of each row of every list.
std::vector<std::string> catalogueIconNames(const Catalogues& c);

}  // namespace kv::game
