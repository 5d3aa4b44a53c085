// The visual effects the game attaches to anchors: sparkles when something is placed, a
// rising column of light on a new level, soft light on a prayer, motes for a fitting
// mantra, the tutorial's highlight, the blessing bursts on the HUD labels, and the light
// rays that fall on the altar. All are small additive particle emitters or glowing
// transparent meshes, registered as prefabs by name, with their particle textures.
#pragma once

#include <array>
#include <string_view>

namespace kv {
class Resources;
}

namespace kv::art {

struct EffectInfo {
  std::string_view name;
  // Plays once and fades out; the rest keep glowing until the game removes them.
  bool oneShot;
};

inline constexpr std::array<EffectInfo, 13> kEffects = {{
    {"fx_spawn", true},
    {"fx_lvl_up", true},
    {"fx_pray", true},
    {"fx_valid_mantra", false},
    {"fx_godrays5_b", false},
    {"fx_highlight", false},
    {"fx_blessing_don", true},
    {"fx_blessing_ferv", true},
    {"fx_godrays1", false},
    {"fx_godrays2", false},
    {"fx_godrays3", false},
    {"fx_godrays4", false},
    {"fx_godrays5", false},
}};

// Particle textures, registered as sprites.
inline constexpr std::array<std::string_view, 5> kParticleTextures = {
    "fx/spark", "fx/glow", "fx/mote", "fx/ray", "fx/fade"};

void registerEffects(Resources& resources);

}  // namespace kv::art
