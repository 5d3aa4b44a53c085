// The tutorial's start, its per-frame pass, the rule of every stage and its ending.
#include "game/tutorial/tutorial_handler.h"

#include <string>

#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "game/core/game_state.h"
#include "game/core/main_handler.h"
#include "game/core/prefs.h"
#include "game/core/widgets.h"
#include "game/interaction/camera_input_behavior.h"
#include "game/text/language.h"
#include "game/tutorial/move_cam.h"

namespace kv::game {

namespace {

// The stage that teaches gems points at this one, in the first scene.
constexpr std::string_view kTutorialGem = "game_gem_1_ms_scene0";

// Euler angles come in [0, 360); free look keeps its pitch in [-180, 180).
float signedAngle(float deg) {
  return deg >= 180.f ? deg - 360.f : deg;
}

}  // namespace

const Lines& TutorialHandler::arrtut() const {
  return state_.text.arrtut;
}

MainHandler* TutorialHandler::mh() const {
  return main ? main->getComponent<MainHandler>() : nullptr;
}

const std::vector<ObjRef*>& TutorialHandler::menuButtons() {
  if (menuButtons_.empty())
    menuButtons_ = {&btnPray,     &btnCollect, &btnInstruments, &btnMantras,
                    &btnUpgrades, &btnCameras, &btnHelp,        &btnOracle};
  return menuButtons_;
}

void TutorialHandler::bind() {
  Engine& e = engine();
  WidgetFinder w(e.world(), "tutorial");
  main = w.find("mainHandler");
  cam1 = w.find("cam1");
  btnPray = w.find("btnPray");
  btnCollect = w.find("btnCollect");
  btnInstruments = w.find("btnInstruments");
  btnMantras = w.find("btnMantras");
  btnUpgrades = w.find("btnUpgrades");
  btnCameras = w.find("btnCameras");
  btnHelp = w.find("btnHelp");
  btnOracle = w.find("btnOracle");
  btnAd = w.find("btnAd");
  w.report(e.log());

  // The panel's own widgets: other panels have a "Text" too.
  std::string missing;
  auto own = [&](std::string_view name) {
    Object* o = object().findDescendant(name);
    if (!o) missing += (missing.empty() ? "\"" : ", \"") + std::string(name) + "\"";
    return ObjRef(o);
  };
  btnNext = own("btnNext");
  Text = own("Text");
  avatar = own("avatar");
  if (!missing.empty())
    e.log().warn("the tutorial panel has no " + missing + "; the tutorial runs without them");
  if (Text) textRestScale_ = Text->localScale();

  menus_.clear();
  if (Object* parent = object().parent()) {
    for (const char* name : {"menuUpgrades", "menuCameras", "menuInstruments", "menuMantras",
                             "menuOptions", "menuGodrays", "helpPanel"})
      if (Object* m = parent->findChild(name)) menus_.emplace_back(m);
    bandFollowedBy_ = parent->child(object().siblingIndex() + 1);
  }
  bound_ = true;
}

void TutorialHandler::start() {
  if (!bound_) bind();
  Engine& e = engine();

  // A damaged save may hold a stage below the first one; the tutorial begins again.
  if (state_.tutorial_stage < 0) {
    e.log().warn("the saved tutorial stage " + std::to_string(state_.tutorial_stage) +
                 " is not a stage; the tutorial starts from the beginning");
    state_.tutorial_stage = 0;
    prefs_.saveDataI("game_tutorial_stage", 0);
  }

  TextLoader loader(e.resources(), e.log());
  state_.text.arrtut = loader.loadLines(loadingLanguage(state_.language), "tutorial", 0);

  cameraInput(false);
  placeCameraForStage();

  tuto.clear();
  appendTutorialRecords(tuto);

  // Every run starts with the menu held back: a button earned at an earlier stage of an
  // interrupted tutorial comes back with the others at the end.
  for (ObjRef* b : menuButtons()) setInteractable(*b, false);
  setShown(btnAd, false);

  if (Object* next = btnNext.get())
    if (auto* b = next->getComponent<Button>()) {
      b->clearListeners();
      b->addListener([me = ObjRef(&object())] {
        if (me)
          if (auto* t = me->getComponent<TutorialHandler>()) t->nextStage();
      });
    }
}

void TutorialHandler::nextStage() {
  state_.tutorial_stage += 1;
  prefs_.saveDataI("game_tutorial_stage", state_.tutorial_stage);
  if (MainHandler* m = mh()) m->playsound("snd_dialogue");
  current = "next";
}

void TutorialHandler::update() {
  // The idle hiding of the interface never starts while the avatar speaks.
  if (MainHandler* m = mh()) m->noActionTimer = 0;
  keepMenusInFront();
  if (current && *current == state_.last_action) return;
  pass();
}

void TutorialHandler::pass() {
  const int stage = state_.tutorial_stage;
  if (stage < 0 || static_cast<size_t>(stage) >= tuto.size()) {
    engine().log().warn("tutorial stage " + std::to_string(stage) + " has no record; it waits");
    current = state_.last_action;
    return;
  }
  const Tutorial& rec = tuto[static_cast<size_t>(stage)];
  Engine& e = engine();

  if (Object* a = avatar.get())
    if (auto* img = a->getComponent<Image>())
      if (SpritePtr s = e.resources().sprite(rec.avatar)) img->sprite = std::move(s);

  current = state_.last_action;

  // A table too short for this stage leaves the words already shown.
  if (static_cast<size_t>(stage) < arrtut().size())
    setText(Text, arrtut()[static_cast<size_t>(stage)]);
  shakeText();

  setShown(btnNext, rec.hasNextBtn);

  if (!rec.highlightObject.empty()) {
    if (Object* target = e.world().find(rec.highlightObject))
      if (auto* b = target->getComponent<Button>()) b->interactable = true;
    if (MainHandler* m = mh())
      m->highlightFX(rec.highlightObject, "fx_highlight",
                     rec.layer.empty() ? "Default" : rec.layer);
  }

  applyStageRules();

  // The prayer and collect buttons answer to their clocks as well: the pass that sees the
  // prayer (and lights the Pray button for its stage) comes after the prayer itself, and
  // must not offer a second one until the main tick's next pass would take it back.
  if (state_.tutorial_active)
    if (MainHandler* m = mh()) m->gateButtons(m->timeStamp());
}

bool TutorialHandler::advanceOn(int stage, std::string_view action) {
  if (state_.tutorial_stage != stage || state_.last_action != action) return false;
  nextStage();
  return true;
}

// Each rule looks at the stage as it is when its turn comes, so a rule that moves the
// tutorial on is followed by the rules of the stages after it, in the same pass.
void TutorialHandler::applyStageRules() {
  MainHandler* m = mh();
  const int& stage = state_.tutorial_stage;
  const std::string& action = state_.last_action;

  if (stage == 3) {
    startFlight();
    advanceOn(3, "reachedHalfShrine");
  }
  if (stage == 4) {
    // A run that ended during the flight comes back here: the flight starts over.
    startFlight();
    if (action == "reachedShrine") {
      if (m) {
        m->playsound("snd_lvlup");
        m->spawnFX("mainStatue1", "fx_godrays5_b");
      }
      nextStage();
    }
  }
  advanceOn(6, "openActionPanel");
  advanceOn(7, "openCandlePanel");
  advanceOn(8, "buyCandle0");
  advanceOn(9, "openActionPanel");
  advanceOn(10, "openIncensePanel");
  advanceOn(11, "buyIncense0");
  advanceOn(12, "openActionPanel");
  advanceOn(13, "openDrinkPanel");
  if (advanceOn(14, "buyDrink0")) setInteractable(btnMantras, true);
  if (stage == 15 && action == "mantra2") {
    setInteractable(btnPray, true);
    nextStage();
  }
  advanceOn(16, "pray");
  if (stage == 17 && action == "levelUpFervor") {
    if (m) m->remhighlightFX();
    nextStage();
  }
  if (stage == 19) {
    setInteractable(btnCollect, true);
    if (action == "collectDonations") {
      if (m) m->remhighlightFX();
      nextStage();
    }
  }
  if (stage == 21) {
    turnCameraTo(kTutorialGem);
    if (action == "collectGems" || gemAlreadyFound()) {
      if (m) m->remhighlightFX();
      nextStage();
    }
  }
  if (stage == 23) {
    turnCameraTo("CamPivotPoint");
    advanceOn(23, "openActionPanel");
  }
  advanceOn(24, "openUpgradePanel");
  advanceOn(25, "buyUpgrade168");
  if (stage == 28) setInteractable(btnUpgrades, true);
  if (stage == 29) setInteractable(btnInstruments, true);
  if (stage == 30) setInteractable(btnCameras, true);
  if (stage == 31) setInteractable(btnHelp, true);
  if (stage == 32) setInteractable(btnOracle, true);
  if (stage == 33 && m) m->remhighlightFX();
  if (stage == kTutorialEndStage) endTutorial();
}

bool TutorialHandler::gemAlreadyFound() const {
  return prefs_.getDataI(kTutorialGem) != 0;
}

void TutorialHandler::startFlight() {
  if (Object* cam = cam1.get())
    if (auto* flight = cam->getComponent<MoveCam>(); flight && !flight->arrived())
      flight->setEnabled(true);
}

void TutorialHandler::placeCameraForStage() {
  // A tutorial resumed past the flight puts the camera where the flight ended: from the
  // main viewpoint the speech band would lie over the slots it asks the player to tap.
  if (state_.tutorial_stage < 5) return;
  if (Object* cam = cam1.get())
    if (auto* flight = cam->getComponent<MoveCam>()) flight->placeAtArrival();
}

void TutorialHandler::turnCameraTo(std::string_view target) {
  Object* cam = cam1.get();
  Object* to = engine().world().find(target);
  if (!cam || !to) return;
  TweenSystem& tw = engine().tweens();
  // Every pass of the stage turns again; the newest turn is the only one.
  tw.stop(camTurn_);
  camTurn_ = tw.lookTo(*cam, to->worldPosition(), true, TweenOptions{});
}

void TutorialHandler::cameraInput(bool on) {
  if (MainHandler* m = mh()) m->setCameraControl(on);
}

void TutorialHandler::shakeText() {
  Object* t = Text.get();
  if (!t) return;
  TweenSystem& tw = engine().tweens();
  // A shake remembers the scale it began at and returns to it: started over a running
  // one it would keep that one's distortion for good.
  tw.stop(textShake_);
  t->setLocalScale(textRestScale_);
  textShake_ =
      tw.shakeScale(*t, {0, 0.5f, 0}, TweenOptions{.duration = 0.1f, .ease = Ease::InOutSine});
}

namespace {
// Moves o among its siblings to just before `other`.
void placeJustBefore(Object& o, const Object& other) {
  size_t self = o.siblingIndex(), at = other.siblingIndex();
  size_t target = self < at ? at - 1 : at;
  if (self != target) o.setSiblingIndex(target);
}
}  // namespace

void TutorialHandler::keepMenusInFront() {
  Object* lowestOpen = nullptr;
  for (const ObjRef& m : menus_)
    if (Object* o = m.get(); o && o->activeSelf() && o->parent() == object().parent())
      if (!lowestOpen || o->siblingIndex() < lowestOpen->siblingIndex()) lowestOpen = o;
  if (lowestOpen) {
    if (object().siblingIndex() > lowestOpen->siblingIndex())
      placeJustBefore(object(), *lowestOpen);
    return;
  }
  Object* after = bandFollowedBy_.get();
  if (after && after->parent() == object().parent())
    placeJustBefore(object(), *after);
  else if (Object* parent = object().parent())
    object().setSiblingIndex(parent->childCount() - 1);
}

void TutorialHandler::endTutorial() {
  MainHandler* m = mh();
  if (m) m->addVisitor(1, 1);

  for (ObjRef* b : menuButtons()) setInteractable(*b, true);
  setShown(btnAd, true);
  // The prayer, collect and ad buttons answer to their clocks from now on, as the main
  // tick would have them a second later: a prayer said during the tutorial is not due
  // again at once.
  if (m) m->gateButtons(m->timeStamp());

  if (m) m->remhighlightFX();
  state_.tutorial_active = false;

  cameraInput(true);
  if (Object* cam = cam1.get()) {
    engine().tweens().stop(camTurn_);
    if (Object* pivot = engine().world().find("CamPivotPoint")) cam->lookAt(pivot->worldPosition());
    // Free look turns the camera to its own angles every frame: they start where the
    // camera now looks, or it would swing back to where it stood before the tutorial.
    if (auto* look = cam->getComponent<CameraInputBehavior>()) {
      Vec3 angles = cam->eulerAngles();
      look->rotationXAxis = signedAngle(angles.x);
      look->rotationYAxis = angles.y;
      look->velocityX = look->velocityY = 0;
    }
  }

  object().setActive(false);
}

}  // namespace kv::game
