// Placing offerings and buying furnishings. Each purchase is one store transaction: the
// coins and the slot's keys land together or not at all, so a game killed half-way never
// keeps the coins without the item or the item without its price. Whatever could stop a
// purchase after the coins are taken (no slot, no model to place, no cup to pour into) is
// checked before they are taken.
#include <string>

#include "engine/engine.h"
#include "engine/render/components.h"
#include "game/altar/candle_behavior.h"
#include "game/altar/cup_behavior.h"
#include "game/altar/food_rot_behavior.h"
#include "game/altar/incense_stick_behavior.h"
#include "game/altar/model_placement.h"
#include "game/core/game_state.h"
#include "game/core/main_handler.h"
#include "game/core/number_text.h"
#include "game/core/prefs.h"
#include "game/core/time_format.h"
#include "game/core/widgets.h"
#include "game/interaction/click_event_handler.h"
#include "game/scenes/load_scene.h"

namespace kv::game {

namespace {

std::string slotKey(std::string_view slot, std::string_view suffix) {
  std::string k = "game_";
  k += slot;
  k += suffix;
  return k;
}

// The keys of a consumable placed now for `dur` seconds, in the order they are written.
void writeOffering(Prefs& p, std::string_view slot, int32_t ferv, std::string_view prefab,
                   int32_t now, int32_t dur, int32_t id) {
  p.saveDataI(slotKey(slot, "_offering_ferv"), ferv);
  p.saveDataS(slotKey(slot, "_offering_prefab"), prefab);
  p.saveDataI(slotKey(slot, "_start"), now);
  p.saveDataI(slotKey(slot, "_end"), timeAfter(now, dur));
  p.saveDataI(slotKey(slot, "_offering_id"), id);
}

}  // namespace

Object* ClickEventHandler::purchaseAnchor(std::string_view target, std::string_view what) {
  Object* anchor = engine().world().find(target);
  if (!anchor)
    engine().log().warn("there is no slot \"" + std::string(target) + "\" for " +
                        std::string(what) + "; nothing was bought");
  return anchor;
}

bool ClickEventHandler::pay(int32_t cost) {
  MainHandler* mh = MH();
  return mh && mh->modCoin(-cost);
}

namespace {

bool modelExists(Engine& e, std::string_view prefab, std::string_view target) {
  if (!prefab.empty() && e.resources().hasPrefab(prefab)) return true;
  e.log().warn("there is no model \"" + std::string(prefab) + "\" to place in " +
               std::string(target) + "; nothing was bought");
  return false;
}

void playOnce(AudioSource* source, const ClipPtr& clip) {
  if (source && clip) source->playOneShot(clip);
}

}  // namespace

void ClickEventHandler::addFruit(int32_t objId, int32_t ferv, int32_t cost, int32_t dur,
                                 std::string_view fruit, std::string_view target) {
  auto tx = prefs_.transaction();
  closeSelPanel();
  Object* anchor = purchaseAnchor(target, "fruit");
  if (!anchor || !modelExists(engine(), fruit, target)) return;
  if (!pay(cost)) return;
  playOnce(source, snd_offering);

  const std::string name = "inst_" + std::string(target);
  destroyGo(name);  // the fruit laid here before
  Object* model = createInSlot(engine(), fruit, *anchor, {0, 0.5f, 0});
  model->setName(name);
  for (const auto& piece : model->children())
    if (auto* mr = piece->getComponent<MeshRenderer>()) {
      Material& m = mr->material;
      m.color = {1, 1, 1, 1};
      m.floats["_BumpScale"] = 0;
      m.keywords.insert("_NORMALMAP");
      // Drawn after the plate it lies on; an opaque surface all the same.
      m.renderQueue = 3000;
    }
  model->setLocalScale({4.5f, 4.5f, 4.5f});
  playArrival(engine(), *model, Arrival{.offset = {0, -0.5f, 0}});

  const int32_t now = prefs_.timeStamp();
  if (auto* rot = model->getComponent<FoodRotBehavior>()) {
    rot->timeCreated = now;
    rot->timeWillEnd = timeAfter(now, dur);
  }
  writeOffering(prefs_, target, ferv, fruit, now, dur, objId);
  tx.commit();
}

void ClickEventHandler::addIncense(int32_t objId, int32_t ferv, int32_t cost, int32_t dur,
                                   std::string_view obj, std::string_view target) {
  auto tx = prefs_.transaction();
  closeSelPanel();
  Object* anchor = purchaseAnchor(target, "incense");
  if (!anchor || !modelExists(engine(), obj, target)) return;
  if (!pay(cost)) return;
  state_.last_action = "buyIncense" + std::to_string(objId);
  playOnce(source, snd_offering);

  const std::string name = "inst_" + std::string(target);
  destroyGo(name);
  Object* model = createInSlot(engine(), obj, *anchor, {0, 0.5f, 0});
  model->setName(name);
  model->setLocalScale({2, 2, 2});
  playArrival(engine(), *model, Arrival{.offset = {0, -0.5f, 0}});

  const int32_t now = prefs_.timeStamp();
  for (const auto& stick : model->children())
    if (auto* b = stick->getComponent<IncenseStickBehavior>()) {
      b->timeCreated = now;
      b->timeWillEnd = timeAfter(now, dur);
    }
  writeOffering(prefs_, target, ferv, obj, now, dur, objId);
  tx.commit();
}

void ClickEventHandler::addCandle(int32_t objId, int32_t ferv, int32_t cost, int32_t dur,
                                  std::string_view obj, std::string_view target) {
  auto tx = prefs_.transaction();
  closeSelPanel();
  Object* anchor = purchaseAnchor(target, "a candle");
  if (!anchor || !modelExists(engine(), obj, target)) return;
  if (!pay(cost)) return;
  state_.last_action = "buyCandle" + std::to_string(objId);
  playOnce(source, snd_offering);

  const std::string name = "inst_" + std::string(target);
  destroyGo(name);
  // It slides in from above and behind and stops on the anchor; no growing, no turn.
  Object* model = createInSlot(engine(), obj, *anchor, {0, 0.5f, -0.5f});
  model->setName(name);
  playArrival(engine(), *model, Arrival{.offset = {0, -0.5f, 0.5f}, .scale = false, .turn = false});

  const int32_t now = prefs_.timeStamp();
  if (auto* b = model->getComponent<CandleBehavior>()) {
    b->timeCreated = now;
    b->timeWillEnd = timeAfter(now, dur);
  }
  writeOffering(prefs_, target, ferv, obj, now, dur, objId);
  tx.commit();
}

void ClickEventHandler::addDrink(int32_t objId, int32_t ferv, int32_t cost, int32_t dur,
                                 std::string_view /*dn*/, std::string_view cl,
                                 std::string_view target) {
  auto tx = prefs_.transaction();
  closeSelPanel();
  // A drink fills the cup standing in the slot: nothing is made or removed.
  Object* anchor = purchaseAnchor(target, "a drink");
  Object* cup = anchor ? anchor->findChild("inst_obj") : nullptr;
  auto* behavior = cup ? cup->getComponent<CupBehavior>() : nullptr;
  Object* liquid = cup ? cup->findChild("liquid_volume") : nullptr;
  if (!anchor) return;
  if (!behavior || !liquid) {
    engine().log().warn(std::string(target) + " has no cup to pour into; nothing was bought");
    return;
  }
  if (!pay(cost)) return;
  state_.last_action = "buyDrink" + std::to_string(objId);
  playOnce(source, snd_drink);

  // Only the surface takes the colour now; the refraction follows at the next rebuild.
  if (Object* glass = liquid->findDescendant("glass_liquid"))
    if (auto* mr = glass->getComponent<MeshRenderer>()) mr->material.color = liquidColor(cl);
  const float w = behavior->liquidSizeWidth, h = behavior->liquidSizeHeight;
  engine().tweens().scaleTo(*liquid, {w, h, w}, TweenOptions{.duration = 0.5f});
  liquid->setActive(true);

  const int32_t now = prefs_.timeStamp();
  behavior->timeCreated = now;
  behavior->timeWillEnd = timeAfter(now, dur);

  prefs_.saveDataS(slotKey(target, "_color"), cl);
  prefs_.saveDataI(slotKey(target, "_offering_ferv"), ferv);
  prefs_.saveDataI(slotKey(target, "_start"), now);
  prefs_.saveDataI(slotKey(target, "_end"), timeAfter(now, dur));
  prefs_.saveDataI(slotKey(target, "_offering_id"), objId);
  tx.commit();
}

void ClickEventHandler::addUpgrade(int32_t upgId, int32_t ferv, int32_t cost, int32_t size,
                                   std::string_view obj, std::string_view target) {
  auto tx = prefs_.transaction();
  closeSelPanel();
  const bool isBox = target == "donationbox";
  const bool isScene = target == "scene";
  Object* anchor = nullptr;
  if (!isBox && !isScene) {
    anchor = purchaseAnchor(target, "an upgrade");
    if (!anchor || !modelExists(engine(), obj, target)) return;
  }
  if (!pay(cost)) return;
  const std::string id = std::to_string(upgId);
  state_.last_action = "buyUpgrade" + id;
  playOnce(source, snd_offering);
  // A mantra's bonus ends with every upgrade bought.
  state_.bonusFervorMultiply = 0;

  if (isBox) {
    // Also when an owned smaller box is chosen again: the capacity is the box's.
    state_.coinsTCMAX = static_cast<float>(size);
    prefs_.saveDataF("player_coins_tcmax", state_.coinsTCMAX);
    if (state_.coinsTC > state_.coinsTCMAX) {
      // A smaller box cannot hold what the bigger one gathered: what does not fit goes to
      // the wallet rather than away.
      const float over = state_.coinsTC - state_.coinsTCMAX;
      state_.coinsTC = state_.coinsTCMAX;
      prefs_.saveDataF("player_coins_tc", state_.coinsTC);
      if (Object* label = engine().world().find("coinsToCollect"))
        setLabelText(label, numberText(state_.coinsTC));
      if (MainHandler* mh = MH()) mh->collectCoin(over);
    }
    prefs_.saveDataI("game_donationbox_obj_bought" + id, 1);
    prefs_.saveDataI("game_donationbox_obj_id", upgId);
    if (Object* label = engine().world().find("coinsToCollectMax"))
      setLabelText(label, "/ " + numberText(size));
    tx.commit();
    return;
  }

  if (isScene) {
    prefs_.saveDataS("game_scene", obj);
    prefs_.saveDataI("game_scene_obj_ferv", ferv);
    prefs_.saveDataI("game_scene_obj_bought" + id, 1);
    prefs_.saveDataI("game_scene_obj_id", upgId);
    tx.commit();
    Object* handler = engine().world().find("changeSceneHandler");
    if (auto* loader = handler ? handler->getComponent<LoadScene>() : nullptr)
      loader->startco(obj);
    else
      engine().log().warn("no scene loader on \"changeSceneHandler\"; \"" + std::string(obj) +
                          "\" shows at the next start");
    return;
  }

  Object* model = createInSlot(engine(), obj, *anchor, {0, 0.05f, 0});
  if (Object* old = anchor->findChild("inst_obj")) engine().world().destroy(*old);
  model->setName("inst_obj");
  if (MainHandler* mh = MH()) mh->spawnFX(target, "fx_spawn");
  model->setLocalScale({1.5f, 1.5f, 1.5f});

  prefs_.saveDataI(slotKey(target, "_obj_size"), size);
  prefs_.saveDataI(slotKey(target, "_obj_ferv"), ferv);
  prefs_.saveDataS(slotKey(target, "_obj_prefab"), obj);
  prefs_.saveDataI(slotKey(target, "_obj_bought") + id, 1);
  prefs_.saveDataI(slotKey(target, "_obj_id"), upgId);
  // A frame bought again starts without a photo.
  prefs_.saveDataS(slotKey(target, "_obj_picture"), "");
  tx.commit();

  std::function<void()> rebuild;
  if (target == "table") {
    state_.table_prefab = obj;
    state_.table_size = size;
    // The old table went with every anchor on it; when the new one has spun into place
    // every slot of its size is filled again from the unchanged keys.
    LifeToken::Watch watch = life_.watch();
    rebuild = [this, watch] {
      if (alive(watch)) populateTable();
    };
  }
  playArrival(engine(), *model, Arrival{.offset = {0, -0.05f, 0}}, std::move(rebuild));
}

void ClickEventHandler::destroyGo(std::string_view gostr) {
  World& w = engine().world();
  for (Object* o : w.findAllContaining(gostr)) w.destroy(*o);
}

void ClickEventHandler::populateTable() {
  if (MainHandler* mh = MH()) mh->populateTable();
}

}  // namespace kv::game
