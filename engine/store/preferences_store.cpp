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
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";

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

// A failure that says nothing about the file's contents: it is held by another program, or
// the disk, the folder or the memory would not let SQLite read it (a full disk cannot even
// take the shared-memory file a write-ahead log needs). Such a file is left exactly as it is.
bool isNotDamage(int rc) {
  const int primary = rc & 0xff;
  return isBusy(rc) || primary == SQLITE_IOERR || primary == SQLITE_FULL ||
         primary == SQLITE_CANTOPEN || primary == SQLITE_NOMEM || primary == SQLITE_READONLY ||
         primary == SQLITE_PERM || primary == SQLITE_AUTH;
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
  std::string problem;     // why the file cannot be used; empty when it can
  bool busy = false;       // another program holds it: not damage, leave it be
  bool hasTable = false;   // false for a database with nothing in it yet
  int32_t generation = 0;  // PRAGMA user_version
  std::map<std::string, StoreEntry, std::less<>> entries;
  // Rows whose value is not of their kind, with why: left out of entries.
  std::vector<std::pair<std::string, std::string>> unreadable;
};

// One row as the store would have written it, or why it is not. The store reads back
// exactly what it writes: anything else came from another program or from damage that
// SQLite's own checks cannot see, and only that row is lost to it.
std::string readRow(sqlite3_stmt* st, StoreEntry& e) {
  const sqlite3_int64 kind = sqlite3_column_int64(st, 1);
  const int type = sqlite3_column_type(st, 2);
  if (kind == static_cast<int>(ValueKind::String) && type == SQLITE_TEXT) {
    e.kind = ValueKind::String;
    e.value = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)),
                          static_cast<size_t>(sqlite3_column_bytes(st, 2)));
    return {};
  }
  if (kind == static_cast<int>(ValueKind::Int) && type == SQLITE_INTEGER) {
    const sqlite3_int64 v = sqlite3_column_int64(st, 2);
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
      return "its integer " + std::to_string(v) + " is beyond 32 bits";
    e.kind = ValueKind::Int;
    e.value = static_cast<int32_t>(v);
    return {};
  }
  if (kind == static_cast<int>(ValueKind::Float) && type == SQLITE_FLOAT) {
    const double v = sqlite3_column_double(st, 2);
    if (static_cast<double>(static_cast<float>(v)) != v) return "its number is not a 32-bit float";
    e.kind = ValueKind::Float;
    e.value = static_cast<float>(v);
    return {};
  }
  if (kind == static_cast<int>(ValueKind::Float) && type == SQLITE_NULL) {
    // SQLite cannot hold a NaN; the store writes NULL for it.
    e.kind = ValueKind::Float;
    e.value = std::numeric_limits<float>::quiet_NaN();
    return {};
  }
  if (kind < 0 || kind > 2) return "its kind " + std::to_string(kind) + " is unknown";
  return std::string("it is of kind ") + kindName(static_cast<ValueKind>(kind)) + " but holds " +
         sqlTypeName(type);
}

// Reads and checks everything: integrity, the table's shape, every row's kind and value.
FileContents readContents(sqlite3* db) {
  FileContents out;
  auto fail = [&](int rc, std::string why) {
    out.busy = isNotDamage(rc);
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

  rc = sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr);
  if (rc != SQLITE_OK) return fail(rc, errorText(db));
  if ((rc = sqlite3_step(st)) == SQLITE_ROW) out.generation = sqlite3_column_int(st, 0);
  sqlite3_finalize(st);
  if (rc != SQLITE_ROW) return fail(rc, errorText(db));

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
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    if (sqlite3_column_type(st, 0) != SQLITE_TEXT) {
      out.unreadable.emplace_back("", "a row has no text key");
      continue;
    }
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                    static_cast<size_t>(sqlite3_column_bytes(st, 0)));
    if (sqlite3_column_type(st, 1) != SQLITE_INTEGER) {
      out.unreadable.emplace_back(std::move(key), "its kind is not a number");
      continue;
    }
    StoreEntry e{key, ValueKind::String, std::string()};
    if (std::string why = readRow(st, e); !why.empty()) {
      out.unreadable.emplace_back(std::move(key), std::move(why));
      continue;
    }
    out.entries.emplace(std::move(key), std::move(e));
  }
  if (rc != SQLITE_DONE) {
    const bool busy = isNotDamage(rc);
    std::string why = errorText(db);
    sqlite3_finalize(st);
    out.entries.clear();
    out.unreadable.clear();
    return fail(busy ? SQLITE_BUSY : SQLITE_CORRUPT, why);
  }
  sqlite3_finalize(st);
  out.hasTable = true;
  return out;
}

