// Everything that appears for a moment: the oracle draw and its verse, the visitor, the
// free-coins offer, the coin that spins when coins arrive, the message box, the
// tutorial's speaking avatar, the loading screen and the notice a player must read.
// All start hidden; the game shows them by name.
//
// The coin, the message and the tutorial band hang from fractions of the screen height,
// so on a landscape screen they stack in the band between the bottom buttons and the top
// columns, and on a portrait one they spread through its taller middle without touching.
#include <string>

#include "art/hud.h"
#include "engine/resources/resources.h"

namespace kv::art::hud {

namespace pal = palette;

namespace {

// Places a widget whose centre moves with the screen's height: f of the height plus a
// fixed offset.
void placeByHeight(Object& o, float f, float offset, Vec2 size, float anchorX = 0.5f) {
  RectTransform& rt = rectOf(o);
  rt.anchorMin = rt.anchorMax = {anchorX, f};
  rt.pivot = {0.5f, 0.5f};
  rt.sizeDelta = size;
  o.setLocalPosition({0, offset, 0});
}

void noTaps(Object& o) {
  std::vector<Graphic*> all;
  o.getComponentsInChildren(all);
  for (Graphic* g : all) g->raycastTarget = false;
}

std::string firstLine(Kit& kit, std::string_view table) {
  std::string text =
      kit.resources().loadText("localization/English/" + std::string(table)).value_or("");
  return text.substr(0, text.find('\n'));
}

// A visitor waits in the band above the buttons; the menu bar stays in reach, as opening
// a menu sends the visitor away.
void visitor(Kit& kit, Object& canvas) {
  const Covers covers = Covers::AllButTheMenuBar;
  Window w = popup(kit, "visitor", canvas, covers, {600, 440}, {0.5f, kBandAnchorY},
                   {0, bandOffset(covers)});
  Object& v = w.backdrop;
  Label& title = kit.label("visitorTitle", v, "", 30, Label::Align::Center, pal::textGold);
  title.bold = true;
  w.place(title.object(), kTop, {540, 56}, {0, -20});
  w.place(kit.panel("visitorAvatarFrame", v, pal::panelSoft, 90), kTopLeft, {188, 188}, {26, -92});
  // Pivot in the middle: the avatar shakes in scale when a visitor arrives.
  w.placePivot(kit.icon("visitorAvatar", v, "ui/logo"), kTopLeft, kCentre, {172, 172}, {120, -186});
  w.place(kit.label("visitorText", v, "", 22, Label::Align::TopLeft).object(), kTopLeft, {330, 230},
          {236, -90});
  w.place(iconButton(kit, "visitorOk", v, "ui/check", pal::jade), kBottom, {200, kTouch}, {0, 24});
  v.setActive(false);
}

void adOffer(Kit& kit, Object& canvas) {
  const Covers covers = Covers::Everything;
  Window w = popup(kit, "adMenu", canvas, covers, {480, 330}, {0.5f, kBandAnchorY},
                   {0, bandOffset(covers)});
  Object& ad = w.backdrop;
  w.place(kit.icon("adGift", ad, "ui/gift"), kTop, {110, 110}, {0, -24});
  // The reward: "coinText2" is a direct child, the game writes it by that path.
  w.place(kit.icon("adCoin", ad, "ui/coin"), kTop, {56, 56}, {-80, -150});
  Label& coins = kit.label("coinText2", ad, "", 38, Label::Align::Left, pal::textGold);
  coins.bold = true;
  w.place(coins.object(), kTop, {150, 64}, {30, -146});
  w.place(iconButton(kit, "btnShowAd", ad, "ui/video", pal::jade), kBottom, {220, kTouch}, {0, 24});
  w.place(iconButton(kit, "btnCloseAd", ad, "ui/close", pal::maroonDeep), kTopRight,
          {kTouch, kTouch}, {-10, -10});
  ad.setActive(false);
}

void coinAnimation(Kit& kit, Object& canvas) {
  Object& anim = kit.widget("coinImage", canvas);
  placeByHeight(anim, 0.2214f, 392.6f, {200, 180});
  // Spins about its own centre.
  placePivot(kit.icon("coin", anim, "ui/coin"), kTop, kCentre, {120, 120}, {0, -60});
  Label& amount = kit.label("coinText", anim, "", 34, Label::Align::Center, pal::textGold);
  amount.bold = true;
  amount.outline = pal::textShadow;
  place(amount.object(), kBottom, {200, 50});
  anim.setActive(false);
}

void messageBox(Kit& kit, Object& canvas) {
  Object& box = kit.framedPanel("msgBg", canvas, pal::panelDeep, 22);
  placeByHeight(box, 0.2857f, 154.3f, {560, 110});
  Label& text = kit.label("msgText", box, "", 24, Label::Align::Center);
  stretch(text.object(), 20, 10, 20, 10);
  // A passing message never swallows the tap the player meant for what lies under it.
  noTaps(box);
  box.setActive(false);
}

}  // namespace

void buildOracle(Kit& kit, Object& canvas) {
  // The draw: a dim backdrop, petals the shaking scatters, the cup and the stick that falls out.
  Object& img = kit.panel("oracleImg", canvas, pal::withAlpha(pal::backdrop, 0.72f), 0);
  stretch(img);
  Object& anim = kit.widget("oracleAnim", img);
  place(anim, kCentre, {40, 40});
  const Color petalTints[] = {pal::lotus, pal::goldPale, pal::lotusDeep, pal::gold};
  for (int i = 1; i <= 8; ++i) {
    Object& petal =
        kit.icon("oraclePetal" + std::to_string(i), anim, "ui/petal", petalTints[i % 4]);
    place(petal, kCentre, {40, 60});
  }
  // Both hang from the top centre: the cup rests 500 units down and dips and drops from there.
  Object& stick = kit.icon("kaucimstick", img, "ui/stick");
  placePivot(stick, kTop, kCentre, {40, 160}, {0, -500});
  Label& number =
      kit.label("kaucimstickText", stick, "", 18, Label::Align::Center, pal::maroonDeep);
  number.bold = true;
  stretch(number.object(), 0, 30, 0, 30);
  placePivot(kit.icon("oracleAnimGo", img, "ui/bundle"), kTop, kCentre, {240, 240}, {0, -500});
  img.setActive(false);

  // The result: the lot's number and date, the verse, and what it means; the rest of the
  // screen waits, dimmed, until it is closed.
  Window w = popup(kit, "oraclePanel", canvas, Covers::Everything, {640, 600});
  Object& panel = w.backdrop;
  Label& title = kit.label("oraclePanelTitle", panel, "", 26, Label::Align::Center, pal::textGold);
  title.bold = true;
  w.place(title.object(), kTop, {420, 56}, {0, -22});
  w.place(kit.icon("oraclePanelIcon", panel, "ui/stick"), kTopLeft, {72, 192}, {24, -24});
  w.place(kit.icon("oraclePanelIcon2", panel, "ui/stick"), kTopRight, {72, 192}, {-24, -24});
  w.place(
      kit.label("oraclePanelText1", panel, "", 24, Label::Align::Center, pal::textGold).object(),
      kTop, {420, 150}, {0, -84});
  Object& rule = kit.panel("oraclePanelRule", panel, pal::withAlpha(pal::rim, 0.6f), 1);
  w.place(rule, kTop, {520, 2}, {0, -246});
  rule.getComponent<Image>()->raycastTarget = false;
  w.place(kit.label("oraclePanelText2", panel, "", 20, Label::Align::TopLeft).object(), kTop,
          {580, 220}, {0, -258});
  w.place(iconButton(kit, "btnClosePanel", panel, "ui/close", pal::maroonDeep), kBottom,
          {140, kTouch}, {0, 20});
  panel.setActive(false);
}

void buildDialogs(Kit& kit, Object& canvas) {
  visitor(kit, canvas);
  adOffer(kit, canvas);
  coinAnimation(kit, canvas);
  messageBox(kit, canvas);
}

void buildTutorial(Kit& kit, Object& canvas) {
  // A band above the bottom buttons, 800 units wide on a landscape screen and the full
  // width less the margins (696) on a portrait one: anchors a little either side of the
  // centre make the width grow with the screen's.
  Object& t = kit.framedPanel("tutorial", canvas, pal::panelDeep, 24);
  RectTransform& rt = rectOf(t);
  rt.anchorMin = {0.5f - 0.0929f, 0};
  rt.anchorMax = {0.5f + 0.0929f, 0};
  rt.pivot = {0.5f, 0};
  rt.sizeDelta = {562, 170};
  t.setLocalPosition({0, 264, 0});

  placePivot(kit.icon("avatar", t, "ui/logo"), kLeft, kCentre, {150, 150}, {85, 0});
  Object& bubble = kit.panel("speechBubble", t, pal::withAlpha(pal::panelSoft, 0.9f), 18);
  stretch(bubble, 172, 12, 116, 12);
  bubble.getComponent<Image>()->raycastTarget = false;
  Label& speech = kit.label("Text", t, firstLine(kit, "tutorial"), 21, Label::Align::TopLeft);
  stretch(speech.object(), 188, 18, 128, 18);
  place(iconButton(kit, "btnNext", t, "ui/next", pal::saffron), kRight, {96, kTouch}, {-12, 0});
  t.setActive(false);
}

void buildLoadingAndNotice(Kit& kit, Object& canvas) {
  // Opaque: it covers the environment while it is replaced, and takes every tap meanwhile.
  Object& loading = kit.panel("loadingPanel", canvas, pal::withAlpha(pal::panelDeep, 1.f), 0);
  stretch(loading);
  place(kit.icon("loadingLogo", loading, "ui/logo"), kCentre, {180, 180}, {0, 70});
  Label& name =
      kit.label("loadingTitle", loading, "Kovaluna", 40, Label::Align::Center, pal::textGold);
  name.bold = true;
  place(name.object(), kCentre, {400, 60}, {0, -50});
  place(kit.label("loadingText", loading, "", 28).object(), kCentre, {300, 50}, {0, -110});
  loading.setActive(false);

  // The notice must be read: it dims everything and takes every tap until OK, and stands
  // in the band above the bottom buttons rather than over them.
  const Covers covers = Covers::Everything;
  Window w = popup(kit, "noticePanel", canvas, covers, {600, 320}, {0.5f, kBandAnchorY},
                   {0, bandOffset(covers)});
  Object& notice = w.backdrop;
  w.place(kit.icon("noticeIcon", notice, "ui/info"), kTop, {64, 64}, {0, -18});
  w.place(kit.label("noticeText", notice, "", 22, Label::Align::Center).object(), kTop, {540, 140},
          {0, -88});
  w.place(iconButton(kit, "noticeOk", notice, "ui/check", pal::jade), kBottom, {200, kTouch},
          {0, 22});
  notice.setActive(false);
}

}  // namespace kv::art::hud
