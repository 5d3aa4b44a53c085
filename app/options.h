// Command-line options of the kovaluna executable.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace kv::app {

struct Options {
  bool headless = false;
  std::optional<std::string> script;      // a file, or "-" for standard input
  std::optional<std::filesystem::path> dataDir;
  std::optional<double> now;              // initial wall clock (epoch seconds)
  uint64_t seed = 0;
  bool seedGiven = false;
  std::optional<std::string> deviceLanguage;
  double frameTime = 1.0 / 60.0;
  std::optional<std::filesystem::path> picturesDir;
  int width = 1280, height = 720;
  bool exitAfterFirstFrame = false;
  bool fpsLog = false;  // the window's loop logs how many frames it drew and skipped
  bool help = false;
};

// Parses argv; on a bad option returns nothing and sets *error to one line.
std::optional<Options> parseOptions(int argc, char** argv, std::string* error);
const char* usageText();

}  // namespace kv::app
