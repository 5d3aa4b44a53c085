// The command line: what each option takes and refuses, and the notes it leaves on
// standard error.
#include "app/options.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace kv::app {
namespace {

// The strings are taken by value because argv needs writable pointers into them, and they stay
// alive until parseOptions returns.
std::optional<Options> parse(std::vector<std::string> args, std::string* error) {
  // Slot 0 holds the program's name, as in main. It goes in before the pointers are gathered,
  // since an insert afterwards could move the strings and leave argv dangling.
  args.insert(args.begin(), "kovaluna");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  return parseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(Options, NowIsAThirtyTwoBitUnixTime) {
  struct Case {
    const char* value;
    bool accepted;
  };
  // The bounds are tried from both sides: 2147483647 is 2^31 - 1 and passes, one more is refused.
  // -0.5 must not be cut to 0 and let in, and nan compares false with both bounds, so a check that
  // only rejects "below" or "above" would miss it.
  for (auto [value, accepted] :
       {Case{"0", true}, Case{"1767225600", true}, Case{"2147483647", true},
        Case{"1767225600.5", true}, Case{"-5", false}, Case{"-0.5", false},
        Case{"2147483648", false}, Case{"1e12", false}, Case{"nan", false}, Case{"inf", false},
        Case{"soon", false}}) {
    SCOPED_TRACE(value);
    std::string error;
    auto o = parse({"--now", value, "--headless", "--script", "-"}, &error);
    EXPECT_EQ(o.has_value(), accepted) << error;
    if (!accepted) {
      // The refusal states the accepted range even for a value that is no number, such as "soon".
      EXPECT_NE(error.find("0 to 2147483647"), std::string::npos) << error;
    }
  }
}

TEST(Options, GlTakesEsOrCore) {
  std::string error;
  EXPECT_EQ(parse({}, &error)->gl, GlChoice::Automatic);
  EXPECT_EQ(parse({"--gl", "es"}, &error)->gl, GlChoice::Es);
  EXPECT_EQ(parse({"--gl", "core"}, &error)->gl, GlChoice::Core);
  EXPECT_FALSE(parse({"--gl", "vulkan"}, &error));
  EXPECT_NE(error.find("es"), std::string::npos) << error;
  // With --gl as the last argument there is no value to take, which must be an error and not a
  // read past the end of argv.
  EXPECT_FALSE(parse({"--gl"}, &error));
}

TEST(Options, TheSkyOverlayIsOnlyThereWhenAskedFor) {
  std::string error;
  EXPECT_FALSE(parse({}, &error)->skyOverlay);
  EXPECT_TRUE(parse({"--sky-overlay"}, &error)->skyOverlay);
  EXPECT_NE(std::string(usageText()).find("--sky-overlay"), std::string::npos);
}

TEST(Options, VersionIsTheProjectsVersion) {
  std::string error;
  EXPECT_TRUE(parse({"--version"}, &error)->version);
  EXPECT_EQ(versionText(), std::string("kovaluna ") + KOVALUNA_VERSION);
}

TEST(Options, AnUnknownDeviceLanguageIsNotedAsEnglish) {
  std::string error;
  for (const char* known : {"English", "French", "ChineseTraditional"})
    EXPECT_TRUE(optionNotes(*parse({"--device-language", known}, &error)).empty()) << known;
  EXPECT_TRUE(optionNotes(*parse({}, &error)).empty());
  // An unknown language still parses; only the separate optionNotes step remarks on it, with a
  // single note.
  auto notes = optionNotes(*parse({"--device-language", "Klingon"}, &error));
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("\"Klingon\""), std::string::npos) << notes[0];
  EXPECT_NE(notes[0].find("English is used"), std::string::npos) << notes[0];
}

TEST(Options, HelpNamesTheTreeCommandAndTheGlProfiles) {
  const std::string help = usageText();
  for (const char* part : {"tree [OBJ]", "--gl es", "--version", "checked before"})
    EXPECT_NE(help.find(part), std::string::npos) << part;
}

// The manual page is written by hand: every option and script command --help names must
// be in it too.
TEST(Options, TheManualPageCoversEveryOptionAndCommand) {
  std::ifstream in(std::string(KOVALUNA_SOURCE_DIR) + "/packaging/kovaluna.6.in");
  ASSERT_TRUE(in) << "no manual page";
  std::string man, line;
  std::set<std::string> entries;  // the first word after .B, .BI or .BR on each line
  while (std::getline(in, line)) {
    // The page's source writes a hyphen as \-, so "\-\-gl" has to become "--gl" before it can
    // match the help. Each replacement removes a backslash, so searching again from the start
    // comes to an end.
    for (size_t at; (at = line.find("\\-")) != std::string::npos;) line.replace(at, 2, "-");
    man += line + "\n";
    std::istringstream words(line);
    std::string macro, first;
    if (words >> macro >> first && (macro == ".B" || macro == ".BI" || macro == ".BR"))
      entries.insert(first);
  }
  const std::string help = usageText();
  // The match stops at the first character that is not a lower-case letter or hyphen, so "--gl es"
  // yields "--gl".
  const std::regex option("--[a-z-]+");
  for (auto it = std::sregex_iterator(help.begin(), help.end(), option);
       it != std::sregex_iterator(); ++it)
    EXPECT_TRUE(entries.count(it->str())) << it->str() << " is not in the manual page";
  // The + 1 steps over the newline that find matched, so the text starts at the heading, which the
  // next getline drops.
  std::istringstream lines(help.substr(help.find("\nScript commands") + 1));
  std::getline(lines, line);
  int commands = 0;
  // The section ends at the first line not indented by two spaces, a blank one included.
  while (std::getline(lines, line) && line.starts_with("  ")) {
    if (line.starts_with("   ")) continue;  // a continued description
    std::istringstream words(line);
    std::string command;
    words >> command;
    ++commands;
    EXPECT_TRUE(entries.count(command)) << command << " is not in the manual page";
  }
  // Without this count, a renamed heading could leave the loop with nothing to check and the test
  // would still pass.
  EXPECT_GE(commands, 10) << "the script commands of --help were not found";
}

}  // namespace
}  // namespace kv::app
