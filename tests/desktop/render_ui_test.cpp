// The interface pass in a real window: fills, rounded panels, order, clipping, button
// looks, text and effects inside a canvas.
#include "render_fixture.h"

namespace kv::rendertest {
namespace {

using UiRender = RenderTest;

const Rgba kBackground{0, 0, 0, 255};
const Rgba kWhite{255, 255, 255, 255};

// A 100x100 image at (100, 70): a fill of 0.25 or 0.5 keeps exactly the part a player
// reads as that share of the bar or the clock.
TEST_F(UiRender, FillAmountCoversItsShareOfTheRect) {
  struct Case {
    Image::Fill method;
    float amount;
    Vec2 covered, uncovered;  // points inside the rect, relative to its lower-left corner
  };
  const Case cases[] = {
      {Image::Fill::Horizontal, 0.5f, {45, 50}, {55, 50}},
      {Image::Fill::Horizontal, 0.5f, {2, 98}, {98, 2}},
      {Image::Fill::Vertical, 0.5f, {50, 45}, {50, 55}},
      {Image::Fill::Radial, 0.25f, {75, 75}, {75, 25}},  // clockwise from twelve o'clock
      {Image::Fill::Radial, 0.5f, {75, 25}, {25, 25}},
      {Image::Fill::None, 0.1f, {98, 98}, {-5, 50}},  // no method: the whole rect
  };
  camera({0, 0, -5}, {0, 0, 0}, rgba(0, 0, 0));
  Object& c = canvas();
  Image& img = image(c, {100, 70}, {100, 100}, {1, 1, 1, 1});
  for (const Case& k : cases) {
    img.fillMethod = k.method;
    img.setFillAmount(k.amount);
    frame();
    SCOPED_TRACE(testing::Message()
                 << "fill " << static_cast<int>(k.method) << " amount " << k.amount);
    EXPECT_EQ(at(100 + static_cast<int>(k.covered.x), 70 + static_cast<int>(k.covered.y))
                  .distance(kWhite),
              0);
    EXPECT_EQ(at(100 + static_cast<int>(k.uncovered.x), 70 + static_cast<int>(k.uncovered.y))
                  .distance(kBackground),
              0);
  }
  // Half a horizontal bar is half the pixels, give or take the edge column.
  img.fillMethod = Image::Fill::Horizontal;
  img.setFillAmount(0.5f);
  frame();
  int lit = 0;
  for (int y = 70; y < 170; ++y)
    for (int x = 100; x < 200; ++x) lit += at(x, y).distance(kWhite) < 128;
  EXPECT_NEAR(lit, 5000, 100);
}

TEST_F(UiRender, RoundedCornersLeaveTheCornersOpen) {
  Object& c = canvas();
  Image& panel = image(c, {60, 40}, {200, 160}, {1, 1, 1, 1});
  panel.cornerRadius = 30;
  frame();
  EXPECT_EQ(at(61, 41).distance(kBackground), 0) << "the corner is filled";
  EXPECT_EQ(at(259, 199).distance(kBackground), 0);
  EXPECT_EQ(at(61, 120).distance(kWhite), 0) << "the straight edge is eaten away";
  EXPECT_EQ(at(160, 120).distance(kWhite), 0);
  // The curve is smooth: some pixel along the diagonal is part covered.
  bool partial = false;
  for (int d = 0; d < 30; ++d) {
    int v = at(60 + d, 40 + d).r;
    partial |= v > 20 && v < 235;
  }
  EXPECT_TRUE(partial) << "the rounded edge is not antialiased";
}

// A framed panel draws in one quad what a rim panel with a translucent panel laid over it,
// a few units in, draws in two: the same pixels, translucent rims and fills included.
TEST_F(UiRender, AFramedPanelLooksLikeARimWithAPanelOverIt) {
  struct Case {
    Color rim, fill;
    float radius, width;
  } cases[] = {{{0.8f, 0.6f, 0.25f, 1.f}, {0.15f, 0.05f, 0.06f, 0.84f}, 20, 2},
               {{0.8f, 0.6f, 0.25f, 0.45f}, {0.15f, 0.05f, 0.06f, 0.92f}, 24, 3},
               {{1, 1, 1, 1}, {0, 0, 1, 1}, 0, 6}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.width);
    Object& c = canvas();
    Image& framed = image(c, {20, 40}, {120, 100}, k.rim, "framed");
    framed.cornerRadius = k.radius;
    framed.frameFill = k.fill;
    framed.frameWidth = k.width;
    Image& rim = image(c, {180, 40}, {120, 100}, k.rim, "rim");
    rim.cornerRadius = k.radius;
    Image& inner = image(rim.object(), {k.width, k.width}, {120 - 2 * k.width, 100 - 2 * k.width},
                         k.fill, "fill");
    inner.cornerRadius = std::max(0.f, k.radius - k.width);
    frame();
    int worst = 0, rimPixels = 0;
    for (int y = 36; y < 144; ++y)
      for (int x = 16; x < 144; ++x) {
        worst = std::max(worst, at(x, y).distance(at(x + 160, y)));
        rimPixels += at(x, y).distance(at(80, 90)) > 30;
      }
    EXPECT_LE(worst, 2) << "the framed panel differs from the two it stands for";
    EXPECT_GT(rimPixels, 200) << "no rim to be seen";
    world().destroy(c);
  }
}

TEST_F(UiRender, CanvasesDrawBySortingOrderAndWidgetsBySiblingOrder) {
  Object& top = canvas(5);  // made first, drawn last
  Object& bottom = canvas(-1);
  image(bottom, {50, 50}, {100, 100}, {1, 0, 0, 1});
  image(top, {100, 100}, {100, 100}, {0, 1, 0, 1});
  Object& siblings = canvas(0);
  image(siblings, {10, 10}, {60, 60}, {0, 0, 1, 1}, "first");
  Image& second = image(siblings, {40, 40}, {60, 60}, {1, 1, 0, 1}, "second");
  frame();
  EXPECT_EQ(at(120, 120).distance({0, 255, 0, 255}), 0) << at(120, 120);
  EXPECT_EQ(at(60, 60).distance({255, 255, 0, 255}), 0)
      << "a later sibling lies over an earlier one";
  // Moving a widget to the front of its siblings draws it first, under the other.
  second.object().setSiblingIndex(0);
  frame();
  EXPECT_EQ(at(60, 60).distance({0, 0, 255, 255}), 0) << at(60, 60);
}

TEST_F(UiRender, MasksAndScrollViewsClipTheirChildren) {
  Object& c = canvas();
  Image& window = image(c, {100, 60}, {100, 100}, {0, 0, 1, 1});
  window.object().addComponent<Mask>();
  // A child twice as wide as the mask, scaled and turned a little for good measure.
  Object& child = world().create("content", &window.object());
  child.addComponent<RectTransform>().place({0.5f, 0.5f}, {300, 40}, {0, 0});
  child.addComponent<Image>().color = {1, 1, 1, 1};
  frame();
  EXPECT_EQ(at(150, 110).distance(kWhite), 0);
  EXPECT_EQ(at(105, 110).distance(kWhite), 0);
  EXPECT_EQ(at(95, 110).distance(kBackground), 0) << "drawn past the mask";
  EXPECT_EQ(at(205, 110).distance(kBackground), 0) << "drawn past the mask";
  // Clips nest: a scroll view inside the mask clips to the overlap of both.
  Image& inner = image(window.object(), {50, 0}, {100, 100}, {1, 0, 0, 1}, "inner");
  inner.object().addComponent<ScrollView>();
  Object& deep = world().create("deep", &inner.object());
  deep.addComponent<RectTransform>().stretch(-200, -200, -200, -200);
  deep.addComponent<Image>().color = {0, 1, 0, 1};
  frame();
  EXPECT_EQ(at(170, 110).distance({0, 255, 0, 255}), 0);
  EXPECT_EQ(at(140, 110).distance(kWhite), 0) << "the inner clip leaks to the left";
  EXPECT_EQ(at(210, 110).distance(kBackground), 0) << "the outer clip is lost inside the inner one";
}

TEST_F(UiRender, ButtonsTintTheirImageWhenPressedOrNotInteractable) {
  Object& c = canvas();
  Image& img = image(c, {100, 100}, {80, 40}, {1, 1, 1, 1}, "btn");
  auto& b = img.object().addComponent<Button>();
  b.pressedTint = {0.5f, 0.5f, 0.5f, 1};
  b.disabledTint = {1, 0, 0, 1};
  frame();
  EXPECT_EQ(at(140, 120).distance(kWhite), 0);
  // A finger down on the button.
  engine->input().pointerDown({140, 120});
  frame();
  EXPECT_LE(at(140, 120).distance({128, 128, 128, 255}), 1) << at(140, 120);
  engine->input().pointerUp({140, 120});
  frame();
  b.interactable = false;
  frame();
  EXPECT_EQ(at(140, 120).distance({255, 0, 0, 255}), 0) << at(140, 120);
  // A disabled component ignores taps but keeps its normal look.
  b.interactable = true;
  b.setEnabled(false);
  frame();
  EXPECT_EQ(at(140, 120).distance(kWhite), 0) << at(140, 120);
}

TEST_F(UiRender, WidgetsScaleAndTurnAboutTheirPivot) {
  Object& c = canvas();
  Image& img = image(c, {110, 70}, {100, 100}, {1, 1, 1, 1});
  img.object().setLocalScale({0.5f, 0.5f, 1});
  img.object().getComponent<RectTransform>()->place({0, 0}, {100, 100}, {160, 120}, {0.5f, 0.5f});
  frame();
  EXPECT_EQ(at(160, 120).distance(kWhite), 0);
  EXPECT_EQ(at(190, 120).distance(kBackground), 0) << "not scaled about the pivot";
  EXPECT_EQ(at(137, 97).distance(kWhite), 0) << "not scaled about the pivot";
  img.object().setLocalScale({1, 1, 1});
  img.object().setLocalEulerAngles({0, 0, 45});
  frame();
  // A diamond now: its corners lie on the axes through the pivot, 70 px out.
  EXPECT_EQ(at(160 + 65, 120).distance(kWhite), 0);
  EXPECT_EQ(at(160 + 45, 120 + 45).distance(kBackground), 0);
}

TEST_F(UiRender, SpritesShowTheirRegionTinted) {
  Object& c = canvas();
  // Left half red, right half green; the sprite shows only the right half.
  auto tex = Texture::make(4, 2, 255, 0, 0);
  for (int y = 0; y < 2; ++y)
    for (int x = 2; x < 4; ++x)
      tex->pixels[(y * 4 + x) * 4 + 0] = 0, tex->pixels[(y * 4 + x) * 4 + 1] = 255;
  tex->linearFilter = false;
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = tex;
  sprite->u0 = 0.5f;
  Image& img = image(c, {100, 100}, {60, 60}, {1, 1, 1, 0.5f});
  img.sprite = sprite;
  frame();
  EXPECT_LE(at(110, 130).distance({0, 128, 0, 255}), 1) << at(110, 130);
  EXPECT_LE(at(150, 130).distance({0, 128, 0, 255}), 1) << at(150, 130);
}

TEST_F(UiRender, LabelsDrawTheirTextInTheirRect) {
  Object& c = canvas();
  Object& o = world().create("title", &c);
  o.addComponent<RectTransform>().place({0, 0}, {200, 60}, {60, 90}, {0, 0});
  auto& label = o.addComponent<Label>();
  label.text = "Namo";
  label.fontSize = 40;
  label.color = {1, 1, 1, 1};
  frame();
  if (windowLog.contains("no fonts were found")) GTEST_SKIP() << "no fonts on this machine";
  int inside = 0, outside = 0;
  for (int y = 0; y < shotH; ++y)
    for (int x = 0; x < shotW; ++x) {
      if (at(x, y).brightness() < 300) continue;
      bool in = x >= 60 && x < 260 && y >= 90 && y < 150;
      (in ? inside : outside)++;
    }
  EXPECT_GT(inside, 200) << "no text drawn";
  EXPECT_EQ(outside, 0);
  // Centred by default: as much ink left of the middle as right of it, roughly.
  int left = 0, right = 0;
  for (int y = 90; y < 150; ++y)
    for (int x = 60; x < 260; ++x)
      if (at(x, y).brightness() >= 300) (x < 160 ? left : right)++;
  EXPECT_NEAR(left, right, (left + right) / 4);
  // New text is laid out again, not served from the last frame.
  auto inkWidth = [&] {
    int lo = shotW, hi = -1;
    for (int y = 90; y < 150; ++y)
      for (int x = 60; x < 260; ++x)
        if (at(x, y).brightness() >= 300) lo = std::min(lo, x), hi = std::max(hi, x);
    return hi - lo;
  };
  const int shortWidth = inkWidth();
  label.text = "Na";
  frame();
  EXPECT_LT(inkWidth(), shortWidth * 2 / 3);
  EXPECT_GT(inkWidth(), 0);
  label.text = "Namo";
  frame();
  auto isInk = [&](int x, int y) { return at(x, y).brightness() >= 600; };
  int ink = 0;
  for (int y = 90; y < 150; ++y)
    for (int x = 60; x < 260; ++x) ink += isInk(x, y);
  // An outline colours the pixels around the letters, not the letters, and only as far as
  // its width (a tenth of the type: 4 pixels here) reaches.
  label.color = {1, 1, 1, 1};
  label.outline = {1, 0, 0, 1};
  frame();
  int red = 0, inkAfter = 0, strayRed = 0;
  for (int y = 90; y < 150; ++y)
    for (int x = 60; x < 260; ++x) {
      inkAfter += isInk(x, y);
      if (!(at(x, y).r > 200 && at(x, y).g < 60)) continue;
      ++red;
      bool nearInk = false;
      for (int dy = -6; dy <= 6 && !nearInk; ++dy)
        for (int dx = -6; dx <= 6 && !nearInk; ++dx) nearInk = isInk(x + dx, y + dy);
      strayRed += !nearInk;
    }
  EXPECT_GT(red, 100);
  EXPECT_NEAR(inkAfter, ink, ink / 10) << "the outline covered the letters";
  EXPECT_EQ(strayRed, 0) << "outline pixels far from any letter";
}

TEST_F(UiRender, EffectsOnTheUiLayerDrawInTheirCanvasPlace) {
  camera({0, 0, -5}, {0, 0, 0}, rgba(0, 0, 0));
  Object& c = canvas();
  Image& under = image(c, {100, 80}, {120, 80}, {0, 0, 1, 1}, "under");
  under.object().getComponent<RectTransform>()->place({0, 0}, {120, 80},
                                                      {160, 120});  // same rect, pivot centred
  // A glow inside the first widget, then a widget drawn over part of it.
  Object& glow = world().create("glow", &under.object());
  glow.setLayer("UI");
  auto& r = glow.addComponent<MeshRenderer>();
  r.mesh = std::make_shared<Mesh>(Mesh::quad(40, 40));  // canvas units
  r.material = unlit({1, 1, 1, 1});
  image(c, {160, 80}, {60, 80}, {1, 0, 0, 1}, "over");
  frame();
  // The glow sits at the pivot (the centre) of its widget.
  EXPECT_EQ(at(150, 120).distance(kWhite), 0) << at(150, 120);
  EXPECT_EQ(at(165, 120).distance({255, 0, 0, 255}), 0) << "a later widget lies over the effect";
  EXPECT_EQ(at(110, 120).distance({0, 0, 255, 255}), 0);
}

}  // namespace
}  // namespace kv::rendertest
