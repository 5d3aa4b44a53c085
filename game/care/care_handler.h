// The player-care controller on the object "careHandler": the welcome back after an
// absence, the donation box's time to full, the comfort settings and the save the player
// owns (export and import through the device's file chooser), and the keyboard's
// shortcuts on a desktop. None of it changes a rule, a price or an outcome of the economy.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/care/away_summary.h"
#include "game/care/comfort.h"
#include "game/core/life_token.h"

namespace kv::game {

struct GameState;
class Prefs;
class MainHandler;

class CareHandler : public Component {
 public:
  CareHandler(GameState& state, Prefs& prefs) : state_(state), prefs_(prefs) {}
  ~CareHandler() override { life_.end(); }

  ObjRef main;  // the object carrying MainHandler
  ObjRef welcomeBackPanel, welcomeBackText, btnCloseWelcomeBack;
  ObjRef timeToFullText;
  ObjRef btnTextSize, btnReducedMotion, btnExportSave, btnImportSave;
  ObjRef visitor, tutorial, noticePanel;

  // Finds the widgets, wires the options buttons and puts the saved comfort settings into
  // the scene.
  void bind();
  // Before start-up writes a key: what the save says of the absence.
  void beforeStartUp();
  // After it: the box's start-up credit joins the summary, which waits for its moment.
  void afterStartUp();

  // --- welcome back ---
  const AwaySummary& away() const { return away_; }
  // The summary is worth showing and has not been shown yet.
  bool welcomeBackPending() const { return pending_; }
  void closeWelcomeBack();

  // --- time to full ---
  // Seconds until the box is full at the current rate (0 full), nothing when it never fills.
  std::optional<int64_t> timeToFull() const { return timeToFull_; }

  // --- comfort ---
  int32_t textScale() const { return textScale_; }
  bool reducedMotion() const { return reducedMotion_; }
  void cycleTextScale();
  void toggleReducedMotion();

  // --- the save the player owns ---
  void exportSave();
  void importSave();
  // What the game tells the player once it has been built again (a save was imported).
  void tellAfterLaunch(std::string text) { afterLaunch_ = std::move(text); }
  // What this game, about to be built again, wants the new one to say.
  const std::string& noticeAfterReload() const { return afterLaunch_; }

  void update() override;
  void lateUpdate() override;
  void onDestroy() override { life_.end(); }
  std::string_view typeName() const override { return "CareHandler"; }

 private:
  MainHandler* MH() const;
  void captions();  // the option buttons' captions in the language showing
  void showWelcomeBackWhenDue();
  void refreshTimeToFull();
  // A shortcut key does what a tap on the button would, if a tap could reach it now.
  void pressIfReachable(const ObjRef& button);

  GameState& state_;
  Prefs& prefs_;
  LifeToken life_;
  std::unique_ptr<ComfortSettings> comfort_;
  AwaySummary away_;
  bool pending_ = false;
  std::optional<int64_t> timeToFull_;
  int32_t textScale_ = 100;
  bool reducedMotion_ = false;
  std::string captionsLanguage_;  // the language the captions were written in
  std::string afterLaunch_;
  std::string scratch_;
  // What the time to full was last counted from.
  std::optional<std::tuple<int32_t, int32_t, int32_t, float, float, float, float, int>> lastRate_;
  int textVersion_ = 0;
};

}  // namespace kv::game
