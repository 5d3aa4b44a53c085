// The tutorial's avatar, the keeper of the shrine, drawn by code in five moods: welcoming
// ("avatar1"), explaining with an open hand ("avatar2"), pointing the way ("avatar3"),
// praying with joined palms ("avatar4") and delighted ("avatar5").
#pragma once

#include <array>
#include <string_view>

#include "art/raster.h"

namespace kv {
class Resources;
}

namespace kv::art {

inline constexpr std::array<std::string_view, 5> kAvatarNames = {"avatar1", "avatar2", "avatar3",
                                                                 "avatar4", "avatar5"};

// Mood 1 to 5 on a square of `size` pixels.
Raster avatarPicture(int mood, int size);
void registerAvatars(Resources& resources);

}  // namespace kv::art
