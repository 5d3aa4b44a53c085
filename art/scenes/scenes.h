// The thirteen environments around the altar, "ms_scene0" to "ms_scene12", registered as
// scenes the engine builds when one is loaded, and their pictures in the upgrade panel
// ("icons_upg/ms_scene0" ...). Each scene hides its gems and retunes the key and fill
// lights of the main scene.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kv {
class Resources;
}

namespace kv::art {

inline constexpr int kSceneCount = 13;
// In catalogue order, for the log and the tests.
inline constexpr std::array<std::string_view, kSceneCount> kSceneTitles = {"ruined temple",
                                                                           "sakura",
                                                                           "bamboo at night",
                                                                           "Anggun",
                                                                           "desert temple",
                                                                           "waterfall",
                                                                           "seaside",
                                                                           "bodhi tree",
                                                                           "snow mountain cave",
                                                                           "snow mountain pass",
                                                                           "small wooden temple",
                                                                           "medium wooden temple",
                                                                           "big wooden temple"};

std::string sceneName(int n);

// The scenes and their textures.
void registerScenes(Resources& resources);
// The scenes' pictures for the upgrade panel.
void registerSceneIcons(Resources& resources);

}  // namespace kv::art
