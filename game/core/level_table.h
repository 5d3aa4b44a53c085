// The fervor level table: entry L is the fervor at which level L begins, and a player at
// level L works toward entry L + 1. The two odd steps (258000 -> 272000, and the last jump
// to 5000000) are part of the game's balance and stay as they are.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace kv::game {

inline constexpr std::array<float, 72> arrferv = {
    0,       5,       10,      20,      40,      60,      100,     150,     250,
    400,     600,     800,     1100,    1500,    2000,    2700,    3700,    5000,
    6500,    9000,    12000,   15000,   19000,   24000,   30000,   37000,   45000,
    54000,   64000,   75000,   87000,   102000,  118000,  135000,  153000,  172000,
    192000,  213000,  235000,  258000,  272000,  298000,  324000,  351000,  379000,
    407000,  437000,  468000,  500000,  533000,  567000,  602000,  638000,  675000,
    713000,  752000,  792000,  833000,  875000,  918000,  962000,  1007000, 1052000,
    1098000, 1145000, 1193000, 1242000, 1292000, 1343000, 1395000, 1448000, 5000000};

// The last level: reached at 5000000 fervor, with nothing above it to work toward.
inline constexpr int32_t kTopLevel = static_cast<int32_t>(arrferv.size()) - 1;

// A saved level outside the table (a damaged or edited save) is read as the nearest level
// the table has, so no reader ever indexes past it.
inline constexpr int32_t clampLevel(int32_t level) {
  return std::clamp(level, 0, kTopLevel);
}

// The stretch of the table a player at this level is filling.
struct LevelSpan {
  float lo = 0;      // where the level began
  float hi = 0;      // where the next one begins (== lo at the top)
  bool top = false;  // no level above: the bar shows full and never levels up
  // How full the bar is for this much fervor; may lie outside 0..1 (the bar clamps).
  float fraction(float fervor) const { return top ? 1.f : (fervor - lo) / (hi - lo); }
};

inline constexpr LevelSpan levelSpan(int32_t level) {
  int32_t l = clampLevel(level);
  if (l >= kTopLevel) return {arrferv[kTopLevel], arrferv[kTopLevel], true};
  return {arrferv[static_cast<size_t>(l)], arrferv[static_cast<size_t>(l) + 1], false};
}

}  // namespace kv::game
