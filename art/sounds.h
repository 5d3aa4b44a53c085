// The game's sounds, synthesised: coins, prayer, level-up, blessings, dialogue, the oracle
// sticks, gems, a visitor's bell, a drink and an offering, and the loops the instrument
// sources play. Registered as audio clips by name; each is made on first use.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kv {
class Resources;
}

namespace kv::art {

// The one-shot clips the game plays by name.
inline constexpr std::array<std::string_view, 13> kSoundNames = {
    "snd_coin_receive", "snd_coin_pay",     "snd_coin_collect", "snd_pray",   "snd_lvlup",
    "snd_fx_blessing1", "snd_fx_blessing2", "snd_dialogue",     "snd_kaucim", "snd_gem",
    "snd_instrument7e", "snd_drink",        "snd_offering",
};

// The mantra loops the mantra buttons play.
inline constexpr std::array<std::string_view, 7> kMantraSoundNames = {
    "snd_mantra_buddha",   "snd_mantra_amitabha_buddha", "snd_mantra_medicine_buddha",
    "snd_mantra_quanyin",  "snd_mantra_green_tara2",     "snd_mantra_white_tara",
    "snd_mantra_maitreya",
};

// The loop of instrument n (1 to 8), the clip of "instrument<n>AudioSource".
std::string instrumentLoopName(int n);

void registerSounds(Resources& resources);

}  // namespace kv::art
