// The colours of the altar's interface and light: deep maroon and dark lacquer panels,
// saffron and gold accents, warm candle-lit whites. Every widget, icon and glow takes its
// colour from here so the whole game keeps one calm, warm look.
#pragma once

#include "engine/core/math.h"

namespace kv::art::palette {

// Panels: dark, slightly translucent so the altar glows through at the edges.
inline constexpr Color panel = rgba(38, 14, 16, 214);      // deep maroon lacquer
inline constexpr Color panelSoft = rgba(58, 22, 22, 170);  // inner wells, bar troughs
inline constexpr Color panelDeep = rgba(18, 8, 10, 236);   // dialogs and the loading screen
inline constexpr Color backdrop = rgba(8, 4, 6, 150);      // dims the altar behind a dialog
inline constexpr Color rim = rgba(201, 150, 62, 255);      // thin gold edge lines

// Buttons.
inline constexpr Color saffron = rgba(226, 120, 32, 255);  // the call to action (pray)
inline constexpr Color saffronDeep = rgba(176, 78, 22, 255);
inline constexpr Color maroon = rgba(122, 30, 36, 255);  // menu buttons
inline constexpr Color maroonDeep = rgba(86, 20, 26, 255);
inline constexpr Color jade = rgba(62, 128, 104, 255);  // confirm / collect

// Metals and light.
inline constexpr Color gold = rgba(240, 190, 80, 255);
inline constexpr Color goldDeep = rgba(180, 128, 40, 255);
inline constexpr Color goldPale = rgba(255, 226, 150, 255);
inline constexpr Color candle = rgba(255, 214, 150, 255);  // warm key light
inline constexpr Color dusk = rgba(120, 130, 190, 255);    // cool fill from the room
inline constexpr Color lotus = rgba(244, 150, 170, 255);
inline constexpr Color lotusDeep = rgba(210, 90, 120, 255);

// Text.
inline constexpr Color text = rgba(250, 238, 214, 255);  // warm ivory
inline constexpr Color textDim = rgba(214, 186, 150, 255);
inline constexpr Color textGold = rgba(255, 212, 120, 255);
inline constexpr Color textShadow = rgba(20, 6, 6, 200);

// Wood and lacquer of small props drawn in icons.
inline constexpr Color wood = rgba(150, 88, 44, 255);
inline constexpr Color woodDark = rgba(96, 52, 26, 255);
inline constexpr Color bamboo = rgba(214, 170, 96, 255);
inline constexpr Color white = rgba(255, 255, 255, 255);

// Same colour, another opacity.
constexpr Color withAlpha(Color c, float a) {
  return {c.x, c.y, c.z, a};
}

}  // namespace kv::art::palette
