// A texture: RGBA8 pixels kept on the CPU (so headless runs, icons and captures know their
// size and content) plus whatever the render backend uploaded. `version` tells the backend
// to upload again after the pixels changed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kv {

struct Texture {
  std::string name;
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // RGBA8, rows bottom to top
  bool linearFilter = true;
  bool mipmaps = false;
  bool repeat = true;           // wrap mode for tiling
  uint32_t version = 1;
  mutable uint32_t backendId = 0;       // set by the renderer
  mutable uint32_t backendVersion = 0;  // version that was uploaded
  // The smaller levels of a mipmapped texture when made ahead (on the thread that painted
  // it), for the version they were made from; the renderer makes them itself otherwise.
  std::vector<std::vector<uint8_t>> levels;
  uint32_t levelsVersion = 0;

  static std::shared_ptr<Texture> make(int w, int h, uint8_t r = 255, uint8_t g = 255,
                                       uint8_t b = 255, uint8_t a = 255);
  void touch() { ++version; }
  // Makes `levels` from the pixels as they are now.
  void makeLevels();
};
using TexturePtr = std::shared_ptr<Texture>;

// A sprite is a texture (or a region of one) shown by interface images.
struct Sprite {
  std::string name;
  TexturePtr texture;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  // Nine-slice borders in pixels (left, bottom, right, top); zero for a plain image.
  float border[4] = {0, 0, 0, 0};
};
using SpritePtr = std::shared_ptr<Sprite>;

// PNG files: write a capture, read a picture (scaled down to fit maxSize on both sides
// when maxSize > 0). Reading returns nothing, with the reason in *error, for a missing or
// unreadable file.
bool writePng(const std::filesystem::path& file, int w, int h, const std::vector<uint8_t>& rgbaBottomUp,
              std::string* error = nullptr);
std::optional<Texture> readImage(const std::filesystem::path& file, int maxSize, std::string* error = nullptr);
// Shrinks RGBA8 pixels of sw x sh to dw x dh by averaging the area each new pixel covers
// (colours weighted by alpha, so transparent pixels do not darken the edges).
std::vector<uint8_t> shrinkRgba(const std::vector<uint8_t>& src, int sw, int sh, int dw, int dh);
// The same from sw x sh tightly packed pixels anywhere (rows in either order: the result's
// rows come in the same order).
std::vector<uint8_t> shrinkRgba(const uint8_t* src, int sw, int sh, int dw, int dh);

}  // namespace kv
