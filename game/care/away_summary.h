// What happened while the player was away, read from the save before start-up changes
// it: how long the game was closed, the offerings that ran out meanwhile, and whether the
// prayer and the oracle came ready. Start-up then adds what the donation box received.
#pragma once

#include <cstdint>
#include <string>

#include "game/text/text_tables.h"

namespace kv::game {

class Prefs;

struct AwaySummary {
  bool firstRun = false;
  int32_t since = 0;  // when the player left
  int32_t now = 0;    // when they came back
  float boxBefore = 0;
  float credit = 0;  // the start-up credit, filled in after start-up
  bool boxFull = false;
  // Offerings whose end came while the game was closed.
  int candles = 0, incense = 0, drinks = 0, fruit = 0;
  bool prayerReady = false, prayerBecameReady = false;
  bool oracleReady = false, oracleBecameReady = false;
  int64_t prayerIn = 0, oracleIn = 0;  // seconds until ready, when not

  int64_t awaySeconds() const { return static_cast<int64_t>(now) - since; }
  int spent() const { return candles + incense + drinks + fruit; }
  // Away ten minutes or more, and something came of it.
  bool worthTelling() const;
};

// The shortest absence worth a welcome back.
inline constexpr int64_t kAwayAtLeast = 600;

// Reads the summary at `now`, before start-up writes anything. The player left at the quit
// time, or, when the game was killed and never quit, at the latest moment the save
// records (a prayer, a payment into the box, an offering laid, a draw, a visit).
AwaySummary readAwaySummary(const Prefs& prefs, int32_t now, int32_t prayerInterval,
                            int32_t oracleInterval);

// The lines of the panel, from the "welcomeback" table.
std::string welcomeBackText(const AwaySummary& s, const Lines& table);

}  // namespace kv::game
