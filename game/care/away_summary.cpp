// Reading the absence from the save keys, and telling it in the player's language.
#include "game/care/away_summary.h"

#include <algorithm>
#include <array>

#include "game/care/duration_text.h"
#include "game/core/number_text.h"
#include "game/core/prefs.h"
#include "game/core/slot_lists.h"

namespace kv::game {

namespace {

// Keys that hold the moment of something the player or the running game did.
// (A blessing's or an offering's end is not one: it is set in the future.)
constexpr std::array<std::string_view, 7> kMoments = {
    "player_time_quit",         "game_last_donation", "player_fervor_last_collect",
    "player_coin_last_collect", "player_last_oracle", "game_last_ad",
    "game_last_visitor_time"};

// Minutes for a time still to come, rounded up: "in 1 min" while any of it is left.
int64_t minutesUp(int64_t seconds) {
  return (std::max<int64_t>(seconds, 0) + 59) / 60;
}

}  // namespace

bool AwaySummary::worthTelling() const {
  if (firstRun || awaySeconds() < kAwayAtLeast) return false;
  return credit > 0 || spent() > 0 || prayerBecameReady || oracleBecameReady;
}

AwaySummary readAwaySummary(const Prefs& prefs, int32_t now, int32_t prayerInterval,
                            int32_t oracleInterval) {
  AwaySummary s;
  s.now = now;
  s.firstRun = prefs.getDataS("game_scene").empty();
  s.boxBefore = prefs.getDataF("player_coins_tc");

  // A moment after now tells nothing of when the player left (the clock was set back, or
  // the save was edited): it is passed over.
  int32_t since = 0;
  auto consider = [&](int32_t moment) {
    if (moment <= now) since = std::max(since, moment);
  };
  for (std::string_view key : kMoments) consider(prefs.getDataI(key));
  for (std::string_view slot : kFervTargetsTemp)
    consider(prefs.getDataI("game_" + std::string(slot) + "_start"));
  s.since = since;

  for (std::string_view slot : kFervTargetsTemp) {
    const std::string stem = "game_" + std::string(slot);
    const int32_t start = prefs.getDataI(stem + "_start"), end = prefs.getDataI(stem + "_end");
    // Burning when the player left, spent by the time they came back.
    if (start <= 0 || end <= start || end <= s.since || end > now) continue;
    if (slot.starts_with("candle"))
      ++s.candles;
    else if (slot.starts_with("incense"))
      ++s.incense;
    else if (slot.starts_with("drink"))
      ++s.drinks;
    else
      ++s.fruit;
  }

  const int64_t prayed = prefs.getDataI("player_fervor_last_collect");
  s.prayerReady = now - prayed > prayerInterval;
  s.prayerBecameReady = s.prayerReady && s.since - prayed <= prayerInterval;
  s.prayerIn = prayed + prayerInterval + 1 - now;
  const int64_t drawn = prefs.getDataI("player_last_oracle");
  s.oracleReady = now - drawn > oracleInterval;
  s.oracleBecameReady = s.oracleReady && s.since - drawn <= oracleInterval;
  s.oracleIn = drawn + oracleInterval + 1 - now;
  return s;
}

std::string welcomeBackText(const AwaySummary& s, const Lines& table) {
  using namespace care_line;
  std::string out = fillIn(line(table, kAway), "time", durationText(s.awaySeconds() / 60, table));
  auto add = [&out](std::string text) {
    if (text.empty()) return;
    out += '\n';
    out += text;
  };
  if (s.credit > 0) add(fillIn(line(table, kCoins), "n", numberText(s.credit)));
  if (s.boxFull) add(line(table, kBoxFull));
  auto count = [&](int n, size_t one, size_t many) {
    if (n == 1) add(line(table, one));
    if (n > 1) add(fillIn(line(table, many), "n", std::to_string(n)));
  };
  count(s.candles, kCandleOne, kCandleMany);
  count(s.incense, kIncenseOne, kIncenseMany);
  count(s.drinks, kDrinkOne, kDrinkMany);
  count(s.fruit, kFruitOne, kFruitMany);
  if (s.prayerReady)
    add(line(table, kPrayerReady));
  else
    add(fillIn(line(table, kPrayerIn), "time", durationText(minutesUp(s.prayerIn), table)));
  if (s.oracleReady)
    add(line(table, kOracleReady));
  else
    add(fillIn(line(table, kOracleIn), "time", durationText(minutesUp(s.oracleIn), table)));
  return out;
}

}  // namespace kv::game
