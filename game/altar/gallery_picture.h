// A photo from the device gallery as a texture for a picture frame. The gallery library of
// the sharing feature will stand behind this one call; until then the file is decoded here
// (PNG and JPEG, by content). A file that is gone or unreadable gives nothing and one log
// line: the frame keeps its own face and the saved path stays, in case the file returns.
#pragma once

#include <filesystem>

#include "engine/render/texture.h"

namespace kv {
class Log;
}

namespace kv::game {

// The picture fitted inside maxSize on both sides; nullptr when it cannot be read.
TexturePtr loadGalleryPicture(const std::filesystem::path& file, int maxSize, Log& log);

// Frames restore their photo at this size.
inline constexpr int kFramePictureSize = 1024;

}  // namespace kv::game
