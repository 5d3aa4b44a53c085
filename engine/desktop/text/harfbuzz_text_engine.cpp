// Layout in the order it happens: decode and split at "\n", leave out what no face draws,
// shape each paragraph, break it into lines that fit, place the lines by the alignment,
// and look up (or rasterise) every glyph's bitmap in the atlas.
#include "engine/desktop/text/harfbuzz_text_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"

namespace kv::text {

namespace {

// Turns UTF-8 text into positioned, textured quads and remembers the result for each text, style
// and box. Requests for quads and for line starts both go through laidOut, which returns a current
// cache entry or has build fill one. There the text is decoded into para_, breakParagraph appends
// glyphs to shaped_ and lines to lines_, and placeLines runs last because vertical alignment needs
// the total line count. These steps share member scratch buffers, so one engine can run only one
// layout at a time. Cached glyphs hold atlas positions, so glyphs_ and the atlas must be emptied
// together.
constexpr int kMaxPixelSize = 512;

// One code point from UTF-8 at i, moving i past it. A broken sequence reads as U+FFFD and
// moves one byte, so bad text shows a visible mark and the rest of it survives.
char32_t decodeUtf8(std::string_view s, size_t& i, bool& bad) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int len = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC0 ? 2 : 0;
  // A stray continuation byte has length 0 and fails here, as does a lead above 0xF4, which could
  // only encode values past U+10FFFF. The size test keeps the loop below from reading past the
  // end.
  if (len == 0 || b0 > 0xF4 || i + static_cast<size_t>(len) > s.size()) {
    ++i;
    bad = true;
    return 0xFFFD;
  }
  // 0x7F >> len leaves the payload bits of the lead byte, 0x0F for len 3. The bytes E2 82 AC thus
  // give 0x2, then 0x82, then 0x20AC, the euro sign.
  char32_t cp = b0 & (0x7F >> len);
  for (int k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    if ((b & 0xC0) != 0x80) {
      // Moving one byte lets the byte that broke the sequence be read on its own: E2 41 gives
      // U+FFFD and then A.
      ++i;
      bad = true;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  // The overlong pair C0 AF decodes to 0x2F and is refused, because two bytes must give at least
  // 0x80. Surrogates are not characters on their own.
  if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    bad = true;
    return 0xFFFD;
  }
  i += static_cast<size_t>(len);
  return cp;
}

bool isParagraphBreak(char32_t c) {
  return c == U'\n' || c == 0x2028 || c == 0x2029;
}

// Controls are never drawn and never counted as missing.
bool isControl(char32_t c) {
  // A newline is in this range too, so build tests isParagraphBreak first. A carriage return is
  // dropped, which makes "\r\n" a single break.
  return (c < 0x20 && c != U'\t') || (c >= 0x7F && c < 0xA0);
}

bool isSpace(char32_t c) {
  return c == U'\t' || hb_unicode_general_category(hb_unicode_funcs_get_default(), c) ==
                           HB_UNICODE_GENERAL_CATEGORY_SPACE_SEPARATOR;
}

bool isHangul(char32_t c) {
  return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) ||
         (c >= 0x3130 && c <= 0x318F);
}

// 26.6 fixed point to whole pixels, halves up (also below zero).
int roundFixed(int32_t v) {
  // 32 gives 1, -32 gives 0 and -33 gives -1, because the shift rounds down for negative values as
  // well.
  return (v + 32) >> 6;
}

enum class Column { Left, Middle, Right };
enum class Row { Top, Middle, Bottom };

Column columnOf(Label::Align a) {
  switch (a) {
    case Label::Align::TopLeft:
    case Label::Align::Left:
    case Label::Align::BottomLeft:
      return Column::Left;
    case Label::Align::TopRight:
    case Label::Align::Right:
    case Label::Align::BottomRight:
      return Column::Right;
    default:
      return Column::Middle;
  }
}

Row rowOf(Label::Align a) {
  switch (a) {
    case Label::Align::TopLeft:
    case Label::Align::Top:
    case Label::Align::TopRight:
      return Row::Top;
    case Label::Align::BottomLeft:
    case Label::Align::Bottom:
    case Label::Align::BottomRight:
      return Row::Bottom;
    default:
      return Row::Middle;
  }
}

int pixelSizeOf(float sizePx) {
  if (!(sizePx > 0)) return 1;  // also NaN
  return static_cast<int>(std::clamp(std::lround(sizePx), 1l, static_cast<long>(kMaxPixelSize)));
}

// The glyph takes the low 32 bits, the size the next 16 and the font the top 16, so font ids must
// stay below 65536. Font 2, size 16, glyph 5 gives 0x0002001000000005.
uint64_t glyphKey(int font, uint32_t glyph, int px) {
  return static_cast<uint64_t>(font) << 48 | static_cast<uint64_t>(px) << 32 | glyph;
}

}  // namespace

