// Shelf packing of glyph bitmaps into the coverage atlas.
#include "engine/desktop/text/glyph_atlas.h"

#include <algorithm>
#include <cstring>

namespace kv::text {

namespace {
// Empty pixels between glyphs so linear filtering never bleeds a neighbour in.
constexpr int kGap = 1;
}  // namespace

GlyphAtlas::GlyphAtlas(int startSize, int maxSize)
    : size_(startSize),
      maxSize_(maxSize),
      pixels_(static_cast<size_t>(startSize) * static_cast<size_t>(startSize), 0) {}

std::optional<GlyphAtlas::Slot> GlyphAtlas::place(int w, int h) {
  const int gw = w + kGap, gh = h + kGap;
  if (gw > maxSize_ || gh > maxSize_) return std::nullopt;
  for (;;) {
    // A shelf much taller than the glyph would waste its height, so those are skipped.
    for (auto& s : shelves_) {
      if (s.height >= gh && s.height <= gh + gh / 3 + 2 && s.x + gw <= size_) {
        Slot slot{s.x, s.y};
        s.x += gw;
        return slot;
      }
    }
    if (nextShelfY_ + gh <= size_ && gw <= size_) {
      shelves_.push_back({nextShelfY_, gh, gw});
      Slot slot{0, nextShelfY_};
      nextShelfY_ += gh;
      return slot;
    }
    if (!grow()) return std::nullopt;
  }
}

bool GlyphAtlas::grow() {
  if (size_ >= maxSize_) return false;
  const int bigger = size_ * 2 > maxSize_ ? maxSize_ : size_ * 2;
  // Rows keep their index, so every glyph keeps its pixel position; only the texture
  // coordinates (fractions of the size) change.
  std::vector<uint8_t> next(static_cast<size_t>(bigger) * static_cast<size_t>(bigger), 0);
  for (int y = 0; y < size_; ++y)
    std::memcpy(&next[static_cast<size_t>(y) * static_cast<size_t>(bigger)],
                &pixels_[static_cast<size_t>(y) * static_cast<size_t>(size_)],
                static_cast<size_t>(size_));
  pixels_.swap(next);
  size_ = bigger;
  ++version_;
  ++generation_;
  return true;
}

void GlyphAtlas::write(Slot s, int w, int h, const uint8_t* topRow, int pitch) {
  for (int r = 0; r < h; ++r) {
    const uint8_t* src = topRow + static_cast<ptrdiff_t>(r) * pitch;
    const int y = s.y + (h - 1 - r);
    std::memcpy(
        &pixels_[static_cast<size_t>(y) * static_cast<size_t>(size_) + static_cast<size_t>(s.x)],
        src, static_cast<size_t>(w));
  }
  ++version_;
}

void GlyphAtlas::clear() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  shelves_.clear();
  nextShelfY_ = 0;
  ++version_;
  ++generation_;
}

}  // namespace kv::text
