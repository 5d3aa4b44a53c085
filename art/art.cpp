// Registration of every art family and the building of the main scene.
#include "art/art.h"

#include <string>
#include <vector>

#include "art/effects.h"
#include "art/house_video.h"
#include "art/hud.h"
#include "art/icons.h"
#include "art/main_scene.h"
#include "art/models/models.h"
#include "art/portraits.h"
#include "art/scenes/scenes.h"
#include "art/sounds.h"
#include "art/sprite_on_show.h"
#include "engine/engine.h"

namespace kv::art {

namespace {

// The pop-up templates are also prefabs, for code that would rather build a fresh copy
// than clone the hidden ones on the canvas.
void registerTemplates(Engine& engine) {
  Resources& res = engine.resources();
  res.registerPrefab("selPanel", [&engine](Object& root) {
    hud::Kit kit(engine);
    hud::fillSelPanel(kit, root);
  });
  res.registerPrefab("selbtn", [&engine](Object& root) {
    hud::Kit kit(engine);
    hud::fillSelButton(kit, root);
  });
  res.registerPrefab("kaucimstick", [&engine](Object& root) {
    hud::Kit kit(engine);
    hud::fillOracleStick(kit, root);
  });
}

}  // namespace

void registerAll(Engine& engine) {
  registerIcons(engine.resources());
  registerPortraits(engine.resources());
  registerEffects(engine.resources());
  registerSounds(engine.resources());
  registerScenes(engine.resources());
  registerSceneIcons(engine.resources());
  registerTemplates(engine);
  registerAltarModels(engine);
  registerHouseVideo(engine);
}

void buildMainScene(Engine& engine) {
  if (engine.world().find("mainHandler")) {
    engine.log().warn(
        "the main scene is already built; building it again would double every widget");
    return;
  }
  // Components wake once every field is set (emitters that must not play at once, sources).
  World::BuildScope scope(engine.world());
  buildSceneRig(engine);
  hud::buildCanvas(engine);
  hud::buildCaptureCanvas(engine);
  // The icons that show from the start are painted side by side on helper threads as the
  // scene's components wake, so each widget finds its picture made or nearly made.
  std::vector<std::string> shown;
  engine.world().forEach<SpriteOnShow>([&](SpriteOnShow& icon) {
    if (!icon.sprite.empty()) shown.push_back(icon.sprite);
  });
  engine.resources().prefetch(shown, {});
}

}  // namespace kv::art
