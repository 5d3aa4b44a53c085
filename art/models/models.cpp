// One kit for every family of altar models, its builders registered as prefabs.
#include "art/models/models.h"

#include <memory>
#include <string>

#include "art/item_icons.h"
#include "art/models/families.h"
#include "engine/engine.h"

namespace kv::art {

void registerAltarModels(Engine& engine) {
  auto kit = std::make_shared<models::ModelKit>();
  models::addTables(*kit);
  models::addStatues(*kit);
  models::addExtras(*kit);
  models::addFrames(*kit);
  models::addPlates(*kit);
  models::addCups(*kit);
  models::addCensers(*kit);
  models::addOfferings(*kit);
  models::addIncense(*kit);
  models::addCandles(*kit);
  // The resources keep the kit (and its shared meshes) alive as long as they serve models.
  for (const auto& [name, build] : kit->models())
    engine.resources().registerPrefab(name, [kit, key = name](Object& root) {
      if (const auto* b = kit->builder(key)) (*b)(root);
    });
  registerItemIcons(engine, kit);
}

}  // namespace kv::art
