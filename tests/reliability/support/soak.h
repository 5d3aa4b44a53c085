// The soak: the game played (or left open and untouched) headless at 60 frames a second for
// a stretch of game time, with the heap in use read every half minute of play. What a
// session holds at one moment (a scene loading, a panel open, a bigger altar) comes and
// goes, so a stretch counts by its lowest reading, which rises only when something stays
// behind for good: the stretch after the warm-up is held against the last one.
#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "tests/reliability/support/real_game.h"

namespace kv::reliability {

struct SoakFigures {
  double hours = 0;  // game time played
  long long frames = 0;
  size_t readings = 0;
  double warmUpMinutes = 0;  // not counted
  double spanMinutes = 0;    // the length of the two stretches compared
  size_t afterWarmUp = 0;    // lowest heap in the stretch after the warm-up, bytes
  size_t atTheEnd = 0;       // lowest heap in the last stretch
  size_t highest = 0;
  size_t residentAfterWarmUp = 0, residentAtTheEnd = 0;
  std::map<std::string, int> played;  // the session's steps (none when left untouched)
  double growth() const { return static_cast<double>(atTheEnd) - static_cast<double>(afterWarmUp); }
  std::string summary() const;
};

// Plays `minutes` of game time on a folder of its own: a seeded session's steps with four
// minutes of quiet play between them when `play`, else the altar left open and untouched.
SoakFigures soak(const fs::path& dir, double minutes, bool play, uint64_t seed = 21);

}  // namespace kv::reliability
