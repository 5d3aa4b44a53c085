// A photo from the device gallery as a texture for a picture frame, loaded through the
// platform's picture service (the gallery library of the pictures feature). A file that
// is gone or unreadable gives nothing and one log line: the frame keeps its own face and
// the saved path stays, in case the file returns.
#pragma once

#include <filesystem>

#include "engine/render/texture.h"

namespace kv {
class Engine;
}

namespace kv::game {

// The picture fitted inside maxSize on both sides, with mipmaps; nullptr when it cannot be
// read.
TexturePtr loadGalleryPicture(Engine& engine, const std::filesystem::path& file, int maxSize);

// Frames restore their photo at this size (a pick shows it at 512 at first).
inline constexpr int kFramePictureSize = 1024;

}  // namespace kv::game
