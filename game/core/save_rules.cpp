// The rules of the saved keys and the start-up repair. A rule says only what the game can
// have written: the kind the save format gives the key, the catalogue ids and model names
// a slot can hold, the level table, the scene names. Timestamps take any value: a clock that
// was set back or forward makes every one of them possible, and the rules of time handle
// that where the times are used.
#include "game/core/save_rules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>

#include "engine/core/log.h"
#include "game/altar/catalogue.h"
#include "game/core/first_run.h"
#include "game/core/game_state.h"
#include "game/core/level_table.h"
#include "game/core/prefs.h"
#include "game/core/slot_lists.h"
#include "game/text/language.h"

namespace kv::game {

namespace {

// What a slot holds, for the keys its name takes.
enum class Holds { Table, Statue, Extra, Plate, Cup, Censer, Candle, Scene, Box };

// One row ties a slot's name in the keys to two choices slotRule makes: holds decides which key
// suffixes the slot has, upgradeType which catalogue rows its object ids must belong to.
struct SlotName {
  std::string_view name;
  Holds holds;
  int32_t upgradeType;
};

// The order of rows is free: slotRule wants an underscore right after the name, so at most one row
// fits a key. "game_offering1_offering_ferv" fits "offering1" and no other row.
constexpr SlotName kSlotNames[] = {
    {"table", Holds::Table, kTypeTable},
    {"mainStatue1", Holds::Statue, kTypeMainStatue},
    {"mainStatue2", Holds::Statue, kTypeMainStatue},
    {"mainStatue3", Holds::Statue, kTypeMainStatue},
    {"extra1", Holds::Extra, kTypeExtra},
    {"extra2", Holds::Extra, kTypeExtra},
    {"offering1", Holds::Plate, kTypePlate},
    {"offering2", Holds::Plate, kTypePlate},
    {"offering3", Holds::Plate, kTypePlate},
    {"offering4", Holds::Plate, kTypePlate},
    {"offering5", Holds::Plate, kTypePlate},
    {"drink1", Holds::Cup, kTypeCup},
    {"drink2", Holds::Cup, kTypeCup},
    {"drink3", Holds::Cup, kTypeCup},
    {"drink4", Holds::Cup, kTypeCup},
    {"drink5", Holds::Cup, kTypeCup},
    {"incense_holder1", Holds::Censer, kTypeIncenseHolder},
    {"incense_holder2", Holds::Censer, kTypeIncenseHolder},
    {"incense_holder3", Holds::Censer, kTypeIncenseHolder},
    {"candle1", Holds::Candle, kTypeCandle},
    {"candle2", Holds::Candle, kTypeCandle},
    {"scene", Holds::Scene, kTypeScene},
    {"donationbox", Holds::Box, kTypeDonationBox},
};

// The gifts visitors lay come from the catalogues but with their own fervor; no gift gives
// more than this.
constexpr int32_t kGiftFervor = 25;
// Visitor ids name lines of a table far shorter than this; the id only picks a line.
constexpr int32_t kMaxVisitorId = 99;
// Oracle sticks are drawn from 1 to 99; 0 is "never drawn".
constexpr int32_t kMaxOracleId = 99;
// startUp shows the tutorial up to stage 35, so 36 is the one allowed stage at which it stays
// hidden.
constexpr int32_t kLastTutorialStage = 36;
constexpr int32_t kGodrayEffects = 5;
// A path longer than any file system takes cannot name a picture.
constexpr size_t kMaxPicturePath = 4096;
constexpr std::string_view kDrinkColours[] = {"water", "clear", "cognac", "tea", "milk", "soda"};

// Nine digits at most, so that digitsValue cannot overflow: 999999999 still fits an int32_t, while
// ten digits might not. Empty text and signs are refused.
bool isDigits(std::string_view s) {
  return !s.empty() && s.size() <= 9 &&
         std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Callers check the text with isDigits first. The error of from_chars is not looked at; text
// without leading digits would simply give 0.
int32_t digitsValue(std::string_view s) {
  int32_t v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

// This and the two readers below throw std::bad_variant_access when the value is of another kind.
// That is why repairSave compares the kinds before it calls allows.
int32_t intOf(const StoredValue& v) {
  return std::get<int32_t>(v);
}
float floatOf(const StoredValue& v) {
  return std::get<float>(v);
}
const std::string& textOf(const StoredValue& v) {
  return std::get<std::string>(v);
}

// The value is free but the kind is not: a timestamp stored as text or as a float still breaks
// this rule.
KeyRule anyInt() {
  return {ValueKind::Int, [](const StoredValue&) { return true; }};
}
// Both ends are allowed. When lo is above hi the rule refuses every value.
KeyRule intIn(int32_t lo, int32_t hi) {
  return {ValueKind::Int,
          [lo, hi](const StoredValue& v) { return intOf(v) >= lo && intOf(v) <= hi; }};
}
KeyRule intAtLeast(int32_t lo) {
  return intIn(lo, std::numeric_limits<int32_t>::max());
}
// Coins are whole numbers; fervor and percentages need only be real and not negative.
KeyRule wholeCoins() {
  // The finite test is needed because infinity equals its own floor and would pass as whole. 12
  // passes; 12.5, -1, NaN and infinity do not.
  return {ValueKind::Float, [](const StoredValue& v) {
            float f = floatOf(v);
            return std::isfinite(f) && f >= 0 && f == std::floor(f);
          }};
}
// Both ends are allowed. NaN and the infinities are refused, even when hi is the largest float.
KeyRule floatIn(float lo, float hi) {
  return {ValueKind::Float, [lo, hi](const StoredValue& v) {
            float f = floatOf(v);
            return std::isfinite(f) && f >= lo && f <= hi;
          }};
}
// The check moves into the rule and lives as long as the rule does. Checks that capture the
// catalogues hold a reference, not a copy.
KeyRule textWhere(std::function<bool(const std::string&)> ok) {
  return {ValueKind::String, [ok = std::move(ok)](const StoredValue& v) { return ok(textOf(v)); }};
}

bool isSceneName(const Catalogues& c, std::string_view name) {
  for (const Upgrade& u : c.upgrades)
    if (u.type == kTypeScene && u.prefabname == name) return true;
  return false;
}

// "2026/01/01" as the oracle writes the date of a draw.
bool isOracleDate(std::string_view s) {
  // A leading minus is dropped before the year is read, so a date from a clock set before year 0
  // keeps its valid form.
  if (!s.empty() && s[0] == '-') s.remove_prefix(1);
  const size_t slash = s.find('/');
  // The year has four to nine digits. The search for the slash starts after the minus, so the sign
  // does not count as one of them.
  if (slash == std::string_view::npos || slash < 4 || !isDigits(s.substr(0, slash))) return false;
  std::string_view rest = s.substr(slash);
  // What is left must be six characters such as "/01/01". The length is tested first, which keeps
  // the fixed positions after it inside the text. Month and day are checked for digits, not for
  // range.
  return rest.size() == 6 && rest[0] == '/' && rest[3] == '/' && isDigits(rest.substr(1, 2)) &&
         isDigits(rest.substr(4, 2));
}

// Rules for keys whose whole name is known in advance. nullopt means the name is none of these,
// and ruleFor goes on to the built names.
std::optional<KeyRule> fixedRule(std::string_view key, const Catalogues& c) {
  static constexpr std::string_view kTimes[] = {
      "game_last_donation",         "game_last_ad",
      "player_last_oracle",         "game_bonus_donation_time",
      "game_bonus_prayfervor_time", "player_fervor_last_collect",
      "player_coin_last_collect",   "player_time_quit",
      "game_last_visitor_time"};
  if (std::find(std::begin(kTimes), std::end(kTimes), key) != std::end(kTimes)) return anyInt();
  if (key == "game_language")
    return textWhere([](const std::string& s) { return isKnownLanguage(s); });
  if (key == "game_tutorial_stage") return intIn(0, kLastTutorialStage);
  // An empty scene is allowed because it marks a game that has not started: startUp tests for it
  // to begin the first run, and repairSave to decide whether missing keys are filled in.
  if (key == "game_scene")
    return textWhere([&c](const std::string& s) { return s.empty() || isSceneName(c, s); });
  if (key == "game_last_oracle_id") return intIn(0, kMaxOracleId);
  if (key == "game_last_oracle_date")
    return textWhere([](const std::string& s) { return s.empty() || isOracleDate(s); });
  if (key == "game_bonus_donation" || key == "game_bonus_prayfervor") return floatIn(0, 100);
  // The upper bound is the largest float, so the rule comes down to a finite value that is not
  // negative.
  if (key == "player_fervor") return floatIn(0, std::numeric_limits<float>::max());
  if (key == "player_fervor_level") return intIn(0, kTopLevel);
  if (key == "player_coins" || key == "player_coins_tc") return wholeCoins();
  // The capacity must equal the size of some donation box in the catalogue, so a plausible number
  // between two box sizes is refused as well. Sizes are turned into floats first, the kind the
  // capacity is saved in.
  if (key == "player_coins_tcmax")
    return KeyRule{ValueKind::Float, [&c](const StoredValue& v) {
                     for (const Upgrade& u : c.upgrades)
                       if (u.type == kTypeDonationBox && static_cast<float>(u.size) == floatOf(v))
                         return true;
                     return false;
                   }};
  if (key == "game_godray")
    return textWhere([](const std::string& s) {
      // Empty means no rays are chosen; startUp then spawns none. Otherwise the name is
      // "fx_godrays1" to "fx_godrays5".
      if (s.empty()) return true;
      for (int n = 1; n <= kGodrayEffects; ++n)
        if (s == "fx_godrays" + std::to_string(n)) return true;
      return false;
    });
  if (key == "game_last_visitor_id") return intIn(0, kMaxVisitorId);
  if (key == "game_last_visitor_offeringid") return intIn(0, 7);
  return std::nullopt;
}

// Visitor counts, hidden gems and the found-gem counters: names built from ids.
std::optional<KeyRule> builtRule(std::string_view key) {
  constexpr std::string_view kCount = "game_last_visitor_count", kGem = "game_gem_",
                             kFound = "game_foundgems_";
  // Gives the number in a name such as "ms_scene3", here 3, or -1 when the name has another form
  // or the number is not below kSceneCount.
  auto sceneIndex = [](std::string_view name) -> int32_t {
    constexpr std::string_view kScene = "ms_scene";
    if (!name.starts_with(kScene) || !isDigits(name.substr(kScene.size()))) return -1;
    const std::string_view n = name.substr(kScene.size());
    // Each scene has one spelling: "ms_scene0" is accepted, "ms_scene03" is not.
    if (n.size() > 1 && n[0] == '0') return -1;
    const int32_t i = digitsValue(n);
    return i < kSceneCount ? i : -1;
  };
  if (key.starts_with(kCount) && isDigits(key.substr(kCount.size()))) return intAtLeast(0);
  if (key.starts_with(kFound) && sceneIndex(key.substr(kFound.size())) >= 0) return intAtLeast(0);
  if (key.starts_with(kGem)) {
    // For "game_gem_2_ms_scene3" the cut falls after "2", which leaves gem 2 and the scene name
    // "ms_scene3". The first underscore is the right one because the gem number holds none.
    std::string_view rest = key.substr(kGem.size());
    const size_t cut = rest.find('_');
    if (cut == std::string_view::npos || !isDigits(rest.substr(0, cut))) return std::nullopt;
    const int32_t scene = sceneIndex(rest.substr(cut + 1));
    const int32_t k = digitsValue(rest.substr(0, cut));
    // The scene is tested before it is used as an index, so a negative one never reaches
    // kGemCounts. Gems count from 1. A gem the scene does not have gets no rule, so the repair
    // leaves its key alone.
    if (scene < 0 || k < 1 || k > kGemCounts[static_cast<size_t>(scene)]) return std::nullopt;
    return intIn(0, 1);
  }
  return std::nullopt;
}

// The largest fervor, size and lifetime of what the catalogues offer, for the range checks.
struct Limits {
  int32_t objFerv = 0, objSize = 0;
};
// Starts from zero and looks only at rows of the given type. A type without rows leaves objSize at
// 0, and the size rule, which starts at 1, then refuses everything.
Limits upgradeLimits(const Catalogues& c, int32_t type) {
  Limits l;
  for (const Upgrade& u : c.upgrades)
    if (u.type == type) {
      l.objFerv = std::max(l.objFerv, u.fervorBonus);
      l.objSize = std::max(l.objSize, u.size);
    }
  return l;
}

// The gift fervor is the floor of the result, so a visitor's gift passes even where the
// catalogue's own rows give less: rows of 10 and 15 give 25, a row of 40 gives 40.
template <class List>
int32_t maxFervor(const List& list) {
  int32_t m = kGiftFervor;
  for (const auto& row : list) m = std::max(m, row.fervorBonus);
  return m;
}

template <class List>
bool hasPrefab(const List& list, std::string_view name) {
  return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.prefabname == name; });
}

// Splits a key into "game_", slot name and suffix, then picks the rule by suffix and by what the
// slot holds. "game_offering2_obj_bought14" gives slot "offering2" and suffix "_obj_bought14":
// plate 14 must exist, and the value is 0 or 1. A suffix the slot does not use gets no rule.
std::optional<KeyRule> slotRule(std::string_view key, const Catalogues& c) {
  if (!key.starts_with("game_")) return std::nullopt;
  const std::string_view rest = key.substr(5);
  const SlotName* slot = nullptr;
  // The length test comes first so that the character after the name can be read. It also keeps a
  // bare "game_scene" from counting as a slot key.
  for (const SlotName& s : kSlotNames)
    if (rest.size() > s.name.size() && rest.starts_with(s.name) && rest[s.name.size()] == '_')
      slot = &s;
  if (!slot) return std::nullopt;
  const std::string_view suffix = rest.substr(slot->name.size());
  const Holds h = slot->holds;
  const int32_t type = slot->upgradeType;
  // These slots have an object with its own size, model and picture. A scene has only an id,
  // purchases and fervor, a donation box only an id and purchases, and a candle no object keys at
  // all.
  const bool permanent = h != Holds::Candle && h != Holds::Scene && h != Holds::Box;
  // Plates, cups and censers are in both groups: the holder stays, what lies in it runs out.
  const bool consumable =
      h == Holds::Plate || h == Holds::Cup || h == Holds::Censer || h == Holds::Candle;

  // An id must exist and also be of this slot's type, so a table's id in a statue slot is refused.
  auto upgradeIdOfType = [&c, type](int32_t id) {
    const Upgrade* u = c.upgrade(id);
    return u && u->type == type;
  };
  if (suffix == "_obj_id" && h != Holds::Candle)
    return KeyRule{ValueKind::Int,
                   [upgradeIdOfType](const StoredValue& v) { return upgradeIdOfType(intOf(v)); }};
  constexpr std::string_view kBought = "_obj_bought";
  if (suffix.starts_with(kBought) && h != Holds::Candle) {
    const std::string_view id = suffix.substr(kBought.size());
    // A purchase record of an id no catalogue row of this slot has is itself impossible.
    if (!isDigits(id) || (id.size() > 1 && id[0] == '0')) return std::nullopt;
    // This rule refuses every value, which makes repairSave act on the record. Returning nullopt,
    // as for a malformed id above, would leave it in the save.
    if (!upgradeIdOfType(digitsValue(id)))
      return KeyRule{ValueKind::Int, [](const StoredValue&) { return false; }};
    return intIn(0, 1);
  }
  if (suffix == "_obj_ferv" && (permanent || h == Holds::Scene))
    return intIn(0, upgradeLimits(c, type).objFerv);
  if (suffix == "_obj_size" && permanent) return intIn(1, upgradeLimits(c, type).objSize);
  if (suffix == "_obj_prefab" && permanent)
    return textWhere([&c, type](const std::string& s) {
      if (s.empty()) return true;
      for (const Upgrade& u : c.upgrades)
        if (u.type == type && u.prefabname == s) return true;
      return false;
    });
  // Only the text is judged, not whether the file exists, so a picture that has since been deleted
  // does not count as damage. A zero byte would end the path early wherever it is read as a C
  // string.
  if (suffix == "_obj_picture" && permanent)
    return textWhere([](const std::string& s) {
      return s.size() <= kMaxPicturePath && s.find('\0') == std::string::npos;
    });
  if (!consumable) return std::nullopt;

  // Either time may be anything by itself; how far apart the two lie is checked at the end of
  // repairSave.
  if (suffix == "_start" || suffix == "_end") return anyInt();
  if (suffix == "_offering_ferv") {
    const int32_t top = h == Holds::Plate    ? maxFervor(c.offerings)
                        : h == Holds::Cup    ? maxFervor(c.drinks)
                        : h == Holds::Censer ? maxFervor(c.incenses)
                                             : maxFervor(c.candles);
    return intIn(0, top);
  }
  // Ids run from -1 to the last row: 12 rows allow -1 to 11, an empty list only -1.
  if (suffix == "_offering_id") {
    const size_t rows = h == Holds::Plate    ? c.offerings.size()
                        : h == Holds::Cup    ? c.drinks.size()
                        : h == Holds::Censer ? c.incenses.size()
                                             : c.candles.size();
    return intIn(-1, static_cast<int32_t>(rows) - 1);
  }
  // Cups are left out because they have a colour key instead of a model name.
  if (suffix == "_offering_prefab" && h != Holds::Cup)
    return textWhere([&c, h](const std::string& s) {
      if (s.empty()) return true;
      return h == Holds::Plate    ? hasPrefab(c.offerings, s)
             : h == Holds::Censer ? hasPrefab(c.incenses, s)
                                  : hasPrefab(c.candles, s);
    });
  if (suffix == "_color" && h == Holds::Cup)
    return textWhere([](const std::string& s) {
      return s.empty() || std::find(std::begin(kDrinkColours), std::end(kDrinkColours), s) !=
                              std::end(kDrinkColours);
    });
  return std::nullopt;
}

// The longest any offering, drink, incense or candle lasts.
int32_t longestLife(const Catalogues& c) {
  // The gift's hour is the floor: if no catalogue row lasts longer than 1800 seconds, the answer
  // is still 3600.
  int32_t m = 3600;  // a visitor's gift
  for (const auto& r : c.offerings) m = std::max(m, r.duration);
  for (const auto& r : c.drinks) m = std::max(m, r.duration);
  for (const auto& r : c.incenses) m = std::max(m, r.duration);
  for (const auto& r : c.candles) m = std::max(m, r.duration);
  return m;
}

// A value as the log shows it: long texts cut, with their length.
std::string shown(const std::optional<StoreEntry>& e) {
  if (!e) return "nothing readable";
  if (const auto* s = std::get_if<std::string>(&e->value)) {
    std::string out = "\"" + (s->size() > 40 ? s->substr(0, 40) + "..." : *s) + "\"";
    if (s->size() > 40) out += " (" + std::to_string(s->size()) + " bytes)";
    // Control characters would break up the log line. The cast matters where char is signed: bytes
    // of 0x80 and above would be negative there, and every non-ASCII letter would become a
    // question mark.
    for (char& ch : out)
      if (static_cast<unsigned char>(ch) < 0x20) ch = '?';
    return out + " as text";
  }
  if (const auto* i = std::get_if<int32_t>(&e->value)) return std::to_string(*i) + " as an int";
  const float f = std::get<float>(e->value);
  char buf[32];
  // Without a format to_chars writes the shortest text that reads back as the same float, which
  // fits well within 32 characters.
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, f);
  return std::string(buf, p) + " as a float";
}

// Returns nullopt when the store knows no kind for the key, which repairSave reports as an
// unreadable row.
std::optional<StoreEntry> entryOf(const PreferencesStore& store, std::string_view key) {
  auto kind = store.kindOf(key);
  if (!kind) return std::nullopt;
  // The empty string only fills the place; the switch puts in a value of the type that kind names.
  // put relies on that match.
  StoreEntry e{std::string(key), *kind, std::string()};
  switch (*kind) {
    case ValueKind::String:
      e.value = store.getString(key);
      break;
    case ValueKind::Int:
      e.value = store.getInt(key);
      break;
    case ValueKind::Float:
      e.value = store.getFloat(key);
      break;
  }
  return e;
}

// Writes to the store directly and not through Prefs, so the write observer does not hear of
// repairs. The value must be of the type kind names, or std::get throws.
void put(PreferencesStore& store, const StoreEntry& e) {
  switch (e.kind) {
    case ValueKind::String:
      store.setString(e.key, std::get<std::string>(e.value));
      break;
    case ValueKind::Int:
      store.setInt(e.key, std::get<int32_t>(e.value));
      break;
    case ValueKind::Float:
      store.setFloat(e.key, std::get<float>(e.value));
      break;
  }
}

}  // namespace

