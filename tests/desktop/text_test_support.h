// Shared by the text engine tests: one engine for the whole suite (finding fonts takes a
// moment), the ink extent of a layout, and the atlas pixels a quad samples.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/desktop/text/text_engine.h"

namespace kv::texttest {

// The fonts are a dependency of the game like any library, so a machine without them
// fails here rather than skipping.
inline text::TextEngine& sharedEngine() {
  static Log log(false);
  static std::unique_ptr<text::TextEngine> engine = text::TextEngine::create(log);
  if (!engine) {
    ADD_FAILURE() << "no fonts found: install fonts-noto-core and fonts-noto-cjk";
    std::abort();
  }
  return *engine;
}

// The bounding box of every quad (what is inked), or an empty rect when nothing is.
inline Rect inkOf(const std::vector<text::GlyphQuad>& quads) {
  if (quads.empty()) return {};
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const auto& q : quads) {
    x0 = std::min(x0, q.rect.x);
    y0 = std::min(y0, q.rect.y);
    x1 = std::max(x1, q.rect.x + q.rect.w);
    y1 = std::max(y1, q.rect.y + q.rect.h);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// The coverage pixels one quad draws, read back from the atlas through its uv.
inline std::vector<uint8_t> bitmapOf(const text::TextEngine& e, const text::GlyphQuad& q) {
  const int size = e.atlasSize();
  const int x0 = static_cast<int>(std::lround(q.u0 * static_cast<float>(size)));
  const int y0 = static_cast<int>(std::lround(q.v0 * static_cast<float>(size)));
  const int w = static_cast<int>(q.rect.w), h = static_cast<int>(q.rect.h);
  std::vector<uint8_t> px;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x)
      px.push_back(e.atlasPixels()[static_cast<size_t>(y * size + x)]);
  return px;
}

inline text::TextStyle style(float size, Label::Align align = Label::Align::TopLeft,
                             std::string language = "English", bool wrap = true,
                             bool bold = false) {
  text::TextStyle s;
  s.sizePx = size;
  s.align = align;
  s.language = std::move(language);
  s.wrap = wrap;
  s.bold = bold;
  return s;
}

}  // namespace kv::texttest

namespace kv::text {
inline bool operator==(const GlyphQuad& a, const GlyphQuad& b) {
  return a.rect == b.rect && a.u0 == b.u0 && a.v0 == b.v0 && a.u1 == b.u1 && a.v1 == b.v1;
}
}  // namespace kv::text
