// The game controller on the object "mainHandler": the per-object fields (intervals, the
// slot lists, the widgets it drives) and the operations of the game core, the text tables
// and the economy. The shared state lives in the Game's GameState, reached by reference.
// The operations are defined beside their subsystem: start-up, tick and feedback in
// game/core, setLang in game/text, fervor and coins in game/economy.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/tween.h"
#include "game/core/game_state.h"
#include "game/core/life_token.h"
#include "game/core/prefs.h"
#include "game/core/slot_lists.h"

namespace kv::game {

class FervorBarHandler;

class MainHandler : public Component {
 public:
  MainHandler(GameState& state, Prefs& prefs);
  ~MainHandler() override;

  GameState& state;
  Prefs& prefs;

  // --- per-object fields ---
  int32_t prayer_interval = 3600;  // seconds between two prayers
  int32_t donation_time = 1800;    // one donation period
  int32_t ad_interval = 3600;      // seconds between two rewarded ads
  int32_t noActionTimer = 0;       // main-tick passes since the last touch
  std::array<SlotKeys, 15> arrfervtargetstemp = slotKeys(kFervTargetsTemp);
  std::array<SlotKeys, 20> arrfervtargetsperm = slotKeys(kFervTargetsPerm);

  // --- widgets, found by name when the game is bound to the scene ---
  ObjRef coinsAvailable, coinsToCollect, coinsToCollectMax;
  ObjRef fervorText, fervorLevel, fervorLevelNext, nextlvlexpText;
  ObjRef btnCollect, btnPray, btnOracle, btnAd;
  ObjRef timeBarPray, timeBarDonation, timeBarOracle;
  ObjRef timeLeftPray, timeLeftDonation, timeLeftOracle;
  ObjRef panelUI;
  ObjRef coinImage, coinText, coin;
  ObjRef msgBg, msgText;
  ObjRef tutorial, cam1;
  ObjRef fervorBonusMultiplyText, donationBonusMultiplyText;
  ObjRef fervorTempText, fervorPermText, fervorBonusText;
  ObjRef mantra, mantraText;
  std::array<ObjRef, 8> mantraplayicon;
  ObjRef menuOptions;
  ObjRef noticePanel, noticeText, noticeOk;
  ObjRef gemsMenu, gemsFound, gemsFoundMax;                             // the found-gems counter
  ObjRef visitor, visitorTitle, visitorAvatar, visitorText, visitorOk;  // the visitor dialog
  // Captions rewritten by setLang.
  ObjRef btnTableUpgrade, btnSceneUpgrade, btnDonationUpgrade, btnGodraysUpgrade, helpPanelTitle,
      helpPanelText1, helpPanelText2, txtFervorLevel, txtPray, txtOracle, txtCollect, txtFreeCoins;
  std::array<ObjRef, 8> btnInstrument;  // btnInstrument1 .. btnInstrument8
  std::array<ObjRef, 8> btnMantra;      // btnMantra0 .. btnMantra7

  // The audio source of this object: every coin sound and one-shot plays on it.
  AudioSource* source = nullptr;
  ClipPtr snd_coin_receive, snd_coin_pay, snd_coin_collect;

  // Finds the widgets and the audio source; reports the missing ones in one log line.
  void bind();

  // --- store and clock ---
  std::string getDataS(std::string_view varName) const { return prefs.getDataS(varName); }
  int32_t getDataI(std::string_view varName) const { return prefs.getDataI(varName); }
  float getDataF(std::string_view varName) const { return prefs.getDataF(varName); }
  void saveDataS(std::string_view varName, std::string_view val) { prefs.saveDataS(varName, val); }
  void saveDataI(std::string_view varName, int32_t val) { prefs.saveDataI(varName, val); }
  void saveDataF(std::string_view varName, float val) { prefs.saveDataF(varName, val); }
  int32_t timeStamp() const { return prefs.timeStamp(); }

  // --- start-up and shutdown ---
  // The whole start-up sequence, ending with the first pass of the main tick.
  void startUp();
  // Saves the quit time.
  void quitHandler();
  void onApplicationQuit() override { quitHandler(); }
  void onApplicationPause(bool paused) override;

