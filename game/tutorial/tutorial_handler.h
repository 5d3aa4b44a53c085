// The tutorial controller on the tutorial panel: a speaking avatar walks a new player
// through the game in 36 stages. Each stage shows its line of the "tutorial" table, a
// picture of the avatar, perhaps a glow on what to touch and perhaps a Next button; a
// stage without one waits for the action the rest of the game reports in `last_action`.
// The menu buttons unlock one by one on the way; stage 36 ends the tutorial for good.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"
#include "game/text/text_tables.h"
#include "game/tutorial/tutorial.h"

namespace kv::game {

class MainHandler;
class Prefs;
struct GameState;

class TutorialHandler : public Component {
 public:
  TutorialHandler(GameState& state, Prefs& prefs) : state_(state), prefs_(prefs) {}

  ObjRef main;     // carries MainHandler
  ObjRef cam1;     // the main camera: free look and the flight
  ObjRef btnNext;  // the panel's Next button
  ObjRef Text;     // the avatar's speech
  ObjRef avatar;   // the avatar's picture
  // The action already handled; none before the first pass.
  std::optional<std::string> current;
  // The menu buttons the tutorial holds back and hands over stage by stage.
  ObjRef btnPray, btnCollect, btnInstruments, btnMantras, btnUpgrades, btnCameras, btnHelp,
      btnOracle, btnAd;
  std::vector<Tutorial> tuto;  // one record per stage, built when the controller starts

  // The speech lines of the current language. They live with the other tables, so a
  // language switch replaces them for the tutorial too.
  const Lines& arrtut() const;

  // Finds the widgets by name: the panel's own below this object, the rest in the scene.
  void bind();
  // One stage on: saved at once, the dialogue sound, and a pass in the next frame.
  void nextStage();

  void start() override;
  void update() override;
  std::string_view typeName() const override { return "TutorialHandler"; }

 private:
  // Shows the current stage and applies the stage rules.
  void pass();
  void applyStageRules();
  // At `stage`, the action `action` moves the tutorial on; true when it did.
  bool advanceOn(int stage, std::string_view action);
  // The gem of the stage that teaches gems was found already (before that stage, or in a
  // run that ended before the stage could move on): nothing is left to find.
  bool gemAlreadyFound() const;
  void startFlight();
  void placeCameraForStage();
  void turnCameraTo(std::string_view target);
  void cameraInput(bool on);
  void endTutorial();
  // The speech text's little shake, from its resting scale (never from a shake in progress).
  void shakeText();
  // A menu the player opens shows in front of the speech band (the band would hide some of
  // its buttons); with every menu closed the band is back in its own place, over the panels.
  void keepMenusInFront();
  MainHandler* mh() const;
  const std::vector<ObjRef*>& menuButtons();

  GameState& state_;
  Prefs& prefs_;
  bool bound_ = false;
  TweenId textShake_;
  TweenId camTurn_;
  Vec3 textRestScale_{1, 1, 1};
  std::vector<ObjRef*> menuButtons_;
  std::vector<ObjRef> menus_;  // the small menus that pop up over the band's place
  ObjRef bandFollowedBy_;      // what is drawn after the band in its own place
};

}  // namespace kv::game
