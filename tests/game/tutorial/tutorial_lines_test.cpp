// The avatar's lines in every shipped language: one for each of the 36 stages, and where a
// line names a button to tap, the name is that button's caption in the same language, so
// a player looks for the words the screen shows.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "game/text/language.h"
#include "game/text/text_tables.h"
#include "tests/game/support/game_fixture.h"

namespace kv::test {
namespace {

game::Lines table(std::string_view language, std::string_view name) {
  return game::splitLines(readFile(fs::path(KOVALUNA_CONTENT_DIR) / "localization" /
                                   std::string(language) / (std::string(name) + ".txt")));
}

// The text between the first pair of quotation marks, of whichever kind the language uses.
std::string quoted(const std::string& line) {
  static constexpr std::pair<std::string_view, std::string_view> kMarks[] = {{"\"", "\""},
                                                                             {"\u201c", "\u201d"},
                                                                             {"\u00ab", "\u00bb"},
                                                                             {"\u300c", "\u300d"},
                                                                             {"\u2018", "\u2019"}};
  size_t best = std::string::npos;
  std::string out;
  for (auto [open, close] : kMarks) {
    size_t a = line.find(open);
    if (a == std::string::npos || a >= best) continue;
    size_t b = line.find(close, a + open.size());
    if (b == std::string::npos) continue;
    best = a;
    out = line.substr(a + open.size(), b - a - open.size());
  }
  // Guillemets keep their (no-break) spaces inside.
  for (std::string_view space : {" ", "\u00a0", "\u202f"}) {
    while (out.starts_with(space)) out.erase(0, space.size());
    while (out.ends_with(space)) out.erase(out.size() - space.size());
  }
  return out;
}

TEST(TutorialLines, EveryLanguageSpeaksEveryStageAndQuotesTheCaptionsItShows) {
  struct Quote {
    size_t stage;
    const char* table;
    size_t line;
  };
  const Quote quotes[] = {
      {7, "misc", 15}, {10, "misc", 14}, {13, "misc", 13}, {24, "misc", 11}, {15, "mantras", 2}};
  for (std::string_view lang : game::kButtonLanguages) {
    SCOPED_TRACE(lang);
    const game::Lines tut = table(lang, "tutorial");
    ASSERT_GE(tut.size(), 36u);
    for (size_t s = 0; s < 36; ++s) EXPECT_FALSE(tut[s].empty()) << "stage " << s;
    for (Quote q : quotes) {
      const game::Lines captions = table(lang, q.table);
      EXPECT_EQ(quoted(tut[q.stage]), game::line(captions, q.line)) << "stage " << q.stage;
    }
  }
}

}  // namespace
}  // namespace kv::test
