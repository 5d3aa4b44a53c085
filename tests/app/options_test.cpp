// The command line: what each option takes and refuses, and the notes it leaves on
// standard error.
#include "app/options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kv::app {
namespace {

std::optional<Options> parse(std::vector<std::string> args, std::string* error) {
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
  EXPECT_FALSE(parse({"--gl"}, &error));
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

}  // namespace
}  // namespace kv::app
