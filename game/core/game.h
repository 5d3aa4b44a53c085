// One running game: its state record, the store it saves to, and the controllers it
// attaches to the main scene. The app builds the scene, then makes a Game and launches it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "game/core/game_state.h"
#include "game/core/prefs.h"

namespace kv {
class Engine;
class PreferencesStore;
}  // namespace kv

namespace kv::game {

class MainHandler;
class FervorBarHandler;
class ClickEventHandler;
class AdHandler;
class ShareScreenshot;
class CareHandler;

class Game {
 public:
  Game(Engine& engine, PreferencesStore& store);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // The main scene's objects exist (built by the art); attaches the game's components to
  // them by name and runs the start-up sequence; when this returns, every start-up step has
  // run, including the first main-tick pass. `notice` (when not empty) is told the player
  // as soon as the game stands: what a game that was built again has to say.
  void launch(std::string notice = {});
  // The quit handler (saves "player_time_quit"); also reachable as MainHandler::onApplicationQuit.
  void quit();
  // For the script driver's `print field F`: a field of the state record or of the controllers
  // by the name the rules use, formatted as the driver prints values (numbers as plain decimal
  // text: 10 not 10.0, floats in shortest round-trip form, flags true/false); nullopt for an
  // unknown name.
  std::optional<std::string> field(std::string_view name) const;
  GameState& state();

  Prefs& prefs() { return prefs_; }
  Engine& engine() { return engine_; }
  // The controllers once launched; null before, or when their object is gone.
  MainHandler* mainHandler() const;
  FervorBarHandler* fervorBar() const;
  ClickEventHandler* clickEventHandler() const;
  AdHandler* adHandler() const;
  ShareScreenshot* shareScreenshot() const;
  CareHandler* careHandler() const;

 private:
  Object& controllerObject(std::string_view name, bool expectedInScene);

  Engine& engine_;
  Prefs prefs_;
  GameState state_;
  ObjRef mainObj_, barObj_, clickObj_, sceneObj_, oracleObj_, adObj_, shareObj_, tutorialObj_,
      careObj_;
  bool launched_ = false;
};

}  // namespace kv::game
