// The text tables of one language: every word the player reads, one array of lines per
// table, addressed by line number. Tables are split at line feeds only; nothing is trimmed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kv {
class Log;
class Resources;
}  // namespace kv

namespace kv::game {

using Lines = std::vector<std::string>;

// Cuts at every line feed and nowhere else: empty lines stay, a final line feed gives one
// more empty entry, a carriage return stays at the end of its line.
Lines splitLines(std::string_view text);

// Line i of a table, or "" past its end: a reader never runs off a short table.
const std::string& line(const Lines& table, size_t i);
// The same for an id read from the store, which may be negative.
const std::string& lineAt(const Lines& table, int64_t i);

// An item description as shown: every backslash followed by "n" becomes a line break (the
// "descriptions" table writes its breaks so; no other table is read this way).
std::string withLineBreaks(std::string_view description);

struct TextTables {
  Lines arrmsg;                                // "msg": transient messages
  Lines arrvisitor;                            // "visitor": visitor names, by visitor id
  Lines arrmsgvisitor1;                        // "visitormsg1": a visitor's first greeting
  Lines arrmsgvisitor2;                        // "visitormsg2": a visitor's later greetings
  Lines arrdescriptions;                       // "descriptions": item descriptions
  Lines arrupgradesname;                       // "upgrades": one name per upgrade id
  Lines arrofferingsname;                      // "offerings"
  Lines arrdrinksname;                         // "drinks"
  Lines arrincensesname;                       // "incenses"
  Lines arrcandlesname;                        // "candles"
  Lines arrmiscname;                           // "misc": captions, labels and titles
  std::string helpPanelText1, helpPanelText2;  // used whole
  Lines arrinstrumentname;                     // "instruments": the eight instrument captions
  Lines arrmantraname;                         // "mantras": the eight mantra captions
  Lines kaucimText1;                           // "kaucimText1": oracle verses by stick number
  Lines kaucimText2;                           // "kaucimText2": their explanations
  Lines arrtut;                                // "tutorial": the tutorial's speech, by stage
  Lines notices;  // "notices": what the player must be told (a damaged save, saving that fails)
  Lines welcomeback;  // "welcomeback": the welcome back, time to full, comfort and save lines
};

// How many lines the game reads from a table: a shorter table is not used.
struct TableRule {
  std::string_view table;
  size_t minLines;
};

// Tables split into lines, in the order they load (the two whole tables come after "misc"), with
// the line counts the game reads. Item-name tables hold one line per catalogue row;
// "visitormsg1"/"visitormsg2" must also be at least as long as the "visitor" table they go with
// (checked by the loader).
inline constexpr TableRule kLineTables[] = {
    {"tutorial", 0},    {"msg", 5},           {"visitor", 2},       {"visitormsg1", 2},
    {"visitormsg2", 2}, {"descriptions", 17}, {"upgrades", 259},    {"offerings", 52},
    {"drinks", 20},     {"incenses", 23},     {"candles", 38},      {"misc", 42},
    {"instruments", 8}, {"mantras", 8},       {"kaucimText1", 100}, {"kaucimText2", 100},
    {"notices", 4},     {"welcomeback", 34},
};
// Tables used whole, never split.
inline constexpr std::string_view kWholeTables[] = {"helpPanelText1", "helpPanelText2"};

// The minimum for a table given what else has loaded (the greetings follow the names).
size_t minimumLines(std::string_view table, const TextTables& loaded);

// The line array of a table by name; nullptr for a table used whole or unknown.
Lines* linesOf(TextTables& t, std::string_view table);
std::string* wholeTextOf(TextTables& t, std::string_view table);

// Loads tables from "localization/<language>/<table>". A table that is missing, or shorter
// than the game reads, is reported in one log line naming table and language and taken
// from English instead; if English fails too it is padded with empty lines.
class TextLoader {
 public:
  TextLoader(Resources& resources, Log& log) : resources_(resources), log_(log) {}
  Lines loadLines(std::string_view language, std::string_view table, size_t minLines);
  std::string loadWhole(std::string_view language, std::string_view table);
  // Every table of the language, in load order.
  TextTables loadAll(std::string_view language);

 private:
  Resources& resources_;
  Log& log_;
};

}  // namespace kv::game
