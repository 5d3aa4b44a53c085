// Reduced motion changes how things move, never what happens: one scripted session played
// with and without it leaves the same store, the option's own key aside. The shakes, the
// coin's spin, the light rays' motes and the tutorial's flight all draw on the random
// source or the clock the economy uses, which is what this would catch.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "driver_support.h"

namespace kv::apptest {
namespace {

// A session past the tutorial with everything that moves: light rays, the box collected
// (the coin spins) and paid into (it shakes) before the oracle's stick is drawn at random,
// a prayer, a purchase, and a visitor (its portrait shakes) after a day away.
constexpr const char* kPlayedSession = R"(launch
wait loaded
quit
set int game_tutorial_stage 36
set string game_godray fx_godrays5
set int game_last_visitor_time 2000000000
set float player_coins 500
launch
wait loaded
tap btnCollect
wait 4
advance 3700
wait 3
tap btnPray
wait 2
tap btnOracle
wait 8
tap oraclePanel/btnClosePanel
tap candle1
tap actPanel/panel/Grid/#0
tap selPanel/panel/Grid/#0
wait 3
tap btnCollect
wait 4
quit
set int game_last_visitor_time 0
advance 90000
launch
wait loaded
wait 5
dump
)";

std::string withoutOption(const std::string& dump) {
  std::istringstream in(dump);
  std::string out, line;
  while (std::getline(in, line))
    if (!line.starts_with("opt_reduced_motion\t")) out += line + "\n";
  return out;
}

ScriptRun play(const std::string& script, bool reduced, uint64_t seed) {
  DriverFixture f;
  f.options.seed = seed;
  f.options.seedGiven = true;
  return f.run((reduced ? "set int opt_reduced_motion 1\n" : "") + script);
}

TEST(ReducedMotion, APlayedSessionEndsInTheSameStore) {
  for (uint64_t seed : {1u, 2u, 7u}) {
    SCOPED_TRACE(seed);
    ScriptRun lively = play(kPlayedSession, false, seed);
    ScriptRun calm = play(kPlayedSession, true, seed);
    ASSERT_EQ(lively.status, 0) << lively.err;
    ASSERT_EQ(calm.status, 0) << calm.err;
    EXPECT_NE(calm.out.find("opt_reduced_motion\tint\t1"), std::string::npos);
    EXPECT_EQ(withoutOption(calm.out), lively.out);
  }
}

TEST(ReducedMotion, TheTutorialEndsInTheSameStoreWithItsFlightACut) {
  // The tutorial's own scenario, every expectation of it included, both ways.
  std::ifstream in(std::string(KOVALUNA_TEST_DIR) + "/scenarios/tutorial.kvs");
  ASSERT_TRUE(in);
  std::ostringstream s;
  s << in.rdbuf();
  const std::string script = s.str() + "\ndump\n";
  ScriptRun lively = play(script, false, 3);
  ScriptRun calm = play(script, true, 3);
  ASSERT_EQ(lively.status, 0) << lively.err;
  ASSERT_EQ(calm.status, 0) << calm.err;
  EXPECT_EQ(withoutOption(calm.out), lively.out);
}

}  // namespace
}  // namespace kv::apptest
