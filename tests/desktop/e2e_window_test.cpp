// End to end in a real window: a click synthesised as the window system would send it
// reaches a button, and a label in each of the game's eight languages puts text on screen.
#include <SDL.h>

#include "render_fixture.h"

namespace kv::rendertest {
namespace {

using EndToEnd = RenderTest;

void pushMouse(Uint32 type, int x, int y, SDL_Window* w) {
  SDL_Event e{};
  e.type = type;
  e.button.windowID = SDL_GetWindowID(w);
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

TEST_F(EndToEnd, ASynthesisedClickPressesTheButtonUnderIt) {
  Object& c = canvas();
  Image& img = image(c, {100, 80}, {120, 60}, rgba(200, 120, 40));
  auto& button = img.object().addComponent<Button>();
  int clicks = 0;
  button.addListener([&] { ++clicks; });
  camera({0, 0, -5}, {0, 0, 0});
  frame();
  for (int i = 0; i < 10; ++i) SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

  // Window coordinates have y down; the button's centre is (160, 110) from the lower left.
  const int h = window->drawableHeight();
  pushMouse(SDL_MOUSEBUTTONDOWN, 160, h - 110, window->sdl());
  ASSERT_TRUE(window->pumpEvents(*engine));
  frame();
  EXPECT_EQ(clicks, 0) << "a button clicks on release, not on press";
  pushMouse(SDL_MOUSEBUTTONUP, 160, h - 110, window->sdl());
  window->pumpEvents(*engine);
  frame();
  EXPECT_EQ(clicks, 1);

  // A click outside the button does nothing.
  pushMouse(SDL_MOUSEBUTTONDOWN, 10, h - 10, window->sdl());
  window->pumpEvents(*engine);
  frame();
  pushMouse(SDL_MOUSEBUTTONUP, 10, h - 10, window->sdl());
  window->pumpEvents(*engine);
  frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(EndToEnd, ALabelInEachLanguageDrawsItsText) {
  struct Line {
    const char* language;
    const char* text;
  };
  const Line lines[] = {
      {"English", "Light a candle"},       {"Chinese", "点一支蜡烛"},
      {"Japanese", "ろうそくを灯す"},      {"Thai", "จุดเทียน"},
      {"Vietnamese", "Thắp một ngọn nến"}, {"Korean", "촛불을 켜세요"},
      {"French", "Allumer une bougie"},    {"Spanish", "Encender una vela"},
  };
  camera({0, 0, -5}, {0, 0, 0}, rgba(0, 0, 0));
  Object& c = canvas();
  Object& o = world().create("label", &c);
  o.setLayer("UI");
  o.addComponent<RectTransform>().stretch();
  auto& label = o.addComponent<Label>();
  label.color = rgba(255, 255, 255);
  label.fontSize = 40;
  for (const Line& l : lines) {
    engine->setLanguage(l.language);
    label.text = l.text;
    frame();
    int lit = 0;
    for (int y = 0; y < shotH; ++y)
      for (int x = 0; x < shotW; ++x) lit += at(x, y).brightness() > 300;
    // A line of 40-pixel glyphs covers hundreds of pixels; tofu or nothing covers few.
    EXPECT_GT(lit, 300) << l.language << ": \"" << l.text << "\" left the screen nearly empty";
  }
}

}  // namespace
}  // namespace kv::rendertest
