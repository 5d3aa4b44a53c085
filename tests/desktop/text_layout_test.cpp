// Text layout: every game language draws without a missing glyph, lines wrap inside the
// box where the language allows a break, "\n" breaks, alignment places the block, and the
// same text lays out the same way twice.
#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <fstream>
#include <set>
#include <sstream>

#include "engine/desktop/text/font_library.h"
#include "text_test_support.h"

namespace kv::texttest {
namespace {

using text::GlyphQuad;
using text::LayoutResult;
using A = Label::Align;

std::vector<std::string> englishTable(const std::string& table) {
  std::ifstream in(std::string(KOVALUNA_CONTENT_DIR) + "/localization/English/" + table + ".txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string longestEnglishLine(const std::string& table) {
  auto lines = englishTable(table);
  return lines.empty() ? std::string()
                       : *std::max_element(lines.begin(), lines.end(),
                                           [](auto& a, auto& b) { return a.size() < b.size(); });
}

// ICU's own line-break positions (byte offsets into the UTF-8), to check the engine
// against.
std::set<int> icuBreaks(const std::string& utf8, const char* locale) {
  UErrorCode st = U_ZERO_ERROR;
  UText* ut = utext_openUTF8(nullptr, utf8.data(), static_cast<int64_t>(utf8.size()), &st);
  UBreakIterator* bi = ubrk_open(UBRK_LINE, locale, nullptr, 0, &st);
  ubrk_setUText(bi, ut, &st);
  std::set<int> out;
  for (int32_t p = ubrk_first(bi); p != UBRK_DONE; p = ubrk_next(bi)) out.insert(p);
  ubrk_close(bi);
  utext_close(ut);
  EXPECT_TRUE(U_SUCCESS(st)) << u_errorName(st);
  return out;
}

int countVisibleCodePoints(const std::string& utf8) {
  int n = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if ((c & 0xC0) != 0x80 && c != ' ') ++n;
  }
  return n;
}

struct Sample {
  const char* language;
  std::string sentence;
};

std::vector<Sample> samples() {
  std::string english = englishTable("msg").empty() ? "" : englishTable("msg")[0];
  return {
      {"English", english},
      {"Chinese", "愿你的修行带给你平静。每天清晨为佛像献上鲜花、清水和三炷香。"},
      {"Japanese",
       "あなたの修行が安らぎをもたらしますように。毎朝、仏様にお花とお香を供えましょう。"},
      {"Thai", "ขอให้การปฏิบัติธรรมของท่านนำความสงบสุขมาสู่ใจ ถวายดอกไม้และธูปทุกเช้า"},
      {"Vietnamese",
       "Cầu mong sự tu tập mang lại bình an cho bạn. Hãy dâng hương và hoa tươi mỗi sáng."},
      {"Korean",
       "당신의 수행이 마음의 평화를 가져다주기를 바랍니다. 매일 아침 향과 꽃을 올리세요."},
      {"French",
       "Que votre pratique vous apporte la paix. Offrez l'encens à l'aube, près de l'autel."},
      {"Spanish",
       "Que tu práctica te traiga paz. ¿Has encendido el incienso? ¡Ofrece flores cada mañana!"},
  };
}

TEST(TextLayout, EveryGameLanguageDrawsWithoutAMissingGlyph) {
  auto& e = sharedEngine();
  for (const auto& s : samples()) {
    ASSERT_FALSE(s.sentence.empty()) << s.language;
    for (bool bold : {false, true}) {
      std::vector<GlyphQuad> quads;
      LayoutResult r =
          e.layout(s.sentence, style(24, A::TopLeft, s.language, true, bold), {600, 400}, quads);
      EXPECT_EQ(r.missingGlyphs, 0) << s.language << (bold ? " bold" : "");
      EXPECT_EQ(e.countMissingGlyphs(s.sentence, s.language), 0) << s.language;
      // Every letter inks something; a ligature or two may join letters.
      EXPECT_GE(static_cast<int>(quads.size()), countVisibleCodePoints(s.sentence) * 9 / 10)
          << s.language;
      EXPECT_GE(r.lines, 1) << s.language;
      for (const auto& q : quads) {
        EXPECT_TRUE(q.u0 >= 0 && q.u1 <= 1 && q.v0 >= 0 && q.v1 <= 1 && q.u0 < q.u1 && q.v0 < q.v1)
            << s.language;
        EXPECT_GT(q.rect.w, 0) << s.language;
      }
    }
  }
}

TEST(TextLayout, ALineMixingScriptsDrawsEveryCharacterFromTheFaceThatHasIt) {
  // Names and words from other languages turn up in every language's text.
  auto& e = sharedEngine();
  for (const auto& [language, text] : {std::pair{"English", "Bring incense to 观音 and say สาธุ"},
                                       std::pair{"Thai", "ถวายธูป 3 ดอก แด่ 观音 Amitabha"},
                                       std::pair{"Japanese", "観音さまに Lotus と ดอกบัว"},
                                       std::pair{"Korean", "관음보살 Kannon 観音"}}) {
    std::vector<GlyphQuad> quads;
    LayoutResult r = e.layout(text, style(24, A::TopLeft, language), {2000, 100}, quads);
    EXPECT_EQ(r.missingGlyphs, 0) << language;
    EXPECT_EQ(static_cast<int>(quads.size()), countVisibleCodePoints(text))
        << language << ": " << text;
  }
}

TEST(TextLayout, TheCjkFaceFollowsTheLanguage) {
  // The same code point is drawn differently by the Japanese, Korean and Chinese faces of
  // the collection; if one face stood in for all, these bitmaps would be equal.
  auto& e = sharedEngine();
  auto ink = [&](const char* text, const char* language) {
    std::vector<GlyphQuad> q;
    e.layout(text, style(48, A::TopLeft, language), {200, 100}, q);
    EXPECT_EQ(q.size(), 1u) << text << " " << language;
    return q.empty() ? std::vector<uint8_t>{} : bitmapOf(e, q[0]);
  };
  EXPECT_NE(ink("直", "Japanese"), ink("直", "Chinese"));
  EXPECT_NE(ink("骨", "Korean"), ink("骨", "Chinese"));
  EXPECT_EQ(ink("直", "ChineseSimplified"), ink("直", "Chinese"));
}

TEST(TextLayout, ALongEnglishLineWrapsAtSpacesInsideTheBox) {
  auto& e = sharedEngine();
  const std::string text = longestEnglishLine("helpPanelText1");
  ASSERT_GT(text.size(), 200u);
  for (float width : {180.f, 320.f, 500.f}) {
    std::vector<GlyphQuad> quads;
    std::vector<int> starts;
    auto st = style(22);
    LayoutResult r = e.layout(text, st, {width, 1000}, quads);
    e.lineStarts(text, st, {width, 1000}, starts);
    EXPECT_GT(r.lines, 2) << width;
    EXPECT_EQ(r.cutWords, 0) << width;
    EXPECT_EQ(static_cast<int>(starts.size()), r.lines);
    EXPECT_LE(r.size.x, width);
    // Bitmaps may reach a pixel past a letter's advance; never more.
    Rect ink = inkOf(quads);
    EXPECT_GE(ink.x, -1.f) << width;
    EXPECT_LE(ink.x + ink.w, width + 1.f) << width;
    for (size_t i = 1; i < starts.size(); ++i)
      EXPECT_EQ(text[static_cast<size_t>(starts[i]) - 1], ' ') << i;
    // Nothing is lost to wrapping: the same glyphs as one unwrapped line.
    std::vector<GlyphQuad> unwrapped;
    e.layout(text, style(22, A::TopLeft, "English", false), {width, 1000}, unwrapped);
    EXPECT_EQ(quads.size(), unwrapped.size());
  }
}

TEST(TextLayout, ThaiWithoutSpacesWrapsWhereIcuAllowsABreak) {
  auto& e = sharedEngine();
  const std::string thai = "ขอให้การปฏิบัติธรรมของท่านนำความสงบสุขมาสู่ใจและครอบครัวตลอดไป";
  const std::set<int> allowed = icuBreaks(thai, "th");
  for (float width : {120.f, 200.f, 300.f}) {
    std::vector<GlyphQuad> quads;
    std::vector<int> starts;
    auto st = style(24, A::TopLeft, "Thai");
    LayoutResult r = e.layout(thai, st, {width, 1000}, quads);
    e.lineStarts(thai, st, {width, 1000}, starts);
    EXPECT_GT(r.lines, 1) << width;
    EXPECT_EQ(r.missingGlyphs, 0);
    Rect ink = inkOf(quads);
    EXPECT_LE(ink.x + ink.w, width + 1.f) << width;
    for (int s : starts)
      EXPECT_TRUE(allowed.count(s)) << "line starts at byte " << s << " in a " << width << " box";
  }
}

TEST(TextLayout, ChineseAndJapaneseWrapBetweenCharactersButNotBeforeClosingPunctuation) {
  auto& e = sharedEngine();
  for (const auto& [language, locale, text] :
       {std::tuple{"Chinese", "zh",
                   std::string("愿你的修行带给你平静。每天清晨为佛像献上鲜花、清水和三炷香。")},
        std::tuple{
            "Japanese", "ja",
            std::string(
                "あなたの修行が安らぎをもたらしますように。毎朝お花とお香を供えましょう。")}}) {
    const std::set<int> allowed = icuBreaks(text, locale);
    std::vector<GlyphQuad> quads;
    std::vector<int> starts;
    auto st = style(24, A::TopLeft, language);
    e.layout(text, st, {170, 1000}, quads);
    e.lineStarts(text, st, {170, 1000}, starts);
    EXPECT_GT(starts.size(), 3u) << language;
    EXPECT_LE(inkOf(quads).x + inkOf(quads).w, 171.f) << language;
    for (int s : starts) {
      EXPECT_TRUE(allowed.count(s)) << language << " byte " << s;
      EXPECT_NE(text.compare(static_cast<size_t>(s), 3, "。"), 0)
          << language << ": a line opens with a full stop";
      EXPECT_NE(text.compare(static_cast<size_t>(s), 3, "、"), 0)
          << language << ": a line opens with a comma";
    }
  }
}

TEST(TextLayout, AWordWiderThanTheBoxIsCutInsideItAndLosesNoLetter) {
  auto& e = sharedEngine();
  const std::string word = "Supercalifragilisticexpialidocious";
  std::vector<GlyphQuad> whole;
  e.layout(word, style(24, A::TopLeft, "English", false), {100, 500}, whole);
  for (float width : {100.f, 40.f, 5.f}) {
    std::vector<GlyphQuad> quads;
    std::vector<int> starts;
    LayoutResult r = e.layout(word, style(24), {width, 500}, quads);
    e.lineStarts(word, style(24), {width, 500}, starts);
    EXPECT_GT(r.lines, 1) << width;
    EXPECT_EQ(r.cutWords, r.lines - 1) << width;
    EXPECT_EQ(quads.size(), whole.size()) << width;
    EXPECT_TRUE(std::is_sorted(starts.begin(), starts.end()) &&
                std::adjacent_find(starts.begin(), starts.end()) == starts.end());
    // A box narrower than one letter still shows every letter, one per line.
    if (width >= 40) {
      EXPECT_LE(inkOf(quads).x + inkOf(quads).w, width + 1.f) << width;
    } else {
      EXPECT_EQ(r.lines, static_cast<int>(word.size())) << width;
    }
  }
}

TEST(TextLayout, LineFeedsBreakLines) {
  auto& e = sharedEngine();
  struct Case {
    std::string text;
    int lines;
    std::vector<int> starts;
  };
  for (const auto& c : {Case{"Om\nMani", 2, {0, 3}}, Case{"Om\r\nMani", 2, {0, 4}},
                        Case{"Om\n\nMani", 3, {0, 3, 4}}, Case{"\n", 2, {0, 1}}, Case{"Om", 1, {0}},
                        Case{"", 0, {}}}) {
    std::vector<GlyphQuad> quads;
    std::vector<int> starts;
    LayoutResult r = e.layout(c.text, style(20), {800, 400}, quads);
    e.lineStarts(c.text, style(20), {800, 400}, starts);
    EXPECT_EQ(r.lines, c.lines) << c.text;
    EXPECT_EQ(starts, c.starts) << c.text;
  }
  // The second line sits a line lower, even without wrapping.
  std::vector<GlyphQuad> two, one;
  LayoutResult r2 =
      e.layout("Mani\nMani", style(20, A::TopLeft, "English", false), {800, 400}, two);
  e.layout("Mani", style(20, A::TopLeft, "English", false), {800, 400}, one);
  ASSERT_EQ(two.size(), 2 * one.size());
  const float lineHeight = r2.size.y / 2;
  EXPECT_GT(lineHeight, 20.f);
  for (size_t i = 0; i < one.size(); ++i) {
    EXPECT_EQ(two[i].rect, one[i].rect);
    EXPECT_FLOAT_EQ(two[i + one.size()].rect.y, one[i].rect.y - lineHeight);
    EXPECT_FLOAT_EQ(two[i + one.size()].rect.x, one[i].rect.x);
  }
}

TEST(TextLayout, AlignmentPlacesTheBlockInTheBox) {
  auto& e = sharedEngine();
  const Vec2 box{400, 200};
  const std::string text = "Om mani padme hum";
  auto inkFor = [&](A a) {
    std::vector<GlyphQuad> q;
    e.layout(text, style(24, a), box, q);
    return inkOf(q);
  };
  struct Case {
    A align;
    float expectLeft, expectCentre, expectRight;  // the one that is not NaN is checked
  };
  const float nan = std::nanf("");
  for (auto c :
       {Case{A::TopLeft, 0, nan, nan}, Case{A::Left, 0, nan, nan}, Case{A::BottomLeft, 0, nan, nan},
        Case{A::Top, nan, 200, nan}, Case{A::Center, nan, 200, nan}, Case{A::Bottom, nan, 200, nan},
        Case{A::TopRight, nan, nan, 400}, Case{A::Right, nan, nan, 400},
        Case{A::BottomRight, nan, nan, 400}}) {
    Rect ink = inkFor(c.align);
    // Two pixels: the side bearing of the first and last letter.
    if (!std::isnan(c.expectLeft)) {
      EXPECT_NEAR(ink.x, c.expectLeft, 2.5f) << static_cast<int>(c.align);
    }
    if (!std::isnan(c.expectCentre)) {
      EXPECT_NEAR(ink.x + ink.w / 2, c.expectCentre, 1.5f) << static_cast<int>(c.align);
    }
    if (!std::isnan(c.expectRight)) {
      EXPECT_NEAR(ink.x + ink.w, c.expectRight, 2.5f) << static_cast<int>(c.align);
    }
  }
  // Vertically: top hugs the top edge, bottom the bottom edge, centre halfway between.
  const Rect top = inkFor(A::Top), mid = inkFor(A::Center), bottom = inkFor(A::Bottom);
  EXPECT_LE(top.y + top.h, box.y);
  EXPECT_GT(top.y + top.h, box.y - 24);
  EXPECT_GE(bottom.y, 0.f);
  EXPECT_LT(bottom.y, 24.f);
  EXPECT_NEAR(mid.y - bottom.y, top.y - mid.y, 1.f);
  // A wrapped block is centred as a whole: its widest line in the middle, its lines
  // spread evenly above and below the box's centre.
  std::vector<GlyphQuad> wrapped;
  LayoutResult r =
      e.layout(longestEnglishLine("helpPanelText1"), style(20, A::Center), {300, 600}, wrapped);
  ASSERT_GT(r.lines, 3);
  const Rect block = inkOf(wrapped);
  EXPECT_NEAR(block.x + block.w / 2, 150, 2.5f);
  EXPECT_NEAR(block.y + block.h / 2, 300, 20);

  // Right-aligned wrapped lines each end at the right edge: the space a line was broken
  // after does not push it inwards.
  std::vector<GlyphQuad> right;
  LayoutResult rr =
      e.layout(longestEnglishLine("helpPanelText1"), style(20, A::TopRight), {300, 600}, right);
  const float lineHeight = rr.size.y / static_cast<float>(rr.lines);
  std::vector<float> lineEnds(static_cast<size_t>(rr.lines), -1e9f);
  for (const auto& q : right) {
    const int line = static_cast<int>((600 - (q.rect.y + q.rect.h / 2)) / lineHeight);
    ASSERT_TRUE(line >= 0 && line < rr.lines);
    lineEnds[static_cast<size_t>(line)] =
        std::max(lineEnds[static_cast<size_t>(line)], q.rect.x + q.rect.w);
  }
  for (size_t i = 0; i < lineEnds.size(); ++i) EXPECT_NEAR(lineEnds[i], 300, 2.5f) << "line " << i;
}

TEST(TextLayout, TheSameTextLaysOutTheSameQuadsEveryTime) {
  auto& e = sharedEngine();
  const std::string text = samples()[4].sentence;  // Vietnamese: marks placed by the shaper
  std::vector<GlyphQuad> first, again, afterEviction;
  auto st = style(26, A::Center, "Vietnamese");
  e.layout(text, st, {320, 240}, first);
  const uint32_t version = e.atlasVersion();
  e.layout(text, st, {320, 240}, again);
  EXPECT_EQ(first, again);
  EXPECT_EQ(e.atlasVersion(), version) << "nothing new was rasterised";
  // Far more texts than the layout cache keeps, then the first again: laid out afresh,
  // identical.
  std::vector<GlyphQuad> scratch;
  for (int i = 0; i < 1200; ++i) e.layout("Fervor " + std::to_string(i), st, {320, 240}, scratch);
  e.layout(text, st, {320, 240}, afterEviction);
  EXPECT_EQ(first, afterEviction);
  // layout appends: quads already in the vector stay.
  std::vector<GlyphQuad> twice = first;
  e.layout(text, st, {320, 240}, twice);
  EXPECT_EQ(twice.size(), 2 * first.size());
}

}  // namespace
}  // namespace kv::texttest

