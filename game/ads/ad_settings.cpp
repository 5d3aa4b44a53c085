// Parsing the ad settings file.
#include "game/ads/ad_settings.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"

namespace kv::game {

namespace {

// Returns a view into the caller's text and copies nothing. It also strips the carriage return of
// a file with Windows line ends. The cast matters because isspace is undefined for negative char
// values.
std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The empty test is needed because all_of is true for an empty range.
bool isGameId(std::string_view v) {
  return !v.empty() &&
         std::all_of(v.begin(), v.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

// Starts from the shipped values and overwrites them line by line, so the last valid line for a
// name wins.
AdSettings parseAdSettings(const std::string* text, Log& log) {
  AdSettings s;
  if (!text) {
    log.warn("ads: the settings file config/ads is missing; using the shipped settings");
    return s;
  }
  std::string_view rest = *text;
  int lineNo = 0;
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    // Without a final newline end is npos, and npos + 1 wraps to 0; the separate case keeps the
    // loop from reading the same text forever.
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    ++lineNo;
    // The cut comes before the split, so a value cannot contain '#'.
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    line = trim(line);
    if (line.empty()) continue;
    const size_t eq = line.find('=');
    auto bad = [&](std::string_view why) {
      log.warn("ads: config/ads line " + std::to_string(lineNo) + " " + std::string(why) +
               "; it is left out");
    };
    if (eq == std::string_view::npos) {
      bad("is not \"name = value\"");
      continue;
    }
    // Splits at the first '=', so a value may hold further ones.
    const std::string_view name = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
    if (name == "game_id") {
      if (!isGameId(value)) {
        bad("has a game identifier that is not decimal digits");
        continue;
      }
      s.gameId = value;
    } else if (name == "android_ad_unit" || name == "ios_ad_unit") {
      if (value.empty()) {
        bad("names no ad unit");
        continue;
      }
      (name == "android_ad_unit" ? s.androidAdUnitId : s.iosAdUnitId) = value;
    } else {
      bad("names an unknown setting \"" + std::string(name) + "\"");
    }
  }
  return s;
}

}  // namespace kv::game
