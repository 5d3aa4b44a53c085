// The faces of the game: the shrine keeper who guides a new player ("avatar1" to
// "avatar5", one for each of her moods: smiling, telling, explaining, praying, delighted)
// and the nine visitors who stop by the altar ("visitor1" to "visitor9", in the order of
// the visitor names). Friendly painted portraits in a round frame, made by code.
#pragma once

#include <array>
#include <string_view>

namespace kv {
class Resources;
}

namespace kv::art {

inline constexpr std::array<std::string_view, 5> kAvatarNames = {"avatar1", "avatar2", "avatar3",
                                                                 "avatar4", "avatar5"};
inline constexpr std::array<std::string_view, 9> kVisitorNames = {
    "visitor1", "visitor2", "visitor3", "visitor4", "visitor5",
    "visitor6", "visitor7", "visitor8", "visitor9"};

void registerPortraits(Resources& resources);

}  // namespace kv::art
