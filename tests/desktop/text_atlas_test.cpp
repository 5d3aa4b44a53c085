// The glyph atlas and the cost of drawing text: a grown or refilled atlas still shows the
// right pixels, laying out unchanged text allocates nothing, characters no font has are
// left out rather than drawn as boxes, and bad input never breaks a layout.
#include <atomic>
#include <cstdlib>
#include <new>

#include "text_test_support.h"

namespace {
std::atomic<size_t> gAllocations{0};
}  // namespace

// Counting every allocation of the test program. Weak, so another test file's own
// replacement wins without a link error; the test below checks that counting works.
__attribute__((weak)) void* operator new(size_t n) {
  ++gAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
__attribute__((weak)) void* operator new[](size_t n) {
  ++gAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// The nothrow forms too: libraries that allocate with them (Mesa's LLVM) free through the
// plain delete above, and every pair must come from the same allocator.
__attribute__((weak)) void* operator new(size_t n, const std::nothrow_t&) noexcept {
  ++gAllocations;
  return std::malloc(n ? n : 1);
}
__attribute__((weak)) void* operator new[](size_t n, const std::nothrow_t&) noexcept {
  ++gAllocations;
  return std::malloc(n ? n : 1);
}
__attribute__((weak)) void operator delete(void* p) noexcept {
  std::free(p);
}
__attribute__((weak)) void operator delete[](void* p) noexcept {
  std::free(p);
}
__attribute__((weak)) void operator delete(void* p, size_t) noexcept {
  std::free(p);
}
__attribute__((weak)) void operator delete[](void* p, size_t) noexcept {
  std::free(p);
}

namespace kv::texttest {
namespace {

using text::GlyphQuad;
using text::LayoutResult;
using A = Label::Align;

bool inks(const std::vector<uint8_t>& bitmap) {
  return std::any_of(bitmap.begin(), bitmap.end(), [](uint8_t v) { return v > 0; });
}

// A run of distinct Chinese characters, count of them starting at `first`.
std::string hanzi(char32_t first, int count) {
  std::string s;
  for (char32_t c = first; c < first + static_cast<char32_t>(count); ++c) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

TEST(TextAtlas, GlyphsKeepTheirPixelsWhenTheAtlasGrowsAndWhenItStartsAfresh) {
  Log log(false);
  auto e = text::TextEngine::create(log);
  ASSERT_TRUE(e);
  const int startSize = e->atlasSize();
  EXPECT_EQ(startSize, 1024);

  // The first chunk's bitmaps as they were drawn at first.
  const auto st = style(150, A::TopLeft, "Chinese", false);
  const Vec2 box{20000, 400};
  std::vector<GlyphQuad> first;
  e->layout(hanzi(0x4E00, 40), st, box, first);
  std::vector<std::vector<uint8_t>> before;
  for (const auto& q : first) before.push_back(bitmapOf(*e, q));

  // Enough large glyphs to grow the atlas to its largest size and then overflow it.
  bool grew = false;
  for (int chunk = 1; chunk < 30; ++chunk) {
    std::vector<GlyphQuad> q;
    const uint32_t version = e->atlasVersion();
    e->layout(hanzi(0x4E00 + static_cast<char32_t>(chunk * 40), 40), st, box, q);
    EXPECT_NE(e->atlasVersion(), version) << "new glyphs must bump the version";
    grew = grew || e->atlasSize() > startSize;
    ASSERT_FALSE(q.empty());
    // Freshly placed glyphs are readable at once, whatever happened to the atlas.
    for (const auto& g : q) ASSERT_TRUE(inks(bitmapOf(*e, g))) << "chunk " << chunk;
  }
  EXPECT_TRUE(grew);
  EXPECT_EQ(e->atlasSize(), 4096);
  EXPECT_TRUE(log.contains("atlas is full")) << "the test should have overflowed the atlas";

  std::vector<GlyphQuad> again;
  e->layout(hanzi(0x4E00, 40), st, box, again);
  ASSERT_EQ(again.size(), first.size());
  for (size_t i = 0; i < again.size(); ++i) {
    EXPECT_EQ(again[i].rect, first[i].rect);
    EXPECT_EQ(bitmapOf(*e, again[i]), before[i]) << "glyph " << i;
  }
}

TEST(TextAtlas, LayingOutUnchangedTextAllocatesNothing) {
  const size_t probe = gAllocations;
  void* volatile p = ::operator new(16);
  ::operator delete(p);
  if (gAllocations == probe)
    GTEST_SKIP() << "another replacement of operator new is linked; cannot count";

  auto& e = sharedEngine();
  // A frame's worth of labels in several scripts.
  const std::vector<std::string> labels = {"Fervor 1,250",       "Donations collected.",
                                           "ขอให้ท่านมีความสุข",     "愿你平静",
                                           "매일 향을 올리세요", "Cầu mong bình an"};
  const std::vector<std::string> languages = {"English", "English", "Thai",
                                              "Chinese", "Korean",  "Vietnamese"};
  std::vector<GlyphQuad> out;
  out.reserve(4096);
  auto frame = [&] {
    out.clear();
    for (size_t i = 0; i < labels.size(); ++i)
      e.layout(labels[i], style(22, A::Center, languages[i]), {300, 80}, out);
  };
  frame();  // the first frame shapes and rasterises
  frame();
  const size_t before = gAllocations;
  for (int i = 0; i < 100; ++i) frame();
  EXPECT_EQ(gAllocations - before, 0u);
}

TEST(TextAtlas, CharactersNoFontHasAreLeftOutAndCounted) {
  Log log(false);
  auto e = text::TextEngine::create(log);
  ASSERT_TRUE(e);
  struct Case {
    std::string text, without;
    int missing;
  };
  for (const auto& c : {Case{"Om \U0001F600 mani", "Om  mani", 1},
                        Case{"\uE000\uE001 lotus", " lotus", 2}, Case{"Om mani", "Om mani", 0}}) {
    std::vector<GlyphQuad> with, without;
    LayoutResult r = e->layout(c.text, style(24), {600, 100}, with);
    e->layout(c.without, style(24), {600, 100}, without);
    EXPECT_EQ(r.missingGlyphs, c.missing) << c.text;
    EXPECT_EQ(e->countMissingGlyphs(c.text, "English"), c.missing) << c.text;
    EXPECT_EQ(with, without) << c.text << ": a missing character leaves no box and no gap";
  }
  EXPECT_TRUE(log.contains("U+1F600"));
}

TEST(TextAtlas, BadInputLaysOutWithoutHarm) {
  auto& e = sharedEngine();
  struct Case {
    std::string text;
    float size;
    Vec2 box;
  };
  const float nan = std::nanf("");
  std::string longText;
  for (int i = 0; i < 2000; ++i) longText += "mani ";
  for (const auto& c :
       {Case{"Om\xffMani", 24, {300, 100}}, Case{"Om\xe0\xb8", 24, {300, 100}},
        Case{"\xc0\xaf overlong", 24, {300, 100}}, Case{"\xed\xa0\x80 surrogate", 24, {300, 100}},
        Case{"Om", 0, {300, 100}}, Case{"Om", -5, {300, 100}}, Case{"Om", nan, {300, 100}},
        Case{"Om", 100000, {300, 100}}, Case{"Om mani", 24, {0, 0}},
        Case{"Om mani", 24, {-10, -10}}, Case{std::string("Om\0mani", 7), 24, {300, 100}},
        Case{"\t\x01\x7f", 24, {300, 100}}, Case{longText, 18, {250, 100}}}) {
    std::vector<GlyphQuad> quads;
    LayoutResult r = e.layout(c.text, style(c.size), c.box, quads);
    EXPECT_GE(r.lines, 1) << c.text.substr(0, 20);
    for (const auto& q : quads)
      ASSERT_TRUE(q.u0 >= 0 && q.u1 <= 1 && q.v0 >= 0 && q.v1 <= 1 && q.rect.w > 0)
          << c.text.substr(0, 20);
  }
  // A broken byte costs only itself: the letters around it are all there.
  std::vector<GlyphQuad> broken, clean;
  e.layout("Om\xffMani", style(24), {300, 100}, broken);
  e.layout("OmMani", style(24), {300, 100}, clean);
  EXPECT_GE(broken.size(), clean.size());
}

TEST(TextAtlas, KoreanWrapsBetweenWordsNotBetweenSyllables) {
  auto& e = sharedEngine();
  const std::string text =
      "당신의 수행이 마음의 평화를 가져다주기를 바랍니다. 매일 아침 향과 꽃을 올리세요.";
  for (float width : {140.f, 220.f, 400.f}) {
    std::vector<GlyphQuad> quads;
    std::vector<int> starts;
    auto st = style(24, A::TopLeft, "Korean");
    LayoutResult r = e.layout(text, st, {width, 1000}, quads);
    e.lineStarts(text, st, {width, 1000}, starts);
    EXPECT_GT(r.lines, 1);
    EXPECT_LE(inkOf(quads).x + inkOf(quads).w, width + 1.f);
    for (size_t i = 1; i < starts.size(); ++i)
      EXPECT_EQ(text[static_cast<size_t>(starts[i]) - 1], ' ') << width;
  }
}

}  // namespace
}  // namespace kv::texttest