// A backup checked without changing it: why it cannot be used (empty when it is a complete,
// good store), and which generation of the save it holds.
struct BackupCheck {
  std::string problem;
  int32_t generation = 0;
};

BackupCheck checkBackup(const fs::path& file) {
  sqlite3* db = nullptr;
  const int rc =
      sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  BackupCheck out;
  if (rc != SQLITE_OK) {
    out.problem = errorText(db);
  } else {
    FileContents c = readContents(db);
    out.problem = !c.problem.empty() ? c.problem : !c.hasTable ? "it is empty" : "";
    out.generation = c.generation;
  }
  sqlite3_close_v2(db);
  return out;
}

// Days since 1970-01-01 of a backup's "YYYYmmdd-HHMMSS" stamp.
long dayOfStamp(const std::string& stamp) {
  std::tm tm{};
  tm.tm_year = std::stoi(stamp.substr(0, 4)) - 1900;
  tm.tm_mon = std::stoi(stamp.substr(4, 2)) - 1;
  tm.tm_mday = std::stoi(stamp.substr(6, 2));
  return static_cast<long>(timegm(&tm) / 86400);
}

// Which backups to keep: the newest `newest`, and the newest of each of the last `days`
// days (counted back from the newest backup's day, so a clock set back keeps them all).
std::vector<bool> backupsToKeep(const std::vector<BackupFile>& oldestFirst, size_t newest,
                                long days) {
  std::vector<bool> keep(oldestFirst.size(), false);
  if (oldestFirst.empty()) return keep;
  const long lastDay = dayOfStamp(oldestFirst.back().stamp);
  long seenDay = std::numeric_limits<long>::max();
  for (size_t i = oldestFirst.size(); i-- > 0;) {
    if (oldestFirst.size() - i <= newest) keep[i] = true;
    const long day = dayOfStamp(oldestFirst[i].stamp);
    if (day != seenDay && lastDay - day < days) keep[i] = true;  // the newest of its day
    seenDay = std::min(seenDay, day);
  }
  return keep;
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
  // One last try for what the disk refused: it may have room again by now.
  if (!pending_.empty() && !inTransaction()) {
    if (execQuiet("BEGIN") && flushPending() && execQuiet("COMMIT")) {
      pending_.clear();
      committed();
    } else if (!sqlite3_get_autocommit(db_)) {
      execQuiet("ROLLBACK");
    }
  }
  sqlite3_finalize(upsert_);
  sqlite3_finalize(delete_);
  upsert_ = delete_ = nullptr;
  const int rc = sqlite3_close(db_);
  if (rc != SQLITE_OK) {
    log_.error("The save file did not close cleanly: " + errorText(db_) + ".");
    sqlite3_close_v2(db_);  // let go of it all the same, once whatever holds it is done
  }
  db_ = nullptr;
  if (!pending_.empty())
    log_.error("The game ended with " + std::to_string(pending_.size()) +
               " saved values that never reached the disk; the file holds the last whole "
               "operation it could write.");
  return rc == SQLITE_OK;
}

std::unique_ptr<PreferencesStore> PreferencesStore::open(const fs::path& dataDir, Log& log) {
  std::unique_ptr<PreferencesStore> store(new PreferencesStore(dataDir, log));
  for (const fs::path& dir : {dataDir, dataDir / "backups", dataDir / "damaged"}) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
      store->openReadOnly("the folder " + dir.string() + " cannot be created (" +
                          (ec ? ec.message() : "a file of that name is in the way") + ")");
      return store;
    }
  }
  if (::access(dataDir.c_str(), W_OK | X_OK) != 0) {
    store->openReadOnly("the folder " + dataDir.string() + " cannot be written (" +
                        std::strerror(errno) + ")");
    return store;
  }
  if (!store->start()) {
    store->closeDb();
    store->mirror_.clear();
    store->openReadOnly("the save file " + store->dbPath().string() + " cannot be used (" +
                        store->problem_ + ")");
  }
  return store;
}

