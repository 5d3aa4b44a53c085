// The first run through the real script driver: its `dump` must be the same store listing
// the unit tests check, key for key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include <sys/wait.h>

#include "tests/game/support/game_fixture.h"

namespace kv::test {
namespace {

// Runs a shell command; its standard output and exit status.
std::pair<std::string, int> runCommand(const std::string& cmd) {
  std::string out;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return {"", -1};
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  int status = ::pclose(p);
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST(Driver, TheFirstRunDumpMatchesTheFirstRunKeys) {
  const std::string bin = KOVALUNA_BINARY;
  if (runCommand("'" + bin + "' --help >/dev/null 2>&1").second != 0)
    GTEST_SKIP() << "the driver at " << bin << " does not run yet";

  TempDir data;
  writeFile(data.path() / "script.kvs", "launch\ndump\n");
  auto [out, status] = runCommand("'" + bin + "' --headless --data '" + data.path().string() +
                                  "' --now 1767225600 --device-language English --script '" +
                                  (data.path() / "script.kvs").string() + "' 2>/dev/null");
  ASSERT_EQ(status, 0) << out;

  std::istringstream file(readFile(fs::path(KOVALUNA_TEST_DIR) / "game/core/first_run_keys.txt"));
  std::vector<std::string> expected;
  for (std::string l; std::getline(file, l);)
    if (!l.empty()) expected.push_back(l);
  std::sort(expected.begin(), expected.end());
  std::istringstream dumped(out);
  std::vector<std::string> actual;
  for (std::string l; std::getline(dumped, l);) actual.push_back(l);
  EXPECT_EQ(actual, expected);
}

}  // namespace
}  // namespace kv::test
