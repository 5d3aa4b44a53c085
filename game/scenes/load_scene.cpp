// Loading an environment scene, and the start-up's call into it.
#include "game/scenes/load_scene.h"

#include <charconv>
#include <cmath>

#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "game/activities/hidden_gem_clicked.h"
#include "game/core/game_state.h"
#include "game/core/main_handler.h"
#include "game/core/number_text.h"
#include "game/core/prefs.h"
#include "game/core/widgets.h"

namespace kv::game {

int32_t sceneIndex(std::string_view name) {
  constexpr std::string_view kPrefix = "ms_scene";
  if (!name.starts_with(kPrefix)) return -1;
  std::string_view digits = name.substr(kPrefix.size());
  // Plain decimal: "ms_scene07" is not a scene of the game.
  if (digits.empty() || (digits.size() > 1 && digits[0] == '0')) return -1;
  int32_t k = -1;
  auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), k);
  if (ec != std::errc{} || p != digits.data() + digits.size()) return -1;
  return k >= 0 && k < kSceneCount ? k : -1;
}

int32_t sceneGemTotal(const GameState& state, std::string_view name) {
  int32_t k = sceneIndex(name);
  return k < 0 ? 0 : state.game_nbgem[static_cast<size_t>(k)];
}

int32_t loadingPercent(float progress) {
  return static_cast<int32_t>(std::trunc(progress * 100.f)) + 10;
}

void LoadScene::bind() {
  WidgetFinder w(engine().world(), "changeSceneHandler");
  main = w.find("mainHandler");
  loadingPanel = w.find("loadingPanel");
  gemsMenu = w.find("gemsMenu");
  gemsFound = w.find("gemsFound");
  gemsFoundMax = w.find("gemsFoundMax");
  w.report(engine().log());
}

void LoadScene::startco(std::string_view levelName) {
  // The loading screen covers the change, and frame-paced motion stands still under it
  // (the wall clock, and so every saved time, runs on).
  setShown(loadingPanel, true);
  engine().setTimeScale(0);
  co = engine().routines().start(loadRoutine(std::string(levelName)), &object());
}

void LoadScene::NextLevelButton(std::string_view levelName) {
  startco(levelName);
  prefs_.saveDataS("game_scene", levelName);
}

Routine LoadScene::loadRoutine(std::string levelName) {
  std::shared_ptr<SceneLoad> load = engine().loadScene(levelName);
  async = load;
  ObjRef text = loadingPanel ? loadingPanel->findChild("loadingText") : nullptr;
  // Looked at once a frame, at its end, after the engine has moved the load on: the frame
  // that finishes it also restores time and the gems, under the loading screen.
  while (!load->done) {
    setText(text, numberText(loadingPercent(load->progress)) + "%");
    co_await endOfFrame();
  }
  engine().setTimeScale(1);
  showGems(levelName);
  setShown(loadingPanel, false);
  if (async == load) async.reset();
}

void LoadScene::showGems(std::string_view levelName) {
  World& w = engine().world();
  const int32_t total = sceneGemTotal(state_, levelName);
  int32_t found = 0;
  std::string name;
  for (int32_t j = 1; j <= total; ++j) {
    name = "game_gem_" + std::to_string(j) + "_" + std::string(levelName);
    Object* gem = w.find(name);
    const bool isFound = prefs_.getDataI(name) != 0;
    if (isFound) ++found;
    if (!gem) continue;
    gem->setActive(!isFound);
    // Every gem answers its own tap; a scene that did not give it the component still
    // gets one.
    if (!gem->getComponent<hiddenGemClicked>()) gem->addComponent<hiddenGemClicked>();
  }
  setText(gemsFound, numberText(found));
  setText(gemsFoundMax, numberText(total));
  setShown(gemsMenu, found > 0);
}

// --- the start-up's step ---

void MainHandler::startSceneLoad() {
  std::string scene = getDataS("game_scene");
  if (sceneIndex(scene) < 0) {
    // An edited or damaged save: the altar stands in the first scene meanwhile, and the
    // saved name stays for the player's next choice to replace.
    engine().log().warn("the saved scene \"" + scene +
                        "\" is not one of the game's scenes; the altar stands in ms_scene0");
    scene = "ms_scene0";
  }
  Object* handler = engine().world().find("changeSceneHandler");
  auto* loader = handler ? handler->getComponent<LoadScene>() : nullptr;
  if (loader)
    loader->startco(scene);
  else
    engine().loadScene(scene);
}

}  // namespace kv::game
