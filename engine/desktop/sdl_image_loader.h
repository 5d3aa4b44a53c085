// Gallery pictures decoded by SDL2_image (libpng and libjpeg-turbo underneath): the file
// is read whole, checked (format, size limits, a JPEG's end) before any pixel is decoded,
// then decoded, turned to RGBA rows bottom to top, shrunk to fit the maximum size by area
// averaging, and given its mipmaps. Needs no display.
#pragma once

#include <span>

#include "engine/platform/image_loader.h"

namespace kv {

class SdlImageLoader final : public ImageLoader {
 public:
  TexturePtr load(const std::filesystem::path& file, const ImageLoadOptions& options,
                  std::string* error) override;
  // The same from bytes already in memory (the fuzz target goes through here); `name`
  // only labels the texture and the reasons.
  static TexturePtr decode(std::span<const uint8_t> bytes, const std::string& name,
                           const ImageLoadOptions& options, std::string* error);
};

}  // namespace kv
