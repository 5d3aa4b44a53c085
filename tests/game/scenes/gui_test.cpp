// The sky overlay: the current sky's name, Prev and Next going round the list, one warm
// button per material in two columns when its toggle is on, the chosen material on every
// model, and nothing on screen while the overlay is off.
#include "game/scenes/gui.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.h"
#include "engine/render/components.h"
#include "engine/ui/ui.h"
#include "support/temp_dir.h"

namespace kv::test {
namespace {

// A headless engine with a 1280 by 720 screen, two sky spheres and as many materials as the test
// asks for. Materials and models are handed over after the component is added, and two frames then
// let the overlay put up its controls.
struct Overlay {
  TempDir dir;
  ManualClock clock;
  Engine e{{KOVALUNA_CONTENT_DIR, 3, false},
           clock,
           std::make_unique<HeadlessPlatform>(dir.path()),
           std::make_unique<HeadlessRenderBackend>(1280, 720)};
  game::Gui* gui = nullptr;
  std::vector<Object*> skies;

  explicit Overlay(int materials) {
    World& w = e.world();
    for (const char* n : {"skyDome", "skyDomeInner"}) {
      Object& o = w.create(n);
      o.addComponent<MeshRenderer>().mesh = std::make_shared<Mesh>(Mesh::sphere(50, 8, 6));
      skies.push_back(&o);
    }
    gui = &w.create("skyTool").addComponent<game::Gui>();
    for (int i = 0; i < materials; ++i) {
      game::SkyMaterial m;
      m.name = "sky" + std::to_string(i);
      // The red channel carries the material's index, a tenth for each step, so a model's colour
      // tells which material it wears.
      m.material.color = {0.1f * static_cast<float>(i), 0.5f, 0.9f, 1};
      gui->mats.push_back(m);
    }
    for (Object* s : skies) gui->models.emplace_back(s);
    frames(2);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e.step(1.0 / 60);
  }
  // Finds a control by its exact caption among the canvas's direct children, skipping inactive
  // ones. A null result therefore means hidden, absent or captioned otherwise. The canvas itself
  // must exist, even while the overlay is off.
  Object* control(std::string_view caption) {
    Object* canvas = e.world().find("skyOverlay");
    for (const auto& c : canvas->children())
      if (c->activeSelf())
        if (Label* l = findLabel(*c); l && l->text == caption) return c.get();
    return nullptr;
  }
  // Where a control is, in pixels from the top left as the overlay lays it out.
  Rect placed(std::string_view caption) {
    Rect r = control(caption)->getComponent<RectTransform>()->screenRect();
    // Screen rectangles count y from the bottom and the overlay from the top. Prev, 30 high with
    // its lower edge at 685, is placed at 720 - 685 - 30 = 5.
    return {r.x, 720 - r.y - r.h, r.w, r.h};
  }
  void tap(std::string_view caption) {
    // The point is fixed before the press because the tap may hide or rename the control, after
    // which the caption would no longer find it.
    Vec2 p = control(caption)->getComponent<RectTransform>()->screenRect().center();
    e.input().pointerDown(p);
    frames(1);
    e.input().pointerUp(p);
    frames(2);
  }
  float skyColour(size_t i) { return skies[i]->getComponent<MeshRenderer>()->material.color.x; }
};

void expectAt(Rect got, Rect want, std::string_view what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
  EXPECT_NEAR(got.w, want.w, 1e-3f) << what;
  EXPECT_NEAR(got.h, want.h, 1e-3f) << what;
}

// The index wraps at both ends: 0, 1 after Next, 0 and then 2 after two Prevs, and 0 again after
// Next. Both spheres are checked because a change must reach every model in the list, not just the
// first.
TEST(SkyOverlay, PrevAndNextGoRoundTheListAndDressEveryModel) {
  Overlay o(3);
  ASSERT_NE(o.control("Skysphere : sky0"), nullptr);
  expectAt(o.placed("Skysphere : sky0"), {1280 / 2 - 75, 10, 200, 30}, "label");
  expectAt(o.placed("Prev"), {5, 5, 50, 30}, "Prev");
  expectAt(o.placed("Next"), {1280 - 55, 5, 50, 30}, "Next");
  expectAt(o.placed("Toogle buttons"), {1280 / 2 - 50, 720 - 30, 200, 30}, "toggle");
  o.tap("Next");
  EXPECT_EQ(o.gui->currentSky, 1);
  EXPECT_NE(o.control("Skysphere : sky1"), nullptr);
  EXPECT_FLOAT_EQ(o.skyColour(0), 0.1f);
  EXPECT_FLOAT_EQ(o.skyColour(1), 0.1f);
  o.tap("Prev");
  o.tap("Prev");  // from the first back to the last
  EXPECT_EQ(o.gui->currentSky, 2);
  EXPECT_FLOAT_EQ(o.skyColour(0), 0.2f);
  o.tap("Next");
  EXPECT_EQ(o.gui->currentSky, 0);
}

// The toggle swaps one way of choosing for the other: Prev and Next leave while the material
// buttons show, and return when it is tapped again.
TEST(SkyOverlay, TheToggleShowsOneWarmButtonPerMaterialInTwoColumns) {
  Overlay o(5);
  o.tap("Toogle buttons");
  EXPECT_TRUE(o.gui->toggle);
  EXPECT_EQ(o.control("Prev"), nullptr);
  EXPECT_EQ(o.control("Next"), nullptr);
  // Five materials: two on the left, three on the right, 30 pixels apart.
  expectAt(o.placed("sky0"), {10, 10, 110, 20}, "sky0");
  expectAt(o.placed("sky1"), {10, 40, 110, 20}, "sky1");
  expectAt(o.placed("sky2"), {1280 - 120, 10, 110, 20}, "sky2");
  // Rows start afresh in the right column, so the fifth material is its third row: 10 + 2 * 30 =
  // 70.
  expectAt(o.placed("sky4"), {1280 - 120, 70, 110, 20}, "sky4");
  Label* caption = findLabel(*o.control("sky3"));
  EXPECT_EQ(caption->color, (Color{1, 0.75f, 0.5f, 1}));
  // A material button selects its own index directly, and the sky changes while the buttons stay
  // up.
  o.tap("sky3");
  EXPECT_EQ(o.gui->currentSky, 3);
  EXPECT_FLOAT_EQ(o.skyColour(1), 0.3f);
  o.tap("Toogle buttons");
  EXPECT_NE(o.control("Prev"), nullptr);
  EXPECT_EQ(o.control("sky3"), nullptr);
}

// With an empty list there is no index to wrap to, so Next and Prev must leave it at 0, and the
// label shows its prefix with no name behind it.
TEST(SkyOverlay, WithNoMaterialsNothingBreaksAndOffMeansNothingOnScreen) {
  Overlay o(0);
  o.tap("Next");
  o.tap("Prev");
  EXPECT_EQ(o.gui->currentSky, 0);
  EXPECT_NE(o.control("Skysphere : "), nullptr);
  // Disabling the component has to take its controls along: they are objects on a canvas, and
  // would stay visible if they were merely no longer updated.
  o.gui->setEnabled(false);
  o.frames(1);
  EXPECT_EQ(o.control("Skysphere : "), nullptr);
  EXPECT_EQ(o.control("Prev"), nullptr);
  EXPECT_EQ(o.control("Toogle buttons"), nullptr);
}

}  // namespace
}  // namespace kv::test
