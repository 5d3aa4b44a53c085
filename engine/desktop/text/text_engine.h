// Text for the window: fonts found with fontconfig (Noto Sans for Latin and Vietnamese,
// Noto Sans Thai, Noto Sans CJK with its face chosen by language), shaped with HarfBuzz,
// broken into lines with ICU (Thai and CJK have no spaces), rasterised with FreeType into
// one coverage atlas that the renderer samples.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/ui.h"

namespace kv {
class Log;
}

namespace kv::text {

// One glyph to draw: a pixel rectangle relative to the layout box's lower-left corner
// (y up) and its place in the atlas (0..1, v up).
struct GlyphQuad {
  Rect rect;
  float u0, v0, u1, v1;
};

struct TextStyle {
  float sizePx = 24;
  bool bold = false;
  Label::Align align = Label::Align::Center;
  bool wrap = true;
  std::string language = "English";  // game language name; selects the CJK face
};

struct LayoutResult {
  Vec2 size;  // extent of the laid-out lines in pixels
  int lines = 0;
  int missingGlyphs = 0;  // characters no font could draw (shown as nothing, never tofu)
  int cutWords = 0;       // lines that end inside a word because the word is wider than the box
};

class TextEngine {
 public:
  // Finds the fonts; nullptr (with the reason logged) when no usable font exists.
  static std::unique_ptr<TextEngine> create(Log& log);
  virtual ~TextEngine() = default;

  // Lays out UTF-8 text in a box of the given pixel size; appends quads to out.
  virtual LayoutResult layout(std::string_view utf8, const TextStyle& style, Vec2 box,
                              std::vector<GlyphQuad>& out) = 0;
  // How many characters of the text no font can draw (for tests: no tofu).
  virtual int countMissingGlyphs(std::string_view utf8, const std::string& language) = 0;
  // Replaces starts with the byte offset into utf8 of the first character of each line
  // that layout() makes of the same text, style and box (where the lines were broken).
  virtual void lineStarts(std::string_view /*utf8*/, const TextStyle& /*style*/, Vec2 /*box*/,
                          std::vector<int>& starts) {
    starts.clear();
  }

  // The glyph atlas: single-channel coverage, atlasSize() squared, rows bottom to top.
  virtual const std::vector<uint8_t>& atlasPixels() const = 0;
  virtual int atlasSize() const = 0;
  // Grows whenever glyphs were added; the renderer re-uploads when it changes.
  virtual uint32_t atlasVersion() const = 0;
  // Changes when places in the atlas handed out before stop holding the same glyphs (the
  // atlas grew or was cleared).
  virtual uint32_t atlasGeneration() const = 0;
};

}  // namespace kv::text
