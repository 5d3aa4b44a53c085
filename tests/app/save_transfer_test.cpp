// The save the player owns, as the program does it: `--export` and `--import` on their
// own, and the options menu's buttons through the scripted file chooser. A round trip into
// a fresh folder gives the very same store; a bad file changes nothing and says why.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "driver_support.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace kv::apptest {
namespace {

namespace fs = std::filesystem;

// A game past the tutorial that has been played a little: a candle lit, a prayer said,
// the box collected, a text size chosen.
constexpr const char* kPlayed = R"(launch
wait loaded
quit
set int game_tutorial_stage 36
set int game_last_visitor_time 2000000000
launch
wait loaded
tap btnPray
tap candle1
tap actPanel/panel/Grid/#0
tap selPanel/panel/Grid/#0
wait 2
tap btnOptions
tap btnTextSize
quit
)";

// Runs the built program as a process of its own, through the shell. The arguments are pasted in
// as they are, so callers quote each path themselves.
test::CommandResult program(const std::string& args) {
  return test::runCommand(test::shellQuoted(KOVALUNA_BINARY) + " " + args);
}

// Reads a folder's store as text through the driver in this process. The script has no launch, so
// no game runs that could change the store being compared. The status is checked with EXPECT
// because ASSERT cannot be used in a function that returns a value.
std::string dumpOf(const fs::path& folder) {
  DriverFixture f;
  f.options.dataDir = folder;
  ScriptRun r = f.run("dump\n");
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out;
}

