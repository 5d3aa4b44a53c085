// The main tick: once a second the game hides the interface after an idle spell, turns
// the prayer, collect and ad buttons on and off, ends blessings, recomputes fervor,
// redraws the three countdowns and pays donations into the box.
#include <cmath>

#include <algorithm>

#include "engine/engine.h"
#include "game/core/main_handler.h"
#include "game/core/number_text.h"
#include "game/core/time_format.h"
#include "game/core/widgets.h"
#include "game/economy/donations.h"

namespace kv::game {

Routine MainHandler::UpdateRoutine() {
  LifeToken::Watch watch = life_.watch();
  bool first = true;
  for (;;) {
    tickPass(!first);
    first = false;
    co_await waitSeconds(secondsToNextPass());
    if (!alive(watch)) co_return;
  }
}

double MainHandler::secondsToNextPass() const {
  // A second of game time, lined up with the turns of the wall clock's seconds. A wait
  // resumes up to a frame late; waiting a plain second each time, the lateness added up
  // until a pass slipped across a turn and every countdown on screen jumped a second. A
  // pass at a turn (or just after it) reads the second that has just begun. A pass within
  // a millisecond of a turn counts as at it: frame times summed in floating point land a
  // hair either side of a whole second.
  double wall = engine().clock().now();
  double intoSecond = wall - std::floor(wall);
  if (intoSecond > 0.999) intoSecond -= 1.0;
  return 1.0 - intoSecond;
}

void MainHandler::tickPass(bool countIdle) {
  if (countIdle && ++noActionTimer == 16) setShown(panelUI, false);

  int32_t now = timeStamp();

  // A blessing ends in memory only; its keys stay until the next blessing of its kind.
  if (state.game_bonus_donation_time < now) {
    state.game_bonus_donation = 0;
    setText(donationBonusMultiplyText, "");
  }
  if (state.game_bonus_prayfervor_time < now) {
    state.game_bonus_prayfervor = 0;
    setText(fervorBonusMultiplyText, "");
  }

  setFervor(arrfervtargetstemp, arrfervtargetsperm);

  recoverDonationClock(now);
  countdown(prayer_interval, state.player_fervor_last_collect, timeLeftPray, timeBarPray);
  countdown(donation_time, state.game_last_donation, timeLeftDonation, timeBarDonation);
  countdown(state.oracle_interval, state.player_last_oracle, timeLeftOracle, timeBarOracle);

  if (static_cast<int64_t>(now) - state.game_last_donation > donation_time) payDonations(now);

  gateButtons(now);
}

// Nothing between the top of the pass and here changes what the prayer and ad buttons
// depend on, so they are decided together with the collect button after the payment.
void MainHandler::gateButtons(int32_t now) {
  setInteractable(btnPray,
                  static_cast<int64_t>(now) - state.player_fervor_last_collect > prayer_interval);
  setShown(btnAd, static_cast<int64_t>(now) - state.game_last_ad > ad_interval &&
                      state.tutorial_stage >= 36);
  setInteractable(btnCollect, state.coinsTC > 0 && state.tutorial_stage >= 19);
  if (state.tutorial_stage <= 15) setInteractable(btnPray, false);
}

void MainHandler::countdown(int32_t interval, int32_t last, const ObjRef& label,
                            const ObjRef& bar) {
  auto elapsed = static_cast<float>(static_cast<int64_t>(timeStamp()) - last);
  float remaining = static_cast<float>(interval) - elapsed;
  if (remaining > -1) {
    tohhmmss(remaining, scratch_);
    setText(label, scratch_);
  } else {
    setText(label, "");
  }
  setFill(bar, std::min(elapsed / static_cast<float>(interval), 1.f));
}

void MainHandler::payDonations(int32_t now) {
  float n = donationPeriods(now, state.game_last_donation, donation_time);
  float credit = donationCredit(n, state.permFervor, state.game_bonus_donation);
  if (credit + state.coinsTC > state.coinsTCMAX) credit = state.coinsTCMAX - state.coinsTC;
  // A full box takes nothing, and its period start stays where it is.
  if (credit <= 0) return;

  auto tx = prefs.transaction();
  state.coinsTC += credit;
  setText(coinsToCollect, numberText(state.coinsTC));
  if (source && snd_coin_receive) source->playOneShot(snd_coin_receive);
  saveDataF("player_coins_tc", state.coinsTC);
  if (panelUI)
    if (Object* box = panelUI->findChild("donationBox"))
      engine().tweens().shakePosition(
          *box, {0.01f, 0.01f, 0},
          TweenOptions{.duration = 1, .ease = Ease::OutBounce, .world = true});
  state.game_last_donation += donationAdvance(n, donation_time);
  saveDataI("game_last_donation", state.game_last_donation);
  tx.commit();
}

}  // namespace kv::game
