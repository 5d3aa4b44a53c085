// The preferences store on SQLite. One table, prefs(key, kind, value), mirrored in memory
// so reads never wait for the disk; every write outside a transaction scope is one upsert
// committed on its own. The file is checked before anything is written to it, so a damaged
// save is moved aside untouched and a good backup takes its place.
#include "engine/store/preferences_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/core/log.h"

namespace kv {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// Long enough to ride out another connection's checkpoint, short enough that a second
// copy of the game holding the file is reported rather than waited on forever.
constexpr int kBusyTimeoutMs = 2000;

// Side files SQLite may keep beside a database; they travel with it when it is moved.
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

fs::path withSuffix(const fs::path& p, const char* suffix) {
  return fs::path(p.string() + suffix);
}

// "20240501-102203" for the given moment, in UTC so names keep their order across
// daylight-saving changes.
std::string utcStamp(std::time_t t) {
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// "20240501-102203" -> "2024-05-01 10:22:03 UTC", for messages the player may read.
std::string readableStamp(const std::string& s) {
  return s.substr(0, 4) + "-" + s.substr(4, 2) + "-" + s.substr(6, 2) + " " + s.substr(9, 2) + ":" +
         s.substr(11, 2) + ":" + s.substr(13, 2) + " UTC";
}

bool allDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A file in backups/ named kovaluna-YYYYmmdd-HHMMSS-<n>.db; nothing else there is ours.
struct BackupFile {
  fs::path path;
  std::string stamp;  // YYYYmmdd-HHMMSS
  long seq = 0;
};

std::optional<BackupFile> parseBackupName(const fs::path& p) {
  const std::string name = p.filename().string();
  constexpr std::string_view kPrefix = "kovaluna-", kExt = ".db";
  // prefix + 8 digits + '-' + 6 digits + '-' + at least one digit + ".db"
  if (name.size() < kPrefix.size() + 15 + 2 + kExt.size()) return std::nullopt;
  if (!name.starts_with(kPrefix) || !name.ends_with(kExt)) return std::nullopt;
  const std::string_view rest(name.data() + kPrefix.size(),
                              name.size() - kPrefix.size() - kExt.size());
  if (!allDigits(rest.substr(0, 8)) || rest[8] != '-' || !allDigits(rest.substr(9, 6)) ||
      rest[15] != '-')
    return std::nullopt;
  const std::string_view seq = rest.substr(16);
  if (!allDigits(seq) || seq.size() > 9) return std::nullopt;
  return BackupFile{p, std::string(rest.substr(0, 15)), std::stol(std::string(seq))};
}

// The backups on disk, oldest first.
std::vector<BackupFile> listBackups(const fs::path& dir) {
  std::vector<BackupFile> out;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    if (auto b = parseBackupName(it->path())) out.push_back(std::move(*b));
  }
  std::sort(out.begin(), out.end(), [](const BackupFile& a, const BackupFile& b) {
    return a.stamp != b.stamp ? a.stamp < b.stamp : a.seq < b.seq;
  });
  return out;
}

// A rename or a new file only survives power loss once its folder is synced too.
void syncPath(const fs::path& p, bool directory) {
  const int fd = ::open(p.c_str(), O_RDONLY | (directory ? O_DIRECTORY : 0) | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string errorText(sqlite3* db) {
  return db ? sqlite3_errmsg(db) : "out of memory";
}

bool isBusy(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

const char* sqlTypeName(int type) {
  switch (type) {
    case SQLITE_INTEGER:
      return "an integer";
    case SQLITE_FLOAT:
      return "a real";
    case SQLITE_TEXT:
      return "text";
    case SQLITE_BLOB:
      return "a blob";
    default:
      return "NULL";
  }
}

// SQLite's integrity report runs over many lines; the log and the player get one.
std::string oneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  if (text.size() > 160) text = text.substr(0, 157) + "...";
  return text;
}

// What a database file holds, read without writing a byte to it.
struct FileContents {
  std::string problem;    // why the file cannot be used; empty when it can
  bool busy = false;      // another program holds it: not damage, leave it be
  bool hasTable = false;  // false for a database with nothing in it yet
  std::map<std::string, StoreEntry, std::less<>> entries;
};

// Reads and checks everything: integrity, the table's shape, every row's kind and value.
// A single impossible row condemns the file, because the game never writes one.
FileContents readContents(sqlite3* db) {
  FileContents out;
  auto fail = [&](int rc, std::string why) {
    out.busy = isBusy(rc);
    out.problem = std::move(why);
    return out;
  };

  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
  if (rc != SQLITE_OK) return fail(rc, errorText(db));
  rc = sqlite3_step(st);
  std::string verdict =
      rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "";
  if (rc != SQLITE_ROW) verdict = errorText(db);
  sqlite3_finalize(st);
  if (rc != SQLITE_ROW) return fail(rc, verdict);
  if (verdict != "ok") return fail(SQLITE_CORRUPT, "integrity check: " + oneLine(verdict));

  rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_schema", -1, &st, nullptr);
  if (rc != SQLITE_OK) return fail(rc, errorText(db));
  rc = sqlite3_step(st);
  const sqlite3_int64 objects = rc == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
  sqlite3_finalize(st);
  if (objects < 0) return fail(rc, errorText(db));
  if (objects == 0) return out;  // a brand-new database

  // The columns must be exactly (key primary key, kind, value).
  rc = sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid", -1,
                          &st, nullptr);
  if (rc != SQLITE_OK) return fail(rc, errorText(db));
  std::vector<std::pair<std::string, int>> columns;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW)
    columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                         sqlite3_column_int(st, 1));
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) return fail(rc, errorText(db));
  if (columns.empty()) return fail(SQLITE_CORRUPT, "it holds no prefs table");
  const std::vector<std::pair<std::string, int>> expected{{"key", 1}, {"kind", 0}, {"value", 0}};
  if (columns != expected) return fail(SQLITE_CORRUPT, "its prefs table has the wrong columns");

  rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &st, nullptr);
  if (rc != SQLITE_OK) return fail(rc, errorText(db));
  std::string bad;
  while (bad.empty() && (rc = sqlite3_step(st)) == SQLITE_ROW) {
    if (sqlite3_column_type(st, 0) != SQLITE_TEXT || sqlite3_column_type(st, 1) != SQLITE_INTEGER) {
      bad = "a row has no text key or no integer kind";
      break;
    }
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                    static_cast<size_t>(sqlite3_column_bytes(st, 0)));
    const sqlite3_int64 kind = sqlite3_column_int64(st, 1);
    const int type = sqlite3_column_type(st, 2);
    StoreEntry e{key, ValueKind::String, std::string()};
    if (kind == static_cast<int>(ValueKind::String) && type == SQLITE_TEXT) {
      e.value = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)),
                            static_cast<size_t>(sqlite3_column_bytes(st, 2)));
    } else if (kind == static_cast<int>(ValueKind::Int) && type == SQLITE_INTEGER) {
      const sqlite3_int64 v = sqlite3_column_int64(st, 2);
      if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
        bad = "the integer of key \"" + key + "\" is out of range";
        break;
      }
      e.kind = ValueKind::Int;
      e.value = static_cast<int32_t>(v);
    } else if (kind == static_cast<int>(ValueKind::Float) && type == SQLITE_FLOAT) {
      const double v = sqlite3_column_double(st, 2);
      if (static_cast<double>(static_cast<float>(v)) != v) {
        bad = "the float of key \"" + key + "\" is not a 32-bit float";
        break;
      }
      e.kind = ValueKind::Float;
      e.value = static_cast<float>(v);
    } else if (kind == static_cast<int>(ValueKind::Float) && type == SQLITE_NULL) {
      // SQLite cannot hold a NaN; the store writes NULL for it.
      e.kind = ValueKind::Float;
      e.value = std::numeric_limits<float>::quiet_NaN();
    } else if (kind < 0 || kind > 2) {
      bad = "key \"" + key + "\" has the unknown kind " + std::to_string(kind);
      break;
    } else {
      bad = "key \"" + key + "\" is of kind " + kindName(static_cast<ValueKind>(kind)) +
            " but holds " + sqlTypeName(type);
      break;
    }
    out.entries.emplace(std::move(key), std::move(e));
  }
  if (bad.empty() && rc != SQLITE_DONE) {
    bad = errorText(db);
    out.busy = isBusy(rc);
  }
  sqlite3_finalize(st);
  if (!bad.empty()) {
    out.entries.clear();
    out.problem = std::move(bad);
    return out;
  }
  out.hasTable = true;
  return out;
}