std::unique_ptr<PreferencesStore> PreferencesStore::openInMemory(Log& log) {
  std::unique_ptr<PreferencesStore> store(new PreferencesStore({}, log));
  sqlite3* db = nullptr;
  sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY | SQLITE_OPEN_NOMUTEX,
                  nullptr);
  store->db_ = db;
  if (!db || !store->exec(kCreateTable) ||
      sqlite3_prepare_v3(db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &store->upsert_, nullptr) !=
          SQLITE_OK ||
      sqlite3_prepare_v3(db, kDelete, -1, SQLITE_PREPARE_PERSISTENT, &store->delete_, nullptr) !=
          SQLITE_OK) {
    store->closeDb();
    store->report_.readOnly = true;  // a store all the same, that keeps values in memory
  }
  return store;
}

void PreferencesStore::openReadOnly(const std::string& why) {
  report_.readOnly = true;
  // What is there is read, through a connection that writes nothing: a folder that
  // cannot be written cannot take SQLite's shared-memory file either, so the second try
  // reads the main file alone (a write-ahead log left by a killed game stays for later).
  const fs::path file = dbPath();
  std::error_code ec;
  if (!dataDir_.empty() && fs::is_regular_file(file, ec)) {
    for (int attempt = 0; attempt < 2 && mirror_.empty(); ++attempt) {
      sqlite3* db = nullptr;
      const std::string name =
          attempt == 0 ? file.string() : "file:" + file.string() + "?immutable=1";
      if (sqlite3_open_v2(
              name.c_str(), &db,
              SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | (attempt == 1 ? SQLITE_OPEN_URI : 0),
              nullptr) == SQLITE_OK) {
        FileContents c = readContents(db);
        if (c.problem.empty()) {
          mirror_ = std::move(c.entries);
          for (auto& [key, reason] : c.unreadable) report_.unreadableKeys.push_back(key);
          attempt = 2;
        }
      }
      sqlite3_close_v2(db);
    }
  }
  report_.message = "Progress cannot be saved: " + why + "; the game plays on with " +
                    (mirror_.empty() ? std::string("a new altar")
                                     : "the " + std::to_string(mirror_.size()) + " saved values") +
                    " and keeps every change in memory only.";
  log_.error(report_.message);
}

