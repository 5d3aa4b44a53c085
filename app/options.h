// Command-line options of the kovaluna executable.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kv::app {

// The OpenGL the window asks for: 3.3 core, falling back to ES 3.0 (Automatic), or one only.
enum class GlChoice { Automatic, Core, Es };

struct Options {
  bool headless = false;
  std::optional<std::string> script;  // a file, or "-" for standard input
  std::optional<std::filesystem::path> dataDir;
  std::optional<double> now;  // initial wall clock (epoch seconds)
  uint64_t seed = 0;
  bool seedGiven = false;
  std::optional<std::string> deviceLanguage;
  double frameTime = 1.0 / 60.0;
  std::optional<std::filesystem::path> picturesDir;
  int width = 1280, height = 720;
  GlChoice gl = GlChoice::Automatic;
  bool exitAfterFirstFrame = false;
  bool skyOverlay = false;  // the development overlay for trying sky materials
  bool fpsLog = false;      // the window's loop logs how many frames it drew and skipped
  bool help = false;
  bool version = false;
  // The save as a document: written to this file, or read from it into the store, without
  // a window; then the program ends.
  std::optional<std::filesystem::path> exportFile, importFile;
};

// The exit status of a second game started on a save folder that a running one holds.
inline constexpr int kExitAlreadyRunning = 4;
// The one line it prints.
std::string alreadyRunningMessage(const std::filesystem::path& dataDir);

// Parses argv; on a bad option returns nothing and sets *error to one line.
std::optional<Options> parseOptions(int argc, char** argv, std::string* error);
const char* usageText();
// "kovaluna 1.2.3": the program's name and version.
std::string versionText();
// What the options leave to a default the player may not expect (an unknown device
// language), one line each, for standard error.
std::vector<std::string> optionNotes(const Options& options);

}  // namespace kv::app
