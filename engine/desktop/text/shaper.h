// Turns a paragraph of code points into positioned glyphs. Each character is drawn by the
// first face of the language's chain that has it, so English with a Chinese name in it,
// or Thai with Latin digits, still shows every letter. The text is cut into runs of one
// face and one script, and HarfBuzz shapes each run with its script, direction and
// language (Thai marks stack, Vietnamese accents sit right, Japanese takes its own forms).
#pragma once

#include <hb.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/desktop/text/font_library.h"

namespace kv::text {

// One shaped glyph; lengths are 26.6 fixed point (1/64 pixel).
struct ShapedGlyph {
  Font* font;
  uint32_t glyph;
  int cluster;  // index of the first character it draws
  int32_t xAdvance, xOffset, yOffset;
};

class Shaper {
 public:
  Shaper();
  ~Shaper();
  Shaper(const Shaper&) = delete;
  Shaper& operator=(const Shaper&) = delete;

  // Appends the glyphs of text at px pixels; every character must have a face (the
  // caller leaves out what no face draws).
  void shape(std::u32string_view text, const FontLibrary& fonts, const LanguageTraits& lang,
             bool bold, int px, std::vector<ShapedGlyph>& out);

 private:
  struct BufferDeleter {
    void operator()(hb_buffer_t* b) const { hb_buffer_destroy(b); }
  };
  std::unique_ptr<hb_buffer_t, BufferDeleter> buffer_;
  std::vector<Font*> fontOf_;
  std::vector<hb_script_t> scriptOf_;
};

// Marks, joiners and variation selectors belong to the character before them.
bool attachesToPrevious(char32_t cp);
// Characters that are never drawn and need no face (zero-width space, joiners, ...).
bool isDefaultIgnorable(char32_t cp);

}  // namespace kv::text
