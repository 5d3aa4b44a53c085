// Splitting and loading the text tables, with the English fallback for a table that is
// missing or too short in the chosen language.
#include "game/text/text_tables.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace kv::game {

namespace {
// Turns text resources into the game's tables. loadAll() walks `kLineTables`, asks minimumLines()
// how long each table must be, and fills the field that linesOf() names with what loadLines()
// returns, in the chosen language or in English. Readers go through line() or lineAt(), which give
// an empty string for an index outside the table. The order of `kLineTables` matters, because the
// greetings are measured against the visitor names loaded before them.
const std::string kEmpty;
constexpr std::string_view kFallbackLanguage = "English";

std::string resourcePath(std::string_view language, std::string_view table) {
  std::string p = "localization/";
  p += language;
  p += '/';
  p += table;
  return p;
}
}  // namespace

// Each line feed ends a line and whatever follows the last one is a line too, even when empty: two
// lines that both end in a line feed count as three, and an empty text as one. The minimum line
// counts are compared with this number. A carriage return stays in its line.
Lines splitLines(std::string_view text) {
  Lines out;
  size_t start = 0;
  for (;;) {
    size_t lf = text.find('\n', start);
    if (lf == std::string_view::npos) {
      out.emplace_back(text.substr(start));
      return out;
    }
    out.emplace_back(text.substr(start, lf - start));
    start = lf + 1;
  }
}

// The result is a reference, so the empty answer must be an object that outlives the call, which
// is why `kEmpty` exists. A reference into `table` holds only until that table is reloaded or
// changed.
const std::string& line(const Lines& table, size_t i) {
  return i < table.size() ? table[i] : kEmpty;
}

const std::string& lineAt(const Lines& table, int64_t i) {
  // A negative index becomes the table's size, the first index out of range, so line() answers
  // with the empty string.
  return line(table, i < 0 ? table.size() : static_cast<size_t>(i));
}

std::string withLineBreaks(std::string_view description) {
  std::string out;
  out.reserve(description.size());
  for (size_t i = 0; i < description.size(); ++i) {
    // A real line feed would end the table's line, so a break inside an entry is written as a
    // backslash and an n, two characters that become one here. A backslash at the very end has no
    // partner and is kept.
    if (description[i] == '\\' && i + 1 < description.size() && description[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += description[i];
    }
  }
  return out;
}

// For the greetings `loaded.arrvisitor` must already be filled: with 12 names and a rule of 10 the
// minimum is 12, but with the names not yet loaded it would stay at 10.
size_t minimumLines(std::string_view table, const TextTables& loaded) {
  size_t min = 0;
  for (const TableRule& r : kLineTables)
    if (r.table == table) min = r.minLines;
  // A greeting is read by visitor id, and ids run over the names table.
  if (table == "visitormsg1" || table == "visitormsg2")
    min = std::max(min, loaded.arrvisitor.size());
  return min;
}

// loadAll() dereferences the result without a test, so each table in `kLineTables` needs a branch
// here; a new one is added in both places.
Lines* linesOf(TextTables& t, std::string_view table) {
  if (table == "msg") return &t.arrmsg;
  if (table == "visitor") return &t.arrvisitor;
  if (table == "visitormsg1") return &t.arrmsgvisitor1;
  if (table == "visitormsg2") return &t.arrmsgvisitor2;
  if (table == "descriptions") return &t.arrdescriptions;
  if (table == "upgrades") return &t.arrupgradesname;
  if (table == "offerings") return &t.arrofferingsname;
  if (table == "drinks") return &t.arrdrinksname;
  if (table == "incenses") return &t.arrincensesname;
  if (table == "candles") return &t.arrcandlesname;
  if (table == "misc") return &t.arrmiscname;
  if (table == "instruments") return &t.arrinstrumentname;
  if (table == "mantras") return &t.arrmantraname;
  if (table == "kaucimText1") return &t.kaucimText1;
  if (table == "kaucimText2") return &t.kaucimText2;
  if (table == "tutorial") return &t.arrtut;
  if (table == "notices") return &t.notices;
  if (table == "welcomeback") return &t.welcomeback;
  return nullptr;
}

std::string* wholeTextOf(TextTables& t, std::string_view table) {
  if (table == "helpPanelText1") return &t.helpPanelText1;
  if (table == "helpPanelText2") return &t.helpPanelText2;
  return nullptr;
}

Lines TextLoader::loadLines(std::string_view language, std::string_view table, size_t minLines) {
  // A missing table and a short one both come back as nullopt and take the same fallback; `why`
  // keeps the difference for the log.
  auto attempt = [&](std::string_view lang, std::string& why) -> std::optional<Lines> {
    auto text = resources_.loadText(resourcePath(lang, table));
    if (!text) {
      why = "is missing";
      return std::nullopt;
    }
    Lines lines = splitLines(*text);
    if (lines.size() < minLines) {
      why = "has " + std::to_string(lines.size()) + " lines where the game reads " +
            std::to_string(minLines);
      return std::nullopt;
    }
    return lines;
  };

  std::string why;
  if (auto lines = attempt(language, why)) return std::move(*lines);
  std::string head =
      "text table \"" + std::string(table) + "\" for " + std::string(language) + " " + why;
  if (language != kFallbackLanguage) {
    std::string whyEnglish;
    if (auto lines = attempt(kFallbackLanguage, whyEnglish)) {
      log_.warn(head + "; using the English table");
      return std::move(*lines);
    }
    head += ", and the English one " + whyEnglish;
  }
  log_.error(head + "; its missing lines show empty");
  Lines lines;
  // Reached when no attempt gave enough lines. The English lines there are get used and the rest
  // is padded: 18 lines with a minimum of 20 gain two empty ones.
  if (auto text = resources_.loadText(resourcePath(kFallbackLanguage, table)))
    lines = splitLines(*text);
  if (lines.size() < minLines) lines.resize(minLines);
  return lines;
}

std::string TextLoader::loadWhole(std::string_view language, std::string_view table) {
  // No length is tested here, so only a missing text falls back to English.
  if (auto text = resources_.loadText(resourcePath(language, table))) return std::move(*text);
  std::string head =
      "text table \"" + std::string(table) + "\" for " + std::string(language) + " is missing";
  if (language != kFallbackLanguage) {
    if (auto text = resources_.loadText(resourcePath(kFallbackLanguage, table))) {
      log_.warn(head + "; using the English table");
      return std::move(*text);
    }
    head += ", and so is the English one";
  }
  log_.error(head + "; it shows empty");
  return {};
}

TextTables TextLoader::loadAll(std::string_view language) {
  TextTables t;
  for (const TableRule& r : kLineTables) {
    *linesOf(t, r.table) = loadLines(language, r.table, minimumLines(r.table, t));
    // The whole texts have no entry of their own in the loop and load along with "misc"; without
    // that entry they would stay empty.
    if (r.table == "misc")
      for (std::string_view whole : kWholeTables)
        *wholeTextOf(t, whole) = loadWhole(language, whole);
  }
  return t;
}

}  // namespace kv::game
