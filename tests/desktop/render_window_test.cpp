// The window's event pump: pointer positions in drawable pixels with y up, back and quit,
// one pause per background spell, and resizes reaching the renderer and the interface.
#include <SDL.h>

#include <cstdlib>

#include "render_fixture.h"

namespace kv::rendertest {
namespace {

using WindowEvents = RenderTest;

// Writes down every pause and resume it is told about.
class PauseRecorder : public Component {
 public:
  explicit PauseRecorder(std::vector<bool>& calls) : calls_(calls) {}
  void onApplicationPause(bool paused) override { calls_.push_back(paused); }

 private:
  std::vector<bool>& calls_;
};

// Lets the window system say what it has to say about the new window (an X server moves
// the pointer in and hands out focus), then drops it, so the test's own events are the
// only ones the pump sees.
// On a busy machine the server can take a while: it has settled once 100 ms have passed
// with nothing new (two seconds at most).
void settle() {
  int quiet = 0;
  for (int i = 0; i < 200 && quiet < 10; ++i) {
    SDL_PumpEvents();
    const bool any = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    quiet = any ? 0 : quiet + 1;
    SDL_Delay(10);
  }
}

void pushMouse(Uint32 type, int x, int y, SDL_Window* w, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.windowID = SDL_GetWindowID(w);
  e.button.which = which;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

void pushFinger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  SDL_PushEvent(&e);
}

void pushKey(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  SDL_PushEvent(&e);
}

TEST_F(WindowEvents, PointerPositionsArriveInPixelsFromTheLowerLeft) {
  const float h = static_cast<float>(window->drawableHeight());
  settle();
  pushMouse(SDL_MOUSEBUTTONDOWN, 10, 20, window->sdl());
  ASSERT_TRUE(window->pumpEvents(*engine));
  engine->step(1.0 / 60);
  const PointerState& p = engine->input().pointer();
  EXPECT_TRUE(p.pressed);
  EXPECT_FLOAT_EQ(p.position.x, 10.5f);
  EXPECT_FLOAT_EQ(p.position.y, h - 20.5f);

  // SDL's mouse copies of touches are ignored: the finger events themselves count.
  pushMouse(SDL_MOUSEBUTTONUP, 10, 20, window->sdl());
  pushMouse(SDL_MOUSEBUTTONDOWN, 200, 200, window->sdl(), SDL_TOUCH_MOUSEID);
  window->pumpEvents(*engine);
  engine->step(1.0 / 60);
  EXPECT_TRUE(engine->input().pointer().released);
  engine->step(1.0 / 60);
  EXPECT_FALSE(engine->input().pointer().held);

  pushFinger(SDL_FINGERDOWN, 7, 0.25f, 0.25f);
  pushFinger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);  // a second finger does not move the pointer
  window->pumpEvents(*engine);
  engine->step(1.0 / 60);
  EXPECT_TRUE(engine->input().pointer().pressed);
  EXPECT_FLOAT_EQ(engine->input().pointer().position.x, window->drawableWidth() * 0.25f);
  EXPECT_FLOAT_EQ(engine->input().pointer().position.y, h * 0.75f);
  pushFinger(SDL_FINGERUP, 8, 0.9f, 0.9f);
  window->pumpEvents(*engine);
  engine->step(1.0 / 60);
  EXPECT_TRUE(engine->input().pointer().held) << "the second finger's lift let go of the first";
  pushFinger(SDL_FINGERUP, 7, 0.25f, 0.25f);
  window->pumpEvents(*engine);
  engine->step(1.0 / 60);
  EXPECT_TRUE(engine->input().pointer().released);
}

TEST_F(WindowEvents, EscapeIsBackAndClosingEndsThePump) {
  settle();
  pushKey(SDLK_ESCAPE);
  ASSERT_TRUE(window->pumpEvents(*engine));
  engine->step(1.0 / 60);
  EXPECT_TRUE(engine->input().backPressed());
  engine->step(1.0 / 60);
  EXPECT_FALSE(engine->input().backPressed());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(window->pumpEvents(*engine));
}

TEST_F(WindowEvents, TheGamePausesOncePerSpellAwayAndResumesOnReturn) {
  std::vector<bool> calls;
  world().create("listener").addComponent<PauseRecorder>(calls);
  engine->step(1.0 / 60);
  settle();
  SDL_Window* w = window->sdl();
  struct Step {
    std::vector<Uint32> events;  // window events, or SDL_APP_* types
    std::vector<bool> expected;  // all calls so far
  };
  const Step steps[] = {
      {{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_LOST}, {true}},
      {{SDL_WINDOWEVENT_MINIMIZED}, {true}},     // already away
      {{SDL_WINDOWEVENT_FOCUS_GAINED}, {true}},  // still minimised
      {{SDL_WINDOWEVENT_RESTORED}, {true, false}},
      {{SDL_APP_WILLENTERBACKGROUND}, {true, false, true}},
      {{SDL_APP_DIDENTERFOREGROUND}, {true, false, true, false}},
  };
  for (const Step& s : steps) {
    for (Uint32 ev : s.events) {
      if (ev == SDL_APP_WILLENTERBACKGROUND || ev == SDL_APP_DIDENTERFOREGROUND) {
        SDL_Event e{};
        e.type = ev;
        SDL_PushEvent(&e);
      } else {
        pushWindowEvent(static_cast<Uint8>(ev), w);
      }
    }
    window->pumpEvents(*engine);
    EXPECT_EQ(calls, s.expected);
  }
  EXPECT_FALSE(window->minimized());
}

TEST_F(WindowEvents, AResizedWindowIsDrawnAndLaidOutAtItsNewSize) {
  SDL_SetWindowSize(window->sdl(), 240, 320);  // turned to portrait
  pushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, window->sdl());
  window->pumpEvents(*engine);
  if (window->drawableWidth() != 240) GTEST_SKIP() << "this video driver cannot resize windows";
  Object& c = canvas();
  c.getComponent<Canvas>()->matchWidthOrHeight = 0;  // fit the width: 320 units across 240 px
  Object& bar = world().create("bar", &c);
  bar.addComponent<RectTransform>().place({0.5f, 0}, {320, 40}, {0, 0}, {0.5f, 0});
  bar.addComponent<Image>().color = {1, 1, 1, 1};
  frame();
  EXPECT_EQ(shotW, 240);
  EXPECT_EQ(shotH, 320);
  // Along the bottom: the full width, 40 canvas units (30 px) high.
  EXPECT_EQ(at(1, 2).distance({255, 255, 255, 255}), 0);
  EXPECT_EQ(at(238, 28).distance({255, 255, 255, 255}), 0);
  EXPECT_EQ(at(120, 32).distance({0, 0, 0, 255}), 0);
}

TEST(WindowOpen, WithoutADisplayTheErrorSaysHowToRunHeadless) {
  const char* old = std::getenv("SDL_VIDEODRIVER");
  std::string saved = old ? old : "";
  ::setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  Log log(false);
  std::string error;
  auto w = DesktopWindow::open({}, log, &error);
  if (old)
    ::setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  else
    ::unsetenv("SDL_VIDEODRIVER");
  EXPECT_EQ(w, nullptr);
  EXPECT_NE(error.find("xvfb-run -a"), std::string::npos) << error;
  EXPECT_NE(error.find("SDL_VIDEODRIVER=offscreen"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << "one line, please: " << error;
}

}  // namespace
}  // namespace kv::rendertest