// Checks a backup without changing it; empty when it is a complete, good store.
std::string checkBackup(const fs::path& file) {
  sqlite3* db = nullptr;
  const int rc =
      sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  std::string problem;
  if (rc != SQLITE_OK) {
    problem = errorText(db);
  } else {
    FileContents c = readContents(db);
    problem = !c.problem.empty() ? c.problem : !c.hasTable ? "it is empty" : "";
  }
  sqlite3_close_v2(db);
  return problem;
}

}  // namespace

const char* kindName(ValueKind k) {
  switch (k) {
    case ValueKind::String:
      return "string";
    case ValueKind::Int:
      return "int";
    case ValueKind::Float:
      return "float";
  }
  return "unknown";
}

// ---- Opening ---------------------------------------------------------------------------

PreferencesStore::PreferencesStore(fs::path dataDir, Log& log)
    : dataDir_(std::move(dataDir)), log_(log) {}

PreferencesStore::~PreferencesStore() {
  close();
}

bool PreferencesStore::close() {
  waitForBackup();  // the copy reads the file this closes, and logs through log_
  if (!db_) return true;
  sqlite3_finalize(upsert_);
  upsert_ = nullptr;
  const int rc = sqlite3_close(db_);
  if (rc != SQLITE_OK) {
    log_.error("The save file did not close cleanly: " + errorText(db_) + ".");
    sqlite3_close_v2(db_);  // let go of it all the same, once whatever holds it is done
  }
  db_ = nullptr;
  return rc == SQLITE_OK;
}

