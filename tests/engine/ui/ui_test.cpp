// The interface without a window: canvas scaling in both orientations, rectangles from
// anchors, pivots and scales, hit-test order, taps on buttons, grids and drag scrolling.
#include "engine/ui/ui.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/engine_test_support.h"

namespace kv {
namespace {

using enginetest::EngineTest;

// Allows a thousandth of a pixel, because scaled and anchored edges come out of float arithmetic.
// The text names the case when the check is made inside a loop.
void expectRect(const Rect& got, const Rect& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
  EXPECT_NEAR(got.w, want.w, 1e-3f) << what;
  EXPECT_NEAR(got.h, want.h, 1e-3f) << what;
}

class UiTest : public EngineTest {
 protected:
  World& w = e.world();

  Object& canvas(int order = 0, const char* name = "canvas") {
    Object& c = w.create(name);
    c.setLayer("UI");
    c.addComponent<Canvas>().sortingOrder = order;
    return c;
  }
  // A widget with a plain image (a raycast target) placed at an anchor of its parent.
  Object& box(const char* name, Object& parent, Vec2 anchor, Vec2 size, Vec2 pos = {},
              Vec2 pivot = {0.5f, 0.5f}) {
    Object& o = w.create(name, &parent);
    o.addComponent<RectTransform>().place(anchor, size, pos, pivot);
    o.addComponent<Image>();
    return o;
  }
  // The listener keeps the pointer, so the counter must outlive every click the button can still
  // receive.
  Button& button(const char* name, Object& parent, Vec2 anchor, Vec2 size, int* clicks) {
    Button& b = box(name, parent, anchor, size).addComponent<Button>();
    b.addListener([clicks] { ++*clicks; });
    return b;
  }
  Vec2 centre(Object& o) { return o.getComponent<RectTransform>()->screenRect().center(); }
  // A finger down in one frame and up in the next.
  void tap(Vec2 p) {
    e.input().pointerDown(p);
    frames(1);
    e.input().pointerUp(p);
    frames(1);
  }
};

// --- canvas and rectangles ---

TEST_F(UiTest, TheCanvasScalesItsReferenceResolutionToTheScreen) {
  struct Case {
    int sw, sh;
    Vec2 ref;
    float match, factor;
  };
  // The factors blend the width ratio and the height ratio by their logarithms. A 720x1280 screen
  // with a 1280x720 reference has ratios 0.5625 and 1.778: match 0 gives the first, match 1 the
  // second, and 0.5 gives the root of their product, which is 1. For 1280x1024 the ratios are 1
  // and 1.422, so the half-way factor is the root of 1.422.
  const Case cases[] = {
      {1280, 720, {1280, 720}, 0.5f, 1.f},
      {2560, 1440, {1280, 720}, 0.5f, 2.f},
      {1920, 1080, {1280, 720}, 0.f, 1.5f},
      {720, 1280, {1280, 720}, 0.5f, 1.f},          // portrait: the logs cancel out
      {720, 1280, {1280, 720}, 0.f, 0.5625f},       // matched to the width
      {720, 1280, {1280, 720}, 1.f, 1280 / 720.f},  // matched to the height
      {1280, 1024, {1280, 720}, 0.5f, std::sqrt(1024 / 720.f)},
      {1080, 1920, {720, 1280}, 0.5f, 1.5f},
  };
  Canvas& c = *canvas().getComponent<Canvas>();
  for (const Case& k : cases) {
    setScreen(k.sw, k.sh);
    c.referenceResolution = k.ref;
    c.matchWidthOrHeight = k.match;
    std::string what =
        std::to_string(k.sw) + "x" + std::to_string(k.sh) + " match " + std::to_string(k.match);
    EXPECT_NEAR(c.scaleFactor(), k.factor, 1e-5f) << what;
    // The canvas rectangle is in canvas units, the screen divided by the factor. A 720 wide screen
    // at 0.5625 is 1280 units wide, exactly the reference width.
    expectRect(c.canvasRect(), {0, 0, k.sw / k.factor, k.sh / k.factor}, what);
  }
}

TEST_F(UiTest, AnchorsPivotAndPositionPlaceTheRectangle) {
  Object& c = canvas();
  Object& o = w.create("o", &c);
  auto& rt = o.addComponent<RectTransform>();
  struct Case {
    const char* what;
    std::function<void()> setUp;
    Rect want;
  };
  // The cases run in order on one object, on a 1280x720 screen, and the wanted rectangles are
  // given as lower-left corner and size. The lambdas capture rt and o by reference and run only in
  // the loop below.
  const Case cases[] = {
      {"centred",
       [&] {
         // The anchor is at (640, 360) and the pivot is the middle, so the corner is half the size
         // away: 640 - 50 = 590 and 360 - 25 = 335.
         rt.place({0.5f, 0.5f}, {100, 50});
       },
       {590, 335, 100, 50}},
      {"top right, inset, pivot in its corner",
       [&] {
         // The pivot lands at (1280 - 10, 720 - 10) = (1270, 710). Being the rectangle's own top
         // right corner, it leaves the lower left at (1070, 610).
         rt.place({1, 1}, {200, 100}, {-10, -10}, {1, 1});
       },
       {1070, 610, 200, 100}},
      {"bottom left",
       [&] {
         rt.place({0, 0}, {50, 50}, {20, 30}, {0, 0});
       },
       {20, 30, 50, 50}},
      {"pivot at its lower left on the centre",
       [&] {
         rt.place({0.5f, 0.5f}, {10, 10}, {}, {0, 0});
       },
       {640, 360, 10, 10}},
      {"stretched with margins", [&] { rt.stretch(10, 20, 30, 40); }, {10, 20, 1240, 660}},
      {"stretched with a corner pivot",
       [&] {
         // Margins fix all four edges, so moving the pivot must not move the rectangle. The width
         // is 1280 - 10 - 30 = 1240 and the height 720 - 20 - 40 = 660, the same as in the case
         // before.
         rt.pivot = {0, 1};
         rt.stretch(10, 20, 30, 40);
       },
       {10, 20, 1240, 660}},
      {"a band along the top",
       [&] {
         // With the anchors apart in x and equal in y, sizeDelta is added to the full width but is
         // the whole height: 1280 + 0 by 0 + 80. The pivot at the top edge makes the band hang
         // down from 720 to 640.
         rt.anchorMin = {0, 1};
         rt.anchorMax = {1, 1};
         rt.pivot = {0.5f, 1};
         rt.sizeDelta = {0, 80};
         // The loop resets scale and pivot but not position, so this case clears what an earlier
         // one left.
         o.setLocalPosition({0, 0, 0});
       },
       {0, 640, 1280, 80}},
      {"moved by its local position (a tween)",
       [&] {
         rt.place({0.5f, 0.5f}, {100, 50});
         // The local position counts from the anchor and replaces the one place() set: 590 + 30 =
         // 620 and 335 - 40 = 295.
         o.setLocalPosition({30, -40, 0});
       },
       {620, 295, 100, 50}},
      {"scaled about its pivot",
       [&] {
         rt.place({0, 0}, {100, 100}, {100, 100}, {0, 0});
         // The pivot is the lower-left corner, so (100, 100) stays put while the size becomes 200
         // by 50.
         o.setLocalScale({2, 0.5f, 1});
       },
       {100, 100, 200, 50}},
  };
  for (const Case& k : cases) {
    o.setLocalScale({1, 1, 1});
    rt.pivot = {0.5f, 0.5f};
    k.setUp();
    expectRect(rt.screenRect(), k.want, k.what);
  }
}

TEST_F(UiTest, ACornerWidgetStaysInItsCornerInBothOrientationsAndAtEveryScale) {
  Object& c = canvas();
  Object& corner = box("corner", c, {1, 1}, {100, 60}, {-10, -10}, {1, 1});
  // The inset scales along with the size. At 2560x1440 the factor is 2, so the corner is 2560 - 20
  // - 200 = 2340 across and 1440 - 20 - 120 = 1300 up.
  const std::pair<Vec2, Rect> cases[] = {
      {{1280, 720}, {1170, 650, 100, 60}},
      {{720, 1280}, {610, 1210, 100, 60}},
      {{2560, 1440}, {2340, 1300, 200, 120}},  // twice the pixels, twice the size
  };
  for (auto [screen, want] : cases) {
    setScreen(static_cast<int>(screen.x), static_cast<int>(screen.y));
    expectRect(corner.getComponent<RectTransform>()->screenRect(), want, std::to_string(screen.x));
  }
}

TEST_F(UiTest, ChildrenAreLaidOutInTheirParentAndFollowItsScale) {
  Object& c = canvas();
  Object& panel = box("panel", c, {0.5f, 0.5f}, {400, 200});
  Object& cell = box("cell", panel, {0, 0}, {100, 100}, {}, {0, 0});
  auto cellRect = [&] { return cell.getComponent<RectTransform>()->screenRect(); };
  expectRect(cellRect(), {440, 260, 100, 100}, "in the panel's lower-left corner");
  // The panel's pivot is its centre at (640, 360). Doubled, it reaches 400 to the left and 200
  // down, which puts its corner, and the cell in it, at (240, 160).
  panel.setLocalScale({2, 2, 1});  // a panel popping open scales everything in it
  expectRect(cellRect(), {240, 160, 200, 200}, "scaled with the panel about its centre");
  panel.setLocalScale({1, 1, 1});

  // Between the canvas and the widget, an object without a rectangle: the canvas it is.
  Object& group = w.create("group", &panel);
  // The group sits under the panel, yet the expected corner is the canvas's (0, 0) and not the
  // panel's (440, 260).
  Object& inGroup = box("inGroup", group, {0, 0}, {10, 10}, {}, {0, 0});
  expectRect(inGroup.getComponent<RectTransform>()->screenRect(), {0, 0, 10, 10},
             "under a plain object");
}

// --- hit testing ---

TEST_F(UiTest, TheTopMostTargetIsHitLaterSiblingsChildrenAndHigherCanvasesFirst) {
  Object& back = canvas(0, "back");
  Object& a = box("a", back, {0.5f, 0.5f}, {200, 200});
  Object& b = box("b", back, {0.5f, 0.5f}, {200, 200});
  const Vec2 mid{640, 360};
  EXPECT_EQ(e.ui().hitTest(mid), &b) << "the later sibling draws over the earlier";
  b.setSiblingIndex(0);
  EXPECT_EQ(e.ui().hitTest(mid), &a);
  Object& child = box("child", a, {0.5f, 0.5f}, {20, 20});
  EXPECT_EQ(e.ui().hitTest(mid), &child) << "a child draws over its parent";
  // The child reaches only 10 from the centre, so a point 50 to the right misses it but is still
  // inside both large boxes, of which a is now on top.
  EXPECT_EQ(e.ui().hitTest({640 + 50, 360}), &a);

  Object& front = canvas(5, "front");
  Object& over = box("over", front, {0.5f, 0.5f}, {50, 50});
  Object& later = canvas(0, "later");  // created last but sorted below "front"
  box("under", later, {0.5f, 0.5f}, {50, 50});
  EXPECT_EQ(e.ui().hitTest(mid), &over);
  // All three canvases now share order 0, and the tie goes to the one created last.
  front.getComponent<Canvas>()->sortingOrder = 0;
  EXPECT_EQ(e.ui().hitTest(mid)->name(), "under") << "equal orders: the later canvas is on top";
}

TEST_F(UiTest, OnlyActiveRaycastTargetsInsideTheirMasksAreHit) {
  Object& c = canvas();
  Object& base = box("base", c, {0.5f, 0.5f}, {400, 400});
  // The same size and place as the base and drawn after it, so it would take the hit if
  // raycastTarget were ignored. The caption covers the same area for the same reason.
  Object& glass = box("glass", c, {0.5f, 0.5f}, {400, 400});
  glass.getComponent<Image>()->raycastTarget = false;  // drawn, but lets taps through
  Object& caption = w.create("caption", &c);
  caption.addComponent<RectTransform>().place({0.5f, 0.5f}, {400, 400});
  caption.addComponent<Label>().text = "labels take no taps";
  const Vec2 mid{640, 360};
  EXPECT_EQ(e.ui().hitTest(mid), &base);

  Object& hidden = box("hidden", c, {0.5f, 0.5f}, {100, 100});
  box("hiddenChild", hidden, {0.5f, 0.5f}, {50, 50});
  hidden.setActive(false);
  EXPECT_EQ(e.ui().hitTest(mid), &base) << "nothing of an inactive subtree is hit";
  hidden.setActive(true);
  // Only the image component is off. The object stays active, so its child can still be hit,
  // unlike after setActive(false).
  hidden.getComponent<Image>()->setEnabled(false);
  EXPECT_EQ(e.ui().hitTest(mid)->name(), "hiddenChild");
  hidden.setActive(false);

  Object& view = box("view", c, {0.5f, 0.5f}, {100, 100});
  view.addComponent<Mask>();
  // The content spans y 60 to 660 but its mask only 310 to 410. The point at y 550 is therefore
  // inside the content, outside the mask and still inside the base, which ends at 560.
  Object& content = box("content", view, {0.5f, 0.5f}, {100, 600});
  EXPECT_EQ(e.ui().hitTest(mid), &content);
  EXPECT_EQ(e.ui().hitTest({640, 360 + 190}), &base) << "the content outside its mask is not hit";
  EXPECT_EQ(e.ui().hitTest({10, 10}), nullptr);
  EXPECT_FALSE(e.ui().overUi({10, 10}));
}

TEST_F(UiTest, TheEngineReportsWhetherThePointerIsOverTheInterface) {
  Object& c = canvas();
  Object& btn = box("btn", c, {0, 0}, {100, 100}, {}, {0, 0});
  // The pointer only moves and no button goes down: being over a raycast target is enough. The
  // answer is read after a frame has run.
  e.input().pointerMove(centre(btn));
  frames(1);
  EXPECT_TRUE(e.pointerOverUi());
  e.input().pointerMove({900, 500});
  frames(1);
  EXPECT_FALSE(e.pointerOverUi());
}

// --- buttons ---

TEST_F(UiTest, ATapClicksOnceAndAPressThatLeavesTheButtonDoesNot) {
  Object& c = canvas();
  int clicks = 0, otherClicks = 0;
  Button& b = button("b", c, {0.25f, 0.5f}, {100, 100}, &clicks);
  Button& other = button("other", c, {0.75f, 0.5f}, {100, 100}, &otherClicks);

  e.input().pointerDown(centre(b.object()));
  frames(1);
  EXPECT_TRUE(b.pressed());
  EXPECT_EQ(clicks, 0) << "a click happens on release";
  e.input().pointerUp(centre(b.object()));
  // More frames than the release needs, so that a click delivered twice would show.
  frames(3);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(b.pressed());

  e.input().pointerDown(centre(b.object()));
  frames(1);
  e.input().pointerMove(centre(other.object()));
  e.input().pointerUp(centre(other.object()));
  frames(2);
  EXPECT_EQ(clicks, 1) << "released over another button";
  EXPECT_EQ(otherClicks, 0) << "the press did not begin there";

  // Down and up between two frames, as a quick finger does.
  e.input().pointerDown(centre(b.object()));
  // No frame runs between the two events. Input that looked only at the pointer's state once per
  // frame would see it up both times and miss the tap.
  e.input().pointerUp(centre(b.object()));
  frames(2);
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, ADoubleTapBetweenTwoFramesClicksTwice) {
  Object& c = canvas();
  int clicks = 0;
  Button& b = button("b", c, {0.5f, 0.5f}, {100, 100}, &clicks);
  Vec2 p = centre(b.object());
  for (int i = 0; i < 2; ++i) {
    e.input().pointerDown(p);
    e.input().pointerUp(p);
  }
  // All four events were queued before the first frame. The test asks that neither tap is merged
  // or dropped, not that both are handled in the same frame.
  frames(4);
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, GreyedOrDisabledButtonsNeverClickAndGreyedOnesShieldWhatIsBeneath) {
  Object& c = canvas();
  int beneath = 0, top = 0;
  // Created first and twice as large, so it lies under the other button at the tapped point and
  // shows whether a press falls through.
  button("beneath", c, {0.5f, 0.5f}, {200, 200}, &beneath);
  Button& b = button("top", c, {0.5f, 0.5f}, {100, 100}, &top);
  const Vec2 mid{640, 360};

  b.interactable = false;
  EXPECT_FALSE(b.acceptsTaps());
  tap(mid);
  EXPECT_EQ(top, 0);
  EXPECT_EQ(beneath, 0) << "a greyed button still takes the press";

  b.interactable = true;
  e.input().pointerDown(mid);
  frames(1);
  // The press began while the button was interactable, so a check made only at that moment would
  // let the click through. The state at release counts too.
  b.interactable = false;  // greyed while the finger is down
  e.input().pointerUp(mid);
  frames(1);
  EXPECT_EQ(top, 0);

  b.interactable = true;
  // This switches off the button component and leaves the image on the same object as a raycast
  // target, which is why the tap still goes no further.
  b.setEnabled(false);
  tap(mid);
  EXPECT_EQ(top, 0);
  EXPECT_EQ(beneath, 0) << "its image still covers the one beneath";

  b.setEnabled(true);
  // Deactivating the object takes its image out of hit testing as well, so the same tap now
  // reaches the button beneath.
  b.object().setActive(false);
  tap(mid);
  EXPECT_EQ(top, 0);
  EXPECT_EQ(beneath, 1) << "a hidden button covers nothing";
}

TEST_F(UiTest, ListenersCanBeClearedEvenByAListenerDuringTheClick) {
  Object& c = canvas();
  int first = 0, second = 0;
  Button& b = box("b", c, {0.5f, 0.5f}, {100, 100}).addComponent<Button>();
  b.addListener([&] {
    ++first;
    b.clearListeners();
    b.addListener([&] { ++second; });
  });
  b.addListener([&] { ++first; });
  // Called directly, without pointer input. Both original listeners run, although the first clears
  // the list: one increment each makes 2. The listener added meanwhile waits for the next click.
  b.click();
  EXPECT_EQ(first, 2) << "the click that cleared still ran every listener it began with";
  EXPECT_EQ(second, 0);
  // The one left is the listener added during the click; the second original was cleared with the
  // first.
  EXPECT_EQ(b.listenerCount(), 1u);
  tap({640, 360});
  EXPECT_EQ(second, 1);
  b.clearListeners();
  tap({640, 360});
  EXPECT_EQ(second, 1);
}

// --- grids and scrolling ---

class GridTest : public UiTest {
 protected:
  // These three members depend on each other in the order they are declared: the grid needs the
  // view as its parent, and the layout is a component of the grid.
  Object& view = box("view", canvas(), {0.5f, 0.5f}, {440, 300});
  Object& grid = w.create("Grid", &view);
  GridLayout& layout = grid.addComponent<GridLayout>();

