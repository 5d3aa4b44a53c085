// The scene loader on "changeSceneHandler": replaces the environment around the altar
// behind a loading screen that counts up, with the game's time standing still meanwhile,
// and then shows the scene's gems that are still to be found and the found-gems counter.
// The load takes several frames; nothing waits for it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace kv {
struct SceneLoad;
}

namespace kv::game {

struct GameState;
class Prefs;

// The place of a scene in the game's list ("ms_scene7" is 7), or -1 for any other name.
int32_t sceneIndex(std::string_view name);
// The hidden gems a scene holds; 0 for a name outside the list.
int32_t sceneGemTotal(const GameState& state, std::string_view name);
// What the loading screen shows for a load progress of 0 to 1: whole percent plus 10.
int32_t loadingPercent(float progress);

class LoadScene : public Component {
 public:
  LoadScene(GameState& state, Prefs& prefs) : state_(state), prefs_(prefs) {}

  ObjRef main;  // the game controller's object
  ObjRef loadingPanel;
  ObjRef gemsMenu, gemsFound, gemsFoundMax;
  std::shared_ptr<SceneLoad> async;  // the load in progress
  RoutineHandle co;                  // the routine watching it

  // Finds the loading screen and the gem counter by name.
  void bind();

  // Loads the environment scene of that name. A second call while one loads starts a
  // second load; the one that finishes last decides the scene.
  void startco(std::string_view levelName);
  // startco, then remembers the scene under "game_scene".
  void NextLevelButton(std::string_view levelName);

  std::string_view typeName() const override { return "LoadScene"; }

 private:
  Routine loadRoutine(std::string levelName);
  // Hides the gems already found, shows the others, and sets the counter.
  void showGems(std::string_view levelName);

  GameState& state_;
  Prefs& prefs_;
};

}  // namespace kv::game