std::unique_ptr<PreferencesStore> PreferencesStore::open(const fs::path& dataDir, Log& log) {
  for (const fs::path& dir : {dataDir, dataDir / "backups", dataDir / "damaged"}) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
      log.error("The save folder " + dir.string() + " cannot be created: " +
                (ec ? ec.message() : "a file of that name is in the way") + ".");
      return nullptr;
    }
  }
  if (::access(dataDir.c_str(), W_OK | X_OK) != 0) {
    log.error("The save folder " + dataDir.string() +
              " cannot be written: " + std::strerror(errno) + ".");
    return nullptr;
  }
  std::unique_ptr<PreferencesStore> store(new PreferencesStore(dataDir, log));
  if (!store->start()) return nullptr;
  return store;
}

bool PreferencesStore::start() {
  const fs::path file = dbPath();
  std::error_code ec;

  // SQLite opens a zero-byte file as a new database. That is right after a first run that
  // stopped before its first write, but when backups or a write-ahead log say the game had
  // saved before, the file lost its contents and is handled as damaged.
  bool damaged = false;
  bool emptied = false;
  if (fs::is_regular_file(file, ec) && fs::file_size(file, ec) == 0 && !ec) {
    const fs::path wal = withSuffix(file, "-wal");
    const bool walHasData = fs::is_regular_file(wal, ec) && fs::file_size(wal, ec) > 0;
    if (walHasData || !listBackups(dataDir_ / "backups").empty()) {
      damaged = emptied = true;
    } else {
      log_.info("The save file " + file.string() + " was empty; it is used as a new store.");
    }
  }
  if (!damaged) {
    if (openFile(damaged)) return true;
    if (!damaged) {
      log_.error("The save file " + file.string() + " cannot be used: " + problem_ + ".");
      return false;
    }
  }

  report_.damaged = true;
  const std::string why = problem_;
  if (!keepAside()) return false;
  const std::string kept = fs::path("damaged") / report_.keptAside.filename();

  std::vector<BackupFile> backups = listBackups(dataDir_ / "backups");
  std::string restoredFrom;
  for (auto it = backups.rbegin(); it != backups.rend() && !db_; ++it) {
    const std::string name = fs::path("backups") / it->path.filename();
    if (std::string bad = checkBackup(it->path); !bad.empty()) {
      log_.warn("The backup " + name + " cannot be used either (" + bad + "); it was skipped.");
      continue;
    }
    if (!restoreFrom(it->path)) continue;
    bool copyDamaged = false;
    if (openFile(copyDamaged)) {
      report_.restoredFromBackup = true;
      report_.backupUsed = it->path;
      restoredFrom = it->stamp;
      break;
    }
    // The copy failed although the backup checked out; drop the copy, keep the backup.
    log_.warn("The copy of " + name + " could not be opened (" + problem_ + "); it was skipped.");
    removeDbFiles();
    if (!copyDamaged) return false;
  }
  if (!db_) {
    bool again = false;
    if (!openFile(again)) {
      log_.error("A new save file cannot be created in " + dataDir_.string() + ": " + problem_ +
                 ".");
      return false;
    }
  }

  report_.message = "The save file was " + (emptied ? "empty" : "damaged (" + why + ")") +
                    "; it was kept as " + kept + " and ";
  if (report_.restoredFromBackup)
    report_.message += "the backup from " + readableStamp(restoredFrom) + " was restored.";
  else if (!backups.empty())
    report_.message += "no usable backup was available, so the game starts from an empty store.";
  else
    report_.message += "no backup was available, so the game starts from an empty store.";
  log_.warn(report_.message);
  return true;
}

