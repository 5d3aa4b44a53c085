// The screen canvas and the capture overlay, and the button shapes every group uses.
//
// The canvas scales a 1280 x 720 reference to the window, matching width and height half
// each; a portrait phone (720 x 1280) then sees the same 1 : 1 canvas units turned on end.
// Widgets hang from the corners and edges they belong to, so both orientations keep
// every group on screen: the coins and donations top left, fervor top right, the three
// devotions and the menu bar along the bottom, the altar free in the middle.
#include <algorithm>
#include <cmath>

#include "art/hud.h"
#include "engine/engine.h"

namespace kv::art::hud {

namespace pal = palette;

void buildCanvas(Engine& engine) {
  Kit kit(engine);
  Object& canvas = kit.world().create("canvas");
  canvas.setLayer("UI");
  canvas.setPersistent(true);
  auto& c = canvas.addComponent<Canvas>();
  c.referenceResolution = {1280, 720};
  c.matchWidthOrHeight = 0.5f;

  // Drawing order; the first sixteen draw below the pop-ups (see hud.h).
  buildPanelUI(kit, canvas);
  buildActionButtons(kit, canvas);
  buildMenuBar(kit, canvas);
  buildGemsCounter(kit, canvas);
  buildMantraDisplay(kit, canvas);
  buildMenus(kit, canvas);
  buildHelpPanel(kit, canvas);
  buildOracle(kit, canvas);
  buildDialogs(kit, canvas);
  buildWelcomeBack(kit, canvas);
  buildTutorial(kit, canvas);
  buildLoadingAndNotice(kit, canvas);
  buildTemplates(kit, canvas);
}

// What a shared screenshot carries instead of the interface: the game's name, small, in
// a corner.
void buildCaptureCanvas(Engine& engine) {
  Kit kit(engine);
  Object& canvas = kit.world().create("canvas2");
  canvas.setLayer("UI");
  canvas.setPersistent(true);
  auto& c = canvas.addComponent<Canvas>();
  c.referenceResolution = {1280, 720};
  c.matchWidthOrHeight = 0.5f;
  c.sortingOrder = 10;

  Object& mark = kit.widget("watermark", canvas);
  place(mark, kBottomRight, {230, 56}, {-16, 16});
  place(kit.icon("watermarkLogo", mark, "ui/logo"), kLeft, {52, 52});
  Label& name = kit.label("watermarkText", mark, "Kovaluna", 30, Label::Align::Left, pal::textGold);
  name.bold = true;
  name.outline = pal::textShadow;
  stretch(name.object(), 60, 0, 0, 0);
  canvas.setActive(false);
}

Object& iconButton(Kit& kit, std::string name, Object& parent, std::string_view sprite,
                   Color face) {
  Object& b = kit.button(name, parent, face, 22);
  Object& glyph = kit.icon(name + "Icon", b, sprite);
  stretch(glyph, 16, 16, 16, 16);
  return b;
}

Object& captionButton(Kit& kit, std::string name, Object& parent, std::string_view sprite,
                      std::string captionName, std::string caption, Color face, float fontSize) {
  Object& b = kit.button(name, parent, face, 22);
  float textLeft = 14;
  if (!sprite.empty()) {
    place(kit.icon(name + "Icon", b, sprite), kLeft, {60, 60}, {12, 0});
    textLeft = 80;
  }
  Label& l = kit.label(std::move(captionName), b, std::move(caption), fontSize,
                       sprite.empty() ? Label::Align::Center : Label::Align::Left);
  l.bold = true;
  stretch(l.object(), textLeft, 6, 12, 6);
  return b;
}

float textHeight(std::string_view text, float width, float fontSize) {
  return estimateTextHeight(text, width, fontSize);
}

}  // namespace kv::art::hud
