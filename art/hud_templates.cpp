// The pop-up templates the game copies: a selection panel ("selPanel": a title, a
// scrolling grid of cells, a close button) and one cell of it ("selbtn": a button with
// the item's icon and a few lines of text), plus one numbered stick of the oracle
// bundle. The same builders fill the hidden templates on the canvas and the prefabs of
// the same names, so a copy made either way looks the same.
#include "art/hud.h"
#include "art/icons.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"

namespace kv::art::hud {

namespace pal = palette;

namespace {

// The root of a template arrives as a bare object from the prefab factory.
void makeWidget(Object& root) {
  root.setLayer("UI");
  rectOf(root);
}

}  // namespace

void fillSelPanel(Kit& kit, Object& root) {
  makeWidget(root);
  // The root dims the screen above the menu bar (which stays in reach) and lets a tap
  // beside the window through, so a tap on another slot still closes the panel; the
  // window covers nearly all of it.
  stretch(root, 0, kMenuBarTop, 0, 0);
  auto& dim = root.addComponent<Image>();
  dim.color = pal::backdrop;
  dim.raycastTarget = false;
  const float inset = 24, below = 136 - kMenuBarTop;
  Object& frame = kit.framedPanel("window", root, pal::withAlpha(pal::panelDeep, 0.98f), 26);
  stretch(frame, inset, below, inset, inset);

  Label& title = kit.label("Text", root, "", 30, Label::Align::Center, pal::textGold);
  title.bold = true;
  stretchWide(title.object(), 1, 60, -20 - inset, 120 + inset, 120 + inset);
  place(iconButton(kit, "btnClosePanel", root, "ui/close", pal::maroonDeep), kTopRight,
        {kTouch, kTouch}, {-10 - inset, -10 - inset});

  Object& panel = kit.panel("panel", root, pal::panelSoft, 16);
  stretch(panel, 14 + inset, 14 + below, 14 + inset, 108 + inset);
  panel.addComponent<ScrollView>();
  panel.addComponent<Mask>();
  // The grid is the scroll view's first child: it grows to fit its cells and scrolls.
  Object& grid = kit.widget("Grid", panel);
  RectTransform& rt = rectOf(grid);
  rt.anchorMin = {0, 1};
  rt.anchorMax = {1, 1};
  rt.pivot = {0.5f, 1};
  rt.sizeDelta = {0, 0};
  auto& layout = grid.addComponent<GridLayout>();
  // Five columns on a landscape screen, three on a portrait one.
  layout.cellSize = {190, 300};
  layout.spacing = {16, 16};
  layout.padding = 16;
  layout.centred = true;  // whatever the screen's width, the cells stand in the middle
}

void fillSelButton(Kit& kit, Object& root) {
  makeWidget(root);
  place(root, kTopLeft, {190, 300});
  auto& face = root.addComponent<Image>();
  face.color = pal::maroon;
  face.cornerRadius = 18;
  auto& b = root.addComponent<Button>();
  b.pressedTint = {0.82f, 0.78f, 0.74f, 1};
  b.disabledTint = {0.55f, 0.5f, 0.5f, 0.55f};

  Object& frame = kit.panel("iconFrame", root, pal::panelSoft, 16);
  place(frame, kTop, {164, 164}, {0, -12});
  frame.getComponent<Image>()->raycastTarget = false;
  // The item's picture goes into the first image below "icon".
  Object& icon = kit.widget("icon", root);
  place(icon, kTop, {150, 150}, {0, -19});
  Object& picture = kit.widget("iconImage", icon);
  stretch(picture);
  auto& img = picture.addComponent<Image>();
  img.sprite = kit.resources().sprite(kBlankSprite);  // the blank cells after the items stay blank
  img.preserveAspect = true;
  img.raycastTarget = false;

  Label& text = kit.label("Text", root, "", 16, Label::Align::Top);
  stretch(text.object(), 8, 6, 8, 182);
}

void fillOracleStick(Kit& kit, Object& root) {
  makeWidget(root);
  placePivot(root, kCentre, kCentre, {28, 150});
  auto& img = root.addComponent<Image>();
  img.sprite = kit.resources().sprite("ui/stick");
  img.raycastTarget = false;
  Label& number = kit.label("Text", root, "", 14, Label::Align::Center, pal::maroonDeep);
  number.bold = true;
  stretch(number.object(), 0, 20, 0, 20);
}

void buildTemplates(Kit& kit, Object& canvas) {
  // Hidden, never shown themselves: the game makes copies.
  Object& panel = kit.world().create("selPanel", &canvas);
  fillSelPanel(kit, panel);
  panel.setActive(false);
  Object& cell = kit.world().create("selbtn", &canvas);
  fillSelButton(kit, cell);
  cell.setActive(false);
}

}  // namespace kv::art::hud
