// What the reliability harnesses share: how many cases to run (a short slice by default,
// the full counts with KOVALUNA_RELIABILITY=full, or an exact count by its own variable),
// a store's contents as one comparable text, read from the game or from the file itself,
// and a pool of worker processes.
#pragma once

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/preferences_store.h"

namespace kv::reliability {

namespace fs = std::filesystem;

// Whether this is the sanitizer build, where every frame costs several times as much.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif

// The count for a harness: `variable` when set, else `full` under KOVALUNA_RELIABILITY=full,
// else `slice` (`sanitizedSlice` in the sanitizer build, which CI runs as well).
inline long caseCount(const char* variable, long slice, long full, long sanitizedSlice = -1) {
  if (const char* v = std::getenv(variable); v && *v) return std::strtol(v, nullptr, 10);
  const char* mode = std::getenv("KOVALUNA_RELIABILITY");
  if (mode && std::string(mode) == "full") return full;
  return kSanitized && sanitizedSlice >= 0 ? sanitizedSlice : slice;
}

// Worker processes a harness spreads its cases over (KOVALUNA_RELIABILITY_JOBS, default 4).
inline int workerCount() {
  if (const char* v = std::getenv("KOVALUNA_RELIABILITY_JOBS"); v && *v)
    return std::max(1, std::atoi(v));
  return 4;
}

// One entry as text: key, kind and the value's exact bytes (a float by its bits, every NaN
// as one), so two stores compare equal exactly when every value is the same.
inline void appendEntry(std::string& out, std::string_view key, int kind, const void* bytes,
                        size_t n) {
  out.append(key);
  out.push_back('\0');
  out.push_back(static_cast<char>('0' + kind));
  out.push_back('\0');
  out.append(static_cast<const char*>(bytes), n);
  out.push_back('\n');
}

inline std::string stateOf(const std::vector<StoreEntry>& entries) {
  std::string out;
  for (const StoreEntry& e : entries) {
    if (const auto* s = std::get_if<std::string>(&e.value)) {
      appendEntry(out, e.key, 0, s->data(), s->size());
    } else if (const auto* i = std::get_if<int32_t>(&e.value)) {
      appendEntry(out, e.key, 1, i, sizeof *i);
    } else {
      float f = std::get<float>(e.value);
      if (std::isnan(f)) f = std::nanf("");
      appendEntry(out, e.key, 2, &f, sizeof f);
    }
  }
  return out;
}

// The file as it lies on disk, read through a connection that writes nothing: whether
// SQLite's integrity check passes, and the rows in key order as stateOf writes them.
struct FileState {
  bool exists = false;
  std::string integrity;  // "ok" when it passes
  std::string state;
};

inline FileState fileStateOf(const fs::path& db) {
  FileState out;
  std::error_code ec;
  out.exists = fs::exists(db, ec) && fs::file_size(db, ec) > 0;
  if (!out.exists) {
    out.integrity = "ok";
    return out;
  }
  sqlite3* h = nullptr;
  if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    out.integrity = sqlite3_errmsg(h);
    sqlite3_close(h);
    return out;
  }
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(h, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW)
    out.integrity = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  else
    out.integrity = sqlite3_errmsg(h);
  sqlite3_finalize(st);
  bool hasTable = false;
  if (sqlite3_prepare_v2(h, "SELECT count(*) FROM sqlite_schema WHERE name = 'prefs'", -1, &st,
                         nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW)
    hasTable = sqlite3_column_int(st, 0) == 1;
  sqlite3_finalize(st);
  if (hasTable && sqlite3_prepare_v2(h, "SELECT key, kind, value FROM prefs ORDER BY key", -1, &st,
                                     nullptr) == SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW) {
      std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                      static_cast<size_t>(sqlite3_column_bytes(st, 0)));
      const int kind = sqlite3_column_int(st, 1);
      if (kind == 0) {
        appendEntry(out.state, key, 0, sqlite3_column_text(st, 2),
                    static_cast<size_t>(sqlite3_column_bytes(st, 2)));
      } else if (kind == 1) {
        const int32_t v = sqlite3_column_int(st, 2);
        appendEntry(out.state, key, 1, &v, sizeof v);
      } else {
        float f = sqlite3_column_type(st, 2) == SQLITE_NULL
                      ? std::nanf("")
                      : static_cast<float>(sqlite3_column_double(st, 2));
        if (std::isnan(f)) f = std::nanf("");
        appendEntry(out.state, key, 2, &f, sizeof f);
      }
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(h);
  return out;
}

// Runs work(i) for every i below n in `workers` processes of their own (each forked once
// and running its share in turn, so a case may fork and kill as it likes); each case gives
// one line of text, kept in a file per worker under `scratch`. Returns every line, in no
// particular order; a worker that died says so in a line of its own.
inline std::vector<std::string> inWorkers(long n, int workers, const fs::path& scratch,
                                          const std::function<std::string(long)>& work) {
  std::vector<std::pair<pid_t, fs::path>> pool;
  for (int w = 0; w < workers; ++w) {
    const fs::path file = scratch / ("worker" + std::to_string(w) + ".txt");
    const pid_t pid = ::fork();
    if (pid == 0) {
      FILE* out = std::fopen(file.c_str(), "w");
      for (long i = w; i < n; i += workers) {
        const std::string line = work(i);
        std::fprintf(out, "%s\n", line.c_str());
        std::fflush(out);
      }
      std::fclose(out);
      ::_exit(0);
    }
    pool.emplace_back(pid, file);
  }
  std::vector<std::string> lines;
  for (auto& [pid, file] : pool) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (FILE* in = std::fopen(file.c_str(), "r")) {
      char buf[8192];
      while (std::fgets(buf, sizeof buf, in)) {
        std::string l(buf);
        if (!l.empty() && l.back() == '\n') l.pop_back();
        lines.push_back(std::move(l));
      }
      std::fclose(in);
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      lines.push_back("fail a worker process died (status " + std::to_string(status) + ")");
  }
  return lines;
}

}  // namespace kv::reliability
