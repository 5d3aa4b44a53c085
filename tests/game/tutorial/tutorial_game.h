// A first-run game on the small test scene with what the tutorial drives besides: the five
// menu buttons the scene lacks, the camera's free look and flight with six waypoints, the
// altar's pivot and the gem the tutorial points at. Helpers play it a frame at a time.
#pragma once

#include <string>
#include <string_view>

#include "art/portraits.h"
#include "engine/ui/ui.h"
#include "game/interaction/camera_input_behavior.h"
#include "game/tutorial/move_cam.h"
#include "game/tutorial/tutorial_handler.h"
#include "tests/game/support/game_fixture.h"

namespace kv::test {

inline constexpr Vec3 kTestWaypoints[] = {{0, 1.2f, 19}, {5, 1.4f, 18}, {9, 2, 10},
                                          {10, 2.6f, 0}, {3, 2.9f, -9}, {0, 2.5f, -5}};

struct TutorialGame : GameFixture {
  // A new game (stage < 0), or one whose save says it stopped at `stage`.
  explicit TutorialGame(int stage = -1, Options o = {}) : GameFixture(withoutLaunch(o)) {
    if (stage >= 0) {
      // Past the first run: the scene is chosen, the stage is the saved one.
      launch();
      close();
      open();
      store->setInt("game_tutorial_stage", stage);
      store->setInt("game_last_visitor_time", 2'000'000'000);
    }
    startGame();
  }

  static Options withoutLaunch(Options o) {
    o.launch = false;
    return o;
  }

  // The scene additions, then the launch.
  void startGame() {
    open();
    art::registerPortraits(engine->resources());
    World& w = engine->world();
    Object* canvas = w.find("canvas");
    for (const char* name :
         {"btnInstruments", "btnMantras", "btnUpgrades", "btnCameras", "btnHelp"})
      if (!w.find(name)) {
        Object& b = w.create(name, canvas);
        b.addComponent<RectTransform>();
        b.addComponent<Image>();
        b.addComponent<Button>();
      }
    // The visitor who comes when the tutorial ends.
    Object& visitor = w.create("visitor", canvas);
    visitor.addComponent<RectTransform>();
    for (const char* l : {"visitorTitle", "visitorText"})
      w.create(l, &visitor).addComponent<Label>();
    w.create("visitorAvatar", &visitor).addComponent<Image>();
    w.create("visitorOk", &visitor).addComponent<Button>();
    visitor.setActive(false);

    Object& pivot = w.create("CamPivotPoint");
    pivot.setPersistent(true);
    pivot.setLocalPosition({0, 1, 0});
    Object& gem = w.create(std::string(kGem));
    gem.setPersistent(true);
    gem.setLocalPosition({6, 1.5f, 4});

    Object& cam = *w.find("cam1");
    auto& look = cam.addComponent<game::CameraInputBehavior>();
    look.target = &pivot;
    auto& flight = cam.addComponent<game::MoveCam>();
    ObjRef* slots[] = {&flight.waypoint0, &flight.waypoint1, &flight.waypoint2,
                       &flight.waypoint3, &flight.waypoint4, &flight.waypoint5};
    for (int i = 0; i < 6; ++i) {
      Object& p = w.create("waypoint" + std::to_string(i));
      p.setPersistent(true);
      p.setLocalPosition(kTestWaypoints[i]);
      *slots[i] = &p;
    }
    flight.setEnabled(false);
    launch();
  }

  // Quits, lets the clock run while the game is closed, and starts again.
  void restart(double closedSeconds) {
    close(true);
    clock.advance(closedSeconds);
    startGame();
  }
  // The avatar's picture now, by resource name.
  std::string avatarShown() {
    auto* img = obj("tutorial/avatar")->getComponent<Image>();
    return img && img->sprite ? img->sprite->name : "";
  }

  static constexpr std::string_view kGem = "game_gem_1_ms_scene0";

  void frame(int n = 1) { run(n / 60.0, 1.0 / 60); }
  int stage() { return state().tutorial_stage; }
  // What another part of the game reports, seen by the tutorial in the next frame; when
  // it moves the tutorial on, the frame after shows the new stage.
  void act(std::string_view action) {
    int before = stage();
    state().last_action = action;
    frame();
    if (stage() != before) frame();
  }
  // A click on the panel's Next button (it must be showing), then the frame after it.
  void next() {
    Object* b = obj("tutorial/btnNext");
    ASSERT_TRUE(b && b->activeInHierarchy()) << "no Next button at stage " << stage();
    b->getComponent<Button>()->click();
    frame();
  }
  game::TutorialHandler& tutorial() {
    return *obj("tutorial")->getComponent<game::TutorialHandler>();
  }
  game::MoveCam& flight() { return *obj("cam1")->getComponent<game::MoveCam>(); }
  game::CameraInputBehavior& look() {
    return *obj("cam1")->getComponent<game::CameraInputBehavior>();
  }
  // The object carrying the one highlight, or null.
  Object* highlighted() {
    Object* fx = engine->world().find("inst_fxhl");
    return fx ? fx->parent() : nullptr;
  }
  // Plays the flight out and every stage up to `stage` the way the tutorial asks.
  void playTo(int target);
};

// The action that moves each stage on, or "" for a Next button.
inline std::string_view stageAction(int stage) {
  switch (stage) {
    case 3:
      return "reachedHalfShrine";
    case 4:
      return "reachedShrine";
    case 6:
    case 9:
    case 12:
    case 23:
      return "openActionPanel";
    case 7:
      return "openCandlePanel";
    case 8:
      return "buyCandle0";
    case 10:
      return "openIncensePanel";
    case 11:
      return "buyIncense0";
    case 13:
      return "openDrinkPanel";
    case 14:
      return "buyDrink0";
    case 15:
      return "mantra2";
    case 16:
      return "pray";
    case 17:
      return "levelUpFervor";
    case 19:
      return "collectDonations";
    case 21:
      return "collectGems";
    case 24:
      return "openUpgradePanel";
    case 25:
      return "buyUpgrade168";
    default:
      return "";
  }
}

inline void TutorialGame::playTo(int target) {
  while (stage() < target) {
    if (stage() == 3 || stage() == 4) {
      // The flight reports for itself: 13.3 s in all at its own pace.
      const int flying = stage();
      for (int i = 0; i < 15 * 60 && stage() == flying; ++i) frame();
      ASSERT_EQ(stage(), flying + 1) << "the flight never reported";
      frame();
      continue;
    }
    std::string_view a = stageAction(stage());
    if (a.empty())
      next();
    else
      act(a);
  }
}

}  // namespace kv::test
