// The start-up sequence: from the store into memory, the very first run, the donations
// that came in while the game was closed, and the first pass of the main tick. The steps
// run in this order and none of them waits.
#include <algorithm>
#include <limits>

#include "engine/engine.h"
#include "game/core/first_run.h"
#include "game/core/level_table.h"
#include "game/core/main_handler.h"
#include "game/core/number_text.h"
#include "game/core/save_rules.h"
#include "game/core/time_format.h"
#include "game/core/widgets.h"
#include "game/economy/donations.h"
#include "game/interaction/camera_input_behavior.h"
#include "game/text/language.h"

namespace kv::game {

void MainHandler::startUp() {
  Engine& e = engine();

  // Before anything reads the store: what the game can never have saved is put right.
  repairSave(prefs, e.log(), e.platform().deviceLanguage());

  // Language and text tables.
  setLang(chooseLanguage(prefs, e.platform().deviceLanguage()));
  tellAboutDamagedStore();

  // Tutorial gate: the tutorial runs up to stage 35.
  state.tutorial_stage = getDataI("game_tutorial_stage");
  setShown(tutorial, false);
  state.tutorial_active = false;
  if (state.tutorial_stage <= 35) {
    setShown(tutorial, true);
    state.tutorial_active = true;
  }

  loadSavedState();
  setShown(mantra, false);

  if (getDataS("game_scene").empty()) {
    if (prefs.store().size() > 1)
      e.log().warn("the save holds " + std::to_string(prefs.store().size()) +
                   " keys but no scene, the mark of a started game; it starts as a new game, and "
                   "the keys a new game does not write stay as they are");
    firstRun();
  }

  // Fervor display.
  state.fervor = getDataF("player_fervor");
  setText(fervorText, numberText(state.fervor));
  int32_t savedLevel = getDataI("player_fervor_level");
  state.player_fervor_level = clampLevel(savedLevel);
  if (savedLevel != state.player_fervor_level)
    e.log().warn("saved fervor level " + std::to_string(savedLevel) +
                 " is outside the level table; playing at level " +
                 std::to_string(state.player_fervor_level));
  setText(fervorLevel, numberText(state.player_fervor_level));
  setText(fervorLevelNext, numberText(state.player_fervor_level + 1));

  // Blessing labels (their end times are looked at further down).
  if (state.game_bonus_donation > 0)
    setText(donationBonusMultiplyText, percentText(state.game_bonus_donation));
  if (state.game_bonus_prayfervor > 0)
    setText(fervorBonusMultiplyText, percentText(state.game_bonus_prayfervor));

  // The light rays the player chose.
  if (std::string rays = getDataS("game_godray"); !rays.empty()) spawnFX("godRays", rays);

  initFervorBar();
  startSceneLoad();
  rebuildAltar();

  // Blessings that ended while the game was closed stop counting; their keys stay. One
  // that had ended by the latest moment the save has seen ended in an earlier run, however
  // early the clock reads now.
  int32_t now = timeStamp();
  const int32_t seen = latestSavedMoment();
  if (state.game_bonus_donation_time <= seen) state.game_bonus_donation = 0;
  if (state.game_bonus_prayfervor_time <= seen) state.game_bonus_prayfervor = 0;
  endBlessings(now);
  lastSeenNow_ = now;

  setFervor(arrfervtargetstemp, arrfervtargetsperm);
  creditOfflineDonations();

  state.coinsAV = getDataF("player_coins");
  setText(coinsToCollect, numberText(state.coinsTC));
  setText(coinsAvailable, numberText(state.coinsAV));
  setText(coinsToCollectMax, "/ " + numberText(state.coinsTCMAX));

  // The scheduler runs the first pass at once.
  tick_ = e.routines().start(UpdateRoutine(), &object());

  rollVisitor();
}

void MainHandler::loadSavedState() {
  state.game_last_donation = getDataI("game_last_donation");
  state.game_last_ad = getDataI("game_last_ad");
  state.player_last_oracle = getDataI("player_last_oracle");
  state.game_last_oracle_id = getDataI("game_last_oracle_id");
  state.game_bonus_donation_time = getDataI("game_bonus_donation_time");
  state.game_bonus_donation = getDataF("game_bonus_donation");
  state.game_bonus_prayfervor_time = getDataI("game_bonus_prayfervor_time");
  state.game_bonus_prayfervor = getDataF("game_bonus_prayfervor");
  state.player_fervor_last_collect = getDataI("player_fervor_last_collect");
}

int32_t MainHandler::latestSavedMoment() const {
  // Times the game saved as "now" when it saved them (not ends, which lie ahead).
  int32_t latest = std::numeric_limits<int32_t>::min();
  for (const char* key :
       {"player_time_quit", "player_fervor_last_collect", "player_coin_last_collect",
        "game_last_visitor_time", "player_last_oracle", "game_last_ad", "game_last_donation"})
    latest = std::max(latest, getDataI(key));
  for (const SlotKeys& s : arrfervtargetstemp)
    latest = std::max(latest, getDataI("game_" + s.name + "_start"));
  return latest;
}

void MainHandler::firstRun() {
  // All or nothing: a game killed half-way through must start as new next time, not as
  // an initialised game without a table.
  auto tx = prefs.transaction();
  setShown(tutorial, true);
  state.tutorial_active = true;
  state.tutorial_stage = 0;
  saveDataI("game_tutorial_stage", 0);
  state.last_action = "none";

  setCameraControl(false);
  if (cam1) {
    cam1->setLocalPosition({0, 1.2f, 19});
    cam1->setLocalEulerAngles({0, 103, 0});
  }

  writeFirstRunValues(prefs, state);
  tx.commit();
}

void MainHandler::tellAboutDamagedStore() {
  const StoreOpenReport& report = prefs.store().report();
  if (!report.damaged) return;
  // The store has already logged what it did with the file; the player hears it in words.
  showNotice(line(state.text.notices, report.restoredFromBackup ? 1 : 0));
}

void MainHandler::recoverDonationClock(int32_t now) {
  if (now >= state.game_last_donation) return;
  engine().log().warn("the clock reads " + std::to_string(now) +
                      ", before the donation period began at " +
                      std::to_string(state.game_last_donation) + "; the period starts again now");
  state.game_last_donation = now;
  saveDataI("game_last_donation", now);
}

void MainHandler::creditOfflineDonations() {
  auto tx = prefs.transaction();
  int32_t now = timeStamp();
  recoverDonationClock(now);
  float n = donationPeriods(now, state.game_last_donation, donation_time);
  // Single precision may round the periods' length a little past the clock itself; the
  // period start never passes it (nor the last second a save holds).
  state.game_last_donation =
      std::min(now, timeAfter(state.game_last_donation, donationAdvance(n, donation_time)));
  saveDataI("game_last_donation", state.game_last_donation);

  float credit = std::max(0.f, donationCredit(n, state.permFervor, state.game_bonus_donation));
  state.coinsTC = getDataF("player_coins_tc") + credit;
  state.coinsTCMAX = getDataF("player_coins_tcmax");
  if (state.coinsTC > state.coinsTCMAX) state.coinsTC = state.coinsTCMAX;
  saveDataF("player_coins_tc", state.coinsTC);
  tx.commit();
}

// --- steps whose full form belongs to the camera and the visitors ---

void MainHandler::setCameraControl(bool on) {
  if (Object* cam = cam1.get())
    if (auto* look = cam->getComponent<CameraInputBehavior>()) look->setEnabled(on);
}

void MainHandler::rollVisitor() {
  int32_t now = timeStamp();
  if (static_cast<int64_t>(getDataI("game_last_visitor_time")) + 86400 >= now) return;
  Random& rnd = engine().random();
  if (rnd.range(1, 11) > 2) return;  // one start in five
  if (state.tutorial_active) return;
  int32_t names = static_cast<int32_t>(state.text.arrvisitor.size());
  int32_t id = rnd.range(1, names);
  if (id == getDataI("game_last_visitor_id")) id = rnd.range(1, names);
  int32_t typeId = 1;
  if (id == 8)
    typeId = 7;
  else if (id == 9)
    typeId = 6;
  else if (id >= 2 && id <= 7)
    typeId = rnd.range(2, 6);
  addVisitor(id, typeId);
}

}  // namespace kv::game
