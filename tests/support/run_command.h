// Running a program the way a player's shell would, for the tests that start the game as
// a process of its own: what it printed and how it exited. Shared by every test suite.
#pragma once

#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

namespace kv::test {

struct CommandResult {
  std::string output;  // standard output, and standard error unless left out
  int status = -1;     // the exit status; -1 when it did not exit by itself
};

// Runs `command` with /bin/sh.
inline CommandResult runCommand(const std::string& command, bool withErrors = true) {
  CommandResult r;
  FILE* p = ::popen((command + (withErrors ? " 2>&1" : " 2>/dev/null")).c_str(), "r");
  if (!p) return r;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.output.append(buf, n);
  const int status = ::pclose(p);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// A path as one shell word (the tests' folders hold no single quotes).
inline std::string shellQuoted(const std::filesystem::path& p) {
  return "'" + p.string() + "'";
}

// Whether a window can be opened: an X display, or SDL's offscreen driver.
inline bool haveDisplay() {
  const char* display = std::getenv("DISPLAY");
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return (display && *display) || (driver && std::string(driver) == "offscreen");
}

}  // namespace kv::test