std::unique_ptr<TextEngine> TextEngine::create(Log& log) {
  auto fonts = FontLibrary::create(log);
  if (!fonts) return nullptr;
  return std::make_unique<HarfBuzzTextEngine>(log, std::move(fonts));
}

HarfBuzzTextEngine::HarfBuzzTextEngine(Log& log, std::unique_ptr<FontLibrary> fonts)
    : log_(log), fonts_(std::move(fonts)) {}

LayoutResult HarfBuzzTextEngine::layout(std::string_view utf8, const TextStyle& style, Vec2 box,
                                        std::vector<GlyphQuad>& out) {
  const LayoutCache::Entry& e = laidOut(utf8, style, box);
  // Quads are appended, so several labels can gather in one vector; lineStarts replaces its output
  // instead.
  out.insert(out.end(), e.quads.begin(), e.quads.end());
  return e.result;
}

void HarfBuzzTextEngine::lineStarts(std::string_view utf8, const TextStyle& style, Vec2 box,
                                    std::vector<int>& starts) {
  const LayoutCache::Entry& e = laidOut(utf8, style, box);
  starts.assign(e.lineStarts.begin(), e.lineStarts.end());
}

int HarfBuzzTextEngine::countMissingGlyphs(std::string_view utf8, const std::string& language) {
  const LanguageTraits& lang = languageTraits(language);
  int missing = 0;
  bool bad = false;
  for (size_t i = 0; i < utf8.size();) {
    const char32_t c = decodeUtf8(utf8, i, bad);
    if (isParagraphBreak(c) || isControl(c) || isDefaultIgnorable(c)) continue;
    // Coverage is asked for the regular weight, and a character that occurs twice counts twice.
    // Nothing is laid out or logged here.
    if (!fonts_->fontFor(c, lang, false)) ++missing;
  }
  return missing;
}

const LayoutCache::Entry& HarfBuzzTextEngine::laidOut(std::string_view utf8, const TextStyle& style,
                                                      Vec2 box) {
  const LayoutCache::Key key{
      utf8, pixelSizeOf(style.sizePx), style.bold, style.align, style.wrap, style.language, box};
  bool found = false;
  LayoutCache::Entry& e = cache_.lookup(key, LayoutCache::hashOf(key), found);
  // Texture coordinates are fractions of the atlas size, so a grown atlas means placing
  // the same glyphs again.
  if (found && e.generation == atlas_.generation()) return e;
  build(utf8, style, key.px, box, e);
  return e;
}