// The first table that knows the key decides. Some rules keep a reference to the catalogues, so
// these must outlive the returned rule.
std::optional<KeyRule> ruleFor(std::string_view key, const Catalogues& catalogues) {
  if (auto r = fixedRule(key, catalogues)) return r;
  if (auto r = builtRule(key)) return r;
  return slotRule(key, catalogues);
}

// Single keys are put right first, then missing ones are added, and only then are keys compared
// with each other. The order matters: the later checks can count on finite numbers of the right
// kind.
std::vector<RepairedKey> repairSave(Prefs& prefs, Log& log, std::string_view deviceLanguage) {
  PreferencesStore& store = prefs.store();
  Catalogues catalogues;
  catalogues.build();

  // What a new game writes, now: the values an impossible one goes back to.
  std::map<std::string, StoreEntry, std::less<>> firstRun;
  {
    Log quiet(false);
    // The real first-run code writes into a store in memory, so its values need no second list
    // here. It gets the player's clock, so its timestamps are those of a game started now, and a
    // throwaway GameState.
    auto scratch = PreferencesStore::openInMemory(quiet);
    Prefs p(*scratch, prefs.clock());
    GameState state;
    writeFirstRunValues(p, state);
    // The pair builds its key before its value, so e.key is copied before the entry is moved from.
    for (StoreEntry& e : scratch->entries()) firstRun.emplace(e.key, std::move(e));
    const std::string language(loadingLanguage(deviceLanguage));
    // emplace does not replace, so a language the first run had written itself would stay.
    firstRun.emplace("game_language", StoreEntry{"game_language", ValueKind::String, language});
  }

  std::vector<RepairedKey> repaired;
  // Puts one key back to its first-run value, or erases it when a new game has none, then logs and
  // records it. The old value comes in as a copy, so it can still be shown after the store has
  // changed.
  auto fix = [&](const std::string& key, const std::optional<StoreEntry>& was,
                 const std::string& why) {
    auto it = firstRun.find(key);
    RepairedKey r{key, shown(was), it == firstRun.end() ? "removed" : shown(it->second)};
    if (it == firstRun.end())
      store.erase(key);
    else
      put(store, it->second);
    log.warn("the saved \"" + key + "\" held " + r.was + ", " + why + "; " +
             (it == firstRun.end() ? std::string("it is removed, as a new game has no such key")
                                   : "it is set to " + r.now + ", as in a new game"));
    repaired.push_back(std::move(r));
  };

  auto tx = prefs.transaction();
  // The keys are collected before the first change, because fix erases and writes while the loop
  // runs.
  std::vector<std::string> keys;
  for (const StoreEntry& e : store.entries()) keys.push_back(e.key);
  // Rows the store could not read are added by name, so they go through the same rules; one with
  // an unknown name is left alone like any other.
  for (const std::string& k : store.report().unreadableKeys) keys.push_back(k);
  for (const std::string& key : keys) {
    std::optional<KeyRule> rule = ruleFor(key, catalogues);
    if (!rule) continue;
    std::optional<StoreEntry> e = entryOf(store, key);
    // The order of the tests is fixed: the value is looked at only once the row is readable and
    // its kind is right, since allows would throw on another kind.
    if (!e)
      fix(key, e, "a row the save file could not read");
    else if (e->kind != rule->kind)
      fix(key, e, std::string("which is no ") + kindName(rule->kind));
    else if (!rule->allows(e->value))
      fix(key, e, "which the game never saves");
  }

  // A started game has every key its first run wrote.
  if (!store.getString("game_scene").empty())
    for (const auto& [key, value] : firstRun) {
      // A missing language is no damage here: startUp chooses one right after the repair.
      if (store.hasKey(key) || key == "game_language") continue;
      put(store, value);
      log.warn("the saved game had no \"" + key +
               "\", which every started game has; it is set to " + shown(value) +
               ", as in a new game");
      repaired.push_back({key, "missing", shown(value)});
    }

  // Keys that are each possible but not together.
  const float box = store.getFloat("player_coins_tc"),
              capacity = store.getFloat("player_coins_tcmax");
  // A missing capacity reads as 0, and without the hasKey test any coins in the box would be lost.
  // With 120 coins and a capacity of 100 the box is set to 100.
  if (box > capacity && store.hasKey("player_coins_tcmax")) {
    store.setFloat("player_coins_tc", capacity);
    // The key is left empty because shown reads only the value.
    const std::string was = shown(StoreEntry{"", ValueKind::Float, box}),
                      now = shown(StoreEntry{"", ValueKind::Float, capacity});
    log.warn("the saved \"player_coins_tc\" held " + was +
             ", more coins than the box's capacity (" + now +
             "); it is filled to the brim and no more");
    repaired.push_back({"player_coins_tc", was, now});
  }
  const int32_t longest = longestLife(catalogues);
  for (std::string_view slot : kFervTargetsTemp) {
    const std::string start = "game_" + std::string(slot) + "_start",
                      end = "game_" + std::string(slot) + "_end";
    // A slot with only one of the two times has no length to judge and is passed over.
    if (!store.hasKey(start) || !store.hasKey(end)) continue;
    // Counted in 64 bits because times may be any int: an end of 2000000000 and a start of
    // -2000000000 lie 4000000000 apart, too much for an int32_t.
    const int64_t life = static_cast<int64_t>(store.getInt(end)) - store.getInt(start);
    // Zero and the longest life itself are both allowed. A start of 1000 with an end of 900 gives
    // -100 and is cleared.
    if (life >= 0 && life <= longest) continue;
    log.warn("the saved offering in \"" + std::string(slot) + "\" lasts " + std::to_string(life) +
             " seconds, which no offering does; the slot is left spent, as in a new game");
    // Both times go together, since one left alone would be skipped by this check at the next
    // start. The offering's other keys stay, and the report names the end key for the pair.
    store.erase(start);
    store.erase(end);
    repaired.push_back({end, std::to_string(life), "removed"});
  }
  tx.commit();
  return repaired;
}

}  // namespace kv::game