bool PreferencesStore::openFile(bool& damaged) {
  damaged = false;
  problem_.clear();
  const fs::path file = dbPath();
  std::error_code ec;
  const bool existed = fs::exists(file, ec);

  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(
      file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    problem_ = errorText(db);
    damaged = existed && !isBusy(rc);
    sqlite3_close_v2(db);
    return false;
  }
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // Closing normally folds the log into the main file; a file still under suspicion must
  // not be written, so that waits until it has passed every check.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (sqlite3_db_readonly(db, "main") == 1) {
    problem_ = "the file is write-protected";
    sqlite3_close_v2(db);
    return false;
  }

  FileContents contents = readContents(db);
  if (!contents.problem.empty()) {
    problem_ = contents.problem;
    damaged = !contents.busy;
    sqlite3_close_v2(db);
    return false;
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  db_ = db;

  // WAL: a commit is one append and one sync. FULL syncs the log at every commit, so a
  // committed value survives power loss, not only a killed process.
  std::string mode = queryText("PRAGMA journal_mode=WAL");
  if (mode != "wal")
    log_.warn("The save file cannot use write-ahead logging (journal mode " + mode +
              "); it stays durable but writes are slower.");
  bool ok = exec("PRAGMA synchronous=FULL");
  if (ok && !contents.hasTable) ok = exec(kCreateTable);
  if (ok) {
    rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    ok = rc == SQLITE_OK;
    if (!ok) problem_ = errorText(db_);
  }
  if (!ok) {
    closeDb();
    return false;
  }
  mirror_ = std::move(contents.entries);
  log_.info("Opened the save file " + file.string() + " with " + std::to_string(mirror_.size()) +
            " keys.");
  return true;
}

bool PreferencesStore::keepAside() {
  const fs::path damagedDir = dataDir_ / "damaged";
  const std::string base = "kovaluna-" + utcStamp(std::time(nullptr));
  fs::path target;
  std::error_code ec;
  for (int n = 1;; ++n) {
    target = damagedDir / (base + (n == 1 ? "" : "-" + std::to_string(n)) + ".db");
    bool taken = fs::exists(target, ec);
    for (const char* side : kSideFiles) taken = taken || fs::exists(withSuffix(target, side), ec);
    if (!taken) break;
  }
  // A rename keeps every byte as it was; the file is never copied or rewritten.
  const fs::path file = dbPath();
  fs::rename(file, target, ec);
  if (ec) {
    log_.error("The damaged save file " + file.string() + " cannot be moved to " + target.string() +
               ": " + ec.message() + "; it was left untouched.");
    return false;
  }
  for (const char* side : kSideFiles) {
    if (!fs::exists(withSuffix(file, side), ec)) continue;
    fs::rename(withSuffix(file, side), withSuffix(target, side), ec);
    if (ec) {
      log_.error("The file " + withSuffix(file, side).string() + " cannot be moved beside " +
                 target.string() + ": " + ec.message() + ".");
      return false;
    }
  }
  syncPath(damagedDir, true);
  syncPath(dataDir_, true);
  report_.keptAside = target;
  return true;
}

