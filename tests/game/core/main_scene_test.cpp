// The game on the real main scene the art builds: every object it looks up is there, and
// a first run and a restart go through on it as on the small test scene.
#include <gtest/gtest.h>

#include "art/art.h"
#include "game/core/main_handler.h"
#include "tests/game/support/main_scene_game.h"

namespace kv::test {
namespace {

using MainScene = MainSceneGame;

TEST(MainScene, TheSceneHasEveryObjectTheGameLooksUp) {
  MainScene s;
  s.launch();
  for (const auto& l : s.engine->log().recent())
    EXPECT_EQ(l.find("the scene has no"), std::string::npos) << l;
  EXPECT_EQ(dumpLines(*s.store).size(), 322u);
  s.run(20);  // a scene load and twenty tick passes
  EXPECT_EQ(s.game->field("coinsTC"), "50");
  // The tutorial of a first run holds the idle count down every frame (a tick pass may have
  // counted one since): the interface never hides while the avatar speaks.
  EXPECT_LE(std::stoi(s.game->field("noActionTimer").value_or("99")), 1);
  EXPECT_TRUE(s.engine->world().find("panelUI")->activeInHierarchy());
  s.close();

  s.clock.advance(3600);
  s.launch();
  EXPECT_EQ(s.game->field("tutorial_stage"), "0");
  EXPECT_EQ(s.store->getInt("player_time_quit"), static_cast<int32_t>(kNow) + 20);
}

}  // namespace
}  // namespace kv::test