  // --- main tick ---
  Routine UpdateRoutine();
  // One pass of the tick; the idle count skips the very first pass.
  void tickPass(bool countIdle);
  // The prayer, ad and collect buttons as the clocks, the box and the tutorial stage
  // allow them at `now` (the tick's own gates; the tutorial's ending applies them at once).
  void gateButtons(int32_t now);
  // How long the tick waits for its next pass: to the wall clock's next turn of a second.
  double secondsToNextPass() const;
  RoutineHandle tickRoutine() const { return tick_; }

  // --- feedback ---
  void msg(std::string_view txt);
  void remmsg();
  void ClosePanel(Object& go);
  static Routine ClosePanelDelayRoutine(Object& go);
  void playsound(std::string_view snd);
  void spawnFX(std::string_view target, std::string_view fx);
  void removeFX(std::string_view target);
  void highlightFX(std::string_view target, std::string_view fx, std::string_view layer);
  void remhighlightFX();
  // Tells the player something that must not pass unseen (a damaged save).
  void showNotice(std::string_view text);

  // --- text ---
  void setLang(std::string_view lang);

  // --- fervor ---
  void setFervor(std::span<const SlotKeys> arrtargettemp, std::span<const SlotKeys> arrtargetperm);
  void initFervorBar();
  void setFervorBar();
  void levelup();
  void modFervor(int32_t val);
  // Kept for the reset components that call it; a fervor bonus is not theirs to change.
  void modFervorBonus(int32_t /*val*/) {}
  FervorBarHandler* fervorBarHandler() const;

  // --- coins and blessings ---
  void collectCoin(float coins);
  bool modCoin(int32_t val);
  void collectCoinDonation(float coins);
  void removeCoinAnim();
  void boostDonation(float donbonus, int32_t duration);
  void boostFervor(float fervbonus, int32_t duration);

  // --- mantras and instruments ---
  // A mantra button: iconnum "0" (with no clip) stops the mantra, "1" to "7" play theirs;
  // one that suits the statue in "mainStatue1" raises prayer by a fifth while it lasts.
  void playmantraloop(std::string_view snd, std::string_view iconnum);
  // An instrument button, "1" to "8": starts the loop or stops it at once.
  void playInstrument(std::string_view asnum);
  // Whether an interface element lies under the pointer.
  bool IsPointerOverUIObject() const;

  // --- hidden gems ---
  // One more gem found in this scene: the counter goes up, and the last one says so.
  void addGem();

  // --- scene ---
  // Starts loading the saved environment around the altar (the loader on
  // "changeSceneHandler" shows its progress).
  void startSceneLoad();

  // --- the altar, rebuilt from the slot keys ---
  // Removes the slot models there are and builds the table and every slot of its size.
  void rebuildAltar();
  // The permanent model of `target` (the table under "table").
  void spawnTable(std::string_view target);
  // Every slot of the current table size, then the three fervor labels.
  void populateTable();
  // The permanent model of one slot, with its photo if it is a frame that has one.
  void spawnObj(std::string_view target);
  // One consumable slot: its holder first, then what the keys say lies in it.
  void initOfferings(std::string_view target);
  void initDrinks(std::string_view target);
  void initIncense(std::string_view target);
  void initCandles(std::string_view target);

  // --- start-up steps that later parts of the game fill in ---
  void setCameraControl(bool on);
  void rollVisitor();
  // --- visitors ---
  // Shows visitor `id`, whose gift (`typeId`: 1 coins, 2 to 5 a free offering, 6 and 7 a
  // blessing) comes when OK is tapped.
  void addVisitor(int32_t id, int32_t typeId);
  // OK on the visitor dialog: the gift, the record of the visit, and the dialog hides.
  void closeVisitor(int32_t id, int32_t typeId);

  void onDestroy() override;
  std::string_view typeName() const override { return "MainHandler"; }

 private:
  void loadSavedState();
  void firstRun();
  void tellAboutDamagedStore();
  void creditOfflineDonations();
  // A clock set back before the donation period began restarts the period now.
  void recoverDonationClock(int32_t now);
  void countdown(int32_t interval, int32_t last, const ObjRef& label, const ObjRef& bar);
  void payDonations(int32_t now);
  // The anchor of a slot the table should carry; a missing one is logged.
  Object* slotAnchor(std::string_view target);

  LifeToken life_;
  RoutineHandle tick_;
  TweenId msgMove_;
  Vec3 msgRest_{};
  std::string scratch_;  // reused text for the every-second labels
};

}  // namespace kv::game
