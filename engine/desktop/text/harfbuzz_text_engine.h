// The desktop text engine: paragraphs shaped with HarfBuzz, lines broken where ICU allows
// and wrapped to the box, glyphs rasterised once with FreeType into the shared atlas, and
// whole layouts kept so an unchanged label costs nothing to draw again.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/desktop/text/font_library.h"
#include "engine/desktop/text/glyph_atlas.h"
#include "engine/desktop/text/layout_cache.h"
#include "engine/desktop/text/line_breaker.h"
#include "engine/desktop/text/shaper.h"
#include "engine/desktop/text/text_engine.h"

namespace kv::text {

class HarfBuzzTextEngine final : public TextEngine {
 public:
  HarfBuzzTextEngine(Log& log, std::unique_ptr<FontLibrary> fonts);

  LayoutResult layout(std::string_view utf8, const TextStyle& style, Vec2 box,
                      std::vector<GlyphQuad>& out) override;
  int countMissingGlyphs(std::string_view utf8, const std::string& language) override;
  void lineStarts(std::string_view utf8, const TextStyle& style, Vec2 box,
                  std::vector<int>& starts) override;

  const std::vector<uint8_t>& atlasPixels() const override { return atlas_.pixels(); }
  int atlasSize() const override { return atlas_.size(); }
  uint32_t atlasVersion() const override { return atlas_.version(); }
  uint32_t atlasGeneration() const override { return atlas_.generation(); }

 private:
  // A rasterised glyph: its bitmap's place in the atlas and offset from the pen.
  struct CachedGlyph {
    int atlasX = 0, atlasY = 0, w = 0, h = 0;
    int left = 0, top = 0;  // bitmap's left edge and top row relative to pen and baseline
  };
  // One line: a range of shaped glyphs and its width without trailing spaces.
  struct Line {
    size_t glyphBegin, glyphEnd;
    int32_t width;  // 26.6
    int byteStart;
  };
  // A quad as it was placed, before its atlas rectangle becomes texture coordinates.
  struct PlacedQuad {
    Rect rect;
    int atlasX, atlasY;
  };
  enum class GlyphStatus { Ready, AtlasFull };

  const LayoutCache::Entry& laidOut(std::string_view utf8, const TextStyle& style, Vec2 box);
  void build(std::string_view utf8, const TextStyle& style, int px, Vec2 box,
             LayoutCache::Entry& e);
  void breakParagraph(const LanguageTraits& lang, bool bold, int px, Vec2 box, bool wrap,
                      int paragraphByte);
  int hardBreak(int start, int32_t limit) const;
  int32_t trimmedWidth(int start, int end) const;
  bool placeLines(const TextStyle& style, int px, Vec2 box, LayoutCache::Entry& e,
                  bool skipWhenFull);
  GlyphStatus glyph(Font& font, uint32_t id, int px, const CachedGlyph*& out);
  void noteMissing(char32_t cp);

  Log& log_;
  std::unique_ptr<FontLibrary> fonts_;
  Shaper shaper_;
  LineBreaker breaker_;
  GlyphAtlas atlas_;
  LayoutCache cache_;
  std::unordered_map<uint64_t, CachedGlyph> glyphs_;  // (font, glyph, pixel size) -> bitmap

  // Scratch of one layout, kept so laying out again reuses the memory.
  std::u32string para_;
  std::vector<int> paraBytes_;  // byte offset of each character of para_ in the text
  std::vector<ShapedGlyph> shaped_;
  std::vector<int32_t> prefix_;  // advance of para_[0..i), 26.6
  std::vector<char> clusterStart_;
  std::vector<int> breaks_;
  int cutWords_ = 0;  // lines of this layout that had to end inside a word
  std::vector<Line> lines_;
  std::vector<PlacedQuad> placed_;
  std::vector<uint8_t> monoToGray_;

  std::vector<char32_t> loggedMissing_;
  int utf8Warnings_ = 0;
  bool icuWarned_ = false;
};

}  // namespace kv::text