void HarfBuzzTextEngine::build(std::string_view utf8, const TextStyle& style, int px, Vec2 box,
                               LayoutCache::Entry& e) {
  const LanguageTraits& lang = languageTraits(style.language);
  // Without a positive width there is nothing to wrap to, so each paragraph stays on one line.
  const bool wrap = style.wrap && box.x > 0;
  e.result = {};
  e.lineStarts.clear();
  e.quads.clear();
  shaped_.clear();
  lines_.clear();
  cutWords_ = 0;
  // Empty text has no lines and no size, while "\n" alone has two lines, one on either side of the
  // break.
  if (utf8.empty()) {
    e.generation = atlas_.generation();
    return;
  }

  // --- decode, paragraph by paragraph ---
  bool bad = false;
  para_.clear();
  paraBytes_.clear();
  int paragraphByte = 0;
  // The extra pass at i == utf8.size() flushes the last paragraph, which has no break after it.
  for (size_t i = 0; i <= utf8.size();) {
    if (i == utf8.size()) {
      breakParagraph(lang, style.bold, px, box, wrap, paragraphByte);
      break;
    }
    const int at = static_cast<int>(i);
    char32_t c = decodeUtf8(utf8, i, bad);
    if (isParagraphBreak(c)) {
      breakParagraph(lang, style.bold, px, box, wrap, paragraphByte);
      para_.clear();
      paraBytes_.clear();
      paragraphByte = static_cast<int>(i);
      continue;
    }
    if (isControl(c)) continue;
    if (c == U'\t') c = U' ';
    // Invisible format characters go to the shaper even without a face: HarfBuzz hides
    // them, and ICU still sees a zero-width space as a place to break.
    if (!isDefaultIgnorable(c) && !fonts_->fontFor(c, lang, style.bold)) {
      // The character never enters para_, so its indices drift from the source and paraBytes_
      // keeps the link. An "a", an undrawable three-byte character and a "b" leave paraBytes_ as
      // {0, 4}.
      ++e.result.missingGlyphs;
      noteMissing(c);
      continue;
    }
    para_.push_back(c);
    paraBytes_.push_back(at);
  }
  if (bad && utf8Warnings_ < 16) {
    ++utf8Warnings_;
    log_.warn("Text: broken UTF-8 in \"" + std::string(utf8.substr(0, 40)) +
              "\"; shown as U+FFFD.");
  }

  // --- place; an atlas that filled up is cleared and everything placed once more ---
  if (!placeLines(style, px, box, e, false)) {
    log_.info("Text: the glyph atlas is full; starting it afresh.");
    // Shaping does not depend on the atlas, so shaped_ and lines_ are kept and only placement is
    // repeated. On that second pass a glyph that still finds no room is skipped, which rules out
    // an endless retry.
    atlas_.clear();
    glyphs_.clear();
    placeLines(style, px, box, e, true);
  }
  e.result.cutWords = cutWords_;
  e.generation = atlas_.generation();
}

void HarfBuzzTextEngine::breakParagraph(const LanguageTraits& lang, bool bold, int px, Vec2 box,
                                        bool wrap, int paragraphByte) {
  // shaped_ gathers the glyphs of all paragraphs while cluster numbers restart at 0 in each, so
  // this paragraph's loops must begin at g0.
  const size_t g0 = shaped_.size();
  shaper_.shape(para_, *fonts_, lang, bold, px, shaped_);
  const int n = static_cast<int>(para_.size());

  prefix_.assign(static_cast<size_t>(n) + 1, 0);
  clusterStart_.assign(static_cast<size_t>(n) + 1, 0);
  for (size_t g = g0; g < shaped_.size(); ++g) {
    const auto c = static_cast<size_t>(shaped_[g].cluster);
    // A cluster's whole advance lands on its first character. If "fi" becomes one glyph of advance
    // 640, prefix_ ends as 0, 640, 640 and index 1 is no cluster start, so hardBreak will not cut
    // the ligature.
    prefix_[c + 1] += shaped_[g].xAdvance;
    clusterStart_[c] = 1;
  }
  for (int i = 0; i < n; ++i)
    prefix_[static_cast<size_t>(i) + 1] += prefix_[static_cast<size_t>(i)];
  clusterStart_[static_cast<size_t>(n)] = 1;

  if (n == 0) {  // an empty line still takes its height
    lines_.push_back({g0, g0, 0, paragraphByte});
    return;
  }
  // The call stands before the icuWarned_ test because breaks_ must be refilled for every wrapped
  // paragraph, even after the warning was given.
  if (wrap && !breaker_.opportunities(para_, lang.icuLocale, breaks_) && !icuWarned_) {
    icuWarned_ = true;
    log_.warn(std::string("Text: ICU line breaking failed for ") + lang.icuLocale +
              "; breaking at spaces only.");
  }
  if (wrap && lang.keepHangulWords)
    std::erase_if(breaks_, [&](int p) {
      // A break after a space survives, since the character before it is not Hangul. The p < n
      // test keeps the closing break at the paragraph's end and guards the read of para_[p].
      return p < n && isHangul(para_[static_cast<size_t>(p) - 1]) &&
             isHangul(para_[static_cast<size_t>(p)]);
    });

  const auto limit = static_cast<int32_t>(std::floor(box.x * 64.f));
  size_t g = g0;
  size_t b = 0;
  for (int s = 0; s < n;) {
    int end = n;
    if (wrap) {
      while (b < breaks_.size() && breaks_[b] <= s) ++b;
      // Takes the farthest break that fits. If breaks 4, 9 and 14 give widths of 30, 70 and 110
      // pixels in a box of 100, the line ends at 9. Trailing spaces do not count, so they may hang
      // over the edge.
      int best = -1;
      for (size_t k = b; k < breaks_.size() && trimmedWidth(s, breaks_[k]) <= limit; ++k)
        best = breaks_[k];
      // A word wider than the whole box is cut where it stops fitting.
      if (best > s) {
        end = best;
      } else {
        // hardBreak returns an index beyond s, so the loop moves on even when the box is narrower
        // than one character.
        end = hardBreak(s, limit);
        cutWords_ += end < n;
      }
    }
    const size_t gBegin = g;
    while (g < shaped_.size() && shaped_[g].cluster < end) ++g;
    lines_.push_back({gBegin, g, trimmedWidth(s, end), paraBytes_[static_cast<size_t>(s)]});
    s = end;
  }
}

