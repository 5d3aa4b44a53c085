// Checking, decoding and fitting a picture with SDL2_image.
#include "engine/desktop/sdl_image_loader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

namespace kv {

namespace {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

TexturePtr refuse(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return nullptr;
}

}  // namespace

TexturePtr SdlImageLoader::load(const std::filesystem::path& file, const ImageLoadOptions& options,
                                std::string* error) {
  std::string why;
  auto bytes = readPictureFile(file, &why);
  if (!bytes) return refuse(error, why);
  return decode(*bytes, file.string(), options, error);
}

TexturePtr SdlImageLoader::decode(std::span<const uint8_t> bytes, const std::string& name,
                                  const ImageLoadOptions& options, std::string* error) {
  std::string why;
  const std::optional<PictureHeader> header = inspectPicture(bytes, &why);
  if (!header) return refuse(error, "cannot show " + name + ": " + why);

  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return refuse(error, "cannot show " + name + ": " + SDL_GetError());
  const char* type = header->format == PictureFormat::Png ? "PNG" : "JPG";
  SurfacePtr decoded(IMG_LoadTyped_RW(rw, 1, type));
  if (!decoded) return refuse(error, "cannot show " + name + ": " + IMG_GetError());
  // The decoder must have made the picture the header announced, no more.
  if (decoded->w != header->width || decoded->h != header->height)
    return refuse(error, "cannot show " + name + ": it decodes to another size than it declares");
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  decoded.reset();
  if (!rgba) return refuse(error, "cannot show " + name + ": " + SDL_GetError());

  // Straight from the decoded rows (the file's top row first) into the texture, shrunk
  // first when it must fit: the full-size picture is never copied once more.
  const int w = rgba->w, h = rgba->h;
  auto tex = std::make_shared<Texture>();
  tex->name = std::filesystem::path(name).filename().string();
  fitInside(w, h, options.maxSize, tex->width, tex->height);
  const auto* src = static_cast<const uint8_t*>(rgba->pixels);
  std::vector<uint8_t> shrunk;
  size_t pitch = size_t(rgba->pitch);
  if (tex->width != w || tex->height != h) {
    if (pitch != size_t(w) * 4) {  // rows padded: pack them first
      shrunk.resize(size_t(w) * size_t(h) * 4);
      for (int y = 0; y < h; ++y)
        std::memcpy(&shrunk[size_t(y) * size_t(w) * 4], src + size_t(y) * pitch, size_t(w) * 4);
      shrunk = shrinkRgba(shrunk, w, h, tex->width, tex->height);
    } else {
      shrunk = shrinkRgba(src, w, h, tex->width, tex->height);
    }
    rgba.reset();
    src = shrunk.data();
    pitch = size_t(tex->width) * 4;
  }
  const size_t row = size_t(tex->width) * 4;
  tex->pixels.resize(row * size_t(tex->height));
  for (int y = 0; y < tex->height; ++y)  // textures keep the bottom row first
    std::memcpy(&tex->pixels[size_t(tex->height - 1 - y) * row], src + size_t(y) * pitch, row);
  rgba.reset();
  tex->mipmaps = options.mipmaps;
  if (tex->mipmaps) tex->makeLevels();
  return tex;
}

}  // namespace kv
