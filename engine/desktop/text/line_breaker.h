// Where a line may break, from ICU's line-break rules: after spaces in English or French,
// between words in Thai (found with ICU's dictionary, as Thai writes no spaces) and
// between most characters in Chinese and Japanese, never before closing punctuation.
#pragma once

#include <unicode/ubrk.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kv::text {

class LineBreaker {
 public:
  LineBreaker();
  ~LineBreaker();
  LineBreaker(const LineBreaker&) = delete;
  LineBreaker& operator=(const LineBreaker&) = delete;

  // Fills breaks with the indices into text where a new line may begin, ascending, the
  // last one text.size(). False when ICU failed; breaks then hold the ends of spaces.
  bool opportunities(std::u32string_view text, const char* locale, std::vector<int>& breaks);

 private:
  struct BreakIteratorDeleter {
    void operator()(UBreakIterator* b) const { ubrk_close(b); }
  };
  using IteratorPtr = std::unique_ptr<UBreakIterator, BreakIteratorDeleter>;
  UBreakIterator* iteratorFor(const char* locale);

  // Opening an iterator loads rules and dictionaries, so each locale keeps its own.
  std::vector<std::pair<std::string, IteratorPtr>> iterators_;
  std::u16string utf16_;
  std::vector<int> toCodePoint_;  // UTF-16 index -> code point index
};

}  // namespace kv::text
