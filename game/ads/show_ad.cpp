// The ad button of the interaction controller: the offer panel with its reward.
#include "engine/engine.h"
#include "game/core/game_state.h"
#include "game/core/widgets.h"
#include "game/interaction/click_event_handler.h"

namespace kv::game {

void ClickEventHandler::showAd() {
  Object* panel = engine().world().find("adMenu");
  if (!panel) {
    engine().log().warn("the scene has no \"adMenu\" to offer the video in");
    return;
  }
  const int32_t reward = state_.player_fervor_level * 5 + 5;
  setText(ObjRef(panel->findChild("coinText2")), "+" + std::to_string(reward));
  panel->setActive(true);
}

}  // namespace kv::game
