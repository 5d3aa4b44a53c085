// The film the desktop's house video plays in place of an ad: the prefab "ad_house_video".
#pragma once

namespace kv {
class Engine;
}

namespace kv::art {

void registerHouseVideo(Engine& engine);

}  // namespace kv::art
