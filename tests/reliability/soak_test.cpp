// The soak as a test: long play at 60 frames a second with taps, purchases and relaunches
// runs to its end with every count sane, and in the sanitizer build LeakSanitizer checks
// the whole run when the process ends. Its memory figures are printed here; the limit on
// their growth is the soak benchmark's (bench/bench_soak.cpp).
//
// Length: 40 minutes of game time (KOVALUNA_SOAK_MINUTES=N for any length;
// KOVALUNA_RELIABILITY=full for 24 hours).
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

#include "support/temp_dir.h"
#include "tests/reliability/support/harness.h"
#include "tests/reliability/support/soak.h"

namespace kv::reliability {
namespace {

TEST(Soak, LongPlayRunsToItsEndAndLeavesASaneSave) {
  const double minutes = static_cast<double>(caseCount("KOVALUNA_SOAK_MINUTES", 40, 24 * 60));
  test::TempDir dir("kovaluna-soak");
  const SoakFigures f = soak(dir.path(), minutes, true);
  std::cout << "soak: " << f.summary() << "\n";
  EXPECT_GE(f.frames, static_cast<long long>(minutes * 3600));
  int steps = 0;
  for (const auto& [what, n] : f.played) steps += n;
  EXPECT_GT(steps, static_cast<int>(minutes / 5)) << "the session played all along";

  // What it leaves is a save like any other: whole, and with real, non-negative counts.
  const FileState file = fileStateOf(dir.path() / "kovaluna.db");
  EXPECT_EQ(file.integrity, "ok");
  Log quiet(false);
  auto s = PreferencesStore::open(dir.path(), quiet);
  EXPECT_FALSE(s->report().damaged);
  for (const char* key : {"player_coins", "player_coins_tc", "player_fervor"}) {
    const float v = s->getFloat(key);
    EXPECT_TRUE(std::isfinite(v) && v >= 0) << key << " = " << v;
  }
  EXPECT_LE(s->getFloat("player_coins_tc"), s->getFloat("player_coins_tcmax"));
}

}  // namespace
}  // namespace kv::reliability
