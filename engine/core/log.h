// The debug log: one per running game, written to stderr and to kovaluna.log in the data
// folder. Recent lines are kept in memory too, so tests can check what was reported.
// Writing is serialised, so a helper thread (the renderer finding fonts) may log too.
#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace spdlog {
class logger;
}

namespace kv {

class Log {
 public:
  // A log that writes to stderr only (until attachFile is called).
  explicit Log(bool toStderr = true);
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // Also append every line to this file (created with its folders when missing).
  void attachFile(const std::filesystem::path& file);

  void info(std::string_view line);
  void warn(std::string_view line);
  void error(std::string_view line);

  // The most recent lines (at most kKeptLines), oldest first, without level prefixes.
  // Read it from the game's thread while no helper is logging.
  const std::deque<std::string>& recent() const { return recent_; }
  // True when any kept line contains the given text.
  bool contains(std::string_view text) const;

  static constexpr size_t kKeptLines = 512;

 private:
  void keep(std::string_view line);
  mutable std::mutex mutex_;
  std::shared_ptr<spdlog::logger> logger_;
  std::deque<std::string> recent_;
};

}  // namespace kv
