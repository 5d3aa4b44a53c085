/*
 * Turns one tap on a gem into a saved find and a chain of tweens that ends in the payout. The tap
 * handler passes its checks, records the find at once and starts the flight; the coins come only
 * when the last tween completes, which also destroys the object. The clicked flag keeps further
 * taps out during that flight.
 */
#include "game/activities/hidden_gem_clicked.h"

#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/components.h"
#include "game/core/main_handler.h"

namespace kv::game {

void hiddenGemClicked::start() {
  main = engine().world().find("mainHandler");
}

void hiddenGemClicked::onPointerUpAsButton() {
  if (!main) main = engine().world().find("mainHandler");
  MainHandler* mh = main ? main->getComponent<MainHandler>() : nullptr;
  if (!mh || clicked) return;
  if (mh->state.tutorial_stage < kFirstStage) return;
  if (engine().pointerOverUi()) return;

  mh->addGem();
  mh->state.last_action = "collectGems";
  mh->playsound("snd_gem");
  clicked = true;
  mh->saveDataI(object().name(), 1);
  flyAway();
}

void hiddenGemClicked::flyAway() {
  Object& gem = object();
  // Weightless and out of the way of everything else while it flies.
  if (auto* c = gem.getComponentInChildren<Collider>()) c->isTrigger = true;
  if (auto* rb = gem.getComponent<RigidBody>()) {
    rb->useGravity = false;
    rb->mass = 0;
    rb->isKinematic = false;
    rb->constraints = false;
  }

  Engine& e = engine();
  TweenSystem& tw = e.tweens();
  Vec3 target = gem.worldPosition();
  if (Camera* cam = e.mainCamera()) {
    Object& c = cam->object();
    // 1.25 units ahead of the camera and a ninth of a unit up. With no main camera the target
    // stays the gem's own position.
    target = c.worldPosition() + c.forward() * 1.25f + c.up() / 9.f;
  }
  TweenOptions to;
  to.duration = 0.5f;
  to.ease = Ease::InOutSine;
  to.world = true;
  tw.moveTo(gem, target, to);

  TweenOptions straighten;
  straighten.duration = 0.5f;
  straighten.ease = Ease::InOutBack;
  tw.rotateTo(gem, {0, 0, 0}, straighten);

  TweenOptions spin;
  // Starts as the flight ends at 0.5 s and lasts until 3.5 s, the delay of the slide away.
  spin.delay = 0.5f;
  spin.duration = 3;
  spin.ease = Ease::OutSine;
  tw.rotateBy(gem, {0, 1, 0}, spin);

  if (auto* sparkle = gem.getComponentInChildren<ParticleEmitter>()) sparkle->play();

  TweenOptions away;
  away.delay = 3.5f;
  away.duration = 0.25f;
  away.ease = Ease::InOutSine;
  away.selfSpace = true;
  away.onComplete = [g = ObjRef(&gem)] {
    if (g)
      if (auto* c = g->getComponent<hiddenGemClicked>()) c->credit();
  };
  tw.moveBy(gem, {2, 0, 0}, away);
}

void hiddenGemClicked::credit() {
  // Without the controller no coins are paid, but the gem still goes.
  if (MainHandler* mh = main ? main->getComponent<MainHandler>() : nullptr) mh->collectCoin(kCoins);
  engine().world().destroy(object());
}

}  // namespace kv::game
