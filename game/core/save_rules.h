// What each saved key may hold, and putting a save right that holds what the game never
// writes: a wallet of "inf", an id no catalogue has, a scene that does not exist, a key of
// the wrong kind, a key an initialised game cannot be without. Such a value is damage or an
// edit, never play, so it goes back to the value a new game has for that key (or away, for
// a key a new game does not have yet), one log line each; every other key is left as it is.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/preferences_store.h"

namespace kv {
class Log;
}

namespace kv::game {

class Prefs;
struct Catalogues;

// The rule of one key: its kind, and whether a value of that kind is one the game can have
// written (catalogue ids, sizes, scene and model names, finite whole coins, ...).
struct KeyRule {
  ValueKind kind;
  std::function<bool(const StoredValue&)> allows;
};

// The rule for a key the game reads or writes; nullopt for a key of no known name (a later
// build's, or anybody's), which the repair leaves alone.
std::optional<KeyRule> ruleFor(std::string_view key, const Catalogues& catalogues);

// A key with the rule it broke, as the repair reports it.
struct RepairedKey {
  std::string key;
  std::string was;  // the value it held, as text ("missing" when there was none)
  std::string now;  // its value afterwards ("removed" when it went)
};

// Runs first at every start, before any rule reads the store, in one transaction:
// - every key of a known name that holds an impossible value (or a row the store could
//   not read) gets its first-run value, or is removed when the first run does not write it;
// - an initialised store (one with a scene) gets every first-run key it lacks;
// - the donation box holds no more than its capacity, and an offering's end does not come
//   before its start or further after it than any offering lasts.
// "game_language" counts the device language's name as its first-run value, as the first
// start would have saved. Each repaired key is logged once, with what it held.
std::vector<RepairedKey> repairSave(Prefs& prefs, Log& log, std::string_view deviceLanguage);

}  // namespace kv::game
