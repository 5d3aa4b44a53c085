// Attaching the game to the main scene, and tearing it off again.
#include "game/core/game.h"

#include "engine/engine.h"
#include "game/activities/shake.h"
#include "game/ads/ad_handler.h"
#include "game/care/care_handler.h"
#include "game/core/main_handler.h"
#include "game/economy/fervor_bar_handler.h"
#include "game/interaction/click_event_handler.h"
#include "game/scenes/load_scene.h"
#include "game/sharing/share_screenshot.h"
#include "game/tutorial/tutorial_handler.h"

namespace kv::game {

Game::Game(Engine& engine, PreferencesStore& store)
    : engine_(engine), prefs_(store, engine.clock()) {}

Game::~Game() {
  // The components hold references into this game's state: none may outlive it.
  if (Object* o = careObj_.get())
    if (auto* c = o->getComponent<CareHandler>()) o->removeComponent(*c);
  if (Object* o = shareObj_.get())
    if (auto* c = o->getComponent<ShareScreenshot>()) o->removeComponent(*c);
  if (Object* o = adObj_.get())
    if (auto* c = o->getComponent<AdHandler>()) o->removeComponent(*c);
  if (Object* o = clickObj_.get())
    if (auto* c = o->getComponent<ClickEventHandler>()) o->removeComponent(*c);
  if (Object* o = sceneObj_.get())
    if (auto* c = o->getComponent<LoadScene>()) o->removeComponent(*c);
  if (Object* o = barObj_.get())
    if (auto* c = o->getComponent<FervorBarHandler>()) o->removeComponent(*c);
  if (Object* o = oracleObj_.get())
    if (auto* c = o->getComponent<Shake>()) o->removeComponent(*c);
  if (Object* o = tutorialObj_.get())
    if (auto* c = o->getComponent<TutorialHandler>()) o->removeComponent(*c);
  if (Object* o = mainObj_.get())
    if (auto* c = o->getComponent<MainHandler>()) o->removeComponent(*c);
}

Object& Game::controllerObject(std::string_view name, bool expectedInScene) {
  World& w = engine_.world();
  if (Object* o = w.find(name)) return *o;
  if (expectedInScene)
    engine_.log().warn("the scene has no \"" + std::string(name) +
                       "\"; the game makes an empty one");
  Object& o = w.create(std::string(name));
  o.setPersistent(true);
  return o;
}

void Game::launch(std::string notice) {
  if (launched_) {
    engine_.log().warn("the game was launched already; the second launch does nothing");
    return;
  }
  launched_ = true;

  Object& mainObj = controllerObject("mainHandler", true);
  mainObj_ = &mainObj;
  auto& mh = mainObj.addComponent<MainHandler>(state_, prefs_);
  mh.bind();

  // The interaction controller is pure logic: the scene need not provide its object.
  Object& clickObj = controllerObject("clickEventHandler", false);
  clickObj_ = &clickObj;
  clickObj.addComponent<ClickEventHandler>(state_, prefs_).bind();

  // The scene loader: start-up asks it for the saved surroundings.
  Object& sceneObj = controllerObject("changeSceneHandler", true);
  sceneObj_ = &sceneObj;
  sceneObj.addComponent<LoadScene>(state_, prefs_).bind();

  if (Object* bar = engine_.world().find("fervorBar3")) {
    barObj_ = bar;
    bar->addComponent<FervorBarHandler>().bind();
  }
  // The oracle's draw wakes the first time its image is shown.
  if (Object* anim = engine_.world().find("oracleAnim")) {
    oracleObj_ = anim;
    anim->addComponent<Shake>(state_, prefs_).bind();
  }

  // The screenshot and picture component, and the rewarded video: pure logic as well.
  Object& shareObj = controllerObject("shareScreenshot", false);
  shareObj_ = &shareObj;
  shareObj.addComponent<ShareScreenshot>().bind();
  if (auto* ceh = clickObj.getComponent<ClickEventHandler>()) ceh->ssObject = &shareObj;

  std::optional<std::string> adConfig = engine_.resources().loadText("config/ads");
  Object& adObj = controllerObject("adHandler", false);
  adObj_ = &adObj;
  auto& ads = adObj.addComponent<AdHandler>(
      state_, parseAdSettings(adConfig ? &*adConfig : nullptr, engine_.log()));
  ads.bind();

  // The tutorial lives on its panel; start-up shows the panel while there are stages left.
  if (Object* panel = engine_.world().find("tutorial")) {
    tutorialObj_ = panel;
    panel->addComponent<TutorialHandler>(state_, prefs_).bind();
  }

  // Player care: the comfort settings show from the first frame, and what the save says of
  // the player's absence is read before start-up changes it.
  Object& careObj = controllerObject("careHandler", false);
  careObj_ = &careObj;
  auto& care = careObj.addComponent<CareHandler>(state_, prefs_);
  care.bind();
  care.beforeStartUp();
  care.tellAfterLaunch(std::move(notice));

  mh.startUp();
  care.afterStartUp();
  // After the saved state is read: the ad service may answer from the next frame on.
  ads.InitializeAds();
}

void Game::quit() {
  if (MainHandler* mh = mainHandler())
    mh->quitHandler();
  else
    prefs_.saveDataI("player_time_quit", prefs_.timeStamp());
}

GameState& Game::state() {
  return state_;
}

MainHandler* Game::mainHandler() const {
  Object* o = mainObj_.get();
  return o ? o->getComponent<MainHandler>() : nullptr;
}

FervorBarHandler* Game::fervorBar() const {
  Object* o = barObj_.get();
  return o ? o->getComponent<FervorBarHandler>() : nullptr;
}

AdHandler* Game::adHandler() const {
  Object* o = adObj_.get();
  return o ? o->getComponent<AdHandler>() : nullptr;
}

ShareScreenshot* Game::shareScreenshot() const {
  Object* o = shareObj_.get();
  return o ? o->getComponent<ShareScreenshot>() : nullptr;
}

CareHandler* Game::careHandler() const {
  Object* o = careObj_.get();
  return o ? o->getComponent<CareHandler>() : nullptr;
}

ClickEventHandler* Game::clickEventHandler() const {
  Object* o = clickObj_.get();
  return o ? o->getComponent<ClickEventHandler>() : nullptr;
}

}  // namespace kv::game
