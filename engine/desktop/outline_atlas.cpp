// Spreading a glyph's coverage into its outline, and keeping the results in an atlas.
#include "engine/desktop/outline_atlas.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/desktop/gl_texture_cache.h"
#include "engine/desktop/text/text_engine.h"

namespace kv {

namespace {

constexpr float kTau = 6.28318531f;

// The taps, in outline widths: eight at half the width, eight at the whole width turned
// half a step, so thin strokes keep an even outline all round.
const std::array<std::pair<float, float>, 16>& taps() {
  static const std::array<std::pair<float, float>, 16> kTaps = [] {
    std::array<std::pair<float, float>, 16> t{};
    for (int i = 0; i < 16; ++i) {
      const int ring = 1 + i / 8;
      const float angle =
          (static_cast<float>(i % 8) + 0.5f * static_cast<float>(ring)) / 8.f * kTau;
      const float reach = 0.5f * static_cast<float>(ring);
      t[static_cast<size_t>(i)] = {std::cos(angle) * reach, std::sin(angle) * reach};
    }
    return t;
  }();
  return kTaps;
}

uint64_t keyOf(int x, int y, int w, int h, float outlinePx) {
  const auto eighths = static_cast<uint64_t>(std::clamp(std::lround(outlinePx * 8.f), 0l, 1023l));
  return static_cast<uint64_t>(x) << 44 | static_cast<uint64_t>(y) << 30 |
         static_cast<uint64_t>(w & 0x3FF) << 20 | static_cast<uint64_t>(h & 0x3FF) << 10 | eighths;
}

}  // namespace

void makeGlyphOutline(const std::vector<uint8_t>& atlas, int size, int x, int y, int w, int h,
                      float outlinePx, GlyphOutline& out) {
  outlinePx = std::max(outlinePx, 0.f);
  // Room for the farthest tap and for the filtering that reads half a texel beyond it.
  const int pad = static_cast<int>(std::ceil(outlinePx)) + 1;
  out.pad = pad;
  out.w = w + 2 * pad;
  out.h = h + 2 * pad;
  const size_t n = static_cast<size_t>(out.w) * static_cast<size_t>(out.h);
  out.coverage.assign(n, 0);
  out.spread.assign(n, 0);
  for (int r = 0; r < h; ++r) {
    const int ay = y + r;
    if (ay < 0 || ay >= size) continue;
    for (int c = 0; c < w; ++c) {
      const int ax = x + c;
      if (ax < 0 || ax >= size) continue;
      out.coverage[static_cast<size_t>(r + pad) * static_cast<size_t>(out.w) +
                   static_cast<size_t>(c + pad)] =
          atlas[static_cast<size_t>(ay) * static_cast<size_t>(size) + static_cast<size_t>(ax)];
    }
  }
  auto at = [&](int cx, int cy) -> float {
    if (cx < 0 || cy < 0 || cx >= out.w || cy >= out.h) return 0.f;
    return out
        .coverage[static_cast<size_t>(cy) * static_cast<size_t>(out.w) + static_cast<size_t>(cx)];
  };
  // As a linear-filtered texture reads it: texel centres at half-pixels, nothing outside.
  auto sample = [&](float fx, float fy) {
    fx -= 0.5f, fy -= 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    return (at(x0, y0) * (1 - tx) + at(x0 + 1, y0) * tx) * (1 - ty) +
           (at(x0, y0 + 1) * (1 - tx) + at(x0 + 1, y0 + 1) * tx) * ty;
  };
  for (int cy = 0; cy < out.h; ++cy)
    for (int cx = 0; cx < out.w; ++cx) {
      float best = at(cx, cy);
      const float px = static_cast<float>(cx) + 0.5f, py = static_cast<float>(cy) + 0.5f;
      for (const auto& [dx, dy] : taps()) {
        if (best >= 255.f) break;
        best = std::max(best, sample(px + dx * outlinePx, py + dy * outlinePx));
      }
      out.spread[static_cast<size_t>(cy) * static_cast<size_t>(out.w) + static_cast<size_t>(cx)] =
          static_cast<uint8_t>(std::lround(std::min(best, 255.f)));
    }
}

OutlineAtlas::~OutlineAtlas() {
  if (texture_) glDeleteTextures(1, &texture_);
}

void OutlineAtlas::beginFrame() {
  if (!full_) return;
  // Filled up last frame: start afresh, before this frame hands out any place.
  full_ = false;
  atlas_.clear();
  places_.clear();
}

std::optional<OutlineAtlas::Place> OutlineAtlas::find(const text::TextEngine& text, int x, int y,
                                                      int w, int h, float outlinePx) {
  if (w <= 0 || h <= 0 || w > 1023 || h > 1023) return std::nullopt;
  if (text.atlasGeneration() != textGeneration_) {
    // The text atlas moved or dropped its glyphs: what was copied from it is stale.
    textGeneration_ = text.atlasGeneration();
    places_.clear();
    atlas_.clear();
  }
  const uint64_t key = keyOf(x, y, w, h, outlinePx);
  if (auto it = places_.find(key); it != places_.end()) return it->second;
  if (full_) return std::nullopt;
  makeGlyphOutline(text.atlasPixels(), text.atlasSize(), x, y, w, h, outlinePx, scratch_);
  // The coverage, a clear column, then the outline.
  auto slot = atlas_.place(2 * scratch_.w + 1, scratch_.h);
  if (!slot) {
    full_ = true;
    return std::nullopt;
  }
  const int pitch = -scratch_.w;  // rows are bottom to top; write() takes the top row first
  const size_t top = static_cast<size_t>(scratch_.h - 1) * static_cast<size_t>(scratch_.w);
  atlas_.write(*slot, scratch_.w, scratch_.h, scratch_.coverage.data() + top, pitch);
  atlas_.write({slot->x + scratch_.w + 1, slot->y}, scratch_.w, scratch_.h,
               scratch_.spread.data() + top, pitch);
  const Place place{slot->x, slot->y, scratch_.w, scratch_.h, scratch_.pad, scratch_.w + 1};
  places_.emplace(key, place);
  return place;
}

void OutlineAtlas::upload() {
  if (texture_ && atlas_.version() == uploadedVersion_ && atlas_.size() == uploadedSize_) return;
  uploadCoverage(texture_, uploadedSize_, atlas_.size(), atlas_.pixels().data());
  uploadedVersion_ = atlas_.version();
}

}  // namespace kv
