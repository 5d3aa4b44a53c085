// The interaction controller's binding to the scene and its touch handling.
#include "game/interaction/click_event_handler.h"

#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "game/core/main_handler.h"
#include "game/core/widgets.h"

namespace kv::game {

void ClickEventHandler::bind() {
  catalogues.build();

  Engine& e = engine();
  WidgetFinder w(e.world(), "clickEventHandler");
  main = w.find("mainHandler");
  btnCollect = w.find("btnCollect");
  coinImage = w.find("coinImage");
  cam1 = w.find("cam1");
  cam2 = w.find("cam2");
  cam3 = w.find("cam3");
  camCanvas = w.find("camCanvas");
  btnPray = w.find("btnPray");
  fervorText = w.find("fervorText");
  btnOracle = w.find("btnOracle");
  oracleImg = w.find("oracleImg");
  oracleAnim = w.find("oracleAnim");

  canvas = w.find("canvas");
  menuInstruments = w.find("menuInstruments");
  menuMantras = w.find("menuMantras");
  menuUpgrades = w.find("menuUpgrades");
  menuOptions = w.find("menuOptions");
  menuCameras = w.find("menuCameras");
  menuGodrays = w.find("menuGodrays");
  helpPanel = w.find("helpPanel");
  visitor = w.find("visitor");

  // The purchase sounds have a source of their own, so they never cut a coin sound short.
  source = object().getComponent<AudioSource>();
  if (!source) source = &object().addComponent<AudioSource>();
  snd_drink = e.resources().clip("snd_drink");
  snd_offering = e.resources().clip("snd_offering");

  w.report(e.log());

  // The game starts in free look: the orbit is switched off by toggling it from on.
  RotateCamActivated = true;
  setCamRotate();

  wireButtons();
}

MainHandler* ClickEventHandler::MH() const {
  return main ? main->getComponent<MainHandler>() : nullptr;
}

void ClickEventHandler::collectCoinDonation() {
  setInteractable(btnCollect, false);
  state_.last_action = "collectDonations";
  if (MainHandler* mh = MH()) mh->collectCoinDonation(state_.coinsTC);
}

void ClickEventHandler::removeCoinAnim() {
  setShown(coinImage, false);
}

bool ClickEventHandler::closeTopmostPanel() {
  // Pop-ups the back action may close; copies of the panel template are removed, the
  // rest only hidden. The tutorial is not among them: it is closed by finishing it.
  static constexpr std::string_view kCopies[] = {"selPanel", "actPanel"};
  static constexpr std::string_view kPanels[] = {"welcomeBackPanel", "noticePanel", "visitor",
                                                 "oraclePanel",      "adMenu",      "helpPanel",
                                                 "menuUpgrades",     "menuGodrays", "menuCameras",
                                                 "menuInstruments",  "menuMantras", "menuOptions"};
  Object* canvas = engine().world().find("canvas");
  if (!canvas) return false;
  const auto& children = canvas->children();
  for (size_t i = children.size(); i-- > 0;) {
    Object& c = *children[i];
    if (!c.activeSelf()) continue;
    for (auto name : kCopies)
      if (c.name() == name) {
        engine().world().destroy(c);
        return true;
      }
    for (auto name : kPanels)
      if (c.name() == name) {
        c.setActive(false);
        return true;
      }
  }
  return false;
}

void ClickEventHandler::update() {
  if (engine().input().backPressed()) closeTopmostPanel();
  routeTaps();
}

}  // namespace kv::game
