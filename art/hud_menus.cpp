// The small menus the menu bar opens (upgrades and its light-ray choices, cameras,
// instruments, mantras, options) and the help panel. Every menu rises from just above the
// menu bar, so the bar's own button stays visible to close it again; at most one shows at
// a time, except the light-ray choices, which stack above the upgrades menu.
#include <string>

#include "art/hud.h"
#include "engine/resources/resources.h"

namespace kv::art::hud {

namespace pal = palette;

namespace {

constexpr float kMenuY = 128;  // just above the menu bar
// 560 units wide at most: on a landscape screen a menu then fits between the top columns
// (which end 348 units from either edge) instead of covering their edges.
constexpr Vec2 kWideButton{262, kTouch};   // two columns: 2 x 262 + gaps = 560
constexpr Vec2 kThirdButton{170, kTouch};  // three columns: 3 x 170 + gaps = 558
constexpr Vec2 kSquareButton{kTouch, kTouch};

Object& menu(Kit& kit, Object& canvas, std::string name, Vec2 size, float y) {
  Object& m = kit.framedPanel(std::move(name), canvas, pal::panelDeep, 24);
  place(m, kBottom, size, {0, y});
  return m;
}

// Top-left offset of cell i in a menu laid out in rows of `columns`.
Vec2 cellAt(int i, int columns, Vec2 cell, float gap = kGap) {
  int col = i % columns, row = i / columns;
  return {kGap + col * (cell.x + gap), -(kGap + row * (cell.y + gap))};
}

// A menu entry that plays something: its state icon (dim while silent) and its caption.
Object& playEntry(Kit& kit, Object& parent, std::string name, std::string iconName,
                  std::string_view sprite, float alpha, std::string captionName,
                  std::string caption) {
  Object& b = kit.button(std::move(name), parent, pal::maroon, 20);
  place(kit.icon(std::move(iconName), b, sprite, pal::withAlpha(pal::white, alpha)), kLeft,
        {44, 44}, {14, 0});
  Label& l = kit.label(std::move(captionName), b, std::move(caption), 22, Label::Align::Left);
  // As wide as the icon allows: a figure's name in Thai is one long word, and broken over
  // two lines it no longer reads as a name.
  stretch(l.object(), 64, 6, 8, 6);
  return b;
}

void upgradesMenu(Kit& kit, Object& canvas) {
  Object& m = menu(kit, canvas, "menuUpgrades", {560, 212}, kMenuY);
  struct Entry {
    const char *name, *sprite, *caption;
  };
  const Entry entries[] = {{"TableUpgrade", "ui/table", "Table"},
                           {"SceneUpgrade", "ui/scene", "Scene"},
                           {"DonationUpgrade", "ui/donation", "Donation box"},
                           {"GodraysUpgrade", "ui/rays", "Light rays"}};
  int i = 0;
  for (const Entry& e : entries) {
    Object& b = captionButton(kit, std::string("btn") + e.name, m, e.sprite,
                              std::string("txt") + e.name, e.caption, pal::maroon, 24);
    place(b, kTopLeft, kWideButton, cellAt(i++, 2, kWideButton));
  }
  m.setActive(false);
}

void godraysMenu(Kit& kit, Object& canvas) {
  Object& m = menu(kit, canvas, "menuGodrays", {308, 212}, kMenuY + 212 + kGap);
  for (int i = 0; i <= 5; ++i) {
    // Each choice shows its light's colours.
    Object& b = iconButton(kit, "btnGodrays" + std::to_string(i), m,
                           i == 0 ? "ui/none" : "ui/rays" + std::to_string(i), pal::maroon);
    place(b, kTopLeft, kSquareButton, cellAt(i, 3, kSquareButton, 10));
    if (i > 0) {
      Label& n = kit.label("txtGodrays" + std::to_string(i), b, std::to_string(i), 20,
                           Label::Align::BottomRight, pal::text);
      n.bold = true;
      n.outline = pal::textShadow;
      stretch(n.object(), 4, 4, 8, 4);
    }
  }
  m.setActive(false);
}

void camerasMenu(Kit& kit, Object& canvas) {
  Object& m = menu(kit, canvas, "menuCameras", {308, 212}, kMenuY);
  struct Entry {
    const char *name, *sprite, *number;
  };
  const Entry entries[] = {{"btnCam1", "ui/camera", "1"},    {"btnCam2", "ui/camera", "2"},
                           {"btnCam3", "ui/camera", "3"},    {"btnCamRotate", "ui/rotate", ""},
                           {"btnCamZoom", "ui/zoom_in", ""}, {"btnCamDezoom", "ui/zoom_out", ""}};
  int i = 0;
  for (const Entry& e : entries) {
    Object& b = iconButton(kit, e.name, m, e.sprite, pal::maroon);
    place(b, kTopLeft, kSquareButton, cellAt(i++, 3, kSquareButton, 10));
    if (*e.number) {
      Label& n = kit.label(std::string(e.name) + "Number", b, e.number, 22,
                           Label::Align::BottomRight, pal::text);
      n.bold = true;
      n.outline = pal::textShadow;
      stretch(n.object(), 4, 2, 8, 4);
    }
  }
  m.setActive(false);
}

void instrumentsMenu(Kit& kit, Object& canvas) {
  Object& m = menu(kit, canvas, "menuInstruments", {560, 412}, kMenuY);
  const char* names[] = {"Singing Bowl", "Temple Bell", "Wooden Fish", "Gong",
                         "Bamboo Flute", "Hand Drum",   "Wind Chimes", "Zither"};
  for (int n = 1; n <= 8; ++n) {
    std::string k = std::to_string(n);
    Object& b = playEntry(kit, m, "btnInstrument" + k, "instrumentplayicon" + k, "ui/play", 0.2f,
                          "txtInstrument" + k, names[n - 1]);
    place(b, kTopLeft, kWideButton, cellAt(n - 1, 2, kWideButton));
  }
  m.setActive(false);
}

void mantrasMenu(Kit& kit, Object& canvas) {
  Object& m = menu(kit, canvas, "menuMantras", {560, 412}, kMenuY);
  const char* names[] = {
      "Stop",       "Shakyamuni Buddha", "Amitabha Buddha", "Medicine Buddha", "Avalokiteshvara",
      "Green Tara", "White Tara",        "Maitreya Buddha"};
  for (int n = 0; n <= 7; ++n) {
    std::string k = std::to_string(n);
    // Nothing plays at start, so the stop entry is the lit one.
    Object& b =
        playEntry(kit, m, "btnMantra" + k, "mantraplayicon" + k, n == 0 ? "ui/stop" : "ui/play",
                  n == 0 ? 1.f : 0.2f, "txtMantra" + k, names[n]);
    place(b, kTopLeft, kWideButton, cellAt(n, 2, kWideButton));
  }
  m.setActive(false);
}

Vec2 thirdCellAt(int i, Vec2 cell) {
  return cellAt(i, 3, cell);
}

void optionsMenu(Kit& kit, Object& canvas) {
  // Three rows of languages and quitting, then the two ways to photograph the altar, then
  // the save the player keeps and the comfort settings.
  Object& m = menu(kit, canvas, "menuOptions", {558, 512}, kMenuY);
  // Each language in its own script, so a player finds theirs whatever is showing now.
  const char* languages[] = {"English",    "中文",   "日本語",   "ไทย",
                             "Tiếng Việt", "한국어", "Français", "Español"};
  for (int n = 1; n <= 8; ++n) {
    std::string k = std::to_string(n);
    Object& b =
        captionButton(kit, "btnLang" + k, m, "", "txtLang" + k, languages[n - 1], pal::maroon, 24);
    place(b, kTopLeft, kThirdButton, cellAt(n - 1, 3, kThirdButton));
  }
  Object& quit = iconButton(kit, "btnQuit", m, "ui/quit", pal::maroonDeep);
  place(quit, kTopLeft, kThirdButton, cellAt(8, 3, kThirdButton));
  Object& shot = iconButton(kit, "btnScreenshot", m, "ui/save_photo", pal::jade);
  place(shot, kTopLeft, kThirdButton, cellAt(9, 3, kThirdButton));
  Object& share = iconButton(kit, "btnShare", m, "ui/share", pal::jade);
  place(share, kTopLeft, kThirdButton, cellAt(10, 3, kThirdButton));
  addCareOptions(kit, m, kThirdButton, thirdCellAt, 11);
  m.setActive(false);
}

// One page of the help panel: a scrolling column of text.
Object& helpPage(Kit& kit, const Window& help, std::string pageName, std::string textName,
                 std::string_view table) {
  Object& page = kit.panel(std::move(pageName), help.backdrop, pal::panelSoft, 14);
  help.stretch(page, 20, 20, 20, 112);
  page.addComponent<ScrollView>();
  page.addComponent<Mask>();
  // The English text stands in until the game writes the player's language.
  std::string text =
      kit.resources().loadText("localization/English/" + std::string(table)).value_or("");
  constexpr float kWidth = 660 - 40 - 28, kFont = 21;
  Label& l = kit.label(std::move(textName), page, text, kFont, Label::Align::TopLeft);
  l.shrinkToFit = false;
  RectTransform& rt = rectOf(l.object());
  rt.anchorMin = {0, 1};
  rt.anchorMax = {1, 1};
  rt.pivot = {0.5f, 1};
  // Room for a translation a quarter longer than the English.
  rt.sizeDelta = {-28, textHeight(text, kWidth, kFont) * 1.25f};
  l.object().setLocalPosition({0, -14, 0});
  return page;
}

}  // namespace

void buildMenus(Kit& kit, Object& canvas) {
  upgradesMenu(kit, canvas);
  godraysMenu(kit, canvas);
  camerasMenu(kit, canvas);
  instrumentsMenu(kit, canvas);
  mantrasMenu(kit, canvas);
  optionsMenu(kit, canvas);
}

void buildHelpPanel(Kit& kit, Object& canvas) {
  // Above the menu bar, whose help button closes it again.
  Window w = popup(kit, "helpPanel", canvas, Covers::AllButTheMenuBar, {660, 560});
  Object& help = w.backdrop;
  Label& title = kit.label("helpPanelTitle", help, "Help", 32, Label::Align::Center, pal::textGold);
  title.bold = true;
  w.place(title.object(), kTop, {240, 64}, {0, -24});
  w.place(iconButton(kit, "btnHelpInfo", help, "ui/info", pal::maroon), kTopLeft, {kTouch, kTouch},
          {kGap, -kGap});
  w.place(iconButton(kit, "btnHelpPrivacy", help, "ui/shield", pal::maroon), kTopLeft,
          {kTouch, kTouch}, {kGap + kTouch + 10, -kGap});
  w.place(iconButton(kit, "btnCloseHelp", help, "ui/close", pal::maroonDeep), kTopRight,
          {kTouch, kTouch}, {-kGap, -kGap});
  helpPage(kit, w, "panel", "helpPanelText1", "helpPanelText1");
  helpPage(kit, w, "panelPrivacyPolicy", "helpPanelText2", "helpPanelText2").setActive(false);
  help.setActive(false);
}

}  // namespace kv::art::hud
