// The interaction controller: turns the player's touches into game operations. It holds
// the item catalogues, the selection panels and the purchases (defined in game/altar), the
// donation collection, and the back action; the action panel, menus and camera join it as
// they are built.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/render/texture.h"
#include "engine/ui/ui.h"
#include "game/altar/catalogue.h"
#include "game/core/life_token.h"

namespace kv::game {

class MainHandler;
class ShareScreenshot;
class Prefs;
struct GameState;

class ClickEventHandler : public Component {
 public:
  ClickEventHandler(GameState& state, Prefs& prefs) : state_(state), prefs_(prefs) {}

  ObjRef main;  // the object carrying MainHandler
  ObjRef btnCollect;
  ObjRef coinImage;  // its own reference to the coin animation
  ObjRef canvas;     // receives the pop-up panels
  // The menus and the visitor, hidden by closeAllPanel.
  ObjRef menuInstruments, menuMantras, menuUpgrades, menuOptions, menuCameras, menuGodrays;
  ObjRef helpPanel, visitor;

  // --- the catalogues: a row's place is its id; built once in bind() ---
  Catalogues catalogues;
  const std::vector<Upgrade>& upgrades = catalogues.upgrades;
  const std::vector<Offering>& offerings = catalogues.offerings;
  const std::vector<Drink>& drinks = catalogues.drinks;
  const std::vector<Incense>& incenses = catalogues.incenses;
  const std::vector<Candle>& candles = catalogues.candles;

  // --- pop-ups ---
  // The templates every pop-up and each of its cells is copied from (prefabs of these
  // names): a panel with "Text", "panel"/"Grid" and "btnClosePanel"; a cell with a
  // button, an image below "icon" and a label.
  std::string selPanel = "selPanel";
  std::string selbtn = "selbtn";
  bool selPanelOpen = false;
  bool actPanelOpen = false;
  int32_t nbEmptyCells = 9;  // blank cells after the items, so the last row scrolls clear

  // --- purchases: their sounds play on this object's own source ---
  AudioSource* source = nullptr;
  ClipPtr snd_drink, snd_offering;

  // Builds the catalogues and finds "mainHandler", the canvas, the menus and the widgets
  // this controller drives.
  void bind();
  MainHandler* MH() const;

  // --- the rewarded video (game/ads/show_ad.cpp) ---
  // The ad button: the offer panel, stating its reward.
  void showAd();

  // --- gallery pictures in frames (game/sharing/image_loaded.cpp) ---
  std::string currentPictureObj;  // the frame slot a picked photo goes into
  ObjRef ssObject;                // the object carrying ShareScreenshot
  ShareScreenshot* ss() const;
  // A picked photo arrived: into the frame of currentPictureObj, and remembered there.
  void ImageLoaded(TexturePtr texture, const std::string& path);
  void OpenGalleryButton(std::string_view obj);

  // The collect button: it stops taking taps at once (the tick turns it on again when
  // the box has coins), tells the tutorial, and empties the box into the wallet.
  void collectCoinDonation();
  void removeCoinAnim();
  // The platform's back action (Escape, Android's back button): closes the pop-up or menu
  // drawn on top, if any; true when something was closed.
  bool closeTopmostPanel();

  // --- selection panels (game/altar/selection_panels.cpp) ---
  // Each lists its catalogue's rows the player may see for the slot; true when it opened,
  // false when a panel was showing and the request only closed it.
  bool openFruitPanel(std::string_view obj);
  bool openIncensePanel(std::string_view obj);
  bool openDrinkPanel(std::string_view drinkNum);
  bool openCandlePanel(std::string_view obj);
  // Upgrades of type `t` for the slot: not yet bought (alreadybought 0, at their price) or
  // bought already (1, placed again for nothing).
  bool openUpgradePanel(std::string_view obj, int32_t t, int32_t alreadybought);
  void closeSelPanel();
  void closeActPanel();
  // Both pop-ups, the menus and the visitor.
  void closeAllPanel();

  // --- purchases (game/altar/purchases.cpp); the last argument is the slot ---
  void addFruit(int32_t objId, int32_t ferv, int32_t cost, int32_t dur, std::string_view fruit,
                std::string_view target);
  void addIncense(int32_t objId, int32_t ferv, int32_t cost, int32_t dur, std::string_view obj,
                  std::string_view target);
  void addCandle(int32_t objId, int32_t ferv, int32_t cost, int32_t dur, std::string_view obj,
                 std::string_view target);
  // `dn` is the drink's name (unused); `cl` its colour key.
  void addDrink(int32_t objId, int32_t ferv, int32_t cost, int32_t dur, std::string_view dn,
                std::string_view cl, std::string_view target);
  void addUpgrade(int32_t upgId, int32_t ferv, int32_t cost, int32_t size, std::string_view obj,
                  std::string_view target);
  // Removes every object whose name contains the text.
  void destroyGo(std::string_view gostr);
  // The altar rebuild that ends a new table's spin.
  void populateTable();

