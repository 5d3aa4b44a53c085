// Coins: the wallet, the donation box and its collection, and the two timed blessings.
// Every operation that writes more than one key holds one store transaction, so a game
// killed in the middle never keeps half of it.
#include <algorithm>
#include <cstdint>

#include "engine/engine.h"
#include "game/core/main_handler.h"
#include "game/core/number_text.h"
#include "game/core/time_format.h"
#include "game/core/widgets.h"

namespace kv::game {

void MainHandler::collectCoin(float coins) {
  state.coinsAV += coins;
  setText(coinsAvailable, numberText(state.coinsAV));
  if (source && snd_coin_collect) source->playOneShot(snd_coin_collect);
  saveDataF("player_coins", state.coinsAV);

  // The coin spins six turns while "+amount" shows, then the picture goes away.
  setShown(coinImage, true);
  setText(coinText, "+" + numberText(coins));
  if (coin) {
    LifeToken::Watch watch = life_.watch();
    engine().tweens().rotateBy(
        *coin, {0, 0, 6},
        TweenOptions{.duration = 3, .ease = Ease::OutCubic, .onComplete = [this, watch] {
                       if (alive(watch)) removeCoinAnim();
                     }});
  }
}

bool MainHandler::modCoin(int32_t val) {
  float after = state.coinsAV + static_cast<float>(val);
  if (after < 0) {
    msg(line(state.text.arrmsg, 4));
    return false;  // refused: nothing was written
  }
  state.coinsAV = after;
  setText(coinsAvailable, numberText(state.coinsAV));
  if (val < 0 && source && snd_coin_pay) source->playOneShot(snd_coin_pay);
  saveDataF("player_coins", state.coinsAV);
  return true;
}

void MainHandler::collectCoinDonation(float coins) {
  auto tx = prefs.transaction();
  collectCoin(coins);
  if (state.player_fervor_level <= 2) msg(line(state.text.arrmsg, 3));
  // Only a full box had stopped its period; a box with room kept counting all along.
  if (state.coinsTC >= state.coinsTCMAX) {
    state.game_last_donation = timeStamp();
    saveDataI("game_last_donation", state.game_last_donation);
  }
  state.coinsTC = 0;
  setText(coinsToCollect, "0");
  saveDataF("player_coins_tc", 0);
  saveDataI("player_coin_last_collect", timeStamp());
  tx.commit();
}

void MainHandler::removeCoinAnim() {
  setShown(coinImage, false);
}

// A new blessing of a kind replaces the running one; the label follows on the next tick.
void MainHandler::boostDonation(float donbonus, int32_t duration) {
  highlightFX("donationBonusMultiplyText", "fx_blessing_don", "UI");
  playsound("snd_fx_blessing1");
  auto tx = prefs.transaction();
  state.game_bonus_donation = donbonus;
  state.game_bonus_donation_time = timeAfter(timeStamp(), duration);
  saveDataF("game_bonus_donation", state.game_bonus_donation);
  saveDataI("game_bonus_donation_time", state.game_bonus_donation_time);
  tx.commit();
}

void MainHandler::boostFervor(float fervbonus, int32_t duration) {
  highlightFX("fervorBonusMultiplyText", "fx_blessing_ferv", "UI");
  playsound("snd_fx_blessing2");
  auto tx = prefs.transaction();
  state.game_bonus_prayfervor = fervbonus;
  state.game_bonus_prayfervor_time = timeAfter(timeStamp(), duration);
  saveDataF("game_bonus_prayfervor", state.game_bonus_prayfervor);
  saveDataI("game_bonus_prayfervor_time", state.game_bonus_prayfervor_time);
  tx.commit();
}

}  // namespace kv::game
