// Shrinking a label to fit: the type gets smaller until the text fits its box, and a word
// that would have to be cut in two counts as not fitting.
#include "engine/desktop/text_layout_cache.h"
#include "text_test_support.h"

namespace kv::texttest {
namespace {

TEST(TextLayoutCache, ShrinkingPrefersSmallerTypeToAWordCutInTwo) {
  auto& e = sharedEngine();
  TextLayoutCache cache;
  // A caption beside an icon: two lines of room, but each word must stay whole.
  struct Case {
    const char* text;
    const char* language;
    float size;
    bool shrinks;
  };
  int key = 0;
  for (const Case& c :
       {Case{"Oráculo", "Spanish", 28, true}, Case{"Monedas gratis", "Spanish", 24, true},
        Case{"Free coins", "English", 24, false}, Case{"Orar", "Spanish", 30, false}}) {
    SCOPED_TRACE(c.text);
    const text::TextStyle st = style(c.size, Label::Align::Left, c.language, true, true);
    const Vec2 box{108, 80};
    std::vector<text::GlyphQuad> asked;
    const text::LayoutResult atAsked = e.layout(c.text, st, box, asked);
    // At the asked size the text is short enough for the box: only a cut word says no.
    EXPECT_LE(atAsked.size.y, box.y);
    EXPECT_EQ(atAsked.cutWords > 0, c.shrinks) << "the case no longer tells anything";

    const TextLayoutCache::Entry& fitted = cache.layout(&++key, c.text, st, box, true, 1, e);
    text::TextStyle used = st;
    used.sizePx = fitted.sizePx;
    std::vector<text::GlyphQuad> quads;
    const text::LayoutResult r = e.layout(c.text, used, box, quads);
    EXPECT_EQ(r.cutWords, 0) << "at " << fitted.sizePx << " px";
    EXPECT_LE(r.size.x, box.x + 0.5f);
    EXPECT_LE(r.size.y, box.y + 0.5f);
    if (c.shrinks) {
      EXPECT_LT(fitted.sizePx, c.size);
    } else {
      EXPECT_EQ(fitted.sizePx, c.size);
    }
    EXPECT_EQ(fitted.quads.size(), quads.size());
  }
}

}  // namespace
}  // namespace kv::texttest
