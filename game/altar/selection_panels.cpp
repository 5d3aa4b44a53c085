// The five selection panels of the interaction controller: a scrolling grid of cells, one
// per catalogue row the player may see for the slot, each with the item's icon and a few
// lines of text; an enabled cell's tap hands the row to its purchase. A panel is built
// afresh each time, so it always shows the current level, capacity, ownership and the
// consumable placed last (that one first).
#include <string>

#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "game/altar/panel_cell_text.h"
#include "game/core/game_state.h"
#include "game/core/prefs.h"
#include "game/core/widgets.h"
#include "game/interaction/click_event_handler.h"

namespace kv::game {

namespace {

// The text of a locked cell: greyed, and no tap reaches it.
constexpr Color kLockedText{0.5f, 0.5f, 0.5f, 0.5f};
// Where the panel goes among the canvas's children: above the heads-up display and the
// menus, below the messages, the tutorial and the loading screen.
constexpr size_t kPanelDrawOrder = 16;

std::string slotKey(std::string_view slot, std::string_view suffix) {
  std::string k = "game_";
  k += slot;
  k += suffix;
  return k;
}

Button* buttonOf(Object* cell) {
  return cell ? cell->getComponent<Button>() : nullptr;
}

void lock(Object& cell, bool disableButton) {
  if (Label* l = findLabel(cell)) l->color = kLockedText;
  if (Button* b = buttonOf(&cell)) {
    if (disableButton)
      b->setEnabled(false);
    else
      b->interactable = false;
  }
}

// The consumable placed last leads the list; -1 (none yet) matches no row.
void moveFirstIfCurrent(Object* cell, size_t id, int32_t current) {
  if (cell && current >= 0 && static_cast<size_t>(current) == id) cell->setSiblingIndex(0);
}

}  // namespace

Object* ClickEventHandler::copyTemplate(std::string_view name, Object& parent) {
  Object* o = engine().resources().instantiate(name);
  if (o) o->setParent(&parent, false);
  return o;
}

Object* ClickEventHandler::beginPanel(std::string_view lastAction, size_t titleLine) {
  closeActPanel();
  if (selPanelOpen) {
    // A second request while a panel shows only closes it.
    closeSelPanel();
    return nullptr;
  }
  Object* parent = canvas.get();
  Object* panel = parent ? copyTemplate(selPanel, *parent) : nullptr;
  if (!panel) {
    engine().log().warn("no canvas or panel template to show \"" + std::string(lastAction) +
                        "\" in");
    return nullptr;
  }
  state_.last_action = lastAction;
  selPanelOpen = true;
  panel->setSiblingIndex(kPanelDrawOrder);
  panel->setName("selPanel");
  if (Object* title = panel->findChild("Text"))
    setLabelText(title, line(state_.text.arrmiscname, titleLine));
  if (Button* close = buttonOf(panel->findChild("btnClosePanel"))) {
    close->clearListeners();
    close->addListener([this] { closeAllPanel(); });
  }
  Object* grid = panel->findPath("panel/Grid");
  if (!grid) {
    engine().log().warn("the panel template has no \"panel/Grid\" for its cells");
    closeSelPanel();
  }
  return grid;
}

Object* ClickEventHandler::addCell(Object& grid, const std::string& prefabname,
                                   const std::string& text) {
  Object* cell = copyTemplate(selbtn, grid);
  if (!cell) return nullptr;
  if (Object* icon = cell->findChild("icon"))
    if (auto* img = icon->getComponentInChildren<Image>())
      img->sprite = engine().resources().sprite("icons_upg/" + prefabname);
  if (Label* l = findLabel(*cell)) l->text = text;
  return cell;
}

void ClickEventHandler::addItemCell(Object& grid, const std::string& prefabname,
                                    const std::string& text, CellLock lockedAs,
                                    Button::Listener buy, size_t id, int32_t current) {
  Object* cell = addCell(grid, prefabname, text);
  if (!cell) return;
  moveFirstIfCurrent(cell, id, current);
  if (lockedAs != CellLock::Open)
    lock(*cell, lockedAs == CellLock::AheadOfLevel);
  else if (Button* b = buttonOf(cell))
    b->addListener(std::move(buy));
}

void ClickEventHandler::addBlankCells(Object& grid) {
  for (int32_t i = 0; i < nbEmptyCells; ++i) {
    Object* cell = copyTemplate(selbtn, grid);
    if (!cell) return;
    if (Label* l = findLabel(*cell)) l->text.clear();
    if (Button* b = buttonOf(cell)) b->interactable = false;
  }
}

namespace {

// The slot's consumable placed last, by its saved id; an id that no row has (an edited
// save) is said once and simply lists nothing first.
int32_t currentId(Engine& e, const Prefs& prefs, std::string_view slot, size_t rows) {
  int32_t id = prefs.getDataI(slotKey(slot, "_offering_id"));
  if (id < -1 || id >= static_cast<int32_t>(rows))
    e.log().warn("the saved offering id " + std::to_string(id) + " of " + std::string(slot) +
                 " is not in its catalogue; no cell is listed first");
  return id;
}

}  // namespace

bool ClickEventHandler::openFruitPanel(std::string_view obj) {
  Object* grid = beginPanel("openFruitPanel", 6);
  if (!grid) return false;
  const Lines& misc = state_.text.arrmiscname;
  const int32_t capacity = prefs_.getDataI(slotKey(obj, "_obj_size"));
  const int32_t current = currentId(engine(), prefs_, obj, offerings.size());
  const std::string slot(obj);
  for (size_t id = 0; id < offerings.size(); ++id) {
    const Offering& r = offerings[id];
    if (r.level > state_.player_fervor_level) continue;
    const auto i = static_cast<int32_t>(id);
    addItemCell(
        *grid, r.prefabname, fruitCellText(line(state_.text.arrofferingsname, id), r, misc),
        r.size > capacity ? CellLock::TooLarge : CellLock::Open,
        [this, i, r, slot] { addFruit(i, r.fervorBonus, r.cost, r.duration, r.prefabname, slot); },
        id, current);
  }
  addBlankCells(*grid);
  return true;
}

bool ClickEventHandler::openIncensePanel(std::string_view obj) {
  Object* grid = beginPanel("openIncensePanel", 7);
  if (!grid) return false;
  const Lines& misc = state_.text.arrmiscname;
  const int32_t capacity = prefs_.getDataI(slotKey(obj, "_obj_size"));
  const int32_t current = currentId(engine(), prefs_, obj, incenses.size());
  const std::string slot(obj);
  for (size_t id = 0; id < incenses.size(); ++id) {
    const Incense& r = incenses[id];
    if (r.level > state_.player_fervor_level) continue;
    const auto i = static_cast<int32_t>(id);
    addItemCell(
        *grid, r.prefabname, incenseCellText(line(state_.text.arrincensesname, id), r, misc),
        r.size > capacity ? CellLock::TooLarge : CellLock::Open,
        [this, i, r, slot] {
          addIncense(i, r.fervorBonus, r.cost, r.duration, r.prefabname, slot);
        },
        id, current);
  }
  addBlankCells(*grid);
  return true;
}

bool ClickEventHandler::openDrinkPanel(std::string_view drinkNum) {
  Object* grid = beginPanel("openDrinkPanel", 8);
  if (!grid) return false;
  const Lines& misc = state_.text.arrmiscname;
  const int32_t capacity = prefs_.getDataI(slotKey(drinkNum, "_obj_size"));
  const int32_t current = currentId(engine(), prefs_, drinkNum, drinks.size());
  const std::string slot(drinkNum);
  for (size_t id = 0; id < drinks.size(); ++id) {
    const Drink& r = drinks[id];
    if (r.level > state_.player_fervor_level) continue;
    const auto i = static_cast<int32_t>(id);
    addItemCell(
        *grid, r.prefabname, drinkCellText(line(state_.text.arrdrinksname, id), r, misc),
        r.size > capacity ? CellLock::TooLarge : CellLock::Open,
        [this, i, r, slot] {
          addDrink(i, r.fervorBonus, r.cost, r.duration, r.name, r.color, slot);
        },
        id, current);
  }
  addBlankCells(*grid);
  return true;
}

bool ClickEventHandler::openCandlePanel(std::string_view obj) {
  Object* grid = beginPanel("openCandlePanel", 9);
  if (!grid) return false;
  const Lines& misc = state_.text.arrmiscname;
  const int32_t level = state_.player_fervor_level;
  const int32_t current = currentId(engine(), prefs_, obj, candles.size());
  const std::string slot(obj);
  for (size_t id = 0; id < candles.size(); ++id) {
    const Candle& r = candles[id];
    // Candles a few levels ahead are shown, greyed, to look forward to.
    if (r.level > level + 3) continue;
    const auto i = static_cast<int32_t>(id);
    addItemCell(
        *grid, r.prefabname, candleCellText(line(state_.text.arrcandlesname, id), r, misc),
        r.level > level ? CellLock::AheadOfLevel : CellLock::Open,
        [this, i, r, slot] { addCandle(i, r.fervorBonus, r.cost, r.duration, r.prefabname, slot); },
        id, current);
  }
  addBlankCells(*grid);
  return true;
}

bool ClickEventHandler::openUpgradePanel(std::string_view obj, int32_t t, int32_t alreadybought) {
  Object* grid = beginPanel("openUpgradePanel", 10);
  if (!grid) return false;
  const Lines& misc = state_.text.arrmiscname;
  const int32_t level = state_.player_fervor_level;
  const std::string slot(obj);
  const std::string boughtPrefix = slotKey(obj, "_obj_bought");
  for (size_t id = 0; id < upgrades.size(); ++id) {
    const Upgrade& r = upgrades[id];
    if (r.type != t || r.level > level + 6) continue;
    // Ownership is per slot: a statue bought for one slot is not owned for another.
    if (prefs_.getDataI(boughtPrefix + std::to_string(id)) != alreadybought) continue;
    const int32_t cost = alreadybought == 1 ? 0 : r.cost;
    const auto i = static_cast<int32_t>(id);
    addItemCell(
        *grid, r.prefabname, upgradeCellText(line(state_.text.arrupgradesname, id), r, cost, misc),
        r.level > level ? CellLock::AheadOfLevel : CellLock::Open, [this, i, r, cost, slot] {
          addUpgrade(i, r.fervorBonus, cost, r.size, r.prefabname, slot);
        });
  }
  addBlankCells(*grid);
  return true;
}

void ClickEventHandler::closeSelPanel() {
  World& w = engine().world();
  // Only the copies show: the hidden template on the canvas keeps the name too.
  std::vector<Object*> open = w.findAll("selPanel");
  for (Object* o : open)
    if (o->activeSelf()) w.destroy(*o);
  selPanelOpen = false;
}

void ClickEventHandler::closeActPanel() {
  World& w = engine().world();
  std::vector<Object*> open = w.findAll("actPanel");
  for (Object* o : open)
    if (o->activeSelf()) w.destroy(*o);
  actPanelOpen = false;
}

void ClickEventHandler::closeAllPanel() {
  for (const ObjRef* menu : {&menuMantras, &menuOptions, &menuCameras, &menuInstruments,
                             &menuUpgrades, &helpPanel, &visitor})
    setShown(*menu, false);
  closeSelPanel();
  closeActPanel();
  selPanelOpen = false;
  actPanelOpen = false;
}

}  // namespace kv::game
