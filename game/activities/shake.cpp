/*
 * Runs the oracle draw as a chain of timed steps. shake() picks and saves the lot, then starts the
 * tweens; the end of the stick's shake calls getStick(), and the end of its exit calls
 * removeAnim(), which opens the panel. bind() has to fill the object references first, since a
 * step whose reference is empty is skipped. The saved id and date let the panel be opened again
 * later without a new draw.
 */
#include "game/activities/shake.h"

#include <cmath>
#include <ctime>

#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "game/core/game_state.h"
#include "game/core/number_text.h"
#include "game/core/prefs.h"
#include "game/core/widgets.h"

namespace kv::game {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.f;

TweenOptions eased(float delay, float duration, Ease ease = Ease::InOutQuad) {
  TweenOptions o;
  o.delay = delay;
  o.duration = duration;
  o.ease = ease;
  return o;
}

// Moves a widget to a local height, keeping its x and z.
void moveToY(TweenSystem& tw, Object& o, float y, TweenOptions opt) {
  // x and z are read when the tween is queued, not when its delay ends.
  Vec3 p = o.localPosition();
  tw.moveTo(o, {p.x, y, p.z}, std::move(opt));
}

}  // namespace

std::string oracleDate(double wallSeconds) {
  auto t = static_cast<std::time_t>(std::floor(wallSeconds));
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[16];
  std::strftime(buf, sizeof buf, "%Y/%m/%d", &tm);
  return buf;
}

void Shake::bind() {
  World& w = engine().world();
  Object* img = w.find("oracleImg");
  // Prefers a match below the parent and searches the whole world only when that finds nothing.
  auto under = [&](Object* parent, std::string_view name) -> ObjRef {
    Object* o = parent ? parent->findDescendant(name) : nullptr;
    return o ? o : w.find(name);
  };
  kaucimstick = under(img, "kaucimstick");
  oracleAnimGo = under(img, "oracleAnimGo");
  oraclePanel = w.find("oraclePanel");
  Object* panel = oraclePanel.get();
  oraclePanelIcon = under(panel, "oraclePanelIcon");
  oraclePanelIcon2 = under(panel, "oraclePanelIcon2");
  oraclePanelTitle = under(panel, "oraclePanelTitle");
  oraclePanelText1 = under(panel, "oraclePanelText1");
  oraclePanelText2 = under(panel, "oraclePanelText2");
  // No world-wide fallback here: a match elsewhere could be another panel's button, whose
  // listeners openOracle() would clear.
  btnClosePanel = panel ? panel->findDescendant("btnClosePanel") : nullptr;
}

std::function<void()> Shake::later(void (Shake::*fn)()) {
  // Holds a reference instead of `this` and looks the component up again when the tween ends.
  return [me = ObjRef(&object()), fn] {
    if (me)
      if (auto* s = me->getComponent<Shake>()) (s->*fn)();
  };
}

void Shake::awake() {
  Engine& e = engine();
  Random& rnd = e.random();
  if (Object* bundle = oracleAnimGo.get())
    for (int i = 1; i <= kBundleSticks; ++i) {
      Object* stick = e.resources().instantiate("kaucimstick");
      if (!stick) break;  // logged once by the resources
      // The numbers on the bundle are decoration: only the stick that falls out counts.
      setLabelText(stick, numberText(rnd.range(1, 100)));
      // Parent first: the local values set next are relative to it.
      stick->setParent(bundle, false);
      stick->setLocalPosition({0, 0, 0});
      stick->setLocalScale({1, 1, 1});
      stick->setLocalEulerAngles(
          {static_cast<float>(rnd.range(-15, 15)), static_cast<float>(rnd.range(-15, 15)), 0});
      // The number keeps these names distinct from the one bind() looks up for the falling stick.
      stick->setName("kaucimstick" + std::to_string(i));
    }
  shake();
}

