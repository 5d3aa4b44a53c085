// Laying labels out through the text engine, once per change.
#include "engine/desktop/text_layout_cache.h"

namespace kv {

namespace {

// Below this share of the asked size, shrinking would make the text unreadable anyway.
constexpr float kSmallestShrink = 0.4f;
constexpr uint64_t kForgetAfterFrames = 300;

bool sameStyle(const text::TextStyle& a, const text::TextStyle& b) {
  return a.sizePx == b.sizePx && a.bold == b.bold && a.align == b.align && a.wrap == b.wrap &&
         a.language == b.language;
}

}  // namespace

const TextLayoutCache::Entry& TextLayoutCache::layout(const void* key, std::string_view text,
                                                      const text::TextStyle& style, Vec2 box,
                                                      bool shrinkToFit, uint64_t frame,
                                                      text::TextEngine& engine) {
  Entry& e = entries_[key];
  e.lastUsed = frame;
  if (e.sizePx > 0 && e.text == text && sameStyle(e.style, style) && e.box == box &&
      e.shrinkToFit == shrinkToFit)
    return e;
  e.text.assign(text);
  e.style = style;
  e.box = box;
  e.shrinkToFit = shrinkToFit;
  e.quads.clear();
  text::TextStyle s = style;
  text::LayoutResult r = engine.layout(text, s, box, e.quads);
  if (shrinkToFit) {
    const float floor = style.sizePx * kSmallestShrink;
    // A word cut in two fits the box but reads wrongly: smaller type comes first.
    while ((r.size.x > box.x + 0.5f || r.size.y > box.y + 0.5f || r.cutWords > 0) &&
           s.sizePx * 0.9f >= floor) {
      s.sizePx *= 0.9f;
      e.quads.clear();
      r = engine.layout(text, s, box, e.quads);
    }
  }
  e.sizePx = s.sizePx;
  return e;
}

void TextLayoutCache::sweep(uint64_t frame) {
  std::erase_if(entries_,
                [&](const auto& kv) { return kv.second.lastUsed + kForgetAfterFrames < frame; });
}

}  // namespace kv
