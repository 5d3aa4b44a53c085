// The main scene's objects outside the interface: the controllers' hosts, the audio
// sources, the altar's anchors, the lights and the cameras.
#pragma once

namespace kv {
class Engine;
}

namespace kv::art {

void buildSceneRig(Engine& engine);

}  // namespace kv::art
