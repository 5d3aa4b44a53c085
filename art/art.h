// The game's art, made by code: icons, effects, sounds, pop-up templates, and the main
// scene the game plays in. Nothing is loaded from files; every resource is registered by
// name with the engine and built on first use.
#pragma once

namespace kv {
class Engine;
}

namespace kv::art {

// Registers every resource made so far (sprites, effect and template prefabs, sounds).
void registerAll(Engine& engine);

// Builds the persistent main scene: controller hosts, audio sources, the altar's anchors,
// lights, cameras, and the screen canvas with the whole interface. Call once, after
// registerAll; a second call changes nothing and says so in the log.
void buildMainScene(Engine& engine);

// The development overlay for trying sky materials on the surroundings' sky ("sky"):
// after buildMainScene, for the program's --sky-overlay.
void showSkyOverlay(Engine& engine);

}  // namespace kv::art
