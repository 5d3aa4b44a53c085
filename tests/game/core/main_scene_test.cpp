// The game on the real main scene the art builds: every object it looks up is there, and
// a first run and a restart go through on it as on the small test scene.
#include <gtest/gtest.h>

#include "art/art.h"
#include "game/core/main_handler.h"
#include "tests/game/support/game_fixture.h"

namespace kv::test {
namespace {

struct MainScene {
  TempDir dir;
  ManualClock clock{kNow};
  std::unique_ptr<Engine> engine;
  std::unique_ptr<PreferencesStore> store;
  std::unique_ptr<game::Game> game;

  void launch() {
    EngineConfig config;
    config.contentDir = KOVALUNA_CONTENT_DIR;
    config.logToStderr = false;
    engine = std::make_unique<Engine>(config, clock, std::make_unique<HeadlessPlatform>(dir.path()),
                                      std::make_unique<HeadlessRenderBackend>(1280, 720));
    store = PreferencesStore::open(dir.path(), engine->log());
    art::registerAll(*engine);
    art::buildMainScene(*engine);
    game = std::make_unique<game::Game>(*engine, *store);
    game->launch();
  }
  void close() {
    game->quit();
    engine->world().destroyAll();
    game.reset();
    store.reset();
    engine.reset();
  }
  void run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 4); ++i) {
      clock.advance(0.25);
      engine->step(0.25);
    }
  }
  ~MainScene() {
    if (engine) engine->world().destroyAll();
  }
};

TEST(MainScene, TheSceneHasEveryObjectTheGameLooksUp) {
  MainScene s;
  s.launch();
  for (const auto& l : s.engine->log().recent())
    EXPECT_EQ(l.find("the scene has no"), std::string::npos) << l;
  EXPECT_EQ(dumpLines(*s.store).size(), 322u);
  s.run(20);  // a scene load, twenty tick passes, the idle hide
  EXPECT_EQ(s.game->field("coinsTC"), "50");
  EXPECT_EQ(s.game->field("noActionTimer"), "20");
  s.close();

  s.clock.advance(3600);
  s.launch();
  EXPECT_EQ(s.game->field("tutorial_stage"), "0");
  EXPECT_EQ(s.store->getInt("player_time_quit"), static_cast<int32_t>(kNow) + 20);
}

}  // namespace
}  // namespace kv::test
