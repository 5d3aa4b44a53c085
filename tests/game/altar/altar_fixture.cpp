// The altar fixture's models, templates and scenes.
#include "tests/game/altar/altar_fixture.h"

#include "engine/physics/physics.h"
#include "engine/render/components.h"
#include "engine/ui/ui.h"
#include "game/altar/altar_slots.h"
#include "game/altar/candle_behavior.h"
#include "game/altar/catalogue.h"
#include "game/altar/cup_behavior.h"
#include "game/altar/food_rot_behavior.h"
#include "game/altar/incense_stick_behavior.h"
#include "game/core/game_state.h"

namespace kv::test {

namespace {

// Supplies the models, templates, icons and scenes the altar tests run on, and drives a game that
// uses them. setUpAltarFixture registers builders with the engine's resources, then reworks the
// world the base fixture made; AltarGame hands it to GameFixture as the set-up step. The builders
// hang children under a given root by way of child and widget, and give the behaviours pointers to
// those children. The names are a contract: cells(), model() and the restore tests find objects by
// them.
Object& child(Object& parent, std::string name) {
  return parent.world().create(std::move(name), &parent);
}

MeshRenderer& renderer(Object& o) {
  return o.addComponent<MeshRenderer>();
}

// The anchors carry the slot names, which is how model() and consumable() find a slot. They stand
// in a row 0.2 apart from x = -2, so the third is at -1.6.
void buildTable(Object& root, int32_t size) {
  renderer(root);
  float x = -2;
  for (const game::SlotFill& s : game::slotsOfTableSize(size)) {
    Object& anchor = child(root, std::string(s.slot));
    anchor.setLocalPosition({x, 1, 0});
    anchor.addComponent<BoxCollider>().size = {0.4f, 0.4f, 0.4f};
    x += 0.2f;
  }
}

void buildCup(Object& root) {
  renderer(root);
  // Both liquid renderers hang under this one object, so switching it off hides the whole drink
  // while the cup stays visible.
  Object& liquid = child(root, "liquid_volume");
  renderer(child(liquid, "glass_liquid"));
  renderer(child(liquid, "refraction"));
  auto& cup = root.addComponent<game::CupBehavior>();
  cup.liquid = &liquid;
  cup.liquidSizeHeight = kLiquidHeight;
  cup.liquidSizeWidth = kLiquidWidth;
}

void buildCandle(Object& root) {
  Object& body = child(root, "candle");
  renderer(body);
  // The flame is a sibling of the body, not its child, so shrinking the body does not scale the
  // flame.
  Object& flame = child(root, "flame");
  renderer(flame);
  auto& c = root.addComponent<game::CandleBehavior>();
  c.candle = &body;
  c.flame = &flame;
  c.candleSizeHeight = kCandleHeight;
  c.minZScale = kCandleMin;
}

// The root has no renderer or behaviour of its own; each stick ages through its own component.
// Tests reach a stick as child(0), so add nothing to the root ahead of the sticks.
void buildIncense(Object& root, int sticks) {
  for (int i = 0; i < sticks; ++i) {
    Object& stick = child(root, "stick" + std::to_string(i));
    Object& body = child(stick, "incense");
    renderer(body);
    auto& b = stick.addComponent<game::IncenseStickBehavior>();
    b.incense = &body;
    b.flame = &child(stick, "flame");
    b.smoke = &child(stick, "smoke");
    b.incenseSizeHeight = kStickHeight;
  }
}

void buildFruit(Object& root) {
  // Tests read the rot tint from the first child, so that child must keep a renderer.
  renderer(child(root, "piece1"));
  renderer(child(root, "piece2"));
  root.addComponent<game::FoodRotBehavior>();
}

Object& widget(Object& parent, std::string name) {
  Object& o = child(parent, std::move(name));
  o.addComponent<RectTransform>();
  return o;
}

void buildPanelTemplate(Object& root) {
  root.addComponent<RectTransform>();
  widget(root, "Text").addComponent<Label>();
  Object& close = widget(root, "btnClosePanel");
  close.addComponent<Button>();
  Object& panel = widget(root, "panel");
  // cells() looks this up as "selPanel/panel/Grid"; renaming a part of that path makes it return
  // an empty list.
  widget(panel, "Grid").addComponent<GridLayout>();
}

void buildCellTemplate(Object& root) {
  root.addComponent<RectTransform>();
  root.addComponent<Image>();
  // The button sits on the cell's root because tapCell asks the cell itself for one, not its
  // children.
  root.addComponent<Button>();
  Object& icon = widget(root, "icon");
  widget(icon, "iconImage").addComponent<Image>();
  widget(root, "Text").addComponent<Label>();
}

}  // namespace

void setUpAltarFixture(Engine& e) {
  Resources& res = e.resources();
  game::Catalogues cat;
  cat.build();
  std::vector<std::string> models = game::catalogueModelNames(cat);

  // These prefixes overlap: "inst_table1a" also begins with "inst_". The specific families are
  // registered ahead of the general one; keep that order when adding another.
  res.registerPrefabFamily("inst_table", [](std::string_view name, Object& root) {
    int32_t size = game::tableSizeOfPrefab(name);
    // A name without a table size is declined before the root is touched.
    if (!size) return false;
    buildTable(root, size);
    return true;
  });
  res.registerPrefabFamily("inst_cup", [](std::string_view, Object& root) {
    buildCup(root);
    return true;
  });
  res.registerPrefabFamily("inst_candle", [](std::string_view, Object& root) {
    buildCandle(root);
    return true;
  });
  res.registerPrefabFamily("inst_incense", [](std::string_view name, Object& root) {
    // The whole name is compared, so "inst_incense17" gets three sticks although it begins with
    // "inst_incense1".
    buildIncense(root, name == "inst_incense1" ? 1 : 3);
    return true;
  });
  res.registerPrefabFamily("inst_offering_", [](std::string_view, Object& root) {
    buildFruit(root);
    return true;
  });
  for (const char* frame : {"inst_picture_1", "inst_extra_picture_1"})
    res.registerPrefab(frame, [](Object& root) {
      renderer(root);
      renderer(child(root, "picture"));
    });
  // Statues, extras, plates and censers: a plain body, for every name the catalogue has.
  res.registerPrefabFamily("inst_", [models](std::string_view name, Object& root) {
    // The list is captured by value because the builder outlives this function. A name outside the
    // catalogue, such as "inst_gone", is refused, which lets tests save a model that does not
    // exist.
    for (const std::string& m : models)
      if (m == name) {
        renderer(root);
        return true;
      }
    return false;
  });
  res.registerPrefab("selPanel", buildPanelTemplate);
  res.registerPrefab("selbtn", buildCellTemplate);
  res.registerSpriteFamily("icons_upg/", [](std::string_view name) {
    auto s = std::make_shared<Sprite>();
    s->name = std::string(name);
    s->texture = Texture::make(2, 2);
    return s;
  });
  for (int32_t k = 0; k < game::kSceneCount; ++k) {
    std::string scene = "ms_scene" + std::to_string(k);
    int32_t gems = game::kGemCounts[static_cast<size_t>(k)];
    // Name and gem count are copied into the builder, since it runs after the loop has moved on.
    res.registerScene(scene, [scene, gems](Engine& engine) {
      World& w = engine.world();
      w.create("scenery_" + scene);
      for (int32_t j = 1; j <= gems; ++j) {
        Object& gem = w.create("game_gem_" + std::to_string(j) + "_" + scene);
        // Gem 1 lands at x = -2.7 and gem 10 at 0.
        gem.setLocalPosition({static_cast<float>(j) * 0.3f - 3, 2, 3});
        gem.addComponent<SphereCollider>().radius = 0.1f;
      }
    });
  }

  // The slots come with the table now; the scene keeps only the table's anchor.
  World& w = e.world();
  if (Object* table = w.find("table")) {
    // The anchors are gathered first so that destroying them cannot disturb the child list being
    // walked.
    std::vector<Object*> anchors;
    for (const auto& c : table->children()) anchors.push_back(c.get());
    for (Object* a : anchors) w.destroy(*a);
  }
  // The base fixture's scene must already hold a canvas; the pointer is used without a check.
  Object* canvas = w.find("canvas");
  Object& loading = widget(*canvas, "loadingPanel");
  widget(loading, "loadingText").addComponent<Label>();
  loading.setActive(false);
  Object& gems = widget(*canvas, "gemsMenu");
  widget(gems, "gemsFound").addComponent<Label>();
  widget(gems, "gemsFoundMax").addComponent<Label>();
  gems.addComponent<ParticleEmitter>().playOnAwake = false;
  gems.setActive(false);
  for (const char* hidden : {"visitor", "menuCameras", "menuGodrays"})
    widget(*canvas, hidden).setActive(false);
}

AltarGame::AltarGame(Options o)
    : GameFixture([&] {
        // Set inside the base initialiser, because GameFixture is constructed before this
        // constructor's body would run.
        o.setUp = setUpAltarFixture;
        return o;
      }()) {}

void AltarGame::relaunchWith(int32_t level, float coins, const std::function<void()>& keys) {
  close();
  open();
  store->setInt("game_tutorial_stage", 36);
  store->setInt("player_fervor_level", level);
  store->setFloat("player_coins", coins);
  // Runs after the defaults and before the launch, so it can override the stage, level or coins,
  // and the game starts from what it wrote.
  if (keys) keys();
  launch();
}

std::vector<Object*> AltarGame::cells() const {
  std::vector<Object*> out;
  // With no panel open there is no grid, and the result is empty.
  Object* grid = obj("selPanel/panel/Grid");
  if (!grid) return out;
  for (const auto& c : grid->children()) out.push_back(c.get());
  return out;
}

std::string AltarGame::cellText(const Object* cell) const {
  Label* l = cell ? findLabel(const_cast<Object&>(*cell)) : nullptr;
  // The marker tells a missing cell or label apart from a label whose text is empty.
  return l ? l->text : "<no label>";
}

bool AltarGame::tapCell(Object* cell) {
  auto* b = cell ? cell->getComponent<Button>() : nullptr;
  if (!b || !b->acceptsTaps()) return false;
  b->click();
  return true;
}

Object* AltarGame::model(std::string_view slot) const {
  Object* anchor = engine->world().find(slot);
  return anchor ? anchor->findChild("inst_obj") : nullptr;
}

Object* AltarGame::consumable(std::string_view slot) const {
  Object* anchor = engine->world().find(slot);
  // The name comes from the slot, not the model: in "candle1" it is "inst_candle1" whichever
  // candle stands there.
  return anchor ? anchor->findChild("inst_" + std::string(slot)) : nullptr;
}

std::vector<std::string>& AltarGame::recordWrites() {
  // The returned reference is to the member, so a second call also empties the list an earlier
  // caller still holds.
  writes.clear();
  gp().setWriteObserver([this](std::string_view key) { writes.emplace_back(key); });
  return writes;
}

}  // namespace kv::test
