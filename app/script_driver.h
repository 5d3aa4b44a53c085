// The script driver: runs the real game from a list of commands, one a line, for
// scenario tests and for looking at the game as a player would. Standard output carries
// only what `print` and `dump` write; failures go to standard error with the line number.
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
  // Runs every line; returns the exit status: 0 done, 1 a failed expect or a runtime
  // error, 2 a malformed line.
  int run(std::istream& script);

 private:
  void execute(const std::string& line);
  void frames(long n);
  void needLaunched(const char* what);
  // The value of a WHAT form, as print writes it.
  std::string query(const std::vector<std::string>& words, size_t from, size_t& used);
  Object* resolve(const std::string& name);
  Vec2 screenPointOf(const std::string& name);
  void press(const std::string& name, long heldFrames);

  const Options& options_;
  ManualClock& clock_;
  Session session_;
  std::ostream& out_;
  std::ostream& err_;
  int lineNo_ = 0;
};

}  // namespace kv::app
