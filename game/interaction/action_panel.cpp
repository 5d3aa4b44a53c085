// The action panel of a slot: what stands there and what lies in it, and the buttons that
// open the selection panels for it. A copy of the panel template named "actPanel"; a second
// tap on a slot, or any close path, removes it.
#include <string>

#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "game/core/main_handler.h"
#include "game/core/prefs.h"
#include "game/core/widgets.h"
#include "game/interaction/action_panel_text.h"
#include "game/interaction/click_event_handler.h"
#include "game/sharing/share_screenshot.h"

namespace kv::game {

namespace {

constexpr size_t kPanelDrawOrder = 16;  // above the heads-up display and the menus
constexpr float kButtonHeight = 80, kButtonIcon = 80;
constexpr float kInfoHeight = 700, kInfoIcon = 220;

std::string slotKey(std::string_view slot, std::string_view suffix) {
  std::string k = "game_";
  k += slot;
  k += suffix;
  return k;
}

// The cell template is made for a grid of pictures with a caption below; in the panel's
// list every row carries its picture at the left and its text beside it: a button its
// caption, the info row what stands in the slot, read from the top.
void layoutRow(Object& cell, float height, float icon, bool centred) {
  if (auto* rt = cell.getComponent<RectTransform>()) rt->sizeDelta = {1, height};
  for (const char* part : {"icon", "iconFrame"}) {
    Object* o = cell.findChild(part);
    if (!o) continue;
    auto* rt = o->getComponent<RectTransform>();
    if (!rt) continue;
    float side = std::string_view(part) == "iconFrame" ? icon + 12 : icon;
    if (centred)
      rt->place({0, 0.5f}, {side, side}, {12 + icon / 2, 0});
    else
      rt->place({0, 1}, {side, side}, {18 + icon / 2, -18 - icon / 2});
  }
  if (Label* l = findLabel(cell)) {
    auto* rt = l->object().getComponent<RectTransform>();
    if (rt) rt->stretch(icon + 36, 12, 16, centred ? 12 : 18);
    l->align = centred ? Label::Align::Left : Label::Align::TopLeft;
    l->fontSize = centred ? 24 : 23;
  }
}

}  // namespace

Routine ClickEventHandler::ClosePanelRoutine(ObjRef go) {
  co_await waitSeconds(0.05f);
  if (Object* o = go.get()) o->setActive(false);
}

Object* ClickEventHandler::addActionButton(Object& grid, std::string_view sprite,
                                           size_t captionLine, Button::Listener action) {
  Object* cell = copyTemplate(selbtn, grid);
  if (!cell) return nullptr;
  if (Object* icon = cell->findChild("icon"))
    if (auto* img = icon->getComponentInChildren<Image>())
      img->sprite = engine().resources().sprite(sprite);
  setLabelText(cell, line(state_.text.arrmiscname, captionLine));
  layoutRow(*cell, kButtonHeight, kButtonIcon, true);
  if (auto* b = cell->getComponent<Button>()) {
    b->clearListeners();
    b->addListener(std::move(action));
  }
  return cell;
}

bool ClickEventHandler::openActionPanel(std::string_view obj, int32_t t) {
  MainHandler* mh = MH();
  // Slot taps that land on the interface are not taps on the slot; the three upgrade
  // buttons (types 0, 7, 8) always pass.
  if (mh && mh->IsPointerOverUIObject() && t != kTypeTable && t != kTypeScene &&
      t != kTypeDonationBox)
    return false;
  if (menuUpgrades) engine().routines().start(ClosePanelRoutine(menuUpgrades), &object());
  if (actPanelOpen) {
    closeActPanel();
    return false;
  }
  Object* parent = canvas.get();
  Object* panel = parent ? copyTemplate(selPanel, *parent) : nullptr;
  if (!panel) {
    engine().log().warn("no canvas or panel template for the action panel of " + std::string(obj));
    return false;
  }
  actPanelOpen = true;
  state_.last_action = "openActionPanel";
  panel->setSiblingIndex(kPanelDrawOrder);
  panel->setName("actPanel");
  if (Object* close = panel->findChild("btnClosePanel"))
    if (auto* b = close->getComponent<Button>()) {
      b->clearListeners();
      b->addListener([this] { closeAllPanel(); });
    }
  const Lines& misc = state_.text.arrmiscname;
  setLabelText(panel->findChild("Text"),
               t >= 0 && t <= 8 ? line(misc, 23 + static_cast<size_t>(t)) : "");
  Object* grid = panel->findPath("panel/Grid");
  if (!grid) {
    engine().log().warn("the panel template has no \"panel/Grid\" for the action panel");
    return true;
  }
  if (auto* layout = grid->getComponent<GridLayout>()) layout->rows = true;

  const std::string slot(obj);
  if (state_.player_fervor_level > 0 && t >= 0 && t <= 8 && t != kTypeCandle) {
    addActionButton(*grid, "92-01", 11, [this, slot, t] { openUpgradePanel(slot, t, 0); });
    addActionButton(*grid, "34-01", 32, [this, slot, t] { openUpgradePanel(slot, t, 1); });
  }
  switch (t) {
    case kTypePlate:
      addActionButton(*grid, "97-01", 12, [this, slot] { openFruitPanel(slot); });
      break;
    case kTypeCup:
      addActionButton(*grid, "97-01", 13, [this, slot] { openDrinkPanel(slot); });
      break;
    case kTypeIncenseHolder:
      addActionButton(*grid, "97-01", 14, [this, slot] { openIncensePanel(slot); });
      break;
    case kTypeCandle:
      addActionButton(*grid, "97-01", 15, [this, slot] { openCandlePanel(slot); });
      break;
    default:
      break;
  }

  SlotReading reading;
  reading.type = t;
  reading.offeringId = prefs_.getDataI(slotKey(obj, "_offering_id"));
  reading.start = prefs_.getDataI(slotKey(obj, "_start"));
  reading.end = prefs_.getDataI(slotKey(obj, "_end"));
  reading.upgradeId = prefs_.getDataI(slotKey(obj, "_obj_id"));
  reading.now = prefs_.timeStamp();
  reading.tutorialActive = state_.tutorial_active;

  const Upgrade* upgrade = catalogues.upgrade(reading.upgradeId);
  if ((t == kTypeMainStatue || t == kTypeExtra) && upgrade && upgrade->got) {
    // A picture frame: a photo from the gallery can go into it.
    currentPictureObj = slot;
    addActionButton(*grid, "133-01", 40, [this] {
      if (ShareScreenshot* s = ss()) s->PickImage(512);
    });
  }

  SlotInfo info = slotInfo(reading, catalogues, state_.text);
  if (!info.knownUpgrade && t != kTypeCandle)
    engine().log().warn("the saved upgrade id " + std::to_string(reading.upgradeId) + " of " +
                        slot + " is in no catalogue row; the panel names nothing there");
  if (!info.knownOffering)
    engine().log().warn("the saved offering id " + std::to_string(reading.offeringId) + " of " +
                        slot + " is in no catalogue row; the panel leaves it out");
  if (Object* cell = addCell(*grid, info.icon, info.text)) {
    layoutRow(*cell, kInfoHeight, kInfoIcon, false);
    if (auto* b = cell->getComponent<Button>()) b->setEnabled(false);
  }
  addBlankCells(*grid);
  // The blank rows only let the last row scroll clear: as short as a button.
  size_t n = grid->childCount();
  for (size_t i = n > static_cast<size_t>(nbEmptyCells) ? n - static_cast<size_t>(nbEmptyCells) : 0;
       i < n; ++i)
    if (auto* rt = grid->child(i)->getComponent<RectTransform>())
      rt->sizeDelta = {1, kButtonHeight};
  return true;
}

}  // namespace kv::game
