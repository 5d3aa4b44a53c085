// The language choice at the very first start.
#include "game/text/language.h"

#include <algorithm>

#include "game/core/prefs.h"

namespace kv::game {

// Checks language names against `arrlanguages` and settles the language of the first start.
// chooseLanguage() passes the device's name through loadingLanguage() before saving, so a first
// start on "ChineseTraditional" saves "Chinese", while a name already saved is returned as stored.
bool isKnownLanguage(std::string_view name) {
  return std::find(arrlanguages.begin(), arrlanguages.end(), name) != arrlanguages.end();
}

std::string_view loadingLanguage(std::string_view name) {
  if (!isKnownLanguage(name)) return "English";
  if (name == "ChineseSimplified" || name == "ChineseTraditional") return "Chinese";
  return name;
}

std::string chooseLanguage(Prefs& prefs, std::string_view deviceLanguage) {
  if (prefs.hasKey("game_language")) return prefs.getDataS("game_language");
  std::string language(loadingLanguage(deviceLanguage));
  prefs.saveDataS("game_language", language);
  return language;
}

}  // namespace kv::game
