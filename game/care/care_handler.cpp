// The player-care controller: binding, the welcome back, the time to full, the comfort
// settings and the shortcut keys. The save transfer is in save_menu.cpp.
#include "game/care/care_handler.h"

#include <algorithm>
#include <tuple>

#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "game/care/duration_text.h"
#include "game/care/time_to_full.h"
#include "game/core/game_state.h"
#include "game/core/main_handler.h"
#include "game/core/prefs.h"
#include "game/core/widgets.h"

namespace kv::game {

namespace {

int64_t minutesUp(int64_t seconds) {
  return (std::max<int64_t>(seconds, 0) + 59) / 60;
}

}  // namespace

void CareHandler::bind() {
  Engine& e = engine();
  WidgetFinder w(e.world(), "careHandler");
  main = w.find("mainHandler");
  welcomeBackPanel = w.find("welcomeBackPanel");
  welcomeBackText = w.find("welcomeBackText");
  btnCloseWelcomeBack = w.find("btnCloseWelcomeBack");
  timeToFullText = w.find("timeToFullText");
  btnTextSize = w.find("btnTextSize");
  btnReducedMotion = w.find("btnReducedMotion");
  btnExportSave = w.find("btnExportSave");
  btnImportSave = w.find("btnImportSave");
  visitor = w.find("visitor");
  tutorial = w.find("tutorial");
  noticePanel = w.find("noticePanel");
  w.report(e.log());

  auto wire = [this](const ObjRef& button, Button::Listener action) {
    if (Object* o = button.get())
      if (auto* b = o->getComponent<Button>()) {
        b->clearListeners();
        b->addListener(std::move(action));
      }
  };
  wire(btnCloseWelcomeBack, [this] { closeWelcomeBack(); });
  wire(btnTextSize, [this] { cycleTextScale(); });
  wire(btnReducedMotion, [this] { toggleReducedMotion(); });
  wire(btnExportSave, [this] { exportSave(); });
  wire(btnImportSave, [this] { importSave(); });

  comfort_ = std::make_unique<ComfortSettings>(e);
  textScale_ = savedTextScale(prefs_);
  reducedMotion_ = savedReducedMotion(prefs_);
  comfort_->applyTextScale(textScale_);
  comfort_->applyReducedMotion(reducedMotion_);
  setShown(welcomeBackPanel, false);
}

MainHandler* CareHandler::MH() const {
  return main ? main->getComponent<MainHandler>() : nullptr;
}

// ---- Welcome back --------------------------------------------------------------------------

void CareHandler::beforeStartUp() {
  const MainHandler* mh = MH();
  away_ = readAwaySummary(prefs_, prefs_.timeStamp(), mh ? mh->prayer_interval : 3600,
                          state_.oracle_interval);
}

void CareHandler::afterStartUp() {
  // The start-up credit is what the box holds now beyond what it held before.
  away_.credit = std::max(0.f, state_.coinsTC - away_.boxBefore);
  away_.boxFull = state_.coinsTC >= state_.coinsTCMAX;
  // Not before the tutorial is over: the summary speaks of things it has not taught yet.
  pending_ = away_.worthTelling() && state_.tutorial_stage >= 36;
  if (!afterLaunch_.empty())
    if (MainHandler* mh = MH()) mh->showNotice(afterLaunch_);
  afterLaunch_.clear();
  refreshTimeToFull();
}

void CareHandler::showWelcomeBackWhenDue() {
  if (!pending_) return;
  // Once the surroundings have loaded, and never over the tutorial, a visitor or a notice:
  // it waits for them to be closed.
  if (engine().loading() || state_.tutorial_active || isShown(tutorial) || isShown(visitor) ||
      isShown(noticePanel))
    return;
  pending_ = false;
  setText(welcomeBackText, game::welcomeBackText(away_, state_.text.welcomeback));
  setShown(welcomeBackPanel, true);
}

void CareHandler::closeWelcomeBack() {
  setShown(welcomeBackPanel, false);
}

// ---- Time to full --------------------------------------------------------------------------

void CareHandler::refreshTimeToFull() {
  const MainHandler* mh = MH();
  DonationRate r;
  r.now = prefs_.timeStamp();
  r.periodStart = state_.game_last_donation;
  r.donationTime = mh ? mh->donation_time : 1800;
  r.permFervor = state_.permFervor;
  r.bonusPercent = state_.game_bonus_donation;
  r.bonusEnd = state_.game_bonus_donation_time;
  r.coinsTC = state_.coinsTC;
  r.coinsTCMAX = state_.coinsTCMAX;
  // Recounted only when something it depends on moved (a second passed, coins came or went).
  auto key = std::make_tuple(r.now, r.periodStart, r.bonusEnd, r.permFervor, r.bonusPercent,
                             r.coinsTC, r.coinsTCMAX, textVersion_);
  if (lastRate_ && *lastRate_ == key) return;
  lastRate_ = key;
  timeToFull_ = secondsToFull(r);
  const Lines& t = state_.text.welcomeback;
  if (!timeToFull_)
    scratch_.clear();
  else if (*timeToFull_ == 0)
    scratch_ = line(t, care_line::kFull);
  else
    scratch_ =
        fillIn(line(t, care_line::kFullIn), "time", durationText(minutesUp(*timeToFull_), t));
  setText(timeToFullText, scratch_);
}

// ---- Comfort ---------------------------------------------------------------------------------

void CareHandler::cycleTextScale() {
  textScale_ = nextTextScale(textScale_);
  prefs_.saveDataI(kTextScaleKey, textScale_);  // written now, as the player chose it
  comfort_->applyTextScale(textScale_);
  captionsLanguage_.clear();
}

void CareHandler::toggleReducedMotion() {
  reducedMotion_ = !reducedMotion_;
  prefs_.saveDataI(kReducedMotionKey, reducedMotion_ ? 1 : 0);
  comfort_->applyReducedMotion(reducedMotion_);
  captionsLanguage_.clear();
}

void CareHandler::captions() {
  if (captionsLanguage_ == state_.language) return;
  captionsLanguage_ = state_.language;
  comfort_->applyTextScale(textScale_);  // the help pages hold texts of another length now
  ++textVersion_;                        // the time to full is written again in the new words
  const Lines& t = state_.text.welcomeback;
  setText(btnTextSize, fillIn(line(t, care_line::kTextSize), "n", std::to_string(textScale_)));
  setText(btnReducedMotion, line(t, reducedMotion_ ? care_line::kMotionOn : care_line::kMotionOff));
  setText(btnExportSave, line(t, care_line::kExport));
  setText(btnImportSave, line(t, care_line::kImport));
  if (Object* panel = welcomeBackPanel.get())
    if (Object* title = panel->findDescendant("welcomeBackTitle"))
      setText(ObjRef(title), line(t, care_line::kTitle));
  // A summary already showing is told again in the new language.
  if (isShown(welcomeBackPanel))
    setText(welcomeBackText, game::welcomeBackText(away_, state_.text.welcomeback));
}

// ---- Every frame -----------------------------------------------------------------------------

void CareHandler::pressIfReachable(const ObjRef& button) {
  Object* o = button.get();
  if (!o || !o->activeInHierarchy()) return;
  auto* b = o->getComponent<Button>();
  auto* rt = o->getComponent<RectTransform>();
  if (!b || !rt || !b->acceptsTaps()) return;
  // Covered by a panel or a dialog, the button is out of reach for the keys as for a finger.
  Object* hit = engine().ui().hitTest(rt->screenRect().center());
  if (hit != o && !(hit && hit->isDescendantOf(o))) return;
  b->click();
}

void CareHandler::update() {
  Engine& e = engine();
  const Input& in = e.input();
  if (MainHandler* mh = MH()) {
    if (in.letterPressed('c')) pressIfReachable(mh->btnCollect);
    if (in.letterPressed('p')) pressIfReachable(mh->btnPray);
    if (in.letterPressed('o')) pressIfReachable(mh->btnOracle);
  }
  // A tap beside the welcome back's window closes it (the window itself keeps its taps).
  if (Object* panel = welcomeBackPanel.get(); panel && panel->activeInHierarchy()) {
    const PointerState& p = in.pointer();
    if (p.released && e.ui().hitTest(p.position) == panel) closeWelcomeBack();
  }
  showWelcomeBackWhenDue();
}

void CareHandler::lateUpdate() {
  captions();
  if (comfort_) comfort_->followLightRays();
  // After the main tick's pass of this frame, so the label agrees with the box on screen.
  refreshTimeToFull();
}

}  // namespace kv::game