namespace kv::texttest {
namespace {

// The CJK collection opens only when a character needs it: English text leaves it shut,
// and the first Japanese character opens the Japanese face (and only that one).
TEST(FontLibrary, TheCjkFacesOpenWhenACharacterFirstNeedsThem) {
  Log log(false);
  auto lib = text::FontLibrary::create(log);
  ASSERT_NE(lib, nullptr);
  auto openCjk = [&] {
    std::vector<std::string> open;
    for (const auto& f : lib->fonts())
      if (f->description().find("CJK") != std::string::npos && f->isOpen())
        open.push_back(f->description());
    return open;
  };
  EXPECT_TRUE(openCjk().empty());
  text::Font* latin = lib->fontFor(U'A', text::languageTraits("English"), false);
  ASSERT_NE(latin, nullptr);
  EXPECT_NE(latin->description().find("Noto Sans ("), std::string::npos) << latin->description();
  EXPECT_TRUE(openCjk().empty()) << "an English letter opened a CJK face";
  text::Font* ja = lib->fontFor(U'\u65E5', text::languageTraits("Japanese"), false);
  ASSERT_NE(ja, nullptr);
  EXPECT_NE(ja->description().find("CJK JP"), std::string::npos) << ja->description();
  EXPECT_TRUE(ja->isOpen());
  ASSERT_EQ(openCjk().size(), 1u);
  ja->setPixelSize(24);
  EXPECT_GT(ja->ascender(), 10);
}

}  // namespace
}  // namespace kv::texttest
