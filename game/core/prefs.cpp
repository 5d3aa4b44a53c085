// Store writes through one place, so every rule writes the same way.
#include "game/core/prefs.h"

#include "game/core/time_format.h"

namespace kv::game {

void Prefs::saveDataS(std::string_view varName, std::string_view val) {
  store_.setString(varName, val);
  wrote(varName);
}

void Prefs::saveDataI(std::string_view varName, int32_t val) {
  store_.setInt(varName, val);
  wrote(varName);
}

void Prefs::saveDataF(std::string_view varName, float val) {
  store_.setFloat(varName, val);
  wrote(varName);
}

int32_t Prefs::timeStamp() const {
  return game::timeStamp(clock_);
}

}  // namespace kv::game
