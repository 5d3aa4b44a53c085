// Which language the game speaks: the names it accepts, the first-start choice from the
// device language, and the folder a language's tables load from.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kv::game {

class Prefs;

// The language names the game accepts; both Chinese variants load the "Chinese" tables.
inline constexpr std::array<std::string_view, 10> arrlanguages = {
    "English",  "Chinese", "ChineseSimplified", "ChineseTraditional",
    "Japanese", "Thai",    "Vietnamese",        "Korean",
    "French",   "Spanish"};

// The eight languages of the language buttons, in button order (btnLang1 to btnLang8).
inline constexpr std::array<std::string_view, 8> kButtonLanguages = {
    "English", "Chinese", "Japanese", "Thai", "Vietnamese", "Korean", "French", "Spanish"};

bool isKnownLanguage(std::string_view name);

// A known name as it is used for loading: the Chinese variants become "Chinese"; anything
// unknown becomes "English".
std::string_view loadingLanguage(std::string_view name);

// The saved "game_language" when the key exists, taken as it is; otherwise the device
// language made known and saved, so later starts keep it whatever the device says.
std::string chooseLanguage(Prefs& prefs, std::string_view deviceLanguage);

}  // namespace kv::game
