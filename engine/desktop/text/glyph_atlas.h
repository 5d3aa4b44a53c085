// One square coverage texture holding every rasterised glyph, packed in shelves. It starts
// at 1024 pixels and doubles up to 4096; when even that is full the owner clears it and
// glyphs are drawn again as they are next needed.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace kv::text {

class GlyphAtlas {
 public:
  // A reserved rectangle, pixels, (x, y) its lower-left corner; rows run bottom to top.
  struct Slot {
    int x, y;
  };

  explicit GlyphAtlas(int startSize = 1024, int maxSize = 4096);

  // Reserves w x h pixels, growing the texture if needed; nullopt when the largest
  // texture is full (or the glyph is bigger than it).
  std::optional<Slot> place(int w, int h);
  // Copies a bitmap given top row first (FreeType's order) into a reserved slot.
  void write(Slot s, int w, int h, const uint8_t* topRow, int pitch);
  // Forgets every glyph.
  void clear();

  const std::vector<uint8_t>& pixels() const { return pixels_; }
  int size() const { return size_; }
  // Changes whenever a pixel changes: the renderer uploads again.
  uint32_t version() const { return version_; }
  // Changes when coordinates already handed out stop being valid (grown or cleared).
  uint32_t generation() const { return generation_; }

 private:
  struct Shelf {
    int y, height, x;
  };
  bool grow();

  int size_, maxSize_;
  std::vector<uint8_t> pixels_;
  std::vector<Shelf> shelves_;
  int nextShelfY_ = 0;
  uint32_t version_ = 1, generation_ = 1;
};

}  // namespace kv::text
