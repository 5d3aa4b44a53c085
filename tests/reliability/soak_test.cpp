// The soak: the game played headless at 60 frames a second for hours of game time, with
// taps, purchases, prayers, visitors and relaunches now and then, while the heap in use is
// sampled every half hour of play. After the warm-up (the first two hours, in which the
// altar fills and every table loads once) the heap never rises more than 1 MB above where
// it stood; in the sanitizer build LeakSanitizer checks the whole run when it ends.
//
// Length: 40 minutes of game time (KOVALUNA_SOAK_MINUTES=N for any length;
// KOVALUNA_RELIABILITY=full for 24 hours).
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <fstream>
#include <iostream>

#include "support/temp_dir.h"
#include "tests/reliability/support/harness.h"
#include "tests/reliability/support/played_session.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/allocator_interface.h>
#endif

namespace kv::reliability {
namespace {

// Bytes the program has allocated and not freed.
size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

// The resident set, in bytes.
size_t residentBytes() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

TEST(Soak, HoursOfPlayKeepTheHeapWhereItStoodAfterTheWarmUp) {
  const double minutes = static_cast<double>(caseCount("KOVALUNA_SOAK_MINUTES", 40, 24 * 60));
  const double warmUp = std::min(120.0, minutes / 3);  // minutes of play before the count
  test::TempDir dir("kovaluna-soak");
  PlayedSession session(dir.path(), 21, std::numeric_limits<int>::max());
  RealGame& game = session.game();
  session.step();  // the first start, and the player some way in

  // Game time is what the frames play; the wall clock also jumps while the game is closed.
  // The heap is read after every step. What a session holds at one moment (a scene loading,
  // a panel open, a bigger altar) comes and goes, so a stretch of play counts by its lowest
  // reading, which rises only when something stays behind for good: the stretch right after
  // the warm-up is held against the last stretch of the run.
  const double span = std::min(120.0, (minutes - warmUp) / 3);
  std::vector<std::pair<double, size_t>> readings;  // (minute, heap)
  size_t residentAfterWarmUp = 0;
  double played = 0;
  while (played < minutes * 60) {
    session.step();
    // Four minutes of quiet play between steps, the way a player leaves the altar open,
    // with a reading every half minute.
    for (int i = 0; i < 8; ++i) {
      game.seconds(30);
      played = static_cast<double>(game.framesPlayed()) / 60.0;
      malloc_trim(0);
      readings.emplace_back(played / 60, heapInUse());
      if (residentAfterWarmUp == 0 && played / 60 >= warmUp) residentAfterWarmUp = residentBytes();
    }
  }
  game.quit();
  malloc_trim(0);
  auto lowestBetween = [&](double from, double to) {
    size_t low = SIZE_MAX;
    for (const auto& [at, heap] : readings)
      if (at >= from && at <= to) low = std::min(low, heap);
    return low;
  };
  const double end = played / 60;
  const size_t afterWarmUp = lowestBetween(warmUp, warmUp + span);
  const size_t atTheEnd = lowestBetween(end - span, end);
  size_t highest = 0;
  for (const auto& [at, heap] : readings) highest = std::max(highest, heap);
  const double growth = static_cast<double>(atTheEnd) - static_cast<double>(afterWarmUp);
  std::cout << "soak: " << end / 60 << " h of game time in " << game.framesPlayed()
            << " frames at 60 a second, " << readings.size() << " readings; lowest heap "
            << afterWarmUp / 1024 << " KiB in the " << span << " min after the " << warmUp
            << " min warm-up, " << atTheEnd / 1024 << " KiB in the last " << span << " min (growth "
            << growth / 1024 << " KiB); highest reading " << highest / 1024 << " KiB; resident "
            << residentAfterWarmUp / 1024 << " KiB after the warm-up, " << residentBytes() / 1024
            << " KiB at the end; steps:";
  for (const auto& [what, n] : session.played) std::cout << " " << what << " " << n;
  std::cout << "\n";
  for (double from = 0; from < end; from += 60)
    std::cout << "  hour from " << from / 60 << ": lowest " << lowestBetween(from, from + 60) / 1024
              << " KiB\n";
  ASSERT_NE(afterWarmUp, SIZE_MAX);
  EXPECT_LE(growth, 1024.0 * 1024.0) << "the heap grew more than 1 MB after the warm-up";
}

}  // namespace
}  // namespace kv::reliability
