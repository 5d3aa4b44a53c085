// Where the game's text tables are, found from the executable's own place: never from the
// current folder, and an installed program never from the tree it was built from.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kv::app {

struct ContentSearch {
  std::optional<std::filesystem::path> found;
  std::vector<std::filesystem::path> lookedIn;  // in the order they were tried
};

// $KOVALUNA_CONTENT when set (and only it); else ../share/kovaluna beside the executable's
// folder (an installed game: /usr/games/kovaluna reads /usr/share/kovaluna); else, for an
// executable inside the build tree it was built in, the source tree's content/.
// `executable` is the running program's path; `buildDir` and `sourceContent` the build's.
ContentSearch findContent(const std::filesystem::path& executable, const char* environment,
                          const std::filesystem::path& buildDir,
                          const std::filesystem::path& sourceContent);
// The same for this program.
ContentSearch findContent();

// One line for standard error when nothing was found: every folder looked in.
std::string contentNotFoundMessage(const ContentSearch& search);

}  // namespace kv::app
