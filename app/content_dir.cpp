// Finding the text tables. A folder counts when it holds localization/English, the tables
// every other language falls back to.
#include "app/content_dir.h"

#include <cstdlib>
#include <system_error>

namespace kv::app {

namespace fs = std::filesystem;

namespace {

bool holdsTables(const fs::path& dir) {
  std::error_code ec;
  return fs::is_directory(dir / "localization" / "English", ec);
}

// Whether `path` lies inside `dir` (both made absolute and free of "..").
bool isInside(const fs::path& path, const fs::path& dir) {
  std::error_code ec;
  const fs::path rel =
      fs::weakly_canonical(path, ec).lexically_relative(fs::weakly_canonical(dir, ec));
  return !ec && !rel.empty() && *rel.begin() != "..";
}

}  // namespace

ContentSearch findContent(const fs::path& executable, const char* environment,
                          const fs::path& buildDir, const fs::path& sourceContent) {
  ContentSearch s;
  auto tryDir = [&s](const fs::path& dir) {
    s.lookedIn.push_back(dir);
    if (holdsTables(dir)) s.found = dir;
    return s.found.has_value();
  };
  // Set by hand: what it names, and nothing else, so a wrong value is noticed.
  if (environment && *environment) {
    tryDir(environment);
    return s;
  }
  if (executable.empty()) return s;
  const fs::path installed =
      (executable.parent_path() / ".." / "share" / "kovaluna").lexically_normal();
  if (tryDir(installed)) return s;
  if (!buildDir.empty() && isInside(executable, buildDir)) tryDir(sourceContent);
  return s;
}

ContentSearch findContent() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return findContent(ec ? fs::path() : exe, std::getenv("KOVALUNA_CONTENT"), KOVALUNA_BUILD_DIR,
                     KOVALUNA_CONTENT_DIR);
}

std::string contentNotFoundMessage(const ContentSearch& search) {
  std::string m = "the game's text tables (localization/English) are not in ";
  if (search.lookedIn.empty()) return m + "any folder: the program cannot tell where it is";
  for (size_t i = 0; i < search.lookedIn.size(); ++i)
    m += (i ? ", " : "") + search.lookedIn[i].string();
  return m + " (KOVALUNA_CONTENT can name the folder that holds them)";
}

}  // namespace kv::app
