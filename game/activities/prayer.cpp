// The two timed devotions of the interaction controller: the hourly prayer and the daily
// oracle draw.
#include "engine/engine.h"
#include "game/activities/shake.h"
#include "game/core/main_handler.h"
#include "game/core/number_text.h"
#include "game/core/widgets.h"
#include "game/interaction/click_event_handler.h"

namespace kv::game {

void ClickEventHandler::collectFervor(float fervor) {
  MainHandler* mh = MH();
  if (!mh) return;
  // The fervor and the prayer's time land together: a prayer is never half counted.
  auto tx = mh->prefs.transaction();
  setInteractable(btnPray, false);
  state_.last_action = "pray";
  state_.fervor += fervor;
  setText(fervorText, numberText(state_.fervor));
  mh->setFervorBar();
  mh->saveDataF("player_fervor", state_.fervor);
  int32_t now = mh->timeStamp();
  mh->saveDataI("player_fervor_last_collect", now);
  state_.player_fervor_last_collect = now;
  tx.commit();
}

void ClickEventHandler::getOracle() {
  MainHandler* mh = MH();
  if (!mh) return;
  int32_t now = mh->timeStamp();
  Shake* shaker = oracleAnim ? oracleAnim->getComponent<Shake>() : nullptr;
  if (static_cast<int64_t>(now) - state_.player_last_oracle <= state_.oracle_interval) {
    if (shaker) shaker->openOracle(state_.game_last_oracle_id);
    return;
  }
  auto tx = mh->prefs.transaction();
  mh->playsound("snd_kaucim");
  setShown(oracleImg, true);
  // Showing the image wakes the draw on its first use; the component is found by name.
  if (Object* anim = engine().world().find("oracleAnim"))
    if (auto* s = anim->getComponent<Shake>()) s->shake();
  mh->saveDataI("player_last_oracle", now);
  state_.player_last_oracle = now;
  tx.commit();
}

}  // namespace kv::game
