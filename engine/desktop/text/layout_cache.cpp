// Lookup and least-recently-used replacement of laid-out texts.
#include "engine/desktop/text/layout_cache.h"

#include <cstring>

namespace kv::text {

namespace {

// FNV-1a: cheap, and good enough to tell labels apart before the exact comparison.
uint64_t mix(uint64_t h, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

template <class T>
uint64_t mixValue(uint64_t h, T v) {
  return mix(h, &v, sizeof v);
}

}  // namespace

// The entries are created once and never resized, so slot numbers and returned references stay
// valid. claim reads the front entry, so capacity must be at least 1.
LayoutCache::LayoutCache(size_t capacity) : entries_(capacity) {
  byHash_.reserve(capacity * 2);
}

uint64_t LayoutCache::hashOf(const Key& k) {
  uint64_t h = 14695981039346656037ull;
  h = mix(h, k.text.data(), k.text.size());
  // The length marks where the text ends, so text "ab" with language "c" does not feed the same
  // bytes as "a" with "bc".
  h = mixValue(h, k.text.size());
  h = mix(h, k.language.data(), k.language.size());
  h = mixValue(h, k.px);
  // Bold is bit 0, wrap bit 1 and the alignment starts at bit 2: bold, wrapped text with alignment
  // value 3 mixes in 15.
  h = mixValue(
      h, static_cast<int>(k.bold) | static_cast<int>(k.wrap) << 1 | static_cast<int>(k.align) << 2);
  h = mixValue(h, k.box.x);
  h = mixValue(h, k.box.y);
  return h;
}

bool LayoutCache::matches(const Entry& e, const Key& k) {
  return e.px == k.px && e.bold == k.bold && e.align == k.align && e.wrap == k.wrap &&
         e.box == k.box && e.text == k.text && e.language == k.language;
}

LayoutCache::Entry& LayoutCache::lookup(const Key& k, uint64_t hash, bool& found) {
  if (auto it = byHash_.find(hash); it != byHash_.end()) {
    Entry& e = entries_[it->second];
    // Different keys can share a hash, so the stored fields decide.
    if (matches(e, k)) {
      e.lastUse = ++clock_;
      found = true;
      return e;
    }
  }
  found = false;
  return claim(k, hash);
}

LayoutCache::Entry& LayoutCache::claim(const Key& k, uint64_t hash) {
  Entry* victim = &entries_.front();
  for (auto& e : entries_) {
    // An unused entry is taken at once; otherwise the smallest lastUse wins.
    if (!e.filled) {
      victim = &e;
      break;
    }
    if (e.lastUse < victim->lastUse) victim = &e;
  }
  Entry& e = *victim;
  const auto slot = static_cast<uint32_t>(victim - entries_.data());
  if (e.filled) {
    // After a collision this hash may already lead to a newer entry, and erasing it without the
    // slot test would make that entry impossible to find.
    auto it = byHash_.find(e.hash);
    if (it != byHash_.end() && it->second == slot) byHash_.erase(it);
  }
  // Two texts with one hash: the newer one is found, the older one is laid out again.
  byHash_[hash] = slot;
  e.hash = hash;
  e.text.assign(k.text);
  e.language.assign(k.language);
  e.px = k.px;
  e.bold = k.bold;
  e.wrap = k.wrap;
  e.align = k.align;
  e.box = k.box;
  e.filled = true;
  e.generation = 0;
  e.lastUse = ++clock_;
  e.result = {};
  e.quads.clear();
  e.lineStarts.clear();
  return e;
}

}  // namespace kv::text
