// Fervor: what the altar gives every second (permanent, temporary, and the yield of one
// prayer with its percentage bonuses), the level it has reached, and the bar toward the
// next level.
#include "engine/engine.h"
#include "engine/render/components.h"
#include "game/core/level_table.h"
#include "game/core/main_handler.h"
#include "game/core/number_text.h"
#include "game/core/rounding.h"
#include "game/core/widgets.h"
#include "game/economy/fervor_bar_handler.h"

namespace kv::game {

void MainHandler::setFervor(std::span<const SlotKeys> arrtargettemp,
                            std::span<const SlotKeys> arrtargetperm) {
  World& w = engine().world();
  int32_t now = timeStamp();
  // Every key is read afresh: a purchase or an offering counts from the next second on.
  // Only slots the current table carries (an active anchor) count.
  int64_t perm = getDataI("game_scene_obj_ferv");
  int64_t temp = 0;
  for (const SlotKeys& s : arrtargettemp)
    if (now < getDataI(s.end) && w.findActive(s.name)) temp += getDataI(s.offeringFerv);
  for (const SlotKeys& s : arrtargetperm)
    if (w.findActive(s.name)) perm += getDataI(s.objFerv);

  state.permFervor = static_cast<float>(perm);
  state.tempFervor = static_cast<float>(temp);
  state.bonusFervor = static_cast<float>(temp + perm);

  // Percent bonuses add up: a 20% mantra and a 30% blessing raise a prayer by 50%.
  float m = state.bonusFervorMultiply + state.game_bonus_prayfervor;
  if (m > 0) {
    state.bonusFervor = roundHalfEven(static_cast<float>(temp + perm) * (m / 100.f + 1.f));
    setText(fervorBonusMultiplyText, percentText(m));
  } else {
    setText(fervorBonusMultiplyText, "");
  }

  // After the prayer yield, so a donation blessing raises donations and not prayers.
  float b = state.game_bonus_donation;
  if (b > 0) {
    state.permFervor = roundHalfEven(state.permFervor * (b / 100.f + 1.f));
    setText(donationBonusMultiplyText, percentText(b));
  } else {
    setText(donationBonusMultiplyText, "");
  }

  scratch_.clear();
  appendNumber(scratch_, state.tempFervor);
  setText(fervorTempText, scratch_);
  scratch_.assign("+");
  appendNumber(scratch_, state.permFervor);
  setText(fervorPermText, scratch_);
  scratch_.assign("+");
  appendNumber(scratch_, state.bonusFervor);
  setText(fervorBonusText, scratch_);
}

namespace {
void showLevel(const ObjRef& level, const ObjRef& next, const ObjRef& threshold, int32_t l) {
  LevelSpan span = levelSpan(l);
  setText(level, numberText(l));
  // The last level has no next one to name; its threshold stays as the goal reached.
  setText(next, span.top ? std::string() : numberText(l + 1));
  setText(threshold, numberText(span.top ? span.lo : span.hi));
}
}  // namespace

void MainHandler::initFervorBar() {
  int32_t l = clampLevel(getDataI("player_fervor_level"));
  showLevel(fervorLevel, fervorLevelNext, nextlvlexpText, l);
  float f = levelSpan(l).fraction(state.fervor);
  if (FervorBarHandler* bar = fervorBarHandler()) {
    bar->currentscale = f;
    bar->currentscale2 = f;
  }
  if (Object* o = engine().world().find("fervorBar3")) setFill(ObjRef(o), f);
  if (Object* o = engine().world().find("fervorBar4")) setFill(ObjRef(o), f);
}

void MainHandler::setFervorBar() {
  Engine& e = engine();
  int32_t l = clampLevel(getDataI("player_fervor_level"));
  if (Object* src = e.world().find("mantraAudioSource"))
    if (auto* audio = src->getComponent<AudioSource>())
      e.tweens().fadeAudio(*audio, 0, 1, TweenOptions{.duration = 2});
  setText(mantraText, "");
  setShown(mantra, false);
  for (auto statue : {"mainStatue1", "mainStatue2", "mainStatue3"}) spawnFX(statue, "fx_pray");
  playsound("snd_pray");
  if (FervorBarHandler* bar = fervorBarHandler())
    bar->setscale(levelSpan(l).fraction(state.fervor));
}

void MainHandler::levelup() {
  Engine& e = engine();
  playsound("snd_lvlup");
  int32_t l = clampLevel(getDataI("player_fervor_level") + 1);
  saveDataI("player_fervor_level", l);
  state.player_fervor_level = l;

  ObjRef level = fervorLevel, next = fervorLevelNext, threshold = nextlvlexpText;
  if (panelUI) {
    if (Object* o = panelUI->findDescendant("fervorLevel")) level = o;
    if (Object* o = panelUI->findDescendant("fervorLevelNext")) next = o;
    if (Object* o = panelUI->findDescendant("nextlvlexpText")) threshold = o;
    if (Object* bar = panelUI->findDescendant("fervorBar3"))
      if (auto* sparkle = bar->getComponentInChildren<ParticleEmitter>()) sparkle->play();
  }
  showLevel(level, next, threshold, l);
  spawnFX("mainStatue1", "fx_lvl_up");
  if (state.player_fervor_level <= 4) {
    msg(line(state.text.arrmsg, 2));
    state.last_action = "levelUpFervor";
  }

  float f = levelSpan(l).fraction(state.fervor);
  if (FervorBarHandler* bar = fervorBarHandler()) bar->setscale(f);
  if (Object* o = e.world().find("fervorBar4")) setFill(ObjRef(o), f);
}

void MainHandler::modFervor(int32_t val) {
  state.fervor += static_cast<float>(val);
  setText(fervorText, numberText(state.fervor));
}

}  // namespace kv::game