bool PreferencesStore::restoreFrom(const fs::path& backupFile) {
  // Copy under a temporary name and rename, so a crash mid-copy never leaves a half file
  // where the store looks for its save.
  const fs::path part = withSuffix(dbPath(), ".restoring");
  std::error_code ec;
  fs::copy_file(backupFile, part, fs::copy_options::overwrite_existing, ec);
  if (!ec) {
    syncPath(part, false);
    fs::rename(part, dbPath(), ec);
  }
  if (ec) {
    log_.error("The backup " + backupFile.string() +
               " cannot be copied into place: " + ec.message() + ".");
    fs::remove(part, ec);
    return false;
  }
  syncPath(dataDir_, true);
  return true;
}

void PreferencesStore::removeDbFiles() {
  closeDb();
  std::error_code ec;
  fs::remove(dbPath(), ec);
  for (const char* side : kSideFiles) fs::remove(withSuffix(dbPath(), side), ec);
}

void PreferencesStore::closeDb() {
  sqlite3_finalize(upsert_);
  upsert_ = nullptr;
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool PreferencesStore::exec(const std::string& sql) {
  char* err = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) == SQLITE_OK) return true;
  problem_ = err ? err : errorText(db_);
  sqlite3_free(err);
  log_.error("The save file refused \"" + sql + "\": " + problem_ + ".");
  return false;
}

std::string PreferencesStore::queryText(const std::string& sql) {
  sqlite3_stmt* st = nullptr;
  std::string out;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
    out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  sqlite3_finalize(st);
  return out;
}

// ---- Reads -----------------------------------------------------------------------------

std::string PreferencesStore::getString(std::string_view key) const {
  auto it = mirror_.find(key);
  if (it == mirror_.end() || it->second.kind != ValueKind::String) return {};
  return std::get<std::string>(it->second.value);
}

int32_t PreferencesStore::getInt(std::string_view key) const {
  auto it = mirror_.find(key);
  if (it == mirror_.end() || it->second.kind != ValueKind::Int) return 0;
  return std::get<int32_t>(it->second.value);
}

float PreferencesStore::getFloat(std::string_view key) const {
  auto it = mirror_.find(key);
  if (it == mirror_.end() || it->second.kind != ValueKind::Float) return 0.0f;
  return std::get<float>(it->second.value);
}

bool PreferencesStore::hasKey(std::string_view key) const {
  return mirror_.contains(key);
}

std::optional<ValueKind> PreferencesStore::kindOf(std::string_view key) const {
  auto it = mirror_.find(key);
  if (it == mirror_.end()) return std::nullopt;
  return it->second.kind;
}

std::vector<StoreEntry> PreferencesStore::entries() const {
  // std::string orders by unsigned bytes, the same order SQLite's BINARY collation uses.
  std::vector<StoreEntry> out;
  out.reserve(mirror_.size());
  for (const auto& [key, entry] : mirror_) out.push_back(entry);
  return out;
}

// ---- Writes ----------------------------------------------------------------------------

void PreferencesStore::setString(std::string_view key, std::string_view value) {
  write(key, ValueKind::String, StoredValue(std::string(value)));
}

void PreferencesStore::setInt(std::string_view key, int32_t value) {
  write(key, ValueKind::Int, StoredValue(value));
}

void PreferencesStore::setFloat(std::string_view key, float value) {
  write(key, ValueKind::Float, StoredValue(value));
}

