// The item icons of the selection panels, "icons_upg/" + a catalogue row's resource name.
// Furnishings, offerings, incense and candles are drawn from their own models by the
// renderer (on the thread that draws, when first asked for, and kept); drinks and
// donation boxes, which have no model, are painted. The scenes' icons come with the
// scenes.
#pragma once

#include <memory>
#include <string_view>

namespace kv {
class Engine;
}

namespace kv::art {

namespace models {
class ModelKit;
}

inline constexpr std::string_view kItemIconPrefix = "icons_upg/";
// Side of an item icon in pixels (the panel shows it 150 across).
inline constexpr int kItemIconSize = 160;

void registerItemIcons(Engine& engine, std::shared_ptr<models::ModelKit> kit);

}  // namespace kv::art
