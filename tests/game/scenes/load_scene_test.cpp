// Loading an environment scene: the loading screen counting up over several frames with
// game time standing still, the gems found before hidden and counted, and the small
// scene-bound helpers (light rays, the statue swap, the model switch, the keep-alive mark).
#include <gtest/gtest.h>

#include "engine/render/components.h"
#include "game/activities/hidden_gem_clicked.h"
#include "game/scenes/dont_destroy.h"
#include "game/scenes/load_main_statue.h"
#include "game/scenes/load_scene.h"
#include "game/scenes/set_godray.h"
#include "game/scenes/switch_model.h"
#include "tests/game/altar/altar_fixture.h"

namespace kv::test {
namespace {

// Looks the component up again at each call, so no test keeps a reference to it across a load.
game::LoadScene& loader(AltarGame& f) {
  return *f.obj("changeSceneHandler")->getComponent<game::LoadScene>();
}

// The percentage is progress times 100 plus 10, cut to a whole number: 0.456 gives 55.6 and shows
// 55. There is no cap, so a progress of 1 reads 110; a load that ends at 0.9 shows 100.
TEST(LoadScene, ThePercentShown) {
  for (auto [progress, percent] :
       {std::pair{0.f, 10}, {0.9f, 100}, {0.456f, 55}, {0.18f, 28}, {1.f, 110}})
    EXPECT_EQ(game::loadingPercent(progress), percent) << progress;
  // Only the numbers 0 to 12, written without a leading zero after the exact prefix, name a listed
  // scene. Anything else gives -1.
  for (auto [name, index] : {std::pair{"ms_scene0", 0},
                             {"ms_scene12", 12},
                             {"ms_scene13", -1},
                             {"ms_scene07", -1},
                             {"ms_scene", -1},
                             {"scene3", -1},
                             {"", -1}})
    EXPECT_EQ(game::sceneIndex(name), index) << name;
}

TEST(LoadScene, TheScreenCountsUpWhileGameTimeStandsStill) {
  AltarGame f;
  // The panel, the stopped time and the first 10% are all in place when the call returns, before
  // any frame has run.
  loader(f).startco("ms_scene6");
  EXPECT_TRUE(f.active("loadingPanel"));
  EXPECT_EQ(f.engine->timeScale(), 0.f);
  EXPECT_EQ(f.text("loadingPanel/loadingText"), "10%");
  const double play = f.engine->time();
  const int32_t wall = f.now();
  std::vector<std::string> shown;
  int frames = 0;
  // The load moves on although game time is stopped, so it must not wait on the play clock, or
  // this loop would never end. The first text seen, 28%, stands for a progress of 0.18.
  while (f.engine->loading()) {
    f.run(0.25);
    shown.push_back(f.text("loadingPanel/loadingText"));
    ++frames;
  }
  EXPECT_GE(frames, 3) << "the load spreads over several frames";
  EXPECT_EQ(shown.front(), "28%");
  EXPECT_EQ(f.engine->time(), play) << "the play clock stood still";
  EXPECT_GT(f.now(), wall) << "the wall clock did not";
  EXPECT_EQ(f.engine->timeScale(), 1.f);
  EXPECT_FALSE(f.active("loadingPanel"));
  EXPECT_NE(f.obj("scenery_ms_scene6"), nullptr);
  EXPECT_EQ(f.obj("scenery_ms_scene0"), nullptr) << "the old surroundings are gone";
  EXPECT_NE(f.model("mainStatue1"), nullptr) << "the altar stays";
  EXPECT_EQ(f.text("gemsFoundMax"), "15");
  // Time must really flow again after the load; a restored time scale alone would not show that.
  f.run(1);
  EXPECT_GT(f.engine->time(), play);
}

// The cases cover no gems found, some, and all. The gems menu appears from the first find on. A
// found gem is switched off but not destroyed, so each number from 1 to the total must still have
// its object.
TEST(LoadScene, GemsFoundStayHiddenAndAreCounted) {
  struct Case {
    const char* scene;
    std::vector<int> found;
    const char* count;
    const char* total;
    bool menu;
  };
  const Case cases[] = {
      {"ms_scene3", {}, "0", "10", false},
      {"ms_scene11", {2, 7, 20}, "3", "20", true},
      {"ms_scene12",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25},
       "25",
       "25",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    // A new game for each case keeps one scene's finds out of the next.
    AltarGame f;
    // The same string is the storage key and the gem object's name. The finds are stored before
    // the load starts, because the loaded scene is set up from them.
    for (int j : c.found) f.store->setInt("game_gem_" + std::to_string(j) + "_" + c.scene, 1);
    loader(f).startco(c.scene);
    f.finishLoading();
    EXPECT_EQ(f.text("gemsFound"), c.count);
    EXPECT_EQ(f.text("gemsFoundMax"), c.total);
    EXPECT_EQ(f.active("gemsMenu"), c.menu);
    int shown = 0;
    for (int j = 1; j <= std::stoi(c.total); ++j) {
      Object* gem = f.obj("game_gem_" + std::to_string(j) + "_" + c.scene);
      ASSERT_NE(gem, nullptr);
      const bool found = std::find(c.found.begin(), c.found.end(), j) != c.found.end();
      EXPECT_EQ(gem->activeSelf(), !found) << j;
      EXPECT_NE(gem->getComponent<game::hiddenGemClicked>(), nullptr) << "every gem answers taps";
      shown += gem->activeSelf();
    }
    EXPECT_EQ(shown, std::stoi(c.total) - static_cast<int>(c.found.size()));
  }
}

// A name without an index has no gem total, so the gem pass is skipped. The stored find and the
// object of the matching name are there as bait: in a listed scene they would hide the gem and
// raise the count.
TEST(LoadScene, ASceneOutsideTheListLoadsWithNoGems) {
  AltarGame f;
  f.engine->resources().registerScene("test_garden", [](Engine& e) {
    e.world().create("scenery_test_garden");
    e.world().create("game_gem_1_test_garden");
  });
  f.store->setInt("game_gem_1_test_garden", 1);
  loader(f).startco("test_garden");
  f.finishLoading();
  EXPECT_NE(f.obj("scenery_test_garden"), nullptr);
  EXPECT_EQ(f.text("gemsFoundMax"), "0");
  EXPECT_EQ(f.text("gemsFound"), "0");
  EXPECT_FALSE(f.active("gemsMenu"));
  EXPECT_TRUE(f.obj("game_gem_1_test_garden")->activeSelf()) << "no gem object is touched";
}

TEST(LoadScene, TheNextLevelButtonRemembersTheScene) {
  AltarGame f;
  loader(f).NextLevelButton("ms_scene4");
  // The choice is stored as soon as the button is pressed, before the load has finished, so
  // leaving during the load does not lose it.
  EXPECT_EQ(f.store->getString("game_scene"), "ms_scene4");
  f.finishLoading();
  EXPECT_NE(f.obj("scenery_ms_scene4"), nullptr);
  f.reopen();
  EXPECT_NE(f.obj("scenery_ms_scene4"), nullptr) << "and the next start loads it";
}

// Setting a ray removes the one before it, hence a single child, the inst_fx holder with the
// effect inside. After reopening, the stored name alone brings the effect back, with no further
// call to setray.
TEST(SceneHelpers, LightRaysReplaceEachOtherAndComeBack) {
  AltarGame f;
  auto& rays = f.obj("godRays")->addComponent<game::setGodray>();
  rays.setray("fx_godrays1");
  rays.setray("fx_godrays3");
  Object* godRays = f.obj("godRays");
  ASSERT_EQ(godRays->childCount(), 1u);
  EXPECT_NE(godRays->findPath("inst_fx/fx_godrays3"), nullptr);
  EXPECT_EQ(f.store->getString("game_godray"), "fx_godrays3");
  f.reopen();
  EXPECT_NE(f.obj("godRays")->findPath("inst_fx/fx_godrays3"), nullptr);
}

// The argument is the model to move on from, not the one to show: 1 shows the second, 2 the third,
// and 3 goes round to the first. The steps build on each other, and the numbers outside 1 to 3
// leave the first model showing.
TEST(SceneHelpers, ModelSwitchShowsOneModelAtATime) {
  AltarGame f;
  World& w = f.engine->world();
  Object& host = w.create("switcher");
  auto& s = host.addComponent<game::SwitchModel>();
  Object* m[3] = {&w.create("m1"), &w.create("m2"), &w.create("m3")};
  s.model1 = m[0];
  s.model2 = m[1];
  s.model3 = m[2];
  m[1]->setActive(false);
  m[2]->setActive(false);
  auto shown = [&] {
    std::string out;
    for (Object* o : m) out += o->activeSelf() ? '1' : '0';
    return out;
  };
  for (auto [n, after] : {std::pair{1, "010"}, {2, "001"}, {3, "100"}, {7, "100"}, {0, "100"}}) {
    s.ModelSwitch(n);
    EXPECT_EQ(shown(), after) << n;
  }
}

// The two objects differ only in the component, so its mark is what carries one of them over the
// load.
TEST(SceneHelpers, AMarkedObjectOutlivesASceneLoad) {
  AltarGame f;
  World& w = f.engine->world();
  w.create("kept").addComponent<game::DontDestroy>();
  w.create("dropped");
  loader(f).startco("ms_scene2");
  f.finishLoading();
  EXPECT_NE(f.obj("kept"), nullptr);
  EXPECT_EQ(f.obj("dropped"), nullptr);
}

// The new statue grows while the old one shrinks, so for a moment both exist: the current one in
// currentMainStatue and the leaving one in effectMainStatue.
TEST(SceneHelpers, AStatueSwapShrinksTheOldOneAwayAndGrowsTheNew) {
  AltarGame f;
  Object& host = f.engine->world().create("statueStand");
  host.setPersistent(true);
  host.addComponent<AudioSource>();
  auto& swap = host.addComponent<game::LoadMainStatue>();
  // Lets the newly added components run before the first statue is asked for.
  f.run(0.25);
  swap.snd = f.engine->resources().clip("snd_statue");
  swap.LoadStatue("inst_gautama1_3");
  Object* first = swap.currentMainStatue.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->parent(), &host);
  EXPECT_NEAR(first->worldPosition().z, 2.5f, 1e-4f);
  EXPECT_EQ(host.getComponent<AudioSource>()->oneShotsPlaying(), 1);
  // Long enough for the statue to reach its full scale of 7, so the swap below starts from a fully
  // grown one.
  f.run(1.25);
  EXPECT_NEAR(first->localScale().x, 7, 1e-3f);
  swap.LoadStatue("inst_maitreya1_2");
  EXPECT_NE(swap.currentMainStatue.get(), first);
  EXPECT_EQ(swap.effectMainStatue.get(), first);
  // A reference that turns false once its object is destroyed. The plain pointer would dangle by
  // then and could not be asked.
  ObjRef leaving(first);
  f.run(0.75);
  EXPECT_FALSE(leaving) << "gone once it has shrunk";
}

}  // namespace
}  // namespace kv::test
