// Every shipped language against English, table by table and line by line: the same tables,
// the same line numbers, the same empty lines and the same file endings, so a line the game
// reads by number says in French what it says in English. Also: every folder is one the
// language buttons load, and every button language that ships loads without falling back.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "game/core/main_handler.h"
#include "game/text/language.h"
#include "game/text/text_tables.h"
#include "tests/game/support/game_fixture.h"

namespace kv::test {
namespace {

using game::Lines;

// Every language a button offers ships with the game: a missing folder is a failure, not a
// language still to come.
constexpr bool kEveryButtonLanguageShips = true;

const fs::path& localization() {
  static const fs::path root = fs::path(KOVALUNA_CONTENT_DIR) / "localization";
  return root;
}

std::vector<std::string> shippedLanguages() {
  std::vector<std::string> out;
  for (const auto& entry : fs::directory_iterator(localization()))
    if (entry.is_directory()) out.push_back(entry.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// Table name (file name without ".txt") to the file's bytes.
std::map<std::string, std::string> tablesOf(const std::string& language) {
  std::map<std::string, std::string> out;
  for (const auto& entry : fs::directory_iterator(localization() / language))
    if (entry.is_regular_file() && entry.path().extension() == ".txt")
      out[entry.path().stem().string()] = readFile(entry.path());
  return out;
}

bool isLineTable(const std::string& table) {
  return std::any_of(std::begin(game::kLineTables), std::end(game::kLineTables),
                     [&](const game::TableRule& r) { return r.table == table; });
}

// Where the bytes stop being UTF-8, or npos: a stray Latin-1 byte would show as a
// replacement mark in the middle of a word.
size_t firstInvalidUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const size_t len = c < 0x80           ? 1
                       : (c >> 5) == 0x6  ? 2
                       : (c >> 4) == 0xE  ? 3
                       : (c >> 3) == 0x1E ? 4
                                          : 0;
    if (len == 0 || i + len > s.size()) return i;
    char32_t cp = len == 1 ? c : c & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xC0) != 0x80) return i;
      cp = (cp << 6) | (b & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return i;
    i += len;
  }
  return std::string_view::npos;
}

int countOf(std::string_view s, std::string_view what) {
  int n = 0;
  for (size_t p = s.find(what); p != std::string_view::npos; p = s.find(what, p + what.size())) ++n;
  return n;
}

TEST(ShippedLanguages, EveryTableFollowsEnglishLineForLine) {
  const auto english = tablesOf("English");
  ASSERT_FALSE(english.empty()) << "no English tables under " << localization();
  for (const std::string& lang : shippedLanguages()) {
    SCOPED_TRACE(lang);
    const auto tables = tablesOf(lang);
    for (const auto& [table, _] : tables)
      EXPECT_TRUE(english.count(table))
          << lang << "/" << table << " has no English table to follow";

    game::TextTables loaded;  // what the greetings' minimum depends on
    for (const auto& [table, englishText] : english) {
      const std::string where = lang + "/" + table;
      auto found = tables.find(table);
      if (found == tables.end()) {
        ADD_FAILURE() << where << " is missing";
        continue;
      }
      const std::string& text = found->second;
      EXPECT_EQ(text.find('\r'), std::string::npos) << where << ": a carriage return";
      EXPECT_EQ(firstInvalidUtf8(text), std::string::npos) << where << ": not UTF-8 from that byte";
      EXPECT_EQ(!text.empty() && text.back() == '\n', englishText.back() == '\n')
          << where << ": a final line feed makes one more line; English "
          << (englishText.back() == '\n' ? "has" : "has none");

      const Lines lines = game::splitLines(text), englishLines = game::splitLines(englishText);
      if (isLineTable(table)) {
        EXPECT_GE(lines.size(), game::minimumLines(table, loaded)) << where;
        *game::linesOf(loaded, table) = lines;
      }
      if (lang == "English") continue;
      if (lines.size() != englishLines.size()) {
        ADD_FAILURE() << where << " has " << lines.size() << " lines where English has "
                      << englishLines.size();
        continue;
      }
      for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].empty(), englishLines[i].empty())
            << where << " line " << i << (lines[i].empty() ? " is empty" : " should stay empty")
            << "; English: \"" << englishLines[i] << "\"";
        // The action panel turns backslash-n into a line break in descriptions only.
        if (table == "descriptions") {
          EXPECT_EQ(countOf(lines[i], "\\n"), countOf(englishLines[i], "\\n"))
              << where << " line " << i << ": line breaks differ from English";
        }
      }
    }
  }
}

TEST(ShippedLanguages, EveryFolderIsALanguageTheButtonsLoad) {
  // A folder under another name (a variant, a misspelling) is never read: the Chinese
  // variants load "Chinese" and anything unknown loads English.
  for (const std::string& lang : shippedLanguages())
    EXPECT_NE(std::find(game::kButtonLanguages.begin(), game::kButtonLanguages.end(), lang),
              game::kButtonLanguages.end())
        << "content/localization/" << lang << " is not a language the game loads";
}

TEST(ShippedLanguages, EachButtonLanguageLoadsWithoutFallingBackToEnglish) {
  const std::vector<std::string> shipped = shippedLanguages();
  std::string notYet;
  for (std::string_view name : game::kButtonLanguages) {
    const std::string lang(name);
    if (std::find(shipped.begin(), shipped.end(), lang) == shipped.end()) {
      if (kEveryButtonLanguageShips) ADD_FAILURE() << lang << " has no tables";
      notYet += " " + lang;
      continue;
    }
    SCOPED_TRACE(lang);
    // A first start on a device in that language loads it and nothing else.
    GameFixture f({.deviceLanguage = lang});
    EXPECT_EQ(f.state().language, lang);
    for (const auto& l : f.engine->log().recent())
      EXPECT_EQ(l.find("text table"), std::string::npos) << l;
    EXPECT_EQ(f.text("txtPray"), f.state().text.arrmiscname[35]);
  }
  if (!notYet.empty()) std::cout << "[   NOTE   ] not shipped yet:" << notYet << "\n";
  EXPECT_NE(std::find(shipped.begin(), shipped.end(), "English"), shipped.end());
}

}  // namespace
}  // namespace kv::test
