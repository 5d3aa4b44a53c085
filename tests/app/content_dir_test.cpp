// Finding the text tables from the executable's place: the environment's folder when set,
// an installed game's share/kovaluna, the source tree only for a program in its build tree,
// and never the current folder.
#include "app/content_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "support/temp_dir.h"

namespace kv::app {
namespace {

namespace fs = std::filesystem;

// A folder that holds tables, as findContent recognises them.
void makeTables(const fs::path& dir) {
  fs::create_directories(dir / "localization" / "English");
}

struct Layout {
  test::TempDir root;
  fs::path prefix = root.path() / "usr";
  fs::path build = root.path() / "build";
  fs::path source = root.path() / "src" / "content";
  Layout() {
    makeTables(source);
    fs::create_directories(build / "app");
    fs::create_directories(prefix / "games");
  }
};

TEST(ContentSearch, AnInstalledGameReadsShareBesideItsFolder) {
  Layout l;
  makeTables(l.prefix / "share" / "kovaluna");
  auto s = findContent(l.prefix / "games" / "kovaluna", nullptr, l.build, l.source);
  ASSERT_TRUE(s.found);
  EXPECT_EQ(*s.found, l.prefix / "share" / "kovaluna");
}

TEST(ContentSearch, AnInstalledGameNeverFallsBackToTheSourceTree) {
  Layout l;  // installed without its tables
  auto s = findContent(l.prefix / "games" / "kovaluna", nullptr, l.build, l.source);
  EXPECT_FALSE(s.found);
  EXPECT_EQ(s.lookedIn, std::vector<fs::path>{l.prefix / "share" / "kovaluna"});
  const std::string m = contentNotFoundMessage(s);
  EXPECT_NE(m.find((l.prefix / "share" / "kovaluna").string()), std::string::npos) << m;
}

TEST(ContentSearch, AProgramInItsBuildTreeReadsTheSourceTree) {
  Layout l;
  auto s = findContent(l.build / "app" / "kovaluna", nullptr, l.build, l.source);
  ASSERT_TRUE(s.found);
  EXPECT_EQ(*s.found, l.source);
  // A folder merely named like the build tree's is not inside it.
  fs::create_directories(l.root.path() / "build-other" / "app");
  EXPECT_FALSE(
      findContent(l.root.path() / "build-other" / "app" / "kovaluna", nullptr, l.build, l.source)
          .found);
}

TEST(ContentSearch, TheEnvironmentNamesTheOnlyFolderLookedIn) {
  Layout l;
  const fs::path own = l.root.path() / "mine";
  makeTables(own);
  auto s = findContent(l.build / "app" / "kovaluna", own.c_str(), l.build, l.source);
  ASSERT_TRUE(s.found);
  EXPECT_EQ(*s.found, own);
  // Set to a folder without tables: said so, rather than quietly reading others.
  const fs::path empty = l.root.path() / "empty";
  auto wrong = findContent(l.build / "app" / "kovaluna", empty.c_str(), l.build, l.source);
  EXPECT_FALSE(wrong.found);
  EXPECT_EQ(wrong.lookedIn, std::vector<fs::path>{empty});
}

TEST(ContentSearch, TheCurrentFolderDoesNotCount) {
  Layout l;
  const fs::path here = l.root.path() / "here";
  makeTables(here);
  makeTables(here / "content");
  const fs::path old = fs::current_path();
  fs::current_path(here);
  auto s = findContent(l.prefix / "games" / "kovaluna", nullptr, l.build, l.source);
  fs::current_path(old);
  EXPECT_FALSE(s.found);
}

}  // namespace
}  // namespace kv::app
