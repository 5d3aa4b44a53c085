// Reading a gallery photo for a frame, until the gallery library takes the call.
#include "game/altar/gallery_picture.h"

#include <memory>
#include <string>

#include "engine/core/log.h"

namespace kv::game {

TexturePtr loadGalleryPicture(const std::filesystem::path& file, int maxSize, Log& log) {
  std::string error;
  std::optional<Texture> image = readImage(file, maxSize, &error);
  if (!image) {
    log.warn("picture frame: " + error + "; the frame stays without its photo");
    return nullptr;
  }
  image->name = file.filename().string();
  image->mipmaps = true;
  return std::make_shared<Texture>(std::move(*image));
}

}  // namespace kv::game
