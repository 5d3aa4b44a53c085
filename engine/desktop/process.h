// Running one of the desktop's own programs (the opener, the file chooser) without a
// shell: the program is looked up on PATH and gets its arguments as they are, so a path
// with spaces, quotes or a leading dash reaches it whole and nothing in it is run.
#pragma once

#include <atomic>
#include <string>
#include <vector>

namespace kv {

struct ProgramRun {
  bool started = false;  // false: no such program (or it could not be started)
  int exitStatus = -1;   // its exit status once it ended; -1 when a signal ended it
  std::string output;    // its standard output, when asked for
};

// Runs argv[0] with argv and waits for it to end; its standard input is /dev/null, its
// standard error the game's. While it runs, *running (when given) holds its process id, so
// another thread can end it; 0 before and after.
ProgramRun runProgram(const std::vector<std::string>& argv, bool captureOutput,
                      std::atomic<int>* running = nullptr);

// Whether a program of that name is on PATH (and may be run).
bool programOnPath(const std::string& name);

}  // namespace kv
