// Laid-out texts kept for reuse, so a label drawn every frame with the same text, style
// and box costs a lookup and no allocation. The least recently used entry makes room, and
// its buffers are reused for the newcomer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/desktop/text/text_engine.h"

namespace kv::text {

class LayoutCache {
 public:
  // What a layout depends on.
  struct Key {
    std::string_view text;
    int px;
    bool bold;
    Label::Align align;
    bool wrap;
    std::string_view language;
    Vec2 box;
  };
  struct Entry {
    uint64_t hash = 0;
    std::string text, language;
    int px = 0;
    bool bold = false, wrap = false, filled = false;
    Label::Align align = Label::Align::Center;
    Vec2 box;
    uint32_t generation = 0;  // atlas generation its texture coordinates belong to
    uint64_t lastUse = 0;
    LayoutResult result;
    std::vector<GlyphQuad> quads;
    std::vector<int> lineStarts;  // byte offset of each line's first character
  };

  explicit LayoutCache(size_t capacity = 512);

  static uint64_t hashOf(const Key& k);
  // The entry of this key (found true), else the least recently used entry, now holding
  // the key and nothing laid out (found false).
  Entry& lookup(const Key& k, uint64_t hash, bool& found);

 private:
  static bool matches(const Entry& e, const Key& k);
  Entry& claim(const Key& k, uint64_t hash);
  std::vector<Entry> entries_;
  std::unordered_map<uint64_t, uint32_t> byHash_;  // hash -> index into entries_
  uint64_t clock_ = 0;
};

}  // namespace kv::text
