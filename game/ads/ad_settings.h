// The rewarded video's settings, read from the game's configuration file "config/ads"
// (content/config/ads.txt): the ad network's game identifier and the ad units.
// A missing file or a bad line keeps the shipped values, with a log line saying so.
#pragma once

#include <string>
#include <string_view>

namespace kv {
class Log;
}

namespace kv::game {

struct AdSettings {
  std::string gameId = "0000000";
  std::string androidAdUnitId = "Android_Rewarded";
  std::string iosAdUnitId = "iOS_Rewarded";
};

// Reads "name = value" lines ('#' starts a comment); `text` is nothing when the file is
// missing.
AdSettings parseAdSettings(const std::string* text, Log& log);

}  // namespace kv::game
