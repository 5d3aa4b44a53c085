// The immediate-mode overlay: controls where the layout says in pixels from the top, a
// press reported once by the control it began and ended on, toggles, controls that are
// not drawn again hidden, the overlay above every other canvas, and steady frames that
// make nothing new.
#include "engine/ui/immediate_gui.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/engine_test_support.h"
#include "engine/ui/ui.h"

namespace kv {
namespace {

using enginetest::EngineTest;

// Runs a layout function in its update, as a tool's component would.
class Layout : public Component {
 public:
  // Set by each test and called between begin() and end(). While it is empty a frame draws no
  // controls.
  std::function<void(ImmediateGui&)> draw;
  // Made in the first update, so it is null until a frame has run. The fixture's control() and
  // rectOf() dereference it, which is why the tests run frames before using them.
  std::unique_ptr<ImmediateGui> gui;
  void update() override {
    if (!gui) gui = std::make_unique<ImmediateGui>(world());
    gui->begin();
    if (draw) draw(*gui);
    gui->end();
  }
};

class ImmediateGuiTest : public EngineTest {
 protected:
  Layout& layout = e.world().create("tool").addComponent<Layout>();
  // Controls are found by their place in the frame's sequence of calls, with labels, buttons and
  // toggles sharing one count. After a label and two buttons, the label is 0 and the buttons are 1
  // and 2.
  Object* control(size_t i) {
    return layout.gui->canvas()->findChild("control" + std::to_string(i));
  }
  Rect rectOf(size_t i) { return control(i)->getComponent<RectTransform>()->screenRect(); }
  void tap(Vec2 p) {
    e.input().pointerDown(p);
    frames(1);
    e.input().pointerUp(p);
    frames(1);
  }
};

TEST_F(ImmediateGuiTest, ControlsSitAtTheirPixelsCountedFromTheTop) {
  for (Vec2 screen : {Vec2{1280, 720}, Vec2{720, 1280}}) {
    setScreen(static_cast<int>(screen.x), static_cast<int>(screen.y));
    layout.draw = [](ImmediateGui& g) {
      g.label({10, 20, 200, 30}, "Skysphere");
      g.button({5, 5, 50, 30}, "Prev");
    };
    frames(2);
    const float h = screen.y;
    Rect label = rectOf(0), button = rectOf(1);
    EXPECT_NEAR(label.x, 10, 1e-3f);
    // The layout counts y from the top, screen rectangles from the bottom. On a 720 high screen a
    // label at 20 with height 30 has its lower edge at 720 - 20 - 30 = 670.
    EXPECT_NEAR(label.y, h - 20 - 30, 1e-3f);
    EXPECT_NEAR(label.w, 200, 1e-3f);
    EXPECT_NEAR(label.h, 30, 1e-3f);
    EXPECT_NEAR(button.x, 5, 1e-3f);
    EXPECT_NEAR(button.y, h - 35, 1e-3f);
    EXPECT_EQ(findLabel(*control(0))->text, "Skysphere");
    EXPECT_EQ(findLabel(*control(1))->text, "Prev");
  }
}

TEST_F(ImmediateGuiTest, APressIsReportedOnceByTheControlItBeganAndEndedOn) {
  int prev = 0, next = 0;
  layout.draw = [&](ImmediateGui& g) {
    g.label({0, 0, 300, 30}, "title");
    if (g.button({10, 100, 100, 40}, "Prev")) ++prev;
    if (g.button({200, 100, 100, 40}, "Next")) ++next;
  };
  frames(2);
  tap(rectOf(1).center());
  // The extra frames keep asking about the same button; a press reported more than once would push
  // the count above 1.
  frames(5);
  EXPECT_EQ(prev, 1);
  EXPECT_EQ(next, 0);
  tap(rectOf(0).center());  // the label takes no taps
  EXPECT_EQ(prev + next, 1);
  // Down on one, up on the other: neither.
  e.input().pointerDown(rectOf(1).center());
  frames(1);
  e.input().pointerMove(rectOf(2).center());
  e.input().pointerUp(rectOf(2).center());
  frames(3);
  EXPECT_EQ(prev, 1);
  EXPECT_EQ(next, 0);
}

TEST_F(ImmediateGuiTest, APressNobodyAskedAboutIsNotKeptForLater) {
  // The button and the label that replaces it use the same rectangle and the same place in the
  // call order, so a press stored by position or by index would still find its way to the button
  // later.
  bool drawButton = true;
  int presses = 0;
  layout.draw = [&](ImmediateGui& g) {
    if (drawButton && g.button({10, 10, 100, 40}, "Go")) ++presses;
    if (!drawButton) g.label({10, 10, 100, 40}, "Go");
  };
  frames(2);
  Vec2 at = rectOf(0).center();
  e.input().pointerDown(at);
  frames(1);
  drawButton = false;  // the frame the press lands in draws a label there instead
  e.input().pointerUp(at);
  frames(1);
  // The button is drawn again for three frames. A press held back from the frame without it would
  // be counted now.
  drawButton = true;
  frames(3);
  EXPECT_EQ(presses, 0);
}

TEST_F(ImmediateGuiTest, AToggleFlipsItsValueAndShowsItsTick) {
  bool on = false;
  // The toggle keeps no value of its own here: the caller passes the current one in and stores
  // what comes back, on each frame.
  layout.draw = [&](ImmediateGui& g) { on = g.toggle({100, 100, 200, 30}, on, "Toogle buttons"); };
  frames(2);
  // The reference stays in use across later frames, which works because a control is reused from
  // frame to frame, not rebuilt.
  Object& tick = *control(0)->findDescendant("mark");
  EXPECT_FALSE(tick.activeInHierarchy());
  tap(rectOf(0).center());
  EXPECT_TRUE(on);
  // The frame that handled the release was drawn with the old value passed in. One more frame
  // passes the flipped value, and the tick is checked after that.
  frames(1);
  EXPECT_TRUE(tick.activeInHierarchy());
  tap(rectOf(0).center());
  EXPECT_FALSE(on);
}

TEST_F(ImmediateGuiTest, WhatAFrameDoesNotDrawIsHiddenAndSteadyFramesMakeNothing) {
  int count = 5;
  layout.draw = [&](ImmediateGui& g) {
    for (int i = 0; i < count; ++i) g.button({10, 10 + 30.f * i, 110, 20}, "m" + std::to_string(i));
  };
  frames(2);
  // Counted once the five controls exist. Any later growth would mean that a frame makes objects
  // instead of reusing them.
  const size_t objects = e.world().objectCount();
  frames(30);
  EXPECT_EQ(e.world().objectCount(), objects);
  count = 2;
  frames(1);
  // Controls 2 to 4 are switched off but not destroyed, which is why control() still finds them
  // and why drawing five again leaves the object count unchanged.
  EXPECT_EQ(layout.gui->drawn(), 2u);
  EXPECT_TRUE(control(1)->activeSelf());
  EXPECT_FALSE(control(2)->activeSelf());
  EXPECT_FALSE(control(4)->activeSelf());
  count = 5;
  frames(1);
  EXPECT_TRUE(control(4)->activeSelf());
  EXPECT_EQ(e.world().objectCount(), objects);
  layout.gui->hide();
  for (size_t i = 0; i < 5; ++i) EXPECT_FALSE(control(i)->activeSelf()) << i;
}

TEST_F(ImmediateGuiTest, TheOverlayTakesTapsBeforeTheGamesInterface) {
  Object& game = e.world().create("gameCanvas");
  game.addComponent<Canvas>().sortingOrder = 10;
  Object& under = e.world().create("under", &game);
  // Stretched over the whole canvas, so the tapped point lies on both buttons and the canvas order
  // alone decides which one gets it.
  under.addComponent<RectTransform>().stretch();
  under.addComponent<Image>();
  int clicksUnder = 0, presses = 0;
  under.addComponent<Button>().addListener([&] { ++clicksUnder; });
  layout.draw = [&](ImmediateGui& g) {
    if (g.button({10, 10, 100, 40}, "Go")) ++presses;
  };
  frames(2);
  tap(rectOf(0).center());
  frames(1);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(clicksUnder, 0);
}

}  // namespace
}  // namespace kv