bool PreferencesStore::start() {
  const fs::path file = dbPath();
  std::error_code ec;
  const fs::path wal = withSuffix(file, "-wal");
  const bool walHasData = fs::is_regular_file(wal, ec) && fs::file_size(wal, ec) > 0 && !ec;

  // SQLite opens a zero-byte file as a new database. That is right after a first run that
  // stopped before its first write, but when backups or a write-ahead log say the game had
  // saved before, the file lost its contents and is handled as damaged. A missing file
  // beside a log that holds data lost everything the log does not repeat.
  bool damaged = false;
  std::string emptied;
  if (fs::is_regular_file(file, ec) && fs::file_size(file, ec) == 0 && !ec) {
    if (walHasData || !listBackups(dataDir_ / "backups").empty()) {
      damaged = true;
      emptied = "empty";
    } else {
      log_.info("The save file " + file.string() + " was empty; it is used as a new store.");
    }
  } else if (!fs::exists(file, ec) && walHasData) {
    damaged = true;
    emptied = "missing, with its write-ahead log left behind";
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
    if (std::string bad = checkBackup(it->path).problem; !bad.empty()) {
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

  report_.message = "The save file was " + (!emptied.empty() ? emptied : "damaged (" + why + ")") +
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
    damaged = existed && !isNotDamage(rc);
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
  if (contents.problem.empty() && contents.hasTable) {
    // A file older than its own newest backup lost the write-ahead log that held the rest
    // (the generation rises before every backup, in the file the backup is made from).
    const std::vector<BackupFile> backups = listBackups(dataDir_ / "backups");
    for (auto it = backups.rbegin(); it != backups.rend(); ++it) {
      BackupCheck b = checkBackup(it->path);
      if (!b.problem.empty()) continue;
      if (b.generation > contents.generation) {
        contents.problem = "it is older than the backup " + it->path.filename().string() +
                           " (its write-ahead log was lost)";
      }
      break;
    }
  }
  if (!contents.problem.empty()) {
    problem_ = contents.problem;
    damaged = !contents.busy;
    sqlite3_close_v2(db);
    return false;
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  db_ = db;
  generation_ = contents.generation;

  // WAL: a commit is one append and one sync. FULL syncs the log at every commit, so a
  // committed value survives power loss, not only a killed process.
  std::string mode = queryText("PRAGMA journal_mode=WAL");
  if (mode != "wal")
    log_.warn("The save file cannot use write-ahead logging (journal mode " + mode +
              "); it stays durable but writes are slower.");
  bool ok = exec("PRAGMA synchronous=FULL");
  if (ok && !contents.hasTable) ok = exec(kCreateTable);
  if (ok) {
    ok = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) ==
             SQLITE_OK &&
         sqlite3_prepare_v3(db_, kDelete, -1, SQLITE_PREPARE_PERSISTENT, &delete_, nullptr) ==
             SQLITE_OK;
    if (!ok) problem_ = errorText(db_);
  }
  if (!ok) {
    closeDb();
    return false;
  }
  mirror_ = std::move(contents.entries);
  report_.unreadableKeys.clear();
  for (auto& [key, reason] : contents.unreadable) {
    log_.warn("The saved key \"" + oneLine(key) + "\" cannot be read (" + reason +
              "); it reads as never written until it is saved again.");
    report_.unreadableKeys.push_back(std::move(key));
  }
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
  const bool hasMain = fs::exists(file, ec);
  if (hasMain) {
    fs::rename(file, target, ec);
    if (ec) {
      log_.error("The damaged save file " + file.string() + " cannot be moved to " +
                 target.string() + ": " + ec.message() + "; it was left untouched.");
      return false;
    }
  }
  fs::path keptLog;
  for (const char* side : kSideFiles) {
    const fs::path from = withSuffix(file, side);
    if (!fs::exists(from, ec)) continue;
    // The shared-memory index is rebuilt from the log whenever one is opened, and an empty
    // log holds nothing: only a log with data is part of the damaged save.
    const bool holdsData = std::string_view(side) != "-shm" && fs::file_size(from, ec) > 0 && !ec;
    if (!holdsData) {
      fs::remove(from, ec);
      continue;
    }
    fs::rename(from, withSuffix(target, side), ec);
    if (ec) {
      log_.error("The file " + from.string() + " cannot be moved beside " + target.string() + ": " +
                 ec.message() + ".");
      return false;
    }
    if (keptLog.empty()) keptLog = withSuffix(target, side);
  }
  syncPath(damagedDir, true);
  syncPath(dataDir_, true);
  report_.keptAside = hasMain ? target : keptLog;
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
  sqlite3_finalize(delete_);
  upsert_ = delete_ = nullptr;
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool PreferencesStore::exec(const std::string& sql) {
  if (execQuiet(sql)) return true;
  log_.error("The save file refused \"" + sql + "\": " + problem_ + ".");
  return false;
}

bool PreferencesStore::execQuiet(const std::string& sql) {
  if (!db_) {
    problem_ = "the save folder cannot be written";
    return false;
  }
  char* err = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) == SQLITE_OK) return true;
  problem_ = err ? err : errorText(db_);
  sqlite3_free(err);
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
  write(key, StoreEntry{std::string(key), ValueKind::String, std::string(value)});
}

void PreferencesStore::setInt(std::string_view key, int32_t value) {
  write(key, StoreEntry{std::string(key), ValueKind::Int, value});
}

void PreferencesStore::setFloat(std::string_view key, float value) {
  if (std::isnan(value)) log_.warn("The float key \"" + std::string(key) + "\" was set to NaN.");
  write(key, StoreEntry{std::string(key), ValueKind::Float, value});
}

void PreferencesStore::erase(std::string_view key) {
  write(key, std::nullopt);
}

void PreferencesStore::write(std::string_view key, std::optional<StoreEntry> entry) {
  auto it = mirror_.find(key);
  if (inTransaction())
    undo_.push_back({std::string(key),
                     it == mirror_.end() ? std::nullopt : std::optional<StoreEntry>(it->second)});
  if (entry) {
    if (it == mirror_.end())
      mirror_.emplace(std::string(key), std::move(*entry));
    else
      it->second = std::move(*entry);
  } else if (it != mirror_.end()) {
    mirror_.erase(it);
  }

  std::string k(key);
  if (!inTransaction()) {
    commitAlone(k);
  } else {
    scopeKeys_.insert(k);
    if (!txBroken_ && !writeRow(k)) breakTransaction(problem_);
  }
  if (writeObserver_) writeObserver_(k);
}

bool PreferencesStore::writeRow(const std::string& key) {
  if (!db_) {
    problem_ = "the save folder cannot be written";
    return false;
  }
  auto it = mirror_.find(key);
  // An empty view may carry a null pointer, which SQLite would store as NULL, not "".
  static constexpr char kEmpty[] = "";
  const char* keyText = key.empty() ? kEmpty : key.data();
  sqlite3_stmt* st = it == mirror_.end() ? delete_ : upsert_;
  sqlite3_bind_text(st, 1, keyText, static_cast<int>(key.size()), SQLITE_STATIC);
  if (it != mirror_.end()) {
    const StoreEntry& e = it->second;
    sqlite3_bind_int(st, 2, static_cast<int>(e.kind));
    switch (e.kind) {
      case ValueKind::String: {
        const std::string& s = std::get<std::string>(e.value);
        sqlite3_bind_text(st, 3, s.empty() ? kEmpty : s.data(), static_cast<int>(s.size()),
                          SQLITE_STATIC);
        break;
      }
      case ValueKind::Int:
        sqlite3_bind_int(st, 3, std::get<int32_t>(e.value));
        break;
      case ValueKind::Float: {
        const float f = std::get<float>(e.value);
        if (std::isnan(f))
          sqlite3_bind_null(st, 3);
        else
          sqlite3_bind_double(st, 3, static_cast<double>(f));
        break;
      }
    }
  }
  const int rc = sqlite3_step(st);
  if (rc != SQLITE_DONE) problem_ = errorText(db_);
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  return rc == SQLITE_DONE;
}

bool PreferencesStore::commitAlone(const std::string& key) {
  if (pending_.empty() && writeRow(key)) {
    committed();
    return true;
  }
  // Whatever the disk refused before goes with this write, all or none, so the file never
  // holds a later value beside an earlier one that is missing.
  pending_.insert(key);
  if (db_ && pending_.size() > 1 && execQuiet("BEGIN")) {
    if (flushPending() && execQuiet("COMMIT")) {
      pending_.clear();
      committed();
      return true;
    }
    const std::string why = problem_;
    if (!sqlite3_get_autocommit(db_)) execQuiet("ROLLBACK");
    problem_ = why;
  }
  failed("The key \"" + oneLine(key) + "\"", problem_);
  return false;
}

bool PreferencesStore::flushPending() {
  for (const std::string& key : pending_)
    if (!writeRow(key)) return false;
  return true;
}

void PreferencesStore::breakTransaction(const std::string& why) {
  // SQLite may have undone the transaction by itself (a full disk does); make sure it is
  // gone, so no later write of this scope slips onto the disk on its own.
  if (db_ && !sqlite3_get_autocommit(db_)) execQuiet("ROLLBACK");
  problem_ = why;
  txBroken_ = true;
}

void PreferencesStore::committed() {
  if (failing_) log_.info("Saving works again: everything the game holds is on disk.");
  failing_ = false;
  dirtySinceBackup_ = true;
  if (commitObserver_) commitObserver_();
}

void PreferencesStore::failed(const std::string& what, const std::string& why) {
  ++failedCommits_;
  if (failing_) return;  // one line per spell of failures, not one per write
  failing_ = true;
  log_.error(what + " could not be saved (" + why +
             "); the game keeps it in memory and saves it with the next write that succeeds.");
}

bool PreferencesStore::replaceAll(const std::vector<StoreEntry>& entries) {
  if (inTransaction()) {
    log_.error("The save cannot be replaced inside another operation; nothing was changed.");
    return false;
  }
  if (!db_) {
    log_.error("The save was not replaced (the save folder cannot be written); it stays as it was.");
    return false;
  }
  std::map<std::string, StoreEntry, std::less<>> next;
  for (const StoreEntry& e : entries) next.insert_or_assign(e.key, e);
  // One transaction: a crash or a refusal half-way leaves the old save whole.
  std::map<std::string, StoreEntry, std::less<>> before = std::move(mirror_);
  mirror_ = std::move(next);
  bool ok = execQuiet("BEGIN") && execQuiet("DELETE FROM prefs");
  for (auto it = mirror_.begin(); ok && it != mirror_.end(); ++it) ok = writeRow(it->first);
  if (ok) ok = execQuiet("COMMIT");
  if (!ok) {
    const std::string why = problem_;
    if (!sqlite3_get_autocommit(db_)) execQuiet("ROLLBACK");
    mirror_ = std::move(before);
    problem_ = why;
    log_.error("The save was not replaced (" + why + "); it stays as it was.");
    return false;
  }
  // Everything the store holds is now on disk, including what earlier failures left behind.
  pending_.clear();
  committed();
  return true;
}

// ---- Transaction scopes ----------------------------------------------------------------

PreferencesStore::Transaction::Transaction(PreferencesStore& store)
    : store_(&store), depth_(store.savepoints_.size()) {
  if (depth_ == 0) {
    store.scopeKeys_.clear();
    store.txBroken_ = !store.db_;
    if (!store.db_) store.problem_ = "the save folder cannot be written";
  }
  // Outside any transaction a SAVEPOINT also begins one; its RELEASE is the commit.
  if (!store.txBroken_ && !store.execQuiet("SAVEPOINT sp" + std::to_string(depth_)))
    store.breakTransaction(store.problem_);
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
    if (depth > 0) {
      // Releasing an inner savepoint folds it into the outer one; only depth 0 commits.
      if (!txBroken_ && !execQuiet("RELEASE " + sp)) breakTransaction(problem_);
    } else {
      // The outermost commit carries what earlier commits could not write.
      if (!txBroken_ && flushPending() && execQuiet("RELEASE " + sp)) {
        pending_.clear();
        committed();
      } else {
        const std::string why = problem_;
        if (db_ && !sqlite3_get_autocommit(db_)) execQuiet("ROLLBACK");
        pending_.insert(scopeKeys_.begin(), scopeKeys_.end());
        failed("An operation", why);
      }
      undo_.clear();
    }
  } else {
    if (!txBroken_ && !(execQuiet("ROLLBACK TO " + sp) && execQuiet("RELEASE " + sp)))
      breakTransaction(problem_);
    const size_t start = savepoints_[depth];
    for (size_t i = undo_.size(); i-- > start;) {
      Undo& u = undo_[i];
      if (u.before)
        mirror_.insert_or_assign(u.key, std::move(*u.before));
      else
        mirror_.erase(u.key);
    }
    undo_.resize(start);
    // A broken scope's writes never reached the file, and what they overwrote in memory
    // is back: memory and file agree again on those keys.
  }
  savepoints_.resize(depth);
  if (depth == 0) {
    scopeKeys_.clear();
    txBroken_ = false;
  }
}

