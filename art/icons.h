// The interface's icons, drawn by code into sprites: the coin, the lotus of fervor, the
// clock, incense, oracle sticks, the gift, the menu glyphs, the action-panel icons and the
// numbered oracle sticks. Registered as sprites by name; each is drawn the first time it
// is asked for.
#pragma once

#include <array>
#include <string_view>

#include "art/raster.h"

namespace kv {
class Resources;
}

namespace kv::art {

// Every icon registered by exact name (the numbered oracle sticks are a family besides).
inline constexpr std::array<std::string_view, 48> kIconNames = {
    "ui/coin",
    "ui/lotus",
    "ui/clock",
    "ui/incense",
    "ui/oracle",
    "ui/gift",
    "ui/upgrades",
    "ui/camera",
    "ui/instrument",
    "ui/mantra",
    "ui/help",
    "ui/options",
    "ui/play",
    "ui/stop",
    "ui/close",
    "ui/next",
    "ui/rotate",
    "ui/zoom_in",
    "ui/zoom_out",
    "ui/quit",
    "ui/donation",
    "ui/flame",
    "ui/stupa",
    "ui/rays",
    "ui/none",
    "ui/table",
    "ui/scene",
    "ui/info",
    "ui/shield",
    "ui/gem",
    "ui/glow_frame",
    "ui/stick",
    "ui/bundle",
    "ui/petal",
    "ui/video",
    "ui/check",
    "ui/logo",
    // The options menu's screenshot and share buttons.
    "ui/save_photo",
    "ui/share",
    "92-01",
    "34-01",
    "97-01",
    "133-01",
    // The light-ray menu's five lights.
    "ui/rays1",
    "ui/rays2",
    "ui/rays3",
    "ui/rays4",
    "ui/rays5",
};

// A clear picture, for images whose picture the game sets later.
inline constexpr std::string_view kBlankSprite = "ui/blank";
// The soft light laid over button faces.
inline constexpr std::string_view kSheenSprite = "ui/sheen";

// The sprite family of the drawn oracle sticks: "icon_oracles/kaucim1" to "...99".
inline constexpr std::string_view kOracleStickPrefix = "icon_oracles/kaucim";

void registerIcons(Resources& resources);

// The game's emblem as the desktop shows it in menus and docks: the tutorial avatar's
// lotus in its gold ring, on a disc of maroon lacquer so it reads on light and dark
// themes alike; size x size pixels, drawn at that size (not scaled from another).
Raster appIcon(int size);

}  // namespace kv::art
