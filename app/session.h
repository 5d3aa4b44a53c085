// One run of the game from the store: the engine, the opened store and, once launched,
// the game. `quit`/`kill` end a session and a new one can launch from the same store, as
// a player reopening the app would.
#pragma once

#include <future>
#include <memory>

#include "app/options.h"
#include "engine/core/time.h"

namespace kv {
class Engine;
class PreferencesStore;
class DesktopWindow;
namespace game {
class Game;
}
}  // namespace kv

namespace kv::app {

class Session {
 public:
  // window may be null (headless).
  Session(const Options& options, WallClock& clock, DesktopWindow* window);
  ~Session();

  // Opens the engine and the store if they are not open (set/print work before launch).
  // False when the store cannot be opened at all (the reason is logged).
  bool open();
  bool isOpen() const { return engine_ != nullptr; }
  bool launched() const { return game_ != nullptr; }
  Engine& engine() { return *engine_; }
  PreferencesStore& store() { return *store_; }
  game::Game* game() { return game_.get(); }

  // Builds the main scene and runs the start-up sequence.
  bool launch();
  // Gives a session opened without a window (its launch may have run on another thread
  // while the window opened) the window's renderer and the sound device.
  void attachWindow(DesktopWindow& window);
  // Ends the session; with the quit handler for `quit`, without for `kill`.
  void stop(bool runQuitHandler);
  // The same, but once the quit handler has run and the renderer is gone, the rest (the
  // scene, the store's last write to disk) is taken down on a helper thread, while the
  // caller closes the window; finishStopping() (or anything that opens the session
  // again, or its end) waits for it.
  void stopInBackground(bool runQuitHandler);
  void finishStopping();
  // One frame; when the game asked to be built again (a save was imported), it is, from
  // the store as it now stands, in the same engine and window.
  void step(double dt);

 private:
  void takeDown(bool runQuitHandler);  // what stop() does once nothing else is stopping
  void reload();                       // the scene and the game afresh, without quitting

  const Options& options_;
  WallClock& clock_;
  DesktopWindow* window_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<PreferencesStore> store_;
  std::unique_ptr<game::Game> game_;
  std::future<void> stopping_;
  bool quitHandlerRan_ = false;  // stopInBackground ran it before handing the rest over
};

}  // namespace kv::app
