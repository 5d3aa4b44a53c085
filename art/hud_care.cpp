// The widgets of player care: the welcome back after an absence, the donation box's time
// to full, and the options menu's comfort and save buttons. All hidden or empty until the
// game fills them; their words come from the "welcomeback" table.
#include <string>

#include "art/hud.h"
#include "engine/resources/resources.h"

namespace kv::art::hud {

namespace pal = palette;

namespace {

std::string englishLine(Kit& kit, size_t n) {
  std::string text = kit.resources().loadText("localization/English/welcomeback").value_or("");
  size_t start = 0;
  for (size_t i = 0; i < n && start != std::string::npos; ++i) {
    start = text.find('\n', start);
    if (start != std::string::npos) ++start;
  }
  if (start == std::string::npos) return {};
  return text.substr(start, text.find('\n', start) - start);
}

}  // namespace

void buildWelcomeBack(Kit& kit, Object& canvas) {
  // In the band above the bottom buttons, like the notice; it dims the screen, and a tap
  // on the dimmed part closes it as well as its own button does.
  const Covers covers = Covers::Everything;
  Window w = popup(kit, "welcomeBackPanel", canvas, covers, {600, 430}, {0.5f, kBandAnchorY},
                   {0, bandOffset(covers)});
  Object& panel = w.backdrop;
  w.place(kit.icon("welcomeBackIcon", panel, "ui/lotus"), kTopLeft, {56, 56}, {22, -18});
  Label& title = kit.label("welcomeBackTitle", panel, englishLine(kit, 0), 30, Label::Align::Center,
                           pal::textGold);
  title.bold = true;
  w.place(title.object(), kTop, {440, 56}, {0, -18});
  w.place(kit.label("welcomeBackText", panel, "", 22, Label::Align::TopLeft).object(), kTop,
          {540, 230}, {0, -86});
  w.place(iconButton(kit, "btnCloseWelcomeBack", panel, "ui/check", pal::jade), kBottom,
          {200, kTouch}, {0, 20});
  panel.setActive(false);
}

void addTimeToFull(Kit& kit, Object& donationBox) {
  // Between the coins waiting and the countdown, left of the collect button.
  Label& full = kit.label("timeToFullText", donationBox, "", 18, Label::Align::Left, pal::textDim);
  place(full.object(), kBottomLeft, {186, 30}, {12, 64});
}

void addCareOptions(Kit& kit, Object& menu, Vec2 cell, Vec2 (*cellAt)(int, Vec2), int first) {
  struct Entry {
    const char *name, *caption, *captionName;
    Color face;
  };
  const Entry entries[] = {
      {"btnExportSave", "Export save", "txtExportSave", pal::jade},
      {"btnImportSave", "Import save", "txtImportSave", pal::jade},
      {"btnTextSize", "Text 100%", "txtTextSize", pal::maroon},
      {"btnReducedMotion", "Calm motion: off", "txtReducedMotion", pal::maroon},
  };
  int i = first;
  for (const Entry& e : entries) {
    Object& b = captionButton(kit, e.name, menu, "", e.captionName, e.caption, e.face, 21);
    place(b, kTopLeft, cell, cellAt(i++, cell));
  }
}

}  // namespace kv::art::hud