void PreferencesStore::write(std::string_view key, ValueKind kind, const StoredValue& value) {
  auto it = mirror_.find(key);
  if (inTransaction())
    undo_.push_back({std::string(key),
                     it == mirror_.end() ? std::nullopt : std::optional<StoreEntry>(it->second)});

  const int rc = upsert(key, kind, value);
  // The game goes on with the value either way; the log tells that the disk missed it.
  if (rc != SQLITE_DONE)
    log_.error("The key \"" + std::string(key) + "\" could not be saved: " + errorText(db_) + ".");

  if (it == mirror_.end())
    mirror_.emplace(std::string(key), StoreEntry{std::string(key), kind, value});
  else {
    it->second.kind = kind;
    it->second.value = value;
  }
}

int PreferencesStore::upsert(std::string_view key, ValueKind kind, const StoredValue& value) {
  // An empty view may carry a null pointer, which SQLite would store as NULL, not "".
  static constexpr char kEmpty[] = "";
  sqlite3_bind_text(upsert_, 1, key.empty() ? kEmpty : key.data(), static_cast<int>(key.size()),
                    SQLITE_STATIC);
  sqlite3_bind_int(upsert_, 2, static_cast<int>(kind));
  switch (kind) {
    case ValueKind::String: {
      const std::string& s = std::get<std::string>(value);
      sqlite3_bind_text(upsert_, 3, s.c_str(), static_cast<int>(s.size()), SQLITE_STATIC);
      break;
    }
    case ValueKind::Int:
      sqlite3_bind_int(upsert_, 3, std::get<int32_t>(value));
      break;
    case ValueKind::Float: {
      const float f = std::get<float>(value);
      if (std::isnan(f)) {
        log_.warn("The float key \"" + std::string(key) + "\" was set to NaN.");
        sqlite3_bind_null(upsert_, 3);
      } else {
        sqlite3_bind_double(upsert_, 3, static_cast<double>(f));
      }
      break;
    }
  }
  const int rc = sqlite3_step(upsert_);
  sqlite3_reset(upsert_);
  return rc;
}

bool PreferencesStore::replaceAll(const std::vector<StoreEntry>& entries) {
  if (inTransaction()) {
    log_.error("The save cannot be replaced inside another operation; nothing was changed.");
    return false;
  }
  if (!db_) return false;
  std::map<std::string, StoreEntry, std::less<>> next;
  for (const StoreEntry& e : entries) next.insert_or_assign(e.key, e);
  // One transaction: a crash or a refusal half-way leaves the old save whole.
  if (!exec("SAVEPOINT replace_all")) return false;
  bool ok = exec("DELETE FROM prefs");
  for (auto it = next.begin(); ok && it != next.end(); ++it) {
    const int rc = upsert(it->second.key, it->second.kind, it->second.value);
    if (rc != SQLITE_DONE) {
      problem_ = errorText(db_);
      log_.error("The key \"" + it->first + "\" could not be written: " + problem_ + ".");
      ok = false;
    }
  }
  if (ok) ok = exec("RELEASE replace_all");
  if (!ok) {
    exec("ROLLBACK TO replace_all");
    exec("RELEASE replace_all");
    if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK");
    log_.error("The save was not replaced; it stays as it was.");
    return false;
  }
  mirror_ = std::move(next);
  return true;
}

// ---- Transaction scopes ----------------------------------------------------------------

PreferencesStore::Transaction::Transaction(PreferencesStore& store)
    : store_(&store), depth_(store.savepoints_.size()) {
  // Outside any transaction a SAVEPOINT also begins one; its RELEASE is the commit.
  store.exec("SAVEPOINT sp" + std::to_string(depth_));
  store.savepoints_.push_back(store.undo_.size());
}

PreferencesStore::Transaction::~Transaction() {
  if (store_ && !done_) store_->closeScope(depth_, false);
}

PreferencesStore::Transaction::Transaction(Transaction&& other) noexcept
    : store_(other.store_), depth_(other.depth_), done_(other.done_) {
  other.store_ = nullptr;
}

void PreferencesStore::Transaction::commit() {
  if (!store_ || done_) return;
  done_ = true;
  store_->closeScope(depth_, true);
}

