// The refresh-all actions for candles, cups and incense sticks.
#include "game/altar/refresh_actions.h"

#include "engine/engine.h"
#include "game/altar/candle_behavior.h"
#include "game/altar/cup_behavior.h"
#include "game/altar/incense_stick_behavior.h"
#include "game/core/main_handler.h"

namespace kv::game {

namespace {

// A missing child is passed over, so a stick lacking flame or smoke still gets the rest restored.
void showAt(Object* o, Vec3 local) {
  if (!o) return;
  o->setLocalPosition(local);
  o->setActive(true);
}

}  // namespace

void RefreshAction::awake() {
  source = object().getComponent<AudioSource>();
}

// Each action calls this before looking for objects, so the sound and the coins happen even when
// nothing in the scene matches.
void RefreshAction::payAndPlay() {
  if (source && snd) source->playOneShot(snd);
  // Looked up until found and then kept; without a controller the coins stay as they are and the
  // refresh still goes on.
  if (!MH)
    if (Object* main = engine().world().find("mainHandler")) MH = main->getComponent<MainHandler>();
  if (MH) MH->modCoin(cost);
}

void ResetCandle::resetCandlesNow() {
  payAndPlay();
  for (Object* o : engine().world().findAllContaining("inst_Candle")) {
    auto* b = o->getComponent<CandleBehavior>();
    if (!b) continue;
    if (Object* body = o->findChild("candle")) {
      // A candle stands along its z axis, so the height goes last and the width fills x and y; an
      // incense stick has its height in y.
      body->setLocalScale({b->candleSizeWidth, b->candleSizeWidth, b->candleSizeHeight});
      body->setActive(true);
    }
    if (Object* flame = o->findChild("flame")) {
      // A height of 1 puts the flame at 0, and a height of 3 at 0.02.
      flame->setLocalPosition({0, 0, (b->candleSizeHeight - 1) / 100});
      flame->setActive(true);
    }
  }
}

void ResetCup::resetCupsNow() {
  payAndPlay();
  for (Object* o : engine().world().findAllContaining("inst_cup")) {
    auto* b = o->getComponent<CupBehavior>();
    Object* liquid = o->findChild("liquid_volume");
    // Names are matched by fragment, so an object without the cup component or its liquid is
    // skipped.
    if (!b || !liquid) continue;
    engine().tweens().scaleTo(*liquid,
                              {b->liquidSizeWidth, b->liquidSizeHeight, b->liquidSizeWidth},
                              TweenOptions{.duration = 0.5f});
    liquid->setActive(true);
  }
}

void ResetIncense::resetIncenseNow() {
  payAndPlay();
  for (Object* o : engine().world().findAllContaining("inst_incense_stick")) {
    auto* b = o->getComponent<IncenseStickBehavior>();
    if (!b) continue;
    if (Object* body = o->findChild("incense")) {
      body->setLocalScale({b->incenseSizeWidth, b->incenseSizeHeight, b->incenseSizeWidth});
      body->setActive(true);
    }
    showAt(o->findChild("flame"), {0, 2 * b->incenseSizeHeight, 0});
    showAt(o->findChild("smoke"), {0, 2 * b->incenseSizeHeight, 0});
  }
}

}  // namespace kv::game
