// The game's way into the preferences store: the three reads and three writes every rule
// uses, the timestamp of the injected wall clock, and the transaction scope that keeps one
// player operation whole. A write outside a transaction is on disk when the call returns.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/store/preferences_store.h"

namespace kv {
class WallClock;
}

namespace kv::game {

class Prefs {
 public:
  Prefs(PreferencesStore& store, const WallClock& clock) : store_(store), clock_(clock) {}

  // A key never written reads as "", 0 or 0.0.
  std::string getDataS(std::string_view varName) const { return store_.getString(varName); }
  int32_t getDataI(std::string_view varName) const { return store_.getInt(varName); }
  float getDataF(std::string_view varName) const { return store_.getFloat(varName); }
  bool hasKey(std::string_view varName) const { return store_.hasKey(varName); }

  void saveDataS(std::string_view varName, std::string_view val);
  void saveDataI(std::string_view varName, int32_t val);
  void saveDataF(std::string_view varName, float val);

  int32_t timeStamp() const;

  [[nodiscard]] PreferencesStore::Transaction transaction() { return store_.transaction(); }
  PreferencesStore& store() { return store_; }
  const WallClock& clock() const { return clock_; }

  // Called after every write with its key: for tests that need to see the order of writes
  // or stop the process between two of them.
  using WriteObserver = std::function<void(std::string_view key)>;
  void setWriteObserver(WriteObserver observer) { observer_ = std::move(observer); }

 private:
  void wrote(std::string_view key) {
    if (observer_) observer_(key);
  }
  PreferencesStore& store_;
  const WallClock& clock_;
  WriteObserver observer_;
};

}  // namespace kv::game
