// The script driver: runs the real game from a list of commands, one a line, for
// scenario tests and for looking at the game as a player would. The whole script is
// checked before its first line runs, so a typo near the end changes nothing. Standard
// output carries only what `print`, `dump` and `tree` write; failures go to standard error
// with the line number.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/session.h"
#include "engine/core/math.h"

namespace kv {
class Object;
}

namespace kv::app {

class ScriptDriver {
 public:
  ScriptDriver(const Options& options, ManualClock& clock, DesktopWindow* window, std::ostream& out,
               std::ostream& err);
  // Checks every line, then runs them; returns the exit status: 0 done, 1 a failed expect
  // or a runtime error, 2 a malformed line (then nothing ran).
  int run(std::istream& script);

 private:
  // Runs one line; while checking_, only checks that it is well formed (and stops
  // before anything happens).
  void execute(const std::string& line);
  void frames(long n);
  // The wall clock was moved by other means than frames: they count from here.
  void rebaseClock();
  void needLaunched(const char* what);
  // How many words a WHAT form takes from `from` on (malformed when it is not one).
  size_t checkQuery(const std::vector<std::string>& words, size_t from);
  // The value of a WHAT form, as print writes it.
  std::string query(const std::vector<std::string>& words, size_t from);
  Object* resolve(const std::string& name);
  Vec2 screenPointOf(const std::string& name);
  void press(const std::string& name, long heldFrames);
  // `tree`: the named objects below `root` (the whole scene when null), indented.
  void printTree(const Object* root);

  const Options& options_;
  ManualClock& clock_;
  Session session_;
  std::ostream& out_;
  std::ostream& err_;
  int lineNo_ = 0;
  bool checking_ = false;
  // Frames set the clock to a whole number of frame times past the last jump, so many
  // small steps add up exactly (120 frames of 1/60 s are 2 s, not a hair less).
  double clockBase_ = 0;
  long framesSinceBase_ = 0;
};

}  // namespace kv::app
