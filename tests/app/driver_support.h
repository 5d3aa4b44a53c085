// Runs a script through the real driver in this process, headless, on a fresh save folder:
// what it printed, what it said on standard error, and the exit status.
#pragma once

#include <sstream>
#include <string>

#include "app/options.h"
#include "app/script_driver.h"
#include "engine/core/time.h"
#include "support/temp_dir.h"

namespace kv::apptest {

// 2026-01-01 00:00:00 UTC.
inline constexpr double kNow = 1767225600.0;

struct ScriptRun {
  int status = -1;
  std::string out, err;
};

class DriverFixture {
 public:
  DriverFixture() {
    options.headless = true;
    options.script = "-";
    options.dataDir = data.path();
    options.now = kNow;
    options.deviceLanguage = "English";
  }

  ScriptRun run(const std::string& script) {
    ManualClock clock(*options.now);
    std::ostringstream out, err;
    std::istringstream in(script);
    ScriptRun r;
    {
      app::ScriptDriver driver(options, clock, nullptr, out, err);
      r.status = driver.run(in);
    }  // the session ends with the driver: its last log line is written
    r.out = out.str();
    r.err = err.str();
    return r;
  }

  std::filesystem::path saveFile() const { return data.path() / "kovaluna.db"; }
  std::filesystem::path logFile() const { return data.path() / "kovaluna.log"; }

  test::TempDir data;
  app::Options options;
};

}  // namespace kv::apptest
