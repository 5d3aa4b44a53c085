// Laid-out labels kept between frames: shaping text is the slowest thing the interface
// does, and most labels say the same thing frame after frame. An entry is laid out again
// only when its text, style or box changes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/desktop/text/text_engine.h"

namespace kv {

class TextLayoutCache {
 public:
  struct Entry {
    std::string text;
    text::TextStyle style;  // as asked; the size actually used is `sizePx`
    Vec2 box;
    bool shrinkToFit = false;
    float sizePx = 0;
    std::vector<text::GlyphQuad> quads;
    uint64_t lastUsed = 0;
  };

  // The layout of a label's text in a box of `box` pixels. With shrinkToFit the type gets
  // smaller (down to a readable floor) until the text fits with no word cut in two.
  const Entry& layout(const void* key, std::string_view text, const text::TextStyle& style,
                      Vec2 box, bool shrinkToFit, uint64_t frame, text::TextEngine& engine);
  // Forgets labels not drawn for a while (destroyed or hidden ones).
  void sweep(uint64_t frame);
  void clear() { entries_.clear(); }
  // Keeps the entries (and their memory) but lays each out again when next asked: the
  // glyph atlas changed, and coordinates handed out before may point elsewhere now.
  void invalidate() {
    for (auto& [key, e] : entries_) e.sizePx = 0;
  }

 private:
  std::unordered_map<const void*, Entry> entries_;
};

}  // namespace kv