void PreferencesStore::closeScope(size_t depth, bool keep) {
  assert(depth + 1 == savepoints_.size() && "transaction scopes must close innermost first");
  if (depth >= savepoints_.size()) return;
  const std::string sp = "sp" + std::to_string(depth);
  if (keep) {
    // Releasing an inner savepoint folds it into the outer one; only depth 0 commits.
    const bool released = exec("RELEASE " + sp);
    if (depth == 0) {
      if (!released && !sqlite3_get_autocommit(db_)) {
        // A commit that failed leaves SQLite's transaction open; close it so later
        // writes commit on their own again.
        exec("ROLLBACK");
        log_.error("The last operation could not be saved; the game keeps it in memory.");
      }
      undo_.clear();
    }
  } else {
    exec("ROLLBACK TO " + sp);
    exec("RELEASE " + sp);
    const size_t start = savepoints_[depth];
    for (size_t i = undo_.size(); i-- > start;) {
      Undo& u = undo_[i];
      if (u.before)
        mirror_.insert_or_assign(u.key, std::move(*u.before));
      else
        mirror_.erase(u.key);
    }
    undo_.resize(start);
  }
  savepoints_.resize(depth);
}

// ---- Backups ---------------------------------------------------------------------------

void PreferencesStore::backupInBackground() {
  waitForBackup();  // one copy at a time: both would take the same name
  if (!db_) return;
  try {
    pendingBackup_ = std::async(std::launch::async, [this] { return makeBackup(); });
  } catch (const std::system_error&) {
    makeBackup();
  }
}

bool PreferencesStore::waitForBackup() {
  if (!pendingBackup_.valid()) return true;
  return pendingBackup_.get();
}

bool PreferencesStore::backup() {
  waitForBackup();
  return makeBackup();
}

bool PreferencesStore::makeBackup() {
  if (!db_) return false;
  const fs::path dir = dataDir_ / "backups";
  std::vector<BackupFile> existing = listBackups(dir);

  // Names must sort in the order the backups were made, even when the clock was set back.
  std::string stamp = utcStamp(std::time(nullptr));
  long seq = 1;
  if (!existing.empty() && existing.back().stamp >= stamp) {
    stamp = existing.back().stamp;
    seq = existing.back().seq + 1;
  }
  std::string seqText = std::to_string(seq);
  if (seqText.size() < 3) seqText.insert(0, 3 - seqText.size(), '0');  // 001: names sort as text
  const fs::path target = dir / ("kovaluna-" + stamp + "-" + seqText + ".db");
  const fs::path part = withSuffix(target, ".part");

  // The copy reads through its own connection, so it holds only committed operations, never
  // the half of one that an open transaction scope has written.
  sqlite3* src = nullptr;
  sqlite3* dst = nullptr;
  std::string problem;
  if (sqlite3_open_v2(dbPath().c_str(), &src, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    problem = errorText(src);
  } else if (sqlite3_open_v2(part.c_str(), &dst,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr) != SQLITE_OK) {
    problem = errorText(dst);
  } else {
    sqlite3_busy_timeout(src, kBusyTimeoutMs);
    sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
    if (!b) {
      problem = errorText(dst);
    } else {
      const int rc = sqlite3_backup_step(b, -1);
      sqlite3_backup_finish(b);
      if (rc != SQLITE_DONE) problem = errorText(dst);
    }
    // The copy carries the source's WAL flag; a backup is a single self-contained file.
    if (problem.empty() &&
        sqlite3_exec(dst, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
      problem = errorText(dst);
  }
  sqlite3_close_v2(dst);
  sqlite3_close_v2(src);

  std::error_code ec;
  if (problem.empty()) {
    syncPath(part, false);
    fs::rename(part, target, ec);
    if (ec) problem = ec.message();
  }
  if (!problem.empty()) {
    fs::remove(part, ec);
    log_.error("The backup " + target.filename().string() + " could not be made: " + problem + ".");
    return false;
  }
  syncPath(dir, true);

  existing = listBackups(dir);
  for (size_t i = 0; i + kMaxBackups < existing.size(); ++i) {
    fs::remove(existing[i].path, ec);
    if (ec)
      log_.warn("The old backup " + existing[i].path.string() +
                " cannot be removed: " + ec.message() + ".");
  }
  log_.info("Backed up the save file to backups/" + target.filename().string() + ".");
  return true;
}

}  // namespace kv
