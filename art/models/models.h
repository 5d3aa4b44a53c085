// The altar's models: every table, statue, extra, picture frame, plate, cup, censer,
// offering, incense set and candle the catalogues name, registered as prefabs by
// resource name, with their item icons ("icons_upg/" + name).
#pragma once

namespace kv {
class Engine;
}

namespace kv::art {

void registerAltarModels(Engine& engine);

}  // namespace kv::art
