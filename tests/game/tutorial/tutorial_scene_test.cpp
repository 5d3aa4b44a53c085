// The tutorial on the real main scene: the avatar's panel as the art builds it, and the
// flight ending where the altar's slots can be tapped past the speech band.
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "engine/render/components.h"
#include "game/interaction/click_event_handler.h"
#include "game/text/text_tables.h"
#include "game/tutorial/move_cam.h"
#include "tests/game/support/main_scene_game.h"

namespace kv::test {
namespace {

// A failed ASSERT leaves only this helper, so the calling test goes on. The six frames after the
// click let the new stage show before the caller looks.
void clickNext(MainSceneGame& g) {
  Object* next = g.engine->world().find("btnNext");
  ASSERT_TRUE(next && next->activeInHierarchy());
  next->getComponent<Button>()->click();
  g.run(0.1, 1.0 / 60);
}

TEST(TutorialScene, TheAvatarSpeaksTheFirstLineWithItsPicture) {
  MainSceneGame g;
  g.launch();
  g.run(0.1, 1.0 / 60);
  Object& panel = *g.engine->world().find("tutorial");
  EXPECT_TRUE(panel.activeInHierarchy());
  EXPECT_EQ(findLabel(*panel.findDescendant("Text"))->text,
            game::line(g.game->state().text.arrtut, 0));
  auto* img = panel.findDescendant("avatar")->getComponent<Image>();
  ASSERT_TRUE(img->sprite);
  EXPECT_EQ(img->sprite->name, "avatar1");
  // The same Image component is looked at before and after, so the picture must be swapped in
  // place.
  clickNext(g);
  EXPECT_EQ(img->sprite->name, "avatar2");
}

TEST(TutorialScene, AfterTheFlightTheSlotsToTapAreClearOfTheSpeech) {
  struct Screen {
    int w, h;
  };
  // Landscape and portrait place the speech and the slots differently on screen, so each gets a
  // game of its own.
  for (Screen s : {Screen{1280, 720}, Screen{720, 1280}}) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    MainSceneGame g;
    g.launch();
    // The frames that follow let the interface and the camera take up the new size before anything
    // is clicked or measured.
    dynamic_cast<HeadlessRenderBackend&>(g.engine->renderer()).resize(s.w, s.h);
    g.run(0.1, 1.0 / 60);
    // Stages 0 to 2 each wait for Next. Stages 3 and 4 are moved on by the flight itself, which is
    // why the run below ends at 5.
    for (int i = 0; i < 3; ++i) clickNext(g);
    ASSERT_EQ(g.game->state().tutorial_stage, 3);
    g.run(14 + 3.2, 1.0 / 60);  // the flight, then the camera's tilt onto the altar
    ASSERT_EQ(g.game->state().tutorial_stage, 5);
    Object& cam = *g.engine->world().find("cam1");
    EXPECT_NEAR(cam.eulerAngles().x, game::MoveCam::kArrivalAngles.x, 0.01f);
    Camera& view = *g.engine->mainCamera();
    for (const char* slot : {"candle1", "incense_holder1", "drink1"}) {
      Vec3 at = view.worldToScreenPoint(g.engine->world().find(slot)->worldPosition());
      Vec2 p{at.x, at.y};
      // A tap has to get past two things: no interface element may lie at the slot's screen point,
      // and the ray through that same point must meet the slot before any other object.
      Object* ui = g.engine->ui().hitTest(p);
      EXPECT_EQ(ui, nullptr) << slot << " lies under " << (ui ? ui->path() : "");
      auto hit = raycast(g.engine->world(), view.screenPointToRay(p), 100);
      ASSERT_TRUE(hit.has_value()) << slot;
      EXPECT_EQ(hit->object->name(), slot);
    }
  }
}

// Whether a tap at the middle of `name` reaches it (or something inside it).
bool tapReaches(MainSceneGame& g, std::string_view name) {
  // The object must exist and have a RectTransform, as neither is checked. A hit on a child counts
  // too, because a button's label or picture may lie on top of it.
  Object* o = g.engine->world().findPath(name);
  Object* hit = g.engine->ui().hitTest(o->getComponent<RectTransform>()->screenRect().center());
  return hit && (hit == o || hit->isDescendantOf(o));
}

TEST(TutorialScene, AMenuOpenedDuringTheTutorialShowsInFrontOfTheSpeech) {
  MainSceneGame g;
  g.launch();
  g.run(0.1, 1.0 / 60);
  game::ClickEventHandler& ceh = *g.game->clickEventHandler();
  // The first toggle opens the menu and the second, further down, closes it again.
  ceh.toggleMantrasMenu();
  g.run(0.1, 1.0 / 60);
  for (int n = 0; n < 8; ++n) {
    std::string b = "btnMantra" + std::to_string(n);
    EXPECT_TRUE(tapReaches(g, b)) << b;
  }
  ceh.toggleMantrasMenu();
  ceh.openActionPanel("candle1", 4);
  g.run(0.1, 1.0 / 60);
  // Closed again: the speech is in front of the panels, as before.
  EXPECT_TRUE(tapReaches(g, "btnNext"));
  // Either the text or the panel around it may take the tap; both belong to the speech.
  EXPECT_TRUE(tapReaches(g, "tutorial/Text") || tapReaches(g, "tutorial"));
  ceh.closeAllPanel();
  ceh.toggleHelpMenu();
  g.run(0.1, 1.0 / 60);
  EXPECT_TRUE(tapReaches(g, "btnCloseHelp"));
}

TEST(TutorialScene, AResumedTutorialPastTheFlightLooksAtTheAltarFromWhereTheFlightEnded) {
  MainSceneGame g;
  g.launch();
  g.run(0.1, 1.0 / 60);
  g.close();
  {
    // The save is edited while the game is closed. The inner block ends this store and its log
    // before the game opens the same folder again.
    Log log(false);
    auto s = PreferencesStore::open(g.dir.path(), log);
    // Stage 23 lies well past stages 3 and 4, where the flight takes place, so the camera must be
    // put at the flight's end without flying there.
    s->setInt("game_tutorial_stage", 23);
  }
  g.launch();
  g.run(0.5, 1.0 / 60);
  Object& cam = *g.engine->world().find("cam1");
  EXPECT_LT((cam.worldPosition() - g.engine->world().find("waypoint5")->worldPosition()).length(),
            1e-4f);
  EXPECT_NEAR(cam.eulerAngles().x, game::MoveCam::kArrivalAngles.x, 0.01f);
  // The flight must stay switched off, or it would move the camera away from the last waypoint
  // again.
  EXPECT_FALSE(cam.getComponent<game::MoveCam>()->enabled());
  Camera& view = *g.engine->mainCamera();
  Vec3 at = view.worldToScreenPoint(g.engine->world().find("incense_holder1")->worldPosition());
  EXPECT_EQ(g.engine->ui().hitTest({at.x, at.y}), nullptr) << "the slot of stage 23 is clear";
}

}  // namespace
}  // namespace kv::test
