// The real main scene after the tutorial: a first run, then a relaunch with the tutorial
// finished and no visitor due, as a player who has played a while finds it. Presses go
// through the engine's input as a finger's would.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/physics/physics.h"
#include "engine/render/components.h"
#include "engine/ui/ui.h"
#include "game/interaction/click_event_handler.h"
#include "tests/game/support/main_scene_game.h"

namespace kv::test {

struct PlayedGame : MainSceneGame {
  // `before` writes more keys between the two runs (a bigger table, offerings placed).
  explicit PlayedGame(int32_t stage = 36,
                      const std::function<void(PreferencesStore&)>& before = {}) {
    launch();
    run(0.5);
    close();
    clock.advance(60);
    {
      // The store between two runs, as the driver's `set` writes it.
      Log log(false);
      auto s = PreferencesStore::open(dir.path(), log);
      s->setInt("game_tutorial_stage", stage);
      s->setInt("game_last_visitor_time", 2'000'000'000);
      if (before) before(*s);
    }
    launch();
    run(0.5);
  }

  game::ClickEventHandler& ceh() { return *game->clickEventHandler(); }
  game::MainHandler& mh() { return *game->mainHandler(); }
  game::GameState& state() { return game->state(); }
  Object* find(std::string_view n) const { return engine->world().findPath(n); }
  bool shown(std::string_view n) const { return find(n) && find(n)->activeInHierarchy(); }
  std::string text(std::string_view n) const {
    Object* o = find(n);
    Label* l = o ? findLabel(*o) : nullptr;
    return l ? l->text : "<none>";
  }
  int32_t now() const { return static_cast<int32_t>(clock.now()); }

  // A slot anchor of this name in front of the camera that shows the scene, with a collider
  // a tap's ray meets before anything of the altar behind it.
  Object& slotInView(std::string name, Vec2 offset = {0, 0}) {
    Camera* cam = engine->mainCamera();
    Object& c = cam->object();
    Object& o = engine->world().create(std::move(name));
    o.setPersistent(true);
    o.setWorldPosition(c.worldPosition() + c.forward() * 2.f + c.right() * offset.x +
                       c.up() * offset.y);
    o.addComponent<BoxCollider>().size = {0.3f, 0.3f, 0.3f};
    return o;
  }
  Vec2 screenOf(const Object& o) const {
    if (auto* rt = o.getComponent<RectTransform>()) return rt->screenRect().center();
    Vec3 at = o.worldPosition();
    if (auto* c = o.getComponent<Collider>()) at = o.worldMatrix().transformPoint(c->center);
    Vec3 s = engine->mainCamera()->worldToScreenPoint(at);
    return {s.x, s.y};
  }
  // Presses where the object shows for `frames` frames and releases in the next, as the
  // script driver's `hold` does.
  void hold(const Object& o, int frames) { holdAt(screenOf(o), frames); }
  void holdAt(Vec2 p, int frames) {
    Input& in = engine->input();
    in.pointerMove(p);
    in.pointerDown(p);
    for (int i = 0; i < frames; ++i) run(1.0 / 60, 1.0 / 60);
    in.pointerUp(p);
    run(1.0 / 60, 1.0 / 60);
  }
  void tap(const Object& o) { hold(o, 1); }
  void tap(std::string_view name) { tap(*find(name)); }
};

}  // namespace kv::test
