// Per-game logger built from spdlog sinks; deliberately not registered in spdlog's global
// registry so several games can live in one process (tests do that).
#include "engine/core/log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace kv {

// Sends each line to a bounded in-memory list and to the spdlog sinks. The sinks are the unlocked
// single-threaded kind, so the mutex here is what serialises writing, and it also guards the list
// and the adding of a file sink.
Log::Log(bool toStderr) {
  std::vector<spdlog::sink_ptr> sinks;
  if (toStderr) sinks.push_back(std::make_shared<spdlog::sinks::stderr_sink_st>());
  logger_ = std::make_shared<spdlog::logger>("kovaluna", sinks.begin(), sinks.end());
  logger_->set_pattern("[%H:%M:%S.%e] %l: %v");
  logger_->flush_on(spdlog::level::info);
}

Log::~Log() = default;

void Log::attachFile(const std::filesystem::path& file) {
  std::error_code ec;
  // An error here is not thrown; opening the file below then fails and is reported.
  std::filesystem::create_directories(file.parent_path(), ec);
  std::string failure;
  try {
    auto sink = std::make_shared<spdlog::sinks::basic_file_sink_st>(file.string(), false);
    // The file gets its own pattern with the date, as it is appended to across runs.
    sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] %l: %v");
    std::lock_guard lock(mutex_);
    logger_->sinks().push_back(std::move(sink));
  } catch (const spdlog::spdlog_ex& e) {
    failure = e.what();
  }
  // The lock above ended with the try block, so warn can take the same mutex.
  if (!failure.empty()) warn("cannot write the log file " + file.string() + ": " + failure);
}

void Log::info(std::string_view line) {
  std::lock_guard lock(mutex_);
  keep(line);
  logger_->info("{}", line);
}

void Log::warn(std::string_view line) {
  std::lock_guard lock(mutex_);
  keep(line);
  logger_->warn("{}", line);
}

void Log::error(std::string_view line) {
  std::lock_guard lock(mutex_);
  keep(line);
  logger_->error("{}", line);
}

bool Log::contains(std::string_view text) const {
  std::lock_guard lock(mutex_);
  for (const auto& l : recent_)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

// The caller must hold the mutex. At 512 lines the oldest goes before the new one is added.
void Log::keep(std::string_view line) {
  if (recent_.size() == kKeptLines) recent_.pop_front();
  recent_.emplace_back(line);
}

}  // namespace kv
