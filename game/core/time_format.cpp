// Timestamps and countdown text.
#include "game/core/time_format.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/time.h"

namespace kv::game {

int32_t timeStamp(const WallClock& clock) {
  double now = std::trunc(clock.now());
  // A clock past 2038 or before 1902 cannot be held in 32 bits; pin it to the edge rather
  // than let the conversion wrap into a time decades away.
  if (!(now < 2147483647.0)) return std::numeric_limits<int32_t>::max();
  if (now < -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(now);
}

int32_t timeAfter(int32_t t, int64_t seconds) {
  const int64_t sum = static_cast<int64_t>(t) + seconds;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

void tohhmmss(float counter, std::string& out) {
  double ms = std::round(static_cast<double>(counter) * 1000.0);  // halves away from zero
  // Callers blank a countdown that has run out instead of passing negatives; a stray one
  // shows as zero rather than as "-1:-5:-3".
  if (!(ms > 0)) ms = 0;
  if (ms > 9.0e15) ms = 9.0e15;
  auto total = static_cast<int64_t>(ms);
  int64_t seconds = total / 1000;
  int hours = static_cast<int>((seconds / 3600) % 24);
  int minutes = static_cast<int>((seconds / 60) % 60);
  int secs = static_cast<int>(seconds % 60);
  char buf[9] = {
      static_cast<char>('0' + hours / 10),   static_cast<char>('0' + hours % 10),   ':',
      static_cast<char>('0' + minutes / 10), static_cast<char>('0' + minutes % 10), ':',
      static_cast<char>('0' + secs / 10),    static_cast<char>('0' + secs % 10),    '\0'};
  out.assign(buf, 8);
}

std::string tohhmmss(float counter) {
  std::string s;
  tohhmmss(counter, s);
  return s;
}

}  // namespace kv::game