  void SetUp() override {
    view.addComponent<ScrollView>();
    view.addComponent<Mask>();
    auto& rt = grid.addComponent<RectTransform>();
    // Pinned to the view's top edge over its full width, with the pivot at the top, so that a grid
    // growing taller extends downwards. The height starts at 0 and comes from the layout.
    rt.anchorMin = {0, 1};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 1};
    rt.sizeDelta = {0, 0};
    layout.cellSize = {100, 100};
    layout.spacing = {10, 10};
    layout.padding = 10;
  }
  Object& addCell(int i) {
    // The cell gets no size or position here. In grid mode the layout supplies both from cellSize,
    // so cells can only be measured after a layout or a frame.
    std::string name = "cell" + std::to_string(i);
    Object& cell = w.create(name, &grid);
    cell.addComponent<RectTransform>();
    cell.addComponent<Image>();
    return cell;
  }
  Rect rectOf(Object& o) { return o.getComponent<RectTransform>()->screenRect(); }
};

TEST_F(GridTest, CellsFillRowsLeftToRightTopToBottomInsideThePadding) {
  for (int i = 0; i < 7; ++i) addCell(i);
  grid.child(2)->setActive(false);  // hidden cells leave no gap
  // Lays out at once, so the rectangles can be checked without running a frame.
  e.ui().layoutAll();
  // The view spans x 420..860, y 210..510; (440 - 20 + 10) / 110 = 3 columns fit.
  const std::pair<int, Rect> cases[] = {
      {0, {430, 400, 100, 100}}, {1, {540, 400, 100, 100}}, {3, {650, 400, 100, 100}},
      {4, {430, 290, 100, 100}}, {5, {540, 290, 100, 100}}, {6, {650, 290, 100, 100}},
  };
  for (auto [i, want] : cases)
    expectRect(rectOf(*grid.child(static_cast<size_t>(i))), want, "cell " + std::to_string(i));
  // Six visible cells in three columns make two rows: 10 + 100 + 10 + 100 + 10 = 230. The hidden
  // cell is not counted.
  EXPECT_FLOAT_EQ(layout.contentHeight(), 10 + 100 + 10 + 100 + 10);
  EXPECT_FLOAT_EQ(rectOf(grid).h, layout.contentHeight()) << "the grid is as tall as its rows";

  layout.columns = 2;
  e.ui().layoutAll();
  expectRect(rectOf(*grid.child(1)), {540, 400, 100, 100}, "two fixed columns");
  // With child 2 hidden, child 3 is the third visible cell and so opens the second row. Six cells
  // in two columns make three rows, 340 high.
  expectRect(rectOf(*grid.child(3)), {430, 290, 100, 100}, "two fixed columns, second row");
  EXPECT_FLOAT_EQ(layout.contentHeight(), 10 + 3 * 100 + 2 * 10 + 10);
}

TEST_F(GridTest, CentredColumnsShareTheRoomLeftOverOnBothSides) {
  for (int i = 0; i < 4; ++i) addCell(i);
  layout.centred = true;
  layout.columns = 2;
  e.ui().layoutAll();
  // Two columns use 210 of the view's 440: 115 on each side, rows still fill from the left.
  expectRect(rectOf(*grid.child(0)), {535, 400, 100, 100}, "first column");
  // The first column starts at 420 + 115 = 535, and the next is one cell and one gap further, at
  // 645.
  expectRect(rectOf(*grid.child(1)), {645, 400, 100, 100}, "second column");
  expectRect(rectOf(*grid.child(2)), {535, 290, 100, 100}, "second row");
  // As many as fit: three columns use 320, so 60 a side.
  layout.columns = 0;
  // Zero columns means as many as fit, which is three here. The first starts at 420 + 60 = 480,
  // and the fourth cell opens the second row.
  e.ui().layoutAll();
  expectRect(rectOf(*grid.child(0)), {480, 400, 100, 100}, "as many as fit");
  expectRect(rectOf(*grid.child(3)), {480, 290, 100, 100}, "as many as fit, second row");
  // Cells wider than the view keep the padding on the left.
  layout.cellSize = {500, 100};
  // Sharing the room left over would give (440 - 500) / 2 = -30 and start the cell outside the
  // view. The padding is the lower bound: 420 + 10 = 430. A column is still laid out although not
  // even one fits.
  e.ui().layoutAll();
  EXPECT_FLOAT_EQ(rectOf(*grid.child(0)).x, 430) << "never closer than the padding";
}

TEST_F(GridTest, AsAListEachRowSpansTheWidthAtItsOwnHeight) {
  layout.rows = true;
  const float heights[] = {80, 80, 300};
  // In row mode the cell's own height is kept and its width is not: the width of 1 given here
  // becomes 440 - 20 = 420, the view less the padding on both sides.
  for (int i = 0; i < 3; ++i) addCell(i).getComponent<RectTransform>()->sizeDelta = {1, heights[i]};
  e.ui().layoutAll();
  // The view spans x 420..860 and its top is at y 510.
  expectRect(rectOf(*grid.child(0)), {430, 420, 420, 80}, "first row");
  expectRect(rectOf(*grid.child(1)), {430, 330, 420, 80}, "second row, below the first");
  // The top is at 330 - 10 = 320 and the bottom at 20, well below the view's lower edge at 210.
  // Rows are placed at full height whether or not they fit; the rest is reached by scrolling.
  expectRect(rectOf(*grid.child(2)), {430, 20, 420, 300}, "a taller row");
  EXPECT_FLOAT_EQ(layout.contentHeight(), 10 + 80 + 10 + 80 + 10 + 300 + 10);
  EXPECT_FLOAT_EQ(rectOf(grid).h, layout.contentHeight());
}

TEST_F(GridTest, ADragInsideTheViewScrollsItAndCancelsTheTap) {
  int clicks = 0;
  for (int i = 0; i < 9; ++i)
    addCell(i).addComponent<Button>().addListener([&clicks] { ++clicks; });
  // The frame lays the grid out. Before it the cells have no rectangles to aim at and there is no
  // content height to scroll by.
  frames(1);
  auto& sv = *view.getComponent<ScrollView>();
  EXPECT_FLOAT_EQ(sv.maxScroll(), 340 - 300)
      << "three rows of 110 plus padding, in a 300 high view";

  Vec2 start = rectOf(*grid.child(4)).center();
  e.input().pointerDown(start);
  frames(1);
  for (int i = 1; i <= 5; ++i) {
    // Five steps of 6 pixels come to 30, short of the limit of 40. The scroll must equal the whole
    // distance, so the pixels moved before the drag was recognised are not lost.
    e.input().pointerMove(start + Vec2{0, 6.f * i});
    frames(1);
  }
  EXPECT_FLOAT_EQ(sv.scroll, 30) << "the content follows the finger up";
  EXPECT_NEAR(rectOf(*grid.child(4)).center().y, start.y + 30, 1e-3f);
  // Following the finger all the way would mean a scroll of 200; it stops at 340 - 300 = 40.
  e.input().pointerMove(start + Vec2{0, 200});
  frames(1);
  EXPECT_FLOAT_EQ(sv.scroll, sv.maxScroll()) << "no further than the end";
  e.input().pointerUp(start + Vec2{0, 200});
  frames(1);
  EXPECT_EQ(clicks, 0) << "a scroll is not a tap";

  // A finger that wobbles a few pixels still taps.
  Vec2 cell = rectOf(*grid.child(0)).center();
  // The view is still scrolled by 40, so cell 0 has its centre at y 490, just below the mask's top
  // at 510, and can be tapped. The move is 5 pixels long, (3, -4), and must not count as a drag.
  e.input().pointerDown(cell);
  frames(1);
  e.input().pointerMove(cell + Vec2{3, -4});
  frames(1);
  e.input().pointerUp(cell + Vec2{3, -4});
  frames(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(GridTest, ScrollSetFromCodeIsClampedAndShownInTheNextFrame) {
  // Twelve cells in three columns make four rows, 10 + 4 * 100 + 3 * 10 + 10 = 450 high, which
  // leaves 150 to scroll in the 300 high view.
  for (int i = 0; i < 12; ++i) addCell(i);
  frames(1);
  auto& sv = *view.getComponent<ScrollView>();
  const float top = rectOf(*grid.child(0)).y;
  // The field is written directly, so an out-of-range value stands until the next frame clamps it.
  // Both ends are tried: far beyond the limit, then below zero.
  sv.scroll = 1e6f;
  frames(1);
  EXPECT_FLOAT_EQ(sv.scroll, sv.maxScroll());
  EXPECT_NEAR(rectOf(*grid.child(0)).y, top + sv.maxScroll(), 1e-3f);
  sv.scroll = -5;
  frames(1);
  EXPECT_FLOAT_EQ(sv.scroll, 0);
  EXPECT_NEAR(rectOf(*grid.child(0)).y, top, 1e-3f) << "back where it began";
}

// --- small helpers ---

TEST_F(UiTest, LabelsAreFoundOnTheObjectOrBelowIt) {
  Object& c = canvas();
  Object& btn = box("btn", c, {0.5f, 0.5f}, {100, 40});
  Object& caption = w.create("caption", &btn);
  caption.addComponent<Label>().text = "Pray";
  // The button object has no label of its own, so the search has to go down to its child.
  EXPECT_EQ(findLabel(btn), caption.getComponent<Label>());
  EXPECT_TRUE(setLabelText(&btn, "Collect"));
  EXPECT_EQ(caption.getComponent<Label>()->text, "Collect");
  // Without a label to write to, or without an object at all, the call reports false and does not
  // fail, so callers may pass a lookup result unchecked.
  EXPECT_FALSE(setLabelText(&w.create("bare"), "x"));
  EXPECT_FALSE(setLabelText(nullptr, "x"));
}

TEST(ImageFill, FillAmountIsClampedToZeroToOne) {
  Image img;
  // The NaN case needs its own handling: comparisons with a NaN are false, so a plain clamp by
  // less-than and greater-than would let it through. It has to become 0.
  const std::pair<float, float> cases[] = {{0.25f, 0.25f}, {-1, 0}, {3, 1}, {NAN, 0}, {1, 1}};
  for (auto [in, out] : cases) {
    img.setFillAmount(in);
    EXPECT_EQ(img.fillAmount(), out) << in;
  }
}

}  // namespace
}  // namespace kv
