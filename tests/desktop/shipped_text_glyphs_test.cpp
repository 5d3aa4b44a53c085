// Every character of every shipped table draws with the game's fonts: each line of each
// language, regular and bold, laid out as a label would lay it out, with no character that
// no font has (which would show as a gap in the word).
#include <filesystem>
#include <fstream>
#include <sstream>

#include "text_test_support.h"

namespace kv::texttest {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The lines a label shows: tables are cut at line feeds, and a description's backslash-n
// is a line break of its own.
std::vector<std::string> shownLines(std::string text, const std::string& table) {
  if (table == "descriptions")
    for (size_t p = text.find("\\n"); p != std::string::npos; p = text.find("\\n", p + 1))
      text.replace(p, 2, "\n");
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The characters of a line no font has, as U+XXXX, for the failure message.
std::string missingCharacters(text::TextEngine& e, const std::string& line,
                              const std::string& language) {
  std::string out;
  for (size_t i = 0; i < line.size();) {
    size_t len = 1;
    const auto c = static_cast<unsigned char>(line[i]);
    if (c >= 0xF0)
      len = 4;
    else if (c >= 0xE0)
      len = 3;
    else if (c >= 0xC0)
      len = 2;
    const std::string one = line.substr(i, len);
    if (e.countMissingGlyphs(one, language) > 0) {
      char32_t cp = len == 1 ? c : c & (0x7F >> len);
      for (size_t k = 1; k < len && i + k < line.size(); ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(line[i + k]) & 0x3F);
      char code[16];
      std::snprintf(code, sizeof code, " U+%04X", static_cast<unsigned>(cp));
      out += code;
    }
    i += len;
  }
  return out;
}

TEST(ShippedTextGlyphs, EveryLineOfEveryLanguageDrawsWithTheGameFonts) {
  auto& e = sharedEngine();
  const fs::path root = fs::path(KOVALUNA_CONTENT_DIR) / "localization";
  int languages = 0, lines = 0;
  for (const auto& folder : fs::directory_iterator(root)) {
    if (!folder.is_directory()) continue;
    ++languages;
    const std::string lang = folder.path().filename().string();
    for (const auto& file : fs::directory_iterator(folder.path())) {
      if (file.path().extension() != ".txt") continue;
      const std::string table = file.path().stem().string();
      const std::vector<std::string> shown = shownLines(readAll(file.path()), table);
      for (size_t i = 0; i < shown.size(); ++i) {
        const std::string& line = shown[i];
        if (line.empty()) continue;
        ++lines;
        const std::string where = lang + "/" + table + " line " + std::to_string(i);
        const int missing = e.countMissingGlyphs(line, lang);
        EXPECT_EQ(missing, 0) << where << " has characters no font draws:"
                              << missingCharacters(e, line, lang);
        if (missing) continue;  // reported once is enough
        for (bool bold : {false, true}) {
          std::vector<text::GlyphQuad> quads;
          text::LayoutResult r = e.layout(line, style(22, Label::Align::TopLeft, lang, true, bold),
                                          {600, 4000}, quads);
          EXPECT_EQ(r.missingGlyphs, 0) << where << (bold ? " in bold" : "");
          EXPECT_FALSE(quads.empty()) << where << ": nothing inked";
        }
      }
    }
  }
  EXPECT_GE(languages, 1);
  EXPECT_GT(lines, 0);
}

}  // namespace
}  // namespace kv::texttest
