// The platform's back action (Escape on the desktop, the back button on a phone) closes
// whatever pop-up is drawn on top, one per press, on the real main scene.
#include <gtest/gtest.h>

#include "art/art.h"
#include "engine/ui/ui.h"
#include "tests/game/support/game_fixture.h"

namespace kv::test {
namespace {

class BackAction : public ::testing::Test {
 protected:
  void SetUp() override {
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
    frame();
  }
  void TearDown() override {
    engine->world().destroyAll();
    game.reset();
    store.reset();
    engine.reset();
  }
  void frame() {
    clock.advance(1.0 / 60);
    engine->step(1.0 / 60);
  }
  void back() {
    engine->input().back();
    frame();
  }
  bool shown(std::string_view name) { return engine->world().find(name)->activeSelf(); }
  void show(std::string_view name) { engine->world().find(name)->setActive(true); }

  TempDir dir;
  ManualClock clock{kNow};
  std::unique_ptr<Engine> engine;
  std::unique_ptr<PreferencesStore> store;
  std::unique_ptr<game::Game> game;
};

TEST_F(BackAction, ClosesTheTopmostPopUpOnePerPress) {
  // The notice is drawn above the menus: it goes first, then the menu under it.
  show("menuOptions");
  show("noticePanel");
  back();
  EXPECT_FALSE(shown("noticePanel"));
  EXPECT_TRUE(shown("menuOptions"));
  back();
  EXPECT_FALSE(shown("menuOptions"));
}

TEST_F(BackAction, RemovesACopiedPanelAndLeavesTheTutorialAndHudAlone) {
  Object* canvas = engine->world().find("canvas");
  ASSERT_NE(canvas, nullptr);
  Object& copy = engine->world().create("selPanel", canvas);
  copy.addComponent<RectTransform>();
  ASSERT_TRUE(shown("tutorial"));
  back();
  EXPECT_EQ(engine->world().findActive("selPanel"), nullptr)
      << "the copy is gone; only the hidden template remains";
  back();  // nothing else to close
  EXPECT_TRUE(shown("tutorial"));
  EXPECT_TRUE(shown("panelUI"));
}

}  // namespace
}  // namespace kv::test
