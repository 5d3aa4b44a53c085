// The preferences store: the game's only save file. A persistent map from text key to a
// text, 32-bit integer or 32-bit float, kept in SQLite (kovaluna.db in the data folder).
// Reads come from an in-memory mirror; every write outside a transaction commits at once,
// so a value that was written survives the process being killed right afterwards.
// A damaged file is never written over: it is moved to damaged/ and the newest good copy
// from backups/ is restored, or the store opens empty and says it was damaged.
#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace kv {

class Log;

// The kind of value stored under a key; the numbers are what the file stores.
enum class ValueKind : int { String = 0, Int = 1, Float = 2 };

const char* kindName(ValueKind k);  // "string", "int", "float"

// One stored value of any kind.
using StoredValue = std::variant<std::string, int32_t, float>;

// One key with its kind and value, as listed by entries().
struct StoreEntry {
  std::string key;
  ValueKind kind;
  StoredValue value;
};

// How opening went; the game shows the player a message when damaged is set.
struct StoreOpenReport {
  bool damaged = false;             // the file on disk could not be used as it was
  bool restoredFromBackup = false;  // ... and a backup took its place
  std::filesystem::path keptAside;  // where the damaged file was moved, if anywhere
  std::filesystem::path backupUsed; // which backup was restored, if any
  std::string message;              // one line for the log and the player, empty when fine
};

class PreferencesStore {
 public:
  // Opens (creating when missing) dataDir/kovaluna.db. Never throws for a damaged or
  // unreadable file; see report(). Returns nullptr only when the folder itself cannot be
  // created or written, with the reason in the log.
  static std::unique_ptr<PreferencesStore> open(const std::filesystem::path& dataDir, Log& log);

  ~PreferencesStore();
  PreferencesStore(const PreferencesStore&) = delete;
  PreferencesStore& operator=(const PreferencesStore&) = delete;

  const StoreOpenReport& report() const { return report_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  std::filesystem::path dbPath() const { return dataDir_ / "kovaluna.db"; }

  // Reads. A key never written, or written with another kind, reads as the asked kind's
  // empty value: "", 0, 0.0f.
  std::string getString(std::string_view key) const;
  int32_t getInt(std::string_view key) const;
  float getFloat(std::string_view key) const;
  bool hasKey(std::string_view key) const;
  std::optional<ValueKind> kindOf(std::string_view key) const;

  // Writes; each commits at once unless a transaction scope is open.
  void setString(std::string_view key, std::string_view value);
  void setInt(std::string_view key, int32_t value);
  void setFloat(std::string_view key, float value);

  // Every key, in byte order of the key.
  std::vector<StoreEntry> entries() const;
  // Makes the store hold exactly these entries (each key once), in one transaction: every
  // other key goes. False, with the store as it was and the reason in the log, when the
  // file refused, or when a transaction scope is open (this is never part of one).
  bool replaceAll(const std::vector<StoreEntry>& entries);
  size_t size() const { return mirror_.size(); }

  // Groups the writes of one player operation. Scopes nest: each is a savepoint, and only
  // the outermost commit reaches the disk. A scope destroyed without commit() undoes its
  // writes, in the file and in the mirror, as if they had never happened.
  class Transaction {
   public:
    explicit Transaction(PreferencesStore& store);
    ~Transaction();
    Transaction(Transaction&& other) noexcept;
    Transaction& operator=(Transaction&&) = delete;
    Transaction(const Transaction&) = delete;
    void commit();

   private:
    PreferencesStore* store_;
    size_t depth_;
    bool done_ = false;
  };
  [[nodiscard]] Transaction transaction() { return Transaction(*this); }
  bool inTransaction() const { return !savepoints_.empty(); }

  // A consistent copy of the store into backups/ (SQLite online backup), keeping the
  // newest kMaxBackups. Called once per launch. Returns false (and logs) on failure.
  bool backup();
  // backup() on a helper thread, so a launch does not wait for the copy and its writes to
  // disk; the store goes on being used meanwhile (the copy holds what was committed when
  // it began or a little later). Closing the store waits for it. Without a thread to spare
  // the copy is made at once.
  void backupInBackground();
  // Waits for the copy backupInBackground() started; its result (true when none is running).
  bool waitForBackup();
  static constexpr int kMaxBackups = 5;

  // Waits for a running backup, then closes the file (the destructor does the same).
  // False, with the reason in the log, when SQLite could not close it cleanly. Nothing is
  // written after it.
  bool close();

 private:
  PreferencesStore(std::filesystem::path dataDir, Log& log);
  bool makeBackup();             // what backup() and the helper thread do
  bool start();                  // opens the file, or keeps it aside and restores a backup
  bool openFile(bool& damaged);  // checks, then opens dbPath(); damaged when its content is bad
  bool keepAside();              // moves the file and its side files into damaged/
  bool restoreFrom(const std::filesystem::path& backupFile);  // copies a backup into place
  void removeDbFiles();  // drops a restored copy that would not open
  void closeDb();
  bool exec(const std::string& sql);  // runs one statement, logging a refusal
  std::string queryText(const std::string& sql);
  void closeScope(size_t depth, bool keep);  // releases or rolls back savepoint sp<depth>
  void write(std::string_view key, ValueKind kind, const StoredValue& value);
  int upsert(std::string_view key, ValueKind kind, const StoredValue& value);  // SQLite's code

  std::filesystem::path dataDir_;
  Log& log_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  StoreOpenReport report_;
  std::string problem_;  // why the last file operation failed, for the log and the report
  std::map<std::string, StoreEntry, std::less<>> mirror_;
  // Undo log for open savepoints: the previous entry (or none) of every key written.
  struct Undo {
    std::string key;
    std::optional<StoreEntry> before;
  };
  std::vector<Undo> undo_;
  std::vector<size_t> savepoints_;  // undo_ size at the start of each open scope
  std::future<bool> pendingBackup_;
};

}  // namespace kv