// ---- Backups ---------------------------------------------------------------------------

void PreferencesStore::bumpGeneration() {
  // Outside a scope only: inside one it would wait for the operation, and the copy (on
  // its own connection) would not see it anyway.
  if (!db_ || inTransaction() || !pending_.empty()) return;
  if (execQuiet("PRAGMA user_version=" + std::to_string(generation_ + 1))) ++generation_;
}

void PreferencesStore::backupInBackground() {
  waitForBackup();  // one copy at a time: both would take the same name
  if (!db_ || dataDir_.empty()) return;
  dirtySinceBackup_ = false;
  bumpGeneration();
  try {
    pendingBackup_ = std::async(std::launch::async, [this] { return makeBackup(); });
  } catch (const std::system_error&) {
    makeBackup();
  }
}

bool PreferencesStore::backupIfDue(double playSeconds) {
  if (!lastBackupAt_) {
    lastBackupAt_ = playSeconds;
    return false;
  }
  if (!dirtySinceBackup_ || playSeconds - *lastBackupAt_ < kBackupInterval) return false;
  lastBackupAt_ = playSeconds;
  backupInBackground();
  return true;
}

bool PreferencesStore::waitForBackup() {
  if (!pendingBackup_.valid()) return true;
  return pendingBackup_.get();
}

bool PreferencesStore::backup() {
  waitForBackup();
  if (!db_ || dataDir_.empty()) return false;
  dirtySinceBackup_ = false;
  bumpGeneration();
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
    for (const char* side : kSideFiles) fs::remove(withSuffix(part, side), ec);
    log_.error("The backup " + target.filename().string() + " could not be made: " + problem + ".");
    return false;
  }
  syncPath(dir, true);

  existing = listBackups(dir);
  const std::vector<bool> keep = backupsToKeep(existing, kMaxBackups, kDailyBackups);
  for (size_t i = 0; i < existing.size(); ++i) {
    if (keep[i]) continue;
    fs::remove(existing[i].path, ec);
    for (const char* side : kSideFiles) {
      std::error_code sideEc;
      fs::remove(withSuffix(existing[i].path, side), sideEc);
    }
    if (ec)
      log_.warn("The old backup " + existing[i].path.string() +
                " cannot be removed: " + ec.message() + ".");
  }
  log_.info("Backed up the save file to backups/" + target.filename().string() + ".");
  return true;
}

}  // namespace kv
