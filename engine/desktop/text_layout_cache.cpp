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
  auto overflows = [&box](const text::LayoutResult& res) {
    // A word cut in two fits the box but reads wrongly: smaller type comes first.
    return res.size.x > box.x + 0.5f || res.size.y > box.y + 0.5f || res.cutWords > 0;
  };
  if (shrinkToFit && overflows(r)) {
    // The largest size that fits, to a hundredth of the asked size: steps of a tenth
    // could land well below a size that fits (a larger text size for the player must not
    // come out smaller than the normal one).
    float fits = style.sizePx * kSmallestShrink, tooBig = style.sizePx;
    std::vector<text::GlyphQuad>& scratch = e.quads;  // reused: only the last layout is kept
    for (int i = 0; i < 7 && tooBig - fits > style.sizePx * 0.01f; ++i) {
      s.sizePx = (fits + tooBig) * 0.5f;
      scratch.clear();
      (overflows(engine.layout(text, s, box, scratch)) ? tooBig : fits) = s.sizePx;
    }
    s.sizePx = fits;
    e.quads.clear();
    r = engine.layout(text, s, box, e.quads);
  }
  e.sizePx = s.sizePx;
  return e;
}

void TextLayoutCache::sweep(uint64_t frame) {
  std::erase_if(entries_,
                [&](const auto& kv) { return kv.second.lastUsed + kForgetAfterFrames < frame; });
}

}  // namespace kv
