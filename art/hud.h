// The builders of the heads-up display, one per group of widgets. The screen canvas holds
// the groups in drawing order, and the order matters: the game moves every pop-up panel it
// copies from the templates to position 16 among the canvas's children, so the sixteen
// groups before that position (the HUD, the menus, the oracle) draw below a pop-up and the
// dialogs after it (visitor, offer, coin, message, tutorial, loading screen, notice) above.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "art/hud_kit.h"

namespace kv {
class Engine;
class Object;
}  // namespace kv

namespace kv::art::hud {

// Where the game puts the pop-ups it copies from the templates.
inline constexpr size_t kPopupSiblingIndex = 16;

// The screen canvas with everything on it, and the hidden capture overlay canvas.
void buildCanvas(Engine& engine);
void buildCaptureCanvas(Engine& engine);

// --- the groups, in canvas order ---
void buildPanelUI(Kit& kit, Object& canvas);        // coins, donations, fervor, countdowns
void buildActionButtons(Kit& kit, Object& canvas);  // pray, oracle, free coins
void buildMenuBar(Kit& kit, Object& canvas);
void buildGemsCounter(Kit& kit, Object& canvas);
void buildMantraDisplay(Kit& kit, Object& canvas);
void buildMenus(Kit& kit,
                Object& canvas);  // upgrades, light rays, cameras, instruments, mantras, options
void buildHelpPanel(Kit& kit, Object& canvas);
void buildOracle(Kit& kit, Object& canvas);   // the draw animation and the result panel
void buildDialogs(Kit& kit, Object& canvas);  // visitor, ad offer, coin animation, message
void buildTutorial(Kit& kit, Object& canvas);
void buildLoadingAndNotice(Kit& kit, Object& canvas);
void buildTemplates(Kit& kit, Object& canvas);    // selPanel and selbtn, hidden
void buildWelcomeBack(Kit& kit, Object& canvas);  // the summary after an absence, hidden

// Player care's widgets inside other groups: the time to full in the donation box, and the
// save and comfort buttons of the options menu, from cell `first` of its grid on.
void addTimeToFull(Kit& kit, Object& donationBox);
void addCareOptions(Kit& kit, Object& menu, Vec2 cell, Vec2 (*cellAt)(int, Vec2), int first);

// Fill a fresh root with a pop-up panel or one of its cells; the scene's templates and the
// prefabs of the same names are built by these.
void fillSelPanel(Kit& kit, Object& root);
void fillSelButton(Kit& kit, Object& root);
// One numbered stick of the oracle bundle (the prefab "kaucimstick").
void fillOracleStick(Kit& kit, Object& root);

// Common shapes of buttons.
// A square button showing only an icon.
Object& iconButton(Kit& kit, std::string name, Object& parent, std::string_view sprite, Color face);
// A button with an icon at its left and a caption label (named captionName) beside it.
Object& captionButton(Kit& kit, std::string name, Object& parent, std::string_view sprite,
                      std::string captionName, std::string caption, Color face,
                      float fontSize = 24);

// The height a block of text needs in a column of the given width: long help texts sit
// in a scroll view whose content must be tall enough to scroll through all of it.
float textHeight(std::string_view text, float width, float fontSize);

}  // namespace kv::art::hud
