// The light-ray choice.
#include "game/scenes/set_godray.h"

#include "engine/engine.h"
#include "game/core/main_handler.h"

namespace kv::game {

// Goes through the MainHandler on "mainHandler" for both the effect and the save; without one it
// logs a warning and the name is neither shown nor stored.
void setGodray::setray(std::string_view gr) {
  Object* main = engine().world().find("mainHandler");
  MainHandler* mh = main ? main->getComponent<MainHandler>() : nullptr;
  if (!mh) {
    engine().log().warn("light rays: no game controller to show \"" + std::string(gr) + "\"");
    return;
  }
  mh->spawnFX("godRays", gr);
  mh->saveDataS("game_godray", gr);
}

}  // namespace kv::game
