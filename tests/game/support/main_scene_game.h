// The game on the real main scene that the art builds (not the small test scene), headless,
// for tests that need the whole interface: launch, run, close and launch again.
#pragma once

#include <functional>
#include <memory>

#include "art/art.h"
#include "tests/game/support/game_fixture.h"

namespace kv::test {

struct MainSceneGame {
  TempDir dir;
  ManualClock clock{kNow};
  std::unique_ptr<Engine> engine;
  std::unique_ptr<PreferencesStore> store;
  std::unique_ptr<game::Game> game;
  // Runs once the engine exists, before the game is built (to set up a device service).
  std::function<void(Engine&)> beforeGame;

  void launch() {
    EngineConfig config;
    config.contentDir = KOVALUNA_CONTENT_DIR;
    config.logToStderr = false;
    engine = std::make_unique<Engine>(config, clock, std::make_unique<HeadlessPlatform>(dir.path()),
                                      std::make_unique<HeadlessRenderBackend>(1280, 720));
    store = PreferencesStore::open(dir.path(), engine->log());
    if (beforeGame) beforeGame(*engine);
    art::registerAll(*engine);
    art::buildMainScene(*engine);
    game = std::make_unique<game::Game>(*engine, *store);
    game->launch();
    // The environment start-up loads holds game time still; it ends in frames of no length.
    for (int i = 0; i < 600 && engine->loading(); ++i) engine->step(0);
  }
  // With the quit handler; the scene goes first, as its components reach into the game.
  void close() {
    game->quit();
    engine->world().destroyAll();
    game.reset();
    store.reset();
    engine.reset();
  }
  // Frames that move the play clock and the wall clock together.
  void run(double seconds, double frameTime = 0.25) {
    for (int i = 0; i < static_cast<int>(seconds / frameTime + 0.5); ++i) {
      clock.advance(frameTime);
      engine->step(frameTime);
    }
  }
  ~MainSceneGame() {
    if (engine) engine->world().destroyAll();
  }
};

}  // namespace kv::test
