// Touch handling of the interaction controller.
#include "game/interaction/click_event_handler.h"

#include "engine/engine.h"
#include "game/core/main_handler.h"
#include "game/core/widgets.h"

namespace kv::game {

void ClickEventHandler::bind() {
  World& w = engine().world();
  main = w.find("mainHandler");
  btnCollect = w.find("btnCollect");
  coinImage = w.find("coinImage");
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

void ClickEventHandler::update() {
  // Any touch brings the interface back and restarts the idle count of the main tick.
  if (!engine().input().pointer().held) return;
  if (MainHandler* mh = MH()) {
    setShown(mh->panelUI, true);
    mh->noActionTimer = 0;
  }
}

}  // namespace kv::game
