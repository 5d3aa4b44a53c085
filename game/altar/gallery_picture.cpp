// The frame's seam onto the platform's picture service.
#include "game/altar/gallery_picture.h"

#include <string>

#include "engine/engine.h"

namespace kv::game {

TexturePtr loadGalleryPicture(Engine& engine, const std::filesystem::path& file, int maxSize) {
  std::string error;
  TexturePtr image =
      engine.platform().images().load(file, {.maxSize = maxSize, .mipmaps = true}, &error);
  if (!image) engine.log().warn("picture frame: " + error + "; the frame stays without its photo");
  return image;
}

}  // namespace kv::game