void Shake::shake() {
  Engine& e = engine();
  TweenSystem& tw = e.tweens();
  Random& rnd = e.random();
  if (Object* bundle = oracleAnimGo.get()) {
    // Both moves are queued now and kept apart by their delays: 0.1 to 2.1 s, then 2.5 to 3 s.
    moveToY(tw, *bundle, -600, eased(0.1f, 2));
    moveToY(tw, *bundle, -500, eased(2.5f, 0.5f));
  }
  // The lot is settled and stored before anything moves, so the animation only reveals it.
  oracleId = rnd.range(1, 100);
  prefs_.saveDataS("game_last_oracle_date", oracleDate(e.clock().now()));
  prefs_.saveDataI("game_last_oracle_id", oracleId);
  state_.game_last_oracle_id = oracleId;

  if (Object* stick = kaucimstick.get()) {
    setLabelText(stick, numberText(oracleId));
    stick->setWorldPosition({0, -1000, 0});
    TweenOptions o = eased(0, 2.5f, Ease::OutBounce);
    o.onComplete = later(&Shake::getStick);
    tw.shakePosition(*stick, {10, 50, 0}, std::move(o));
  }
  for (const auto& child : object().children()) {
    float theta = rnd.value() * 360.f * kDegToRad;
    // Puts the petal on an ellipse 200 wide and about 133 high from the centre: angle 0 gives (0,
    // 133), 90 degrees gives (200, 0).
    child->setLocalPosition({200 * std::sin(theta), 200 * std::cos(theta) / 1.5f, 0});
  }
  for (const auto& child : object().children())
    tw.shakePosition(*child, {150, 200, 50}, eased(0, 10, Ease::OutBounce));
}

void Shake::getStick() {
  TweenSystem& tw = engine().tweens();
  Object* stick = kaucimstick.get();
  if (stick) moveToY(tw, *stick, -200, eased(0.1f, 1));
  if (Object* bundle = oracleAnimGo.get()) moveToY(tw, *bundle, -1500, eased(0.1f, 1));
  if (stick) {
    // The stick arrives at 1.1 s, rests until 3 s and is gone at 4 s, when the panel opens.
    TweenOptions o = eased(3, 1);
    o.onComplete = later(&Shake::removeAnim);
    moveToY(tw, *stick, -1200, std::move(o));
  } else {
    // With no stick there is no tween to end, so the panel is opened directly.
    removeAnim();
  }
}

void Shake::removeAnim() {
  openOracle(oracleId);
  if (Object* img = engine().world().find("oracleImg")) img->setActive(false);
}

void Shake::openOracle(int32_t id) {
  Engine& e = engine();
  SpritePtr picture = e.resources().sprite("icon_oracles/kaucim" + std::to_string(id));
  for (const ObjRef* icon : {&oraclePanelIcon, &oraclePanelIcon2})
    if (Object* o = icon->get())
      if (auto* img = o->getComponent<Image>()) img->sprite = picture;
  setShown(oraclePanel, true);
  // The date comes from the saved draw, not the clock, so a reopened lot keeps the day it was
  // drawn.
  setText(oraclePanelTitle,
          "Lot " + std::to_string(id) + " - " + prefs_.getDataS("game_last_oracle_date"));
  const TextTables& t = state_.text;
  auto at = [](const Lines& lines, int32_t i) -> const std::string& {
    // A negative id becomes the index just past the end instead of wrapping to a huge one: -1 with
    // 100 lines asks for 100.
    return line(lines, i < 0 ? lines.size() : static_cast<size_t>(i));
  };
  setText(oraclePanelText1, "\"" + at(t.kaucimText1, id) + "\"");
  setText(oraclePanelText2, std::string(12, ' ') + at(t.kaucimText2, id));
  // Attached again at every opening; the old attachment only repeated the hide, so it goes
  // first rather than piling up over a long session.
  if (Object* b = btnClosePanel.get())
    if (auto* button = b->getComponent<Button>()) {
      button->clearListeners();
      button->addListener([me = ObjRef(&object())] {
        if (me)
          if (auto* s = me->getComponent<Shake>()) s->closeOraclePanel();
      });
    }
}

void Shake::closeOraclePanel() {
  // Only hides: the picture, texts and listener stay until the next openOracle() replaces them.
  setShown(oraclePanel, false);
}

}  // namespace kv::game