// A missing backups folder sets ec, so the loop is never entered and the count is 0; no exception
// is thrown.
size_t backupsIn(const fs::path& folder) {
  size_t n = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder / "backups", ec), end; !ec && it != end; it.increment(ec))
    ++n;
  return n;
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(SaveTransfer, ExportThenImportIntoAFreshFolderGivesTheSameStore) {
  DriverFixture played;
  // The script ends in quit and run() destroys its driver, so the session is over before another
  // process opens the same folder.
  ASSERT_EQ(played.run(kPlayed).status, 0);
  const std::string before = dumpOf(played.data.path());
  // Makes sure the session really left something to carry over: two stores with nothing but
  // defaults would match without proving much.
  ASSERT_NE(before.find("opt_text_scale\tint\t125"), std::string::npos) << before;
  ASSERT_NE(before.find("game_candle1_end"), std::string::npos);

  test::TempDir files, fresh;
  // The space in the name also tests that the path arrives as one argument.
  const fs::path doc = files.path() / "my altar.json";
  // 1767229200 is 3600 seconds after the fixture's kNow of 2026-01-01 00:00:00 UTC, hence the
  // 01:00:00Z expected in the document below.
  test::CommandResult out = program("--data " + test::shellQuoted(played.data.path()) +
                                    " --now 1767229200 --export " + test::shellQuoted(doc));
  ASSERT_EQ(out.status, 0) << out.output;
  EXPECT_NE(out.output.find("Exported"), std::string::npos) << out.output;
  // Readable: the format, the version, the time written, a key a line with its kind.
  const std::string text = readFile(doc);
  for (const char* part :
       {"\"format\": \"kovaluna-save\"", "\"version\": 1", "\"written\": \"2026-01-01T01:00:00Z\"",
        "{\"key\": \"game_scene\", \"kind\": \"string\", \"value\": \"ms_scene0\"}",
        "{\"key\": \"opt_text_scale\", \"kind\": \"int\", \"value\": 125}"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
  EXPECT_EQ(dumpOf(played.data.path()), before) << "exporting changed the store";

  out =
      program("--data " + test::shellQuoted(fresh.path()) + " --import " + test::shellQuoted(doc));
  ASSERT_EQ(out.status, 0) << out.output;
  EXPECT_NE(out.output.find("Imported"), std::string::npos) << out.output;
  EXPECT_EQ(dumpOf(fresh.path()), before);
  // One backup is expected even though the folder was new, and the dump just above must not add
  // another.
  EXPECT_EQ(backupsIn(fresh.path()), 1u) << "the store it replaced is backed up first";
}

TEST(SaveTransfer, ABadFileChangesNothingAndNamesItsFirstProblem) {
  DriverFixture played;
  ASSERT_EQ(played.run(kPlayed).status, 0);
  test::TempDir files;
  const fs::path good = files.path() / "good.json";
  ASSERT_EQ(program("--data " + test::shellQuoted(played.data.path()) + " --export " +
                    test::shellQuoted(good))
                .status,
            0);
  const std::string text = readFile(good);
  const std::string before = dumpOf(played.data.path());
  // The baseline is counted, not assumed to be zero, since playing may already have left backups.
  const size_t backups = backupsIn(played.data.path());

  // Returns a copy of the good document with the first match of one fragment swapped, so each case
  // differs from a valid file in one place. A fragment that is not found fails the test here;
  // otherwise the good file would be imported, or replace would throw on npos.
  auto edited = [&](std::string from, std::string to) {
    std::string t = text;
    const size_t at = t.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) t.replace(at, from.size(), to);
    return t;
  };
  struct Case {
    const char* name;
    std::string content;
    const char* problem;
  };
  // Each case gets past the checks that would stop the ones before it, for example the unknown key
  // sits in valid JSON with a proper kind and value. In the wrong kind case only the kind changes
  // and the number stays, so the two disagree. The last document has the right format, version and
  // a known key, yet lacks an altar.
  const Case cases[] = {
      {"cut short", text.substr(0, text.size() / 2), "it is not valid JSON (line "},
      {"an unknown key",
       edited("{\"key\": \"game_scene\"",
              "{\"key\": \"game_lucky_charm\", \"kind\": \"int\", "
              "\"value\": 1},\n    {\"key\": \"game_scene\""),
       "the key \"game_lucky_charm\" is not one this game saves"},
      {"a value out of range",
       edited("{\"key\": \"game_tutorial_stage\", \"kind\": \"int\", \"value\": 36}",
              "{\"key\": \"game_tutorial_stage\", \"kind\": \"int\", \"value\": 99}"),
       "the key \"game_tutorial_stage\" holds 99, a value this game never saves there"},
      {"the wrong kind",
       edited("{\"key\": \"player_coins\", \"kind\": \"float\"",
              "{\"key\": \"player_coins\", \"kind\": \"string\""),
       "the string \"player_coins\" holds a number"},
      {"a newer version", edited("\"version\": 1", "\"version\": 2"),
       "it is version 2, newer than this game reads (1)"},
      {"another program's JSON", "{\"format\": \"something-else\", \"version\": 1, \"keys\": []}",
       "it is not a save document"},
      {"no altar in it",
       "{\"format\": \"kovaluna-save\", \"version\": 1, \"keys\": [{\"key\": \"game_language\", "
       "\"kind\": \"string\", \"value\": \"French\"}]}",
       "it holds no altar"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path bad = files.path() / "bad.json";
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before the program reads it. The same name serves every case, and trunc clears the longer
    // text of an earlier one.
    std::ofstream(bad, std::ios::binary | std::ios::trunc) << c.content;
    test::CommandResult out = program("--data " + test::shellQuoted(played.data.path()) +
                                      " --import " + test::shellQuoted(bad));
    // Status 1 means the file was refused; a command line that is refused gives 2, as the last
    // test shows.
    EXPECT_EQ(out.status, 1) << out.output;
    EXPECT_NE(out.output.find(c.problem), std::string::npos) << out.output;
    EXPECT_NE(out.output.find("Nothing was changed."), std::string::npos) << out.output;
    // Comparing the whole dump also catches a partial import, where good keys ahead of the bad one
    // had already been written.
    EXPECT_EQ(dumpOf(played.data.path()), before);
    EXPECT_EQ(backupsIn(played.data.path()), backups) << "no backup for a file that was refused";
  }
  // A file that is not there at all.
  test::CommandResult out = program("--data " + test::shellQuoted(played.data.path()) +
                                    " --import " + test::shellQuoted(files.path() / "none.json"));
  EXPECT_EQ(out.status, 1);
  EXPECT_NE(out.output.find("there is no file"), std::string::npos) << out.output;
}

TEST(SaveTransfer, TheOptionsMenuExportsThroughTheFileChooser) {
  DriverFixture played;
  ASSERT_EQ(played.run(kPlayed).status, 0);
  test::TempDir files;
  const fs::path doc = files.path() / "from the menu.json";
  // The pick line comes before the tap so the chooser has its answer when the button asks for one.
  // The path goes in unquoted, spaces and all, because this is a driver script and not a shell
  // command. With no quit before dump, the dump shows the store as it stood just after the export.
  ScriptRun r = played.run("launch\nwait loaded\ntap btnOptions\npick " + doc.string() +
                           "\ntap btnExportSave\nframes 2\nprint text noticeText\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // The first line printed is the notice; everything after that newline is the dump, which the
  // last check compares.
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "Your altar was saved to " + doc.string() + ".");
  // The document holds what the store held when it was written: imported into a fresh
  // folder it dumps the same.
  test::TempDir fresh;
  ASSERT_EQ(
      program("--data " + test::shellQuoted(fresh.path()) + " --import " + test::shellQuoted(doc))
          .status,
      0);
  EXPECT_EQ(dumpOf(fresh.path()), r.out.substr(r.out.find('\n') + 1));
}

TEST(SaveTransfer, ExportAndImportRunAloneAndOneAtATime) {
  // One pair joins the two transfers and the other joins a transfer with a script; both are
  // refused as bad usage.
  for (const char* args : {"--export a.json --import b.json", "--export a.json --script -"}) {
    test::CommandResult out = program(args);
    EXPECT_EQ(out.status, 2) << args;
  }
}

}  // namespace
}  // namespace kv::apptest
