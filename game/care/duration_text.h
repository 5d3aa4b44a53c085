// A length of time in words, as the player's language writes it ("2 h 10 min"): the
// patterns come from the care table, with {d}, {h} and {m} for days, hours and minutes.
#pragma once

#include <cstdint>
#include <string>

#include "game/text/text_tables.h"

namespace kv::game {

// Lines of the "welcomeback" table, by what they say.
namespace care_line {
inline constexpr size_t kTitle = 0, kAway = 1, kCoins = 2, kBoxFull = 3, kCandleOne = 4,
                        kCandleMany = 5, kIncenseOne = 6, kIncenseMany = 7, kDrinkOne = 8,
                        kDrinkMany = 9, kFruitOne = 10, kFruitMany = 11, kPrayerReady = 12,
                        kPrayerIn = 13, kOracleReady = 14, kOracleIn = 15, kMinutes = 16,
                        kHoursMinutes = 17, kHours = 18, kDaysHours = 19, kDays = 20, kFullIn = 21,
                        kFull = 22, kTextSize = 23, kMotionOff = 24, kMotionOn = 25, kExport = 26,
                        kImport = 27, kExported = 28, kExportFailed = 29, kImportRefused = 30,
                        kImported = 31, kExportTitle = 32, kImportTitle = 33;
inline constexpr size_t kLineCount = 34;
}  // namespace care_line

// The minutes in words: under an hour "{m} min", then hours and minutes, from a day on
// days and hours (a zero second part is left out: "3 h", "2 d").
std::string durationText(int64_t minutes, const Lines& table);

// Replaces every "{name}" in `pattern` with `value`.
std::string fillIn(std::string pattern, std::string_view name, std::string_view value);

}  // namespace kv::game
