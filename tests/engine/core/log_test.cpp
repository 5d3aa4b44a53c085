// The log takes lines from a helper thread while the game's thread writes too (the
// renderer finds its fonts in the background): no line is lost, doubled or torn.
#include <gtest/gtest.h>

#include <latch>
#include <set>
#include <string>
#include <thread>

#include "engine/core/log.h"

namespace kv {
namespace {

TEST(Log, LinesFromTwoThreadsAtOnceAreKeptWhole) {
  Log log(false);
  constexpr int kEach = 20000;
  std::latch start(2);
  auto write = [&](char who) {
    start.arrive_and_wait();
    for (int i = 0; i < kEach; ++i) {
      std::string line = std::string(1, who) + " line " + std::to_string(i);
      if (i % 3 == 0)
        log.warn(line);
      else
        log.info(line);
    }
  };
  std::thread helper(write, 'h');
  write('g');
  helper.join();
  ASSERT_EQ(log.recent().size(), Log::kKeptLines);
  std::set<std::string> kept;
  for (const std::string& line : log.recent()) {
    ASSERT_TRUE(line.starts_with("h line ") || line.starts_with("g line ")) << line;
    kept.insert(line);
  }
  EXPECT_EQ(kept.size(), Log::kKeptLines) << "lines were written twice";
}

}  // namespace
}  // namespace kv
