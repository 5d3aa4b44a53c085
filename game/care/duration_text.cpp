// Times in words from the table's patterns.
#include "game/care/duration_text.h"

#include <algorithm>

namespace kv::game {

// Builds a duration by choosing a table line for its size, then filling {d}, {h} and {m} in turn
// through fillIn; a placeholder the line lacks changes nothing.
std::string fillIn(std::string pattern, std::string_view name, std::string_view value) {
  const std::string key = "{" + std::string(name) + "}";
  // The search resumes after the inserted value, so a value containing its own placeholder cannot
  // loop forever.
  for (size_t at = pattern.find(key); at != std::string::npos;
       at = pattern.find(key, at + value.size()))
    pattern.replace(at, key.size(), value);
  return pattern;
}

std::string durationText(int64_t minutes, const Lines& table) {
  using namespace care_line;
  minutes = std::max<int64_t>(minutes, 0);
  const int64_t days = minutes / (24 * 60), hours = minutes / 60 % 24, mins = minutes % 60;
  auto put = [&](size_t lineNo) {
    std::string s = line(table, lineNo);
    s = fillIn(std::move(s), "d", std::to_string(days));
    s = fillIn(std::move(s), "h", std::to_string(days > 0 ? hours : minutes / 60));
    return fillIn(std::move(s), "m", std::to_string(mins));
  };
  // 1500 minutes give 1 day 1 hour; 2885 give 2 days, their 5 minutes dropped.
  if (days > 0) return put(hours > 0 ? kDaysHours : kDays);
  if (minutes >= 60) return put(mins > 0 ? kHoursMinutes : kHours);
  return put(kMinutes);
}

}  // namespace kv::game
