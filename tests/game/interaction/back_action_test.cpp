// The platform's back action (Escape on the desktop, the back button on a phone) closes
// whatever pop-up is drawn on top, one per press, on the real main scene.
#include <gtest/gtest.h>

#include "engine/ui/ui.h"
#include "tests/game/support/main_scene_game.h"

namespace kv::test {
namespace {

class BackAction : public ::testing::Test {
 protected:
  void SetUp() override {
    g.launch();
    g.run(1.0 / 60, 1.0 / 60);
  }
  void back() {
    g.engine->input().back();
    g.run(1.0 / 60, 1.0 / 60);
  }
  World& world() { return g.engine->world(); }
  bool shown(std::string_view name) { return world().find(name)->activeSelf(); }
  void show(std::string_view name) { world().find(name)->setActive(true); }

  MainSceneGame g;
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
  Object* canvas = world().find("canvas");
  ASSERT_NE(canvas, nullptr);
  Object& copy = world().create("selPanel", canvas);
  copy.addComponent<RectTransform>();
  ASSERT_TRUE(shown("tutorial"));
  back();
  EXPECT_EQ(world().findActive("selPanel"), nullptr)
      << "the copy is gone; only the hidden template remains";
  back();  // nothing else to close
  EXPECT_TRUE(shown("tutorial"));
  EXPECT_TRUE(shown("panelUI"));
}

}  // namespace
}  // namespace kv::test
