// The README's commands as a newcomer types them: its script example runs as written
// (from the top of the source tree, the program at the path the README gives), and the
// first two lines are still the two commands that build and start, and build and test.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_command.h"

namespace kv {
namespace {

constexpr std::string_view kProgram = "build/release/app/kovaluna";

std::vector<std::string> readmeLines() {
  std::ifstream in(std::string(KOVALUNA_SOURCE_DIR) + "/README.md");
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// The commands of the README's code blocks (indented four spaces) that run the program
// with a script.
std::vector<std::string> scriptExamples() {
  std::vector<std::string> examples;
  for (const std::string& l : readmeLines())
    if (l.starts_with("    ") && l.find("--script") != std::string::npos &&
        l.find(kProgram) != std::string::npos)
      examples.push_back(l.substr(4));
  return examples;
}

TEST(Readme, TheScriptExampleRunsAsWritten) {
  auto examples = scriptExamples();
  ASSERT_FALSE(examples.empty()) << "the README shows no script example";
  for (std::string command : examples) {
    SCOPED_TRACE(command);
    // The program built here stands in for the release build the README names (in the
    // release build they are the same file).
    const std::string program = test::shellQuoted(KOVALUNA_BINARY);
    for (size_t at = command.find(kProgram); at != std::string::npos;
         at = command.find(kProgram, at + program.size()))
      command.replace(at, kProgram.size(), program);
    auto run = test::runCommand("cd " + test::shellQuoted(KOVALUNA_SOURCE_DIR) +
                                " && env -u KOVALUNA_CONTENT " + command);
    EXPECT_EQ(run.status, 0) << run.output;
  }
}

TEST(Readme, NamesThePackageOfThisVersion) {
  const std::string deb = std::string("kovaluna_") + KOVALUNA_VERSION + "_";
  size_t named = 0;
  for (const std::string& l : readmeLines()) {
    for (size_t at = l.find("kovaluna_"); at != std::string::npos;
         at = l.find("kovaluna_", at + 1)) {
      ++named;
      EXPECT_EQ(l.compare(at, deb.size(), deb), 0) << "an old version in: " << l;
    }
  }
  EXPECT_GT(named, 0u) << "the README does not say which package file to install";
}

TEST(Readme, OpensWithTheTwoCommands) {
  auto lines = readmeLines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "# Kovaluna");
  EXPECT_TRUE(lines[2].starts_with("    scripts/play.sh")) << lines[2];
  EXPECT_TRUE(lines[3].starts_with("    scripts/test.sh")) << lines[3];
}

}  // namespace
}  // namespace kv
