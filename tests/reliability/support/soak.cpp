// The soak's loop and its readings.
#include "tests/reliability/support/soak.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

#include "tests/reliability/support/played_session.h"

#if defined(__SANITIZE_ADDRESS__)
// Plays a session for a stretch of game time and weighs the heap as it goes. Each round is an
// optional step of play and eight half-minute waits, with a reading after each wait; once the game
// has quit, the lowest readings of two equally long stretches are picked out to be compared. The
// heap figure comes from the address sanitizer in builds that have it, and from glibc otherwise.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace kv::reliability {

namespace {

// Bytes the program has allocated and not freed.
size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  // Free pages go back to the system first, so the resident size read just after this in the loop
  // leaves them out.
  malloc_trim(0);
  return mallinfo2().uordblks;
#endif
}

size_t residentBytes() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace

std::string SoakFigures::summary() const {
  std::ostringstream out;
  out << hours << " h of game time in " << frames << " frames at 60 a second, " << readings
      << " readings; lowest heap " << afterWarmUp / 1024 << " KiB in the " << spanMinutes
      << " min after the " << warmUpMinutes << " min warm-up, " << atTheEnd / 1024
      << " KiB in the last " << spanMinutes << " min (growth " << growth() / 1024
      << " KiB); highest reading " << highest / 1024 << " KiB; resident "
      << residentAfterWarmUp / 1024 << " KiB after the warm-up, " << residentAtTheEnd / 1024
      << " KiB at the end";
  if (!played.empty()) {
    out << "; steps:";
    for (const auto& [what, n] : played) out << " " << what << " " << n << ",";
  }
  return out.str();
}

SoakFigures soak(const fs::path& dir, double minutes, bool play, uint64_t seed) {
  SoakFigures f;
  f.warmUpMinutes = std::min(120.0, minutes / 3);
  // A third of what follows the warm-up at most, so the two stretches cannot overlap: 360 minutes
  // give a 120 minute warm-up and spans of 80, comparing 120 to 200 with 280 to 360.
  f.spanMinutes = std::min(120.0, (minutes - f.warmUpMinutes) / 3);
  PlayedSession session(dir, seed, std::numeric_limits<int>::max());
  RealGame& game = session.game();
  session.step();  // the first start, and the player some way in

  std::vector<std::pair<double, size_t>> readings;  // (minute, heap)
  double played = 0;
  while (played < minutes * 60) {
    if (play) session.step();
    // Four minutes of quiet play, the way a player leaves the altar open.
    for (int i = 0; i < 8; ++i) {
      game.seconds(30);
      // Counted from frames, so clock jumps with the game closed add nothing; the 60 matches
      // RealGame's default frame time.
      played = static_cast<double>(game.framesPlayed()) / 60.0;
      readings.emplace_back(played / 60, heapInUse());
      if (f.residentAfterWarmUp == 0 && played / 60 >= f.warmUpMinutes)
        f.residentAfterWarmUp = residentBytes();
    }
  }
  game.quit();
  auto lowestBetween = [&](double from, double to) {
    // Stays at the largest size_t when no reading falls in the stretch, so a run must be long
    // enough for each stretch to hold one.
    size_t low = std::numeric_limits<size_t>::max();
    for (const auto& [at, heap] : readings)
      if (at >= from && at <= to) low = std::min(low, heap);
    return low;
  };
  // Whole rounds overshoot the minutes asked for, so the last stretch is measured back from the
  // time really played.
  const double end = played / 60;
  f.hours = end / 60;
  f.frames = game.framesPlayed();
  f.readings = readings.size();
  f.afterWarmUp = lowestBetween(f.warmUpMinutes, f.warmUpMinutes + f.spanMinutes);
  f.atTheEnd = lowestBetween(end - f.spanMinutes, end);
  for (const auto& [at, heap] : readings) f.highest = std::max(f.highest, heap);
  f.residentAtTheEnd = residentBytes();
  f.played = session.played;
  return f;
}

}  // namespace kv::reliability
