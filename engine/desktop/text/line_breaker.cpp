// Line-break opportunities through ICU's line iterator.
#include "engine/desktop/text/line_breaker.h"

#include <cstring>

namespace kv::text {

// Converts a paragraph to UTF-16, lets the locale's ICU iterator walk it and maps each boundary
// back to a code point index. The UTF-16 text and the index map are rebuilt on each call with
// text, while iterators are opened once per locale name and kept. When no iterator is usable, the
// breaks come from spaces alone, and non-empty text still ends with a break at its length.
LineBreaker::LineBreaker() = default;
LineBreaker::~LineBreaker() = default;

UBreakIterator* LineBreaker::iteratorFor(const char* locale) {
  for (auto& [name, it] : iterators_)
    if (name == locale) return it.get();
  UErrorCode status = U_ZERO_ERROR;
  IteratorPtr it(ubrk_open(UBRK_LINE, locale, nullptr, 0, &status));
  if (U_FAILURE(status)) it.reset();
  // A failed locale is remembered too, so it is not retried on every layout.
  iterators_.emplace_back(locale, std::move(it));
  return iterators_.back().second.get();
}

bool LineBreaker::opportunities(std::u32string_view text, const char* locale,
                                std::vector<int>& breaks) {
  breaks.clear();
  const int n = static_cast<int>(text.size());
  if (n == 0) return true;

  utf16_.clear();
  toCodePoint_.clear();
  for (int i = 0; i < n; ++i) {
    char32_t c = text[static_cast<size_t>(i)];
    if (c >= 0x10000) {
      // U+1F600 leaves 0xF600, which splits into D83D and DE00. Both units map to the same
      // character.
      c -= 0x10000;
      utf16_.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      utf16_.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
      toCodePoint_.push_back(i);
      toCodePoint_.push_back(i);
    } else {
      utf16_.push_back(static_cast<char16_t>(c));
      toCodePoint_.push_back(i);
    }
  }
  // ICU also reports the end of the text as a boundary, one past the last unit, so the map needs
  // this extra element.
  toCodePoint_.push_back(n);

  UBreakIterator* it = iteratorFor(locale);
  UErrorCode status = U_ZERO_ERROR;
  if (it)
    ubrk_setText(it, reinterpret_cast<const UChar*>(utf16_.data()),
                 static_cast<int32_t>(utf16_.size()), &status);
  if (!it || U_FAILURE(status)) {
    // Without ICU, spaces are still places to break.
    for (int i = 0; i < n; ++i)
      if (text[static_cast<size_t>(i)] == U' ' &&
          (i + 1 == n || text[static_cast<size_t>(i) + 1] != U' '))
        breaks.push_back(i + 1);
    // A run of spaces gives one break after its last space: "a  b" yields 3 and then the closing
    // 4.
    if (breaks.empty() || breaks.back() != n) breaks.push_back(n);
    return false;
  }
  ubrk_first(it);
  for (int32_t pos = ubrk_next(it); pos != UBRK_DONE; pos = ubrk_next(it)) {
    int cp = toCodePoint_[static_cast<size_t>(pos)];
    if (breaks.empty() || breaks.back() < cp) breaks.push_back(cp);
  }
  if (breaks.empty() || breaks.back() != n) breaks.push_back(n);
  return true;
}

}  // namespace kv::text
