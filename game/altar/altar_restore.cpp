// Rebuilding the altar from the store: the table, then every slot of its size with its
// permanent model and, where it has one, its consumable in whatever state its saved times
// say. Nothing here writes a key; a spent offering is made like any other and shows spent.
#include <string>

#include "engine/engine.h"
#include "engine/render/components.h"
#include "game/altar/altar_slots.h"
#include "game/altar/candle_behavior.h"
#include "game/altar/catalogue.h"
#include "game/altar/cup_behavior.h"
#include "game/altar/food_rot_behavior.h"
#include "game/altar/gallery_picture.h"
#include "game/altar/incense_stick_behavior.h"
#include "game/altar/model_placement.h"
#include "game/core/main_handler.h"
#include "game/core/number_text.h"
#include "game/core/widgets.h"

namespace kv::game {

namespace {

std::string slotKey(std::string_view slot, std::string_view suffix) {
  std::string k = "game_";
  k += slot;
  k += suffix;
  return k;
}

}  // namespace

void MainHandler::rebuildAltar() {
  World& w = engine().world();
  // Models left in the slots from before are replaced by what the keys say.
  for (Object* o : w.findAllContaining("inst_obj", true)) w.destroy(*o);
  state.table_prefab = getDataS("game_table_obj_prefab");
  state.table_size = getDataI("game_table_obj_size");
  if (state.table_size < kMinTableSize || state.table_size > kMaxTableSize) {
    // A damaged or edited size: the table model itself says how big it is. The key is
    // left as it is; the next table bought writes it anew.
    int32_t fromModel = tableSizeOfPrefab(state.table_prefab);
    engine().log().warn("the saved table size " + std::to_string(state.table_size) +
                        " is outside 1 to 5; " +
                        (fromModel ? "the altar is laid out for the size of \"" +
                                         state.table_prefab + "\", " + std::to_string(fromModel)
                                   : std::string("no slot is filled")));
    if (fromModel) state.table_size = fromModel;
  }
  spawnTable("table");
  populateTable();
}

void MainHandler::spawnTable(std::string_view target) {
  std::string prefab = getDataS(slotKey(target, "_obj_prefab"));
  if (prefab.empty()) return;
  Object* anchor = engine().world().find(target);
  if (!anchor) {
    engine().log().warn("the scene has no \"" + std::string(target) + "\" to stand the table on");
    return;
  }
  Object* model = createInSlot(engine(), prefab, *anchor, {0, 0, 0});
  if (!model) return;
  model->setName("inst_obj");
  state.permFervor += static_cast<float>(getDataI(slotKey(target, "_obj_ferv")));
}

void MainHandler::populateTable() {
  state.permFervor = 0;
  for (const SlotFill& s : slotsOfTableSize(state.table_size)) {
    switch (s.family) {
      case SlotFamily::Permanent:
        spawnObj(s.slot);
        break;
      case SlotFamily::Plate:
        initOfferings(s.slot);
        break;
      case SlotFamily::Cup:
        initDrinks(s.slot);
        break;
      case SlotFamily::IncenseHolder:
        initIncense(s.slot);
        break;
      case SlotFamily::Candle:
        initCandles(s.slot);
        break;
    }
  }
  setText(fervorTempText, numberText(state.tempFervor));
  setText(fervorPermText, "+" + numberText(state.permFervor));
  setText(fervorBonusText, "+" + numberText(state.permFervor + state.tempFervor));
}

Object* MainHandler::slotAnchor(std::string_view target) {
  Object* anchor = engine().world().find(target);
  if (!anchor)
    engine().log().warn("the table has no slot \"" + std::string(target) +
                        "\"; nothing is placed there");
  return anchor;
}

void MainHandler::spawnObj(std::string_view target) {
  std::string prefab = getDataS(slotKey(target, "_obj_prefab"));
  if (prefab.empty()) return;  // the slot stays without a permanent model
  Object* anchor = slotAnchor(target);
  if (!anchor) return;
  Object* model = createInSlot(engine(), prefab, *anchor, {0, 0, 0});
  if (!model) return;
  model->setLocalScale({1, 1, 1});
  model->setName("inst_obj");
  state.permFervor += static_cast<float>(getDataI(slotKey(target, "_obj_ferv")));

  std::string picture = getDataS(slotKey(target, "_obj_picture"));
  if (picture.empty()) return;
  auto* face = model->findPath("picture");
  auto* renderer = face ? face->getComponent<MeshRenderer>() : nullptr;
  if (!renderer) {
    engine().log().warn("\"" + prefab + "\" in " + std::string(target) +
                        " has no \"picture\" to show the saved photo on");
    return;
  }
  if (TexturePtr tex = loadGalleryPicture(engine(), picture, kFramePictureSize))
    renderer->material.texture = std::move(tex);
}

void MainHandler::initOfferings(std::string_view target) {
  spawnObj(target);
  std::string prefab = getDataS(slotKey(target, "_offering_prefab"));
  if (prefab.empty()) return;  // an empty plate
  Object* anchor = engine().world().find(target);
  if (!anchor) return;  // spawnObj has said so
  Object* model = createLoose(engine(), prefab);
  if (!model) return;
  if (auto* rot = model->getComponent<FoodRotBehavior>()) {
    rot->timeCreated = getDataI(slotKey(target, "_start"));
    rot->timeWillEnd = getDataI(slotKey(target, "_end"));
    rot->setRot();
  }
  seat(*model, *anchor, {0, 0, 0});
  model->setName("inst_" + std::string(target));
}

void MainHandler::initDrinks(std::string_view target) {
  spawnObj(target);
  Object* anchor = engine().world().find(target);
  Object* cup = anchor ? anchor->findChild("inst_obj") : nullptr;
  auto* behavior = cup ? cup->getComponent<CupBehavior>() : nullptr;
  Object* liquid = cup ? cup->findChild("liquid_volume") : nullptr;
  if (!behavior || !liquid) {
    // Only an edited save leaves a drink slot without its cup; the drink's fervor still
    // counts by its keys, there is just nothing to show it in.
    if (anchor)
      engine().log().warn(std::string(target) + " has no cup with a liquid (\"" +
                          getDataS(slotKey(target, "_obj_prefab")) + "\"); its drink is not shown");
    return;
  }
  Color c = liquidColor(getDataS(slotKey(target, "_color")));
  for (std::string_view part : {"glass_liquid", "refraction"})
    if (Object* o = liquid->findDescendant(part))
      if (auto* mr = o->getComponent<MeshRenderer>()) mr->material.color = c;
  behavior->timeCreated = getDataI(slotKey(target, "_start"));
  behavior->timeWillEnd = getDataI(slotKey(target, "_end"));
  behavior->setLiquid();
}

void MainHandler::initIncense(std::string_view target) {
  spawnObj(target);
  std::string prefab = getDataS(slotKey(target, "_offering_prefab"));
  if (prefab.empty()) return;  // an empty holder
  Object* anchor = engine().world().find(target);
  if (!anchor) return;
  Object* model = createLoose(engine(), prefab);
  if (!model) return;
  int32_t start = getDataI(slotKey(target, "_start"));
  int32_t end = getDataI(slotKey(target, "_end"));
  for (const auto& stick : model->children())
    if (auto* b = stick->getComponent<IncenseStickBehavior>()) {
      b->timeCreated = start;
      b->timeWillEnd = end;
      b->setBehavior();
    }
  seat(*model, *anchor, {0, 0, 0});
  model->setName("inst_" + std::string(target));
}

void MainHandler::initCandles(std::string_view target) {
  std::string prefab = getDataS(slotKey(target, "_offering_prefab"));
  if (prefab.empty()) {
    // Every game writes a candle into both slots on its first run and nothing empties
    // them; only an edited save gets here, and the slot simply stays bare.
    engine().log().warn(std::string(target) + " has no candle saved; the slot stays bare");
    return;
  }
  Object* anchor = slotAnchor(target);
  if (!anchor) return;
  Object* model = createLoose(engine(), prefab);
  if (!model) return;
  if (auto* b = model->getComponent<CandleBehavior>()) {
    b->timeCreated = getDataI(slotKey(target, "_start"));
    b->timeWillEnd = getDataI(slotKey(target, "_end"));
    b->setBehavior();
  }
  seat(*model, *anchor, {0, 0, 0});
  model->setName("inst_" + std::string(target));
}

}  // namespace kv::game
