// The program's own session (the art's main scene, the store with its launch, play and quit
// backups) headless on a folder of its own, driven a frame at a time on a manual clock,
// with taps that press where a finger would. What the harnesses play, kill and check.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/options.h"
#include "app/session.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/store/preferences_store.h"
#include "game/core/game.h"

namespace kv::reliability {

namespace fs = std::filesystem;

// 2026-01-01 00:00:00 UTC.
inline constexpr double kStart = 1767225600.0;

class RealGame {
 public:
  RealGame(fs::path dataDir, uint64_t seed, double now = kStart, double frameTime = 1.0 / 60);
  ~RealGame();

  // Opens the store (calling onStoreOpened with it), builds the scene, runs the start-up
  // sequence and the frames until the saved surroundings have loaded.
  bool launch();
  // With the quit handler and the quit backup, as the window's close does.
  void quit();
  // Without the quit handler: what the store keeps is what a kill leaves (in process).
  void abandon();
  bool running() const { return session_.launched(); }

  void frames(long n);
  void seconds(double s) { frames(static_cast<long>(s / frameTime_ + 0.5)); }
  // The wall clock alone (closed, or a clock that jumps).
  void advance(double s) { clock_.advance(s); }
  void setClock(double t) { clock_.set(t); }
  double now() const { return clock_.now(); }
  // Frames played across every launch so far.
  long long framesPlayed() const { return framesPlayed_; }

  // A press and release where the object shows, as the script driver's `tap`; false (and
  // nothing pressed) when it is missing, hidden or off the screen.
  bool tap(std::string_view path);
  bool shown(std::string_view path) const;
  bool interactable(std::string_view path) const;
  Object* find(std::string_view path) const;

  Engine& engine() { return session_.engine(); }
  PreferencesStore& store() { return session_.store(); }
  game::Game& game() { return *session_.game(); }

  std::function<void(PreferencesStore&)> onStoreOpened;

 private:
  app::Options options_;
  ManualClock clock_;
  app::Session session_;
  double frameTime_;
  long long framesPlayed_ = 0;
};

}  // namespace kv::reliability
