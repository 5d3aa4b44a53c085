// Outlined text's glyphs, made once on the CPU: each glyph's coverage copied out of the
// text atlas with room around it, and beside it the outline, that coverage spread by the
// outline's width. The interface's shader then reads two texels for an outlined glyph
// instead of sixteen around every pixel it draws.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/desktop/text/glyph_atlas.h"

namespace kv {

namespace text {
class TextEngine;
}

// The padded coverage and the outline of the glyph at (x, y), w x h pixels, in a coverage
// atlas of size x size (rows bottom to top), for an outline outlinePx wide. Both come out
// pad pixels larger than the glyph on every side, rows bottom to top. The outline is the
// largest coverage within reach: two rings of eight taps, at half the width and at the
// whole width, as the outline was always drawn.
struct GlyphOutline {
  int pad = 0, w = 0, h = 0;  // w, h include the padding
  std::vector<uint8_t> coverage, spread;
};
void makeGlyphOutline(const std::vector<uint8_t>& atlas, int size, int x, int y, int w, int h,
                      float outlinePx, GlyphOutline& out);

class OutlineAtlas {
 public:
  ~OutlineAtlas();

  // Where the outline of a glyph of the text atlas lies in this one: coverage at (x, y),
  // the outline `offset` pixels to its right, both w x h. Nothing when it cannot be made
  // (the glyph is then drawn without its outline).
  struct Place {
    int x, y, w, h, pad, offset;
  };
  std::optional<Place> find(const text::TextEngine& text, int x, int y, int w, int h,
                            float outlinePx);
  // Before a frame asks for places: an atlas that filled up starts afresh here, never
  // between two glyphs of the same frame.
  void beginFrame();
  // Uploads what was added since the last call; binds nothing.
  void upload();
  GLuint texture() const { return texture_; }
  int size() const { return atlas_.size(); }

 private:
  text::GlyphAtlas atlas_{256, 4096};
  std::unordered_map<uint64_t, Place> places_;
  uint32_t textGeneration_ = 0;
  bool full_ = false;
  GLuint texture_ = 0;
  uint32_t uploadedVersion_ = 0;
  int uploadedSize_ = 0;
  GlyphOutline scratch_;
};

}  // namespace kv