int32_t HarfBuzzTextEngine::trimmedWidth(int start, int end) const {
  // Dropping spaces from the end first makes a range of nothing but spaces measure 0. The width is
  // then a difference of two running sums, with no walk over the glyphs.
  int t = end;
  while (t > start && isSpace(para_[static_cast<size_t>(t) - 1])) --t;
  return prefix_[static_cast<size_t>(t)] - prefix_[static_cast<size_t>(start)];
}

int HarfBuzzTextEngine::hardBreak(int start, int32_t limit) const {
  const int n = static_cast<int>(para_.size());
  int fit = -1;
  for (int j = start + 1; j <= n; ++j) {
    if (prefix_[static_cast<size_t>(j)] - prefix_[static_cast<size_t>(start)] > limit) break;
    // With a limit of 1000 and three characters of 400 each, the sums are 400, 800 and 1200, so
    // fit ends at 2. Indices inside a cluster are passed over.
    if (clusterStart_[static_cast<size_t>(j)]) fit = j;
  }
  if (fit > start) return fit;
  // Not even one cluster fits: it gets a line of its own rather than vanishing.
  int j = start + 1;
  while (j < n && !clusterStart_[static_cast<size_t>(j)]) ++j;
  return j;
}

bool HarfBuzzTextEngine::placeLines(const TextStyle& style, int px, Vec2 box, LayoutCache::Entry& e,
                                    bool skipWhenFull) {
  e.quads.clear();
  e.lineStarts.clear();
  placed_.clear();
  // Line metrics come from the first face of the chain, so a line with fallback glyphs is as tall
  // as the others. The size is set before the metrics are read.
  Font& primary = *fonts_->chain(languageTraits(style.language), style.bold).front();
  primary.setPixelSize(px);
  const int ascender = primary.ascender(), lineHeight = primary.lineHeight();
  const int lines = static_cast<int>(lines_.size());
  const int blockHeight = lines * lineHeight;

  // y grows upwards from the bottom of the box. With a box 100 high and a block of 40, the block's
  // top is at 100, 70 or 40 for top, middle and bottom.
  float top = box.y;
  if (rowOf(style.align) == Row::Middle) top = (box.y + static_cast<float>(blockHeight)) * 0.5f;
  if (rowOf(style.align) == Row::Bottom) top = static_cast<float>(blockHeight);
  const int topPx = static_cast<int>(std::lround(top));

  float widest = 0;
  for (int i = 0; i < lines; ++i) {
    const Line& line = lines_[static_cast<size_t>(i)];
    e.lineStarts.push_back(line.byteStart);
    const float width = static_cast<float>(line.width) / 64.f;
    widest = std::max(widest, width);
    int x0 = 0;
    if (columnOf(style.align) == Column::Middle)
      x0 = static_cast<int>(std::lround((box.x - width) * 0.5f));
    if (columnOf(style.align) == Column::Right) x0 = static_cast<int>(std::lround(box.x - width));
    const int baseline = topPx - ascender - i * lineHeight;

    // The pen stays in 26.6 and only the drawn position is rounded, so errors do not add up.
    // Advances of 666 put the next origins at 10, 21 and 31, not 10, 20 and 30.
    int32_t pen = 0;
    for (size_t g = line.glyphBegin; g < line.glyphEnd; ++g) {
      const ShapedGlyph& sg = shaped_[g];
      const CachedGlyph* cg = nullptr;
      if (sg.glyph == 0) {  // .notdef is the tofu box: never drawn
      } else if (glyph(*sg.font, sg.glyph, px, cg) == GlyphStatus::AtlasFull) {
        // cg is still null here, so this case must come before the test of cg->w. The partly
        // filled lists are cleared when placement starts again.
        if (!skipWhenFull) return false;
      } else if (cg->w > 0) {
        // Whole-pixel origins keep stems on pixel edges: crisp rather than smeared.
        const int x = x0 + roundFixed(pen + sg.xOffset) + cg->left;
        // y is the bitmap's bottom edge. A baseline of 85, top 12 and height 15 give 82, so the
        // glyph reaches 3 pixels below the baseline.
        const int y = baseline + roundFixed(sg.yOffset) + cg->top - cg->h;
        placed_.push_back({{static_cast<float>(x), static_cast<float>(y), static_cast<float>(cg->w),
                            static_cast<float>(cg->h)},
                           cg->atlasX,
                           cg->atlasY});
      }
      pen += sg.xAdvance;
    }
  }

  // The size is read after the loop because adding glyphs can grow the atlas, and all the quads
  // must be divided by the same final size.
  const auto size = static_cast<float>(atlas_.size());
  for (const auto& p : placed_) {
    const auto ax = static_cast<float>(p.atlasX), ay = static_cast<float>(p.atlasY);
    e.quads.push_back(
        {p.rect, ax / size, ay / size, (ax + p.rect.w) / size, (ay + p.rect.h) / size});
  }
  e.result.size = {widest, static_cast<float>(blockHeight)};
  e.result.lines = lines;
  return true;
}

