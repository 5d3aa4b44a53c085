// The game played in a real window with events as the window system sends them: a click on
// an altar slot opens its action panel, and a drag across the scene turns the camera.
#include <SDL.h>

#include "art/art.h"
#include "engine/physics/physics.h"
#include "engine/store/preferences_store.h"
#include "game/core/game.h"
#include "game/interaction/camera_input_behavior.h"
#include "game/interaction/click_event_handler.h"
#include "render_fixture.h"

namespace kv::rendertest {
namespace {

class PlayInWindow : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    store = PreferencesStore::open(dir.path(), engine->log());
    art::registerAll(*engine);
    art::buildMainScene(*engine);
    game = std::make_unique<game::Game>(*engine, *store);
    game->launch();
    for (int i = 0; i < 120 && engine->loading(); ++i) step();
    // The altar from the front, as after the tutorial, with the tutorial's band put away.
    game->clickEventHandler()->setCam(1);
    if (Object* t = engine->world().find("tutorial")) t->setActive(false);
    for (int i = 0; i < 30; ++i) step();
    for (int i = 0; i < 10; ++i) SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    if (engine) engine->world().destroyAll();
    game.reset();
    store.reset();
    RenderTest::TearDown();
  }
  void step() {
    window->pumpEvents(*engine);
    clock.advance(1.0 / 60);
    engine->step(1.0 / 60);
  }
  // Window coordinates (y down) of the middle of a scene object's collider, seen through
  // the main camera.
  SDL_Point onWindow(const char* name) {
    Object* o = engine->world().find(name);
    EXPECT_NE(o, nullptr) << name;
    Vec3 at = o ? o->worldPosition() : Vec3{};
    if (auto* c = o ? o->getComponent<Collider>() : nullptr)
      at = o->worldMatrix().transformPoint(c->center);
    Vec3 s = engine->mainCamera()->worldToScreenPoint(at);
    return {static_cast<int>(s.x), window->drawableHeight() - static_cast<int>(s.y)};
  }
  void mouse(Uint32 type, SDL_Point p) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = SDL_GetWindowID(window->sdl());
      e.motion.x = p.x;
      e.motion.y = p.y;
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.windowID = SDL_GetWindowID(window->sdl());
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = p.x;
      e.button.y = p.y;
    }
    SDL_PushEvent(&e);
    step();
  }

  std::unique_ptr<PreferencesStore> store;
  std::unique_ptr<game::Game> game;
};

TEST_F(PlayInWindow, AClickOnASlotOpensItsActionPanel) {
  SDL_Point candle = onWindow("candle1");
  mouse(SDL_MOUSEBUTTONDOWN, candle);
  mouse(SDL_MOUSEBUTTONUP, candle);
  step();
  Object* panel = engine->world().find("actPanel");
  ASSERT_NE(panel, nullptr) << "the click at " << candle.x << "," << candle.y << " opened nothing";
  EXPECT_TRUE(panel->activeInHierarchy());
  EXPECT_EQ(game->state().last_action, "openActionPanel");
}

TEST_F(PlayInWindow, ADragAcrossTheSceneTurnsTheCamera) {
  auto* look = engine->world().find("cam1")->getComponent<game::CameraInputBehavior>();
  ASSERT_NE(look, nullptr);
  float yaw = look->rotationYAxis;
  // From the middle of the view, clear of the interface, to the right over 30 frames.
  SDL_Point at{window->drawableWidth() / 2, window->drawableHeight() / 3};
  mouse(SDL_MOUSEBUTTONDOWN, at);
  for (int i = 1; i <= 30; ++i) mouse(SDL_MOUSEMOTION, {at.x + i, at.y});
  mouse(SDL_MOUSEBUTTONUP, {at.x + 30, at.y});
  EXPECT_GT(look->rotationYAxis, yaw + 1) << "the camera turns with the finger";
  EXPECT_EQ(engine->world().find("actPanel"), nullptr) << "a drag opens no panel";
}

}  // namespace
}  // namespace kv::rendertest
