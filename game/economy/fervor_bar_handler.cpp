// The fervor bar animation, one step per frame.
#include "game/economy/fervor_bar_handler.h"

#include <algorithm>

#include "engine/engine.h"
#include "game/core/level_table.h"
#include "game/core/main_handler.h"
#include "game/core/widgets.h"

namespace kv::game {

void FervorBarHandler::bind() {
  World& w = engine().world();
  main = w.find("mainHandler");
  r3 = w.find("fervorBar3");
  r4 = w.find("fervorBar4");
  bound_ = true;
}

void FervorBarHandler::start() {
  if (!bound_) bind();
}

float FervorBarHandler::fill(const ObjRef& bar) const {
  if (Object* o = bar.get())
    if (auto* img = o->getComponent<Image>()) return img->fillAmount();
  return 0;
}

void FervorBarHandler::setscale(float barscale) {
  barscale = std::min(barscale, 1.f);
  speed = barscale - fill(r3);
  co = engine().routines().start(animate(barscale), &object());
}

Routine FervorBarHandler::animate(float barscale) {
  LifeToken::Watch watch = life_.watch();
  for (;;) {
    if (currentscale < barscale) {
      if (speed > 0) {
        float dt = engine().deltaTime();
        currentscale = std::min(currentscale + dt * speed * 0.125f, barscale);
        currentscale2 = std::min(currentscale2 + dt * speed * 2.f, barscale);
      } else {
        // A bar below its own image (a save whose fervor lies under the level's start) has
        // no distance to cover; it jumps instead of waiting forever.
        currentscale = currentscale2 = barscale;
      }
      setFill(r3, currentscale);
      setFill(r4, currentscale2);
      co_await nextFrame();
      if (!alive(watch)) co_return;
      continue;
    }
    setFill(r3, barscale);
    if (currentscale >= 1) {
      MainHandler* mh = main ? main->getComponent<MainHandler>() : nullptr;
      if (mh && mh->state.player_fervor_level < kTopLevel) {
        currentscale = 0;
        setFill(r3, 0);
        setFill(r4, 0);
        mh->levelup();
        if (!alive(watch)) co_return;
      }
      // At the top of the table the bar stays full: there is no level above to reach.
    }
    // After a level-up `co` is the animation levelup has just started (it has taken its
    // first step); stopping it leaves the main bar resting just above empty while the
    // preview shows the new level's fill. The next prayer moves the main bar on.
    engine().routines().stop(co);
    co_return;
  }
}

}  // namespace kv::game