HarfBuzzTextEngine::GlyphStatus HarfBuzzTextEngine::glyph(Font& font, uint32_t id, int px,
                                                          const CachedGlyph*& out) {
  const uint64_t key = glyphKey(font.id(), id, px);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) {
    // Map elements keep their address when others are added, so this pointer holds until glyphs_
    // is cleared.
    out = &it->second;
    return GlyphStatus::Ready;
  }
  font.setPixelSize(px);
  CachedGlyph cg;
  FT_Face face = font.face();
  if (!face) {
    out = &glyphs_.emplace(key, cg).first->second;  // a face that would not open: nothing
    return GlyphStatus::Ready;
  }
  // Light hinting snaps heights to the pixel grid without changing the advances the
  // shaper measured.
  if (FT_Load_Glyph(face, id, FT_LOAD_TARGET_LIGHT) == 0 &&
      FT_Render_Glyph(face->glyph, FT_RENDER_MODE_LIGHT) == 0) {
    const FT_Bitmap& bm = face->glyph->bitmap;
    const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    const uint8_t* rows = bm.buffer;
    int pitch = bm.pitch;
    if (bm.pixel_mode == FT_PIXEL_MODE_MONO && w > 0 && h > 0) {
      // One-bit rows are widened to a byte per pixel, highest bit first: x = 10 is read from byte
      // 1 with mask 0x20.
      monoToGray_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
      for (int r = 0; r < h; ++r)
        for (int x = 0; x < w; ++x)
          if (bm.buffer[r * bm.pitch + x / 8] & (0x80 >> (x % 8)))
            monoToGray_[static_cast<size_t>(r * w + x)] = 255;
      rows = monoToGray_.data();
      pitch = w;
    } else if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) {
      rows = nullptr;
    }
    if (rows && w > 0 && h > 0) {
      auto slot = atlas_.place(w, h);
      // Returning before the emplace leaves the glyph unrecorded, so it is tried again once the
      // atlas is cleared. Glyphs that fail to load or have no pixels are recorded with zero width
      // and not retried.
      if (!slot) return GlyphStatus::AtlasFull;
      // A negative pitch means FreeType stored the rows bottom up.
      const uint8_t* topRow = pitch < 0 ? rows + static_cast<ptrdiff_t>(-pitch) * (h - 1) : rows;
      atlas_.write(*slot, w, h, topRow, pitch);
      cg = {slot->x, slot->y, w, h, face->glyph->bitmap_left, face->glyph->bitmap_top};
    }
  }
  out = &glyphs_.emplace(key, cg).first->second;
  return GlyphStatus::Ready;
}

void HarfBuzzTextEngine::noteMissing(char32_t cp) {
  // Each character is logged once, for at most 64 characters, while missingGlyphs goes on
  // counting.
  if (loggedMissing_.size() >= 64 ||
      std::find(loggedMissing_.begin(), loggedMissing_.end(), cp) != loggedMissing_.end())
    return;
  loggedMissing_.push_back(cp);
  char line[96];
  std::snprintf(line, sizeof line, "Text: no font draws U+%04X; it is left out.",
                static_cast<unsigned>(cp));
  log_.warn(line);
}

}  // namespace kv::text
