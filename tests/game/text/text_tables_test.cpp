// Text tables: splitting at line feeds only, choosing and switching the language, the
// English fallback for a missing or short table, and every shipped language against the
// line counts the game reads.
#include <gtest/gtest.h>

#include "game/core/main_handler.h"
#include "game/text/language.h"
#include "game/text/text_tables.h"
#include "tests/game/support/game_fixture.h"

namespace kv::test {
namespace {

using game::Lines;

// A text with n line feeds gives n + 1 lines, so the empty text is one empty line and "\n\n" is
// three. A carriage return is an ordinary character that stays at the end of its line, and spaces
// and tabs are kept.
TEST(Split, OnlyLineFeedsCutAndNothingIsTrimmed) {
  struct Case {
    const char* text;
    Lines lines;
  };
  for (const Case& c : {
           Case{"", {""}},
           Case{"a\nb", {"a", "b"}},
           Case{"a\n", {"a", ""}},
           Case{"a\r\nb\r\n", {"a\r", "b\r", ""}},
           Case{"\n\n", {"", "", ""}},
           Case{" padded \n\tx", {" padded ", "\tx"}},
       })
    EXPECT_EQ(game::splitLines(c.text), c.lines) << c.text;
  // Reading past the end gives an empty line instead of failing: index 5 in a list of one.
  EXPECT_EQ(game::line(Lines{"a"}, 5), "");
}

// A content folder of our own: the shipped English tables plus whatever a test writes.
struct Content {
  TempDir dir{"kovaluna-content"};
  Content() {
    fs::create_directories(root());
    // The parent folder has to exist first, because a recursive copy creates only the last folder
    // of its destination.
    fs::copy(fs::path(KOVALUNA_CONTENT_DIR) / "localization" / "English", root() / "English",
             fs::copy_options::recursive);
  }
  fs::path root() const { return dir.path() / "localization"; }
  // A language that is English with one table replaced.
  void language(const std::string& lang, const std::string& table, const std::string& text) {
    // English is copied only on the first call for a language, so later calls replace further
    // tables in the same folder and the changes add up. Naming "English" itself skips the copy and
    // overwrites the fallback table.
    if (!fs::exists(root() / lang))
      fs::copy(root() / "English", root() / lang, fs::copy_options::recursive);
    writeFile(root() / lang / (table + ".txt"), text);
  }
  // Removing a file that isn't there is no error, so a misspelled table name would leave the table
  // in place without a word.
  void remove(const std::string& lang, const std::string& table) {
    fs::remove(root() / lang / (table + ".txt"));
  }
  fs::path path() const { return dir.path(); }
};

// The lines are joined without a final line feed, so splitting gives back exactly n of them:
// linesOf(3, "fr") is "fr0\nfr1\nfr2". Each line ends in its own number, which lets a test see
// which line was read.
std::string linesOf(int n, const std::string& word) {
  std::string s;
  for (int i = 0; i < n; ++i) s += (i ? "\n" : "") + word + std::to_string(i);
  return s;
}

// Both Chinese variants are saved as "Chinese", and the match is case-sensitive: "japanese" ends
// up as English. The msg tables have five lines because a shorter one would be replaced by English
// and hide which language was loaded.
TEST(Language, TheFirstStartTakesTheDeviceLanguageWhenTheGameKnowsIt) {
  Content content;
  content.language("Chinese", "msg", linesOf(5, "zh"));
  content.language("Japanese", "msg", linesOf(5, "ja"));
  struct Case {
    const char* device;
    const char* saved;
    const char* msgLine0;
  };
  // A null msgLine0 stands for the first line of the English table, which is read from the content
  // folder below so that the test survives a change of wording.
  for (auto c : {Case{"ChineseTraditional", "Chinese", "zh0"},
                 {"ChineseSimplified", "Chinese", "zh0"},
                 {"Chinese", "Chinese", "zh0"},
                 {"Japanese", "Japanese", "ja0"},
                 {"German", "English", nullptr},
                 {"Unknown", "English", nullptr},
                 {"", "English", nullptr},
                 {"japanese", "English", nullptr}}) {
    SCOPED_TRACE(c.device);
    GameFixture f({.deviceLanguage = c.device, .contentDir = content.path()});
    EXPECT_EQ(f.store->getString("game_language"), c.saved);
    EXPECT_EQ(f.state().language, c.saved);
    EXPECT_EQ(f.engine->language(), c.saved);
    std::string english = game::splitLines(readFile(content.root() / "English/msg.txt"))[0];
    EXPECT_EQ(f.state().text.arrmsg[0], c.msgLine0 ? c.msgLine0 : english);
  }
}

TEST(Language, TheSavedChoiceWinsOverTheDevice) {
  Content content;
  content.language("French", "msg", linesOf(5, "fr"));
  // Launching is put off so that the saved language is already in the store when the game starts
  // for the first time.
  GameFixture f({.deviceLanguage = "Korean", .contentDir = content.path(), .launch = false});
  f.store->setString("game_language", "French");
  f.launch();
  EXPECT_EQ(f.state().language, "French");
  EXPECT_EQ(f.state().text.arrmsg[1], "fr1");
  f.close();
  // A second start under yet another device language shows that the saved choice is not replaced
  // by the device's later on either.
  f.options.deviceLanguage = "Spanish";
  f.launch();
  EXPECT_EQ(f.state().language, "French");
}

TEST(Language, AnUnknownNameLoadsEnglishAndTheNextStartTakesTheDevicesLanguage) {
  GameFixture f({.deviceLanguage = "French"});
  f.mh().setLang("Klingon");
  EXPECT_EQ(f.state().language, "English");
  // The name is saved as it was given, although English was loaded in its place. The restart below
  // depends on this value.
  EXPECT_EQ(f.store->getString("game_language"), "Klingon");
  // A line with text in it shows that the real English table was loaded and not a list of empty
  // lines.
  EXPECT_FALSE(f.state().text.arrmiscname[35].empty());
  // No button names it: a saved "Klingon" was edited in, and goes the way every impossible
  // saved value goes, to what a first start would have saved.
  f.reopen();
  EXPECT_EQ(f.state().language, "French");
  EXPECT_EQ(f.store->getString("game_language"), "French");
}

TEST(Language, SwitchingRewritesEveryFixedCaptionAndClosesTheOptions) {
  Content content;
  // Captions are read by line number up to 41, so the misc table needs 42 lines.
  content.language("French", "misc", linesOf(42, "m"));
  content.language("French", "instruments", linesOf(8, "i"));
  content.language("French", "mantras", linesOf(8, "k"));
  content.language("French", "helpPanelText1", "aide\nlignes");
  GameFixture f({.contentDir = content.path()});
  // The options are opened first, or finding them closed after the switch would prove nothing.
  f.obj("menuOptions")->setActive(true);
  f.mh().setLang("French");
  EXPECT_FALSE(f.active("menuOptions"));
  struct Case {
    const char* widget;
    const char* text;
  };
  // The expected text names the line behind each widget. Instrument buttons count from 1 and their
  // lines from 0, so btnInstrument8 shows "i7", while mantra buttons and their lines both count
  // from 0. The help text is one whole text, line feed included.
  for (auto c : {Case{"btnTableUpgrade", "m20"},
                 {"btnSceneUpgrade", "m21"},
                 {"btnDonationUpgrade", "m22"},
                 {"btnGodraysUpgrade", "m41"},
                 {"helpPanelTitle", "m33"},
                 {"txtFervorLevel", "m34"},
                 {"txtPray", "m35"},
                 {"txtOracle", "m36"},
                 {"txtCollect", "m37"},
                 {"txtFreeCoins", "m38"},
                 {"btnInstrument1", "i0"},
                 {"btnInstrument8", "i7"},
                 {"btnMantra0", "k0"},
                 {"btnMantra7", "k7"},
                 {"helpPanelText1", "aide\nlignes"}})
    EXPECT_EQ(f.text(c.widget), c.text) << c.widget;
}

TEST(Language, CarriageReturnsStayAndATrailingLineFeedAddsALine) {
  Content content;
  std::string crlf;
  for (int i = 0; i < 42; ++i) crlf += "m" + std::to_string(i) + "\r\n";
  content.language("French", "misc", crlf);
  GameFixture f({.contentDir = content.path()});
  f.mh().setLang("French");
  ASSERT_EQ(f.state().text.arrmiscname.size(), 43u);
  EXPECT_EQ(f.state().text.arrmiscname[35], "m35\r");
  EXPECT_EQ(f.state().text.arrmiscname[42], "");
}

TEST(Language, TheTutorialSpeechStaysWhenTheNewTableHasNoLineForTheStage) {
  Content content;
  content.language("French", "tutorial", linesOf(36, "t"));
  content.language("Thai", "tutorial", linesOf(3, "th"));
  PlayingGame f(0, 10, {.contentDir = content.path()});
  f.mh().setLang("French");
  EXPECT_EQ(f.text("tutorial/Text"), "t10");
  f.mh().setLang("Thai");
  EXPECT_EQ(f.text("tutorial/Text"), "t10");
}

// Counts the log entries that contain all the words at once, in any order; words spread over two
// entries don't count.
int linesMentioning(const Log& log, std::initializer_list<std::string_view> words) {
  int n = 0;
  for (const auto& l : log.recent()) {
    bool all = true;
    for (auto w : words) all &= l.find(w) != std::string::npos;
    n += all;
  }
  return n;
}

TEST(Fallback, AMissingOrShortTableIsReportedOnceAndTakenFromEnglish) {
  Content content;
  // Three lines are fewer than the five that msg needs. The whole table is then taken from
  // English, not just the two lines it lacks.
  content.language("French", "msg", linesOf(3, "fr"));
  content.remove("French", "misc");
  content.remove("French", "helpPanelText2");
  content.language("French", "visitor", linesOf(12, "v"));  // more visitors than greetings
  GameFixture f({.contentDir = content.path()});
  f.mh().setLang("French");
  const auto& t = f.state().text;
  const auto english = [&](const char* table) {
    return game::splitLines(readFile(content.root() / "English" / table));
  };

  EXPECT_EQ(t.arrmsg, english("msg.txt"));
  EXPECT_EQ(t.arrmiscname, english("misc.txt"));
  EXPECT_EQ(t.helpPanelText2, readFile(content.root() / "English/helpPanelText2.txt"));
  EXPECT_EQ(t.arrvisitor.size(), 12u);
  EXPECT_GE(t.arrmsgvisitor1.size(), 12u) << "a greeting for every visitor";
  // The quotes around the table name are part of the search, so "msg" can't match an entry about
  // "visitormsg1".
  EXPECT_EQ(linesMentioning(f.engine->log(), {"\"msg\"", "French", "3 lines"}), 1);
  EXPECT_EQ(linesMentioning(f.engine->log(), {"\"misc\"", "French", "missing"}), 1);
  EXPECT_EQ(linesMentioning(f.engine->log(), {"\"helpPanelText2\"", "French"}), 1);
  // This table is an unchanged copy of the English one. It becomes too short only because the
  // French visitor table has 12 lines, so its minimum follows another table.
  EXPECT_EQ(linesMentioning(f.engine->log(), {"\"visitormsg1\"", "French"}), 1);
  // A complete table must not be reported at all.
  EXPECT_EQ(linesMentioning(f.engine->log(), {"\"upgrades\"", "French"}), 0);
}

TEST(Fallback, WhenEnglishFailsTooTheLinesAreThereButEmpty) {
  Content content;
  // Here the fallback itself is damaged: one table is gone and another is too short.
  content.remove("English", "instruments");
  content.language("English", "msg", "only one line");
  GameFixture f({.contentDir = content.path()});
  const auto& t = f.state().text;
  // A missing table becomes eight empty lines, whereas a short one keeps what it has and is filled
  // up: msg holds its one line and four empty ones.
  EXPECT_EQ(t.arrinstrumentname, Lines(8));
  ASSERT_EQ(t.arrmsg.size(), 5u);
  EXPECT_EQ(t.arrmsg[0], "only one line");
  EXPECT_EQ(t.arrmsg[4], "");
  EXPECT_EQ(f.text("btnInstrument3"), "");
  // Readers still work: a refused payment shows the (empty) message line.
  EXPECT_FALSE(f.mh().modCoin(-1000));
  EXPECT_EQ(linesMentioning(f.engine->log(), {"\"instruments\"", "English"}), 1);
}

TEST(ShippedText, EveryLanguageHoldsTheLinesTheGameReads) {
  const fs::path root = fs::path(KOVALUNA_CONTENT_DIR) / "localization";
  int languages = 0;
  for (const auto& entry : fs::directory_iterator(root)) {
    if (!entry.is_directory()) continue;
    ++languages;
    const std::string lang = entry.path().filename().string();
    SCOPED_TRACE(lang);
    // Each table is stored here before the next is checked, so a minimum that depends on another
    // table can use the lines read so far.
    game::TextTables loaded;
    for (const game::TableRule& r : game::kLineTables) {
      const fs::path file = entry.path() / (std::string(r.table) + ".txt");
      // A missing table ends the whole test here, so later languages go unchecked until it is
      // back.
      ASSERT_TRUE(fs::exists(file)) << lang << " has no table " << r.table;
      Lines lines = game::splitLines(readFile(file));
      EXPECT_GE(lines.size(), game::minimumLines(r.table, loaded)) << lang << "/" << r.table;
      *game::linesOf(loaded, r.table) = std::move(lines);
    }
    // These are shown as one text, so only their presence is checked and not a number of lines.
    for (std::string_view whole : game::kWholeTables)
      EXPECT_TRUE(fs::exists(entry.path() / (std::string(whole) + ".txt")))
          << lang << " has no " << whole;
  }
  // Without this, a folder with no languages in it would pass, since the loop would check nothing.
  EXPECT_GE(languages, 1);
  EXPECT_TRUE(fs::exists(root / "English")) << "English is every table's fallback";
}

// Starts the game on the shipped content and fails on any log entry that mentions a text table,
// such as a report of a missing or short one.
TEST(ShippedText, TheGameFindsEveryTableItReadsInEnglish) {
  GameFixture f;
  for (const auto& l : f.engine->log().recent())
    EXPECT_EQ(l.find("text table"), std::string::npos) << l;
}

}  // namespace
}  // namespace kv::test