  // --- cameras: three viewpoints, free look by dragging, zoom and a slow orbit ---
  ObjRef cam1, cam2, cam3;  // perspective, orthographic, perspective
  ObjRef camCanvas;         // stands for the interface's own view
  bool RotateCamActivated = false;

  // Shows viewpoint 1, 2 or 3 in its pose, turning to it in 0.2 s; free look resumes
  // when the turn ends. The orbit always stops.
  void setCam(int cam);
  void setCamZoom();
  void setCamDezoom();
  // Orbit on or off; free look is on whenever the orbit is off.
  void setCamRotate();
  // Free look on all three cameras again.
  void oninputcam();

  // --- the action panel of a slot ---
  int32_t mousedowncount = 0;  // frames the pointer has been held
  // Opens the panel of slot `obj` of type `t` (0 to 8); true when it opened, false when it
  // refused (a slot tap on the interface) or only closed an open action panel.
  bool openActionPanel(std::string_view obj, int32_t t);
  // Hides `go` a moment (0.05 s) later.
  static Routine ClosePanelRoutine(ObjRef go);

  // --- menus: at most one shows; the light-ray choices stack above the upgrades ---
  void toggleInstrumentsMenu();
  void toggleMantrasMenu();
  void toggleHelpMenu();
  void toggleOptionsMenu();
  void toggleUpgradesMenu();
  void toggleCamerasMenu();
  void toggleGodraysMenu();
  void toggleHelpMenuInfo();
  void toggleHelpMenuPp();
  void closeHelpMenu();
  // Fades an instrument source named `btn` out if it plays, else starts it.
  void toggleInstrument(std::string_view btn);

  // --- prayer and oracle ---
  ObjRef btnPray, fervorText, btnOracle, oracleImg, oracleAnim;
  // Prays: the prayer yield joins the fervor total; the button waits out the hour.
  void collectFervor(float fervor);
  // Draws a stick, or shows the one drawn in the last day again.
  void getOracle();

  ~ClickEventHandler() override { life_.end(); }
  void onDestroy() override { life_.end(); }
  void update() override;
  std::string_view typeName() const override { return "ClickEventHandler"; }

 private:
  // Every button of the scene gets its one action.
  void wireButtons();
  // Short taps on the altar's slots open their action panel.
  void routeTaps();
  // One row of the action panel: an icon at the left and a caption from "misc".
  Object* addActionButton(Object& grid, std::string_view sprite, size_t captionLine,
                          Button::Listener action);
  // A copy of a template prefab under parent, with the template's own layout values.
  Object* copyTemplate(std::string_view name, Object& parent);
  // The steps every selection panel opens with: closes the action panel, or (when a panel
  // shows) only closes it and answers null; otherwise the new panel's cell container.
  Object* beginPanel(std::string_view lastAction, size_t titleLine);
  // One item cell in the grid: its icon and text.
  Object* addCell(Object& grid, const std::string& prefabname, const std::string& text);
  // How a catalogue row's cell answers a tap: with its purchase, or not at all because the
  // row is too large for the slot (greyed), or ahead of the player's level (greyed and shown
  // disabled, to look forward to).
  enum class CellLock { Open, TooLarge, AheadOfLevel };
  // A row's cell of a selection panel: addCell, then either `buy` on a tap or the lock. The
  // row `id` leads the list when it is `current`, the consumable placed last (-1: none).
  void addItemCell(Object& grid, const std::string& prefabname, const std::string& text,
                   CellLock lockedAs, Button::Listener buy, size_t id = 0, int32_t current = -1);
  void addBlankCells(Object& grid);
  // Takes the price; false when the wallet refused it (nothing was written).
  bool pay(int32_t cost);
  // The slot's anchor for a purchase; a missing one refuses the purchase with a log line.
  Object* purchaseAnchor(std::string_view target, std::string_view what);

  GameState& state_;
  Prefs& prefs_;
  LifeToken life_;  // for the table's spin, which calls back a second later
};

}  // namespace kv::game
