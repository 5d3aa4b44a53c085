// The small feedback operations every part of the game uses: the transient message, the
// delayed closing of a panel, one-shot sounds, and effects on named anchors.
#include "engine/engine.h"
#include "game/core/main_handler.h"
#include "game/core/widgets.h"

namespace kv::game {

void MainHandler::msg(std::string_view txt) {
  // The tutorial speaks for itself; messages would talk over it.
  if (state.tutorial_active) return;
  Object* box = msgBg.get();
  if (!box) return;
  box->setActive(true);
  setText(msgText, txt);

  TweenSystem& tw = engine().tweens();
  tw.stop(msgMove_);
  box->setLocalPosition({msgRest_.x, msgRest_.y, 2});
  msgMove_ = tw.moveTo(*box, msgRest_, TweenOptions{.duration = 0.5f, .ease = Ease::InOutSine});
  // Each message hides the box four seconds after it was shown; a second message within
  // those four seconds shows its text until the first one's time is up.
  LifeToken::Watch watch = life_.watch();
  tw.timer(
      *box,
      TweenOptions{.delay = 3, .duration = 1, .ease = Ease::InOutSine, .onComplete = [this, watch] {
                     if (alive(watch)) remmsg();
                   }});
}

void MainHandler::remmsg() {
  setShown(msgBg, false);
}

void MainHandler::ClosePanel(Object& go) {
  engine().routines().start(ClosePanelDelayRoutine(go), &go);
}

// The panel hides a moment later so the button's own click finishes first.
Routine MainHandler::ClosePanelDelayRoutine(Object& go) {
  ObjRef panel(&go);
  co_await waitSeconds(0.01f);
  if (panel) panel->setActive(false);
}

void MainHandler::playsound(std::string_view snd) {
  if (!source) return;
  if (ClipPtr clip = engine().resources().clip(snd)) source->playOneShot(std::move(clip));
}

namespace {
// The effect built at the world origin, then seated on its anchor.
Object* createEffect(Engine& e, std::string_view fx, Object& anchor, std::string_view name) {
  Object* o = e.resources().instantiate(fx, &anchor);
  if (!o) return nullptr;
  o->setName(std::string(name));
  o->setLocalPosition({0, 0, 0});
  return o;
}
}  // namespace

void MainHandler::spawnFX(std::string_view target, std::string_view fx) {
  World& w = engine().world();
  Object* anchor = w.find(target);
  if (!anchor) return;  // a slot the current table does not carry
  if (Object* old = anchor->findChild("inst_fx")) w.destroy(*old);
  createEffect(engine(), fx, *anchor, "inst_fx");
}

void MainHandler::removeFX(std::string_view target) {
  World& w = engine().world();
  if (Object* anchor = w.find(target))
    if (Object* old = anchor->findChild("inst_fx")) w.destroy(*old);
}

void MainHandler::highlightFX(std::string_view target, std::string_view fx,
                              std::string_view layer) {
  World& w = engine().world();
  Object* anchor = w.find(target);
  if (!anchor) return;
  remhighlightFX();
  if (Object* o = createEffect(engine(), fx, *anchor, "inst_fxhl")) o->setLayer(std::string(layer));
}

void MainHandler::remhighlightFX() {
  World& w = engine().world();
  // A copy: destroying takes the object out of the list being walked.
  std::vector<Object*> all = w.findAll("inst_fxhl");
  for (Object* o : all) w.destroy(*o);
}

void MainHandler::showNotice(std::string_view text) {
  if (!noticePanel) {
    engine().log().warn("no notice panel in the scene to tell the player: " + std::string(text));
    return;
  }
  setShown(noticePanel, true);
  setText(noticeText, text);
  if (noticeOk)
    if (auto* ok = noticeOk->getComponent<Button>()) {
      ok->clearListeners();
      ObjRef panel = noticePanel;
      ok->addListener([panel] { setShown(panel, false); });
    }
}

}  // namespace kv::game
