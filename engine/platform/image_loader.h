// Loading a picture file from the gallery into a texture, fitted inside a maximum size,
// with mipmaps. A gallery holds whatever the player put there: before any pixel is
// decoded, the file's own header must say it is a PNG or a JPEG of a sane size and, for a
// JPEG, that its data runs to the end; everything else is refused with a reason. The
// desktop decodes with SDL2_image (engine/desktop/sdl_image_loader.h); the engine's own
// PNG and JPEG reader stands in where that is not built.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace kv {

// Pictures past these are refused before decoding: a side over 16384 pixels, more than
// 64 million pixels in all (256 MB once decoded), or a file over 256 MiB.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr int64_t kMaxPicturePixels = 64'000'000;
inline constexpr uintmax_t kMaxPictureFileBytes = uintmax_t{256} << 20;

enum class PictureFormat { Png, Jpeg };

struct PictureHeader {
  PictureFormat format;
  int width = 0, height = 0;
};

// The format and size a picture's bytes declare, checked against the limits above; a
// JPEG must also reach its end marker (a truncated one would decode as grey). Nothing,
// with the reason in *error, for anything else. Safe on any bytes at all.
std::optional<PictureHeader> inspectPicture(std::span<const uint8_t> bytes, std::string* error);

// The whole file, when it exists, is a regular file and is not over the size limit.
std::optional<std::vector<uint8_t>> readPictureFile(const std::filesystem::path& file,
                                                    std::string* error);

struct ImageLoadOptions {
  int maxSize = 0;      // both sides fit inside this (0: as large as the file)
  bool mipmaps = true;  // made along with the pixels, off the renderer's hands
};

class ImageLoader {
 public:
  virtual ~ImageLoader() = default;
  // The picture, or nullptr with one line in *error saying why.
  virtual TexturePtr load(const std::filesystem::path& file, const ImageLoadOptions& options,
                          std::string* error) = 0;
};

// The engine's own libpng and libjpeg reader, behind the same checks.
class BuiltinImageLoader final : public ImageLoader {
 public:
  TexturePtr load(const std::filesystem::path& file, const ImageLoadOptions& options,
                  std::string* error) override;
};

// The side lengths that fit (w, h) inside maxSize keeping its shape (unchanged when it
// fits already or maxSize is 0); never below 1.
void fitInside(int w, int h, int maxSize, int& outW, int& outH);

}  // namespace kv
