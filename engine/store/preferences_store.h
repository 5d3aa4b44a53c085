// The preferences store: the game's only save file. A persistent map from text key to a
// text, 32-bit integer or 32-bit float, kept in SQLite (kovaluna.db in the data folder).
// Reads come from an in-memory mirror; every write outside a transaction commits at once,
// so a value that was written survives the process being killed right afterwards.
// A damaged file is never written over: it is moved to damaged/ and the newest good copy
// from backups/ is restored, or the store opens empty and says it was damaged. A disk that
// refuses a write loses nothing already saved: the store goes on in memory and the values
// reach the disk whole, with the next commit that succeeds.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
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
  bool damaged = false;              // the file on disk could not be used as it was
  bool restoredFromBackup = false;   // ... and a backup took its place
  std::filesystem::path keptAside;   // where the damaged file was moved, if anywhere
  std::filesystem::path backupUsed;  // which backup was restored, if any
  std::string message;               // one line for the log and the player, empty when fine
  // The folder or the file cannot be written: the store holds what it could read, in memory
  // only, and every write counts as a failed one (see savingFailed()).
  bool readOnly = false;
  // Rows left out because their value is not of their kind (text in an int row, a double no
  // float equals, an int beyond 32 bits, an unknown kind); each was logged once. The rest
  // of the file is used as it is, and a write of such a key replaces its row.
  std::vector<std::string> unreadableKeys;
};

class PreferencesStore {
 public:
  // Opens (creating when missing) dataDir/kovaluna.db. Never throws, and never fails: a
  // damaged file is kept aside (see report()), and a folder that cannot be made or written
  // gives a read-only store holding what could be read, so the game plays on without saving.
  static std::unique_ptr<PreferencesStore> open(const std::filesystem::path& dataDir, Log& log);
  // A store that lives in memory only, with no folder, backups or log of its own on disk.
  static std::unique_ptr<PreferencesStore> openInMemory(Log& log);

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
  // Removes a key, so it reads as never written; commits like a write.
  void erase(std::string_view key);

  // Whether everything written so far is on disk. A write or commit the disk refused (full,
  // read-only, failing) leaves its keys here in memory, and every later commit carries them
  // along, so the file only ever holds whole operations and the newest one that could be
  // written.
  bool allSaved() const { return pending_.empty(); }
  // Commits (or single writes) the disk refused in this run; the game tells the player once.
  int failedCommits() const { return failedCommits_; }
  // Called after every commit that reached the disk: tests record the states a kill may leave.
  void setCommitObserver(std::function<void()> observer) { commitObserver_ = std::move(observer); }
  // Called after every write, committed or not yet: tests stop a process in the middle of an
  // operation with it.
  void setWriteObserver(std::function<void(std::string_view key)> observer) {
    writeObserver_ = std::move(observer);
  }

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
  // newest kMaxBackups and, for each of the last kDailyBackups days that has one, the newest
  // of that day. Made at launch, every kBackupInterval seconds of play in which something was
  // saved, and at quit. Returns false (and logs) on failure.
  bool backup();
  // backup() on a helper thread, so a launch does not wait for the copy and its writes to
  // disk; the store goes on being used meanwhile (the copy holds what was committed when
  // it began or a little later). Closing the store waits for it. Without a thread to spare
  // the copy is made at once.
  void backupInBackground();
  // Waits for the copy backupInBackground() started; its result (true when none is running).
  bool waitForBackup();
  // backupInBackground() when something was committed since the last copy and at least
  // kBackupInterval seconds of play (the caller's clock, which must not jump) have passed
  // since it; the first call only starts the count. True when a copy was started.
  bool backupIfDue(double playSeconds);
  static constexpr int kMaxBackups = 5;
  static constexpr int kDailyBackups = 7;
  static constexpr double kBackupInterval = 600;

  // Waits for a running backup, then closes the file (the destructor does the same).
  // False, with the reason in the log, when SQLite could not close it cleanly. Nothing is
  // written after it.
  bool close();

 private:
  PreferencesStore(std::filesystem::path dataDir, Log& log);
  bool makeBackup();             // what backup() and the helper thread do
  void bumpGeneration();         // marks the file as newer than every backup made before
  bool start();                  // opens the file, or keeps it aside and restores a backup
  bool openFile(bool& damaged);  // checks, then opens dbPath(); damaged when its content is bad
  void openReadOnly(const std::string& why);  // reads what it can; no writes from here on
  bool keepAside();                           // moves the file and its side files into damaged/
  bool restoreFrom(const std::filesystem::path& backupFile);  // copies a backup into place
  void removeDbFiles();  // drops a restored copy that would not open
  void closeDb();
  bool exec(const std::string& sql);       // runs one statement, logging a refusal
  bool execQuiet(const std::string& sql);  // the same; the caller reports (problem_)
  std::string queryText(const std::string& sql);
  void closeScope(size_t depth, bool keep);  // releases or rolls back savepoint sp<depth>
  void write(std::string_view key, std::optional<StoreEntry> entry);  // nullopt erases
  bool writeRow(const std::string& key);          // the mirror's entry (or its absence) to the file
  bool commitAlone(const std::string& key);       // one write outside a scope, with what is pending
  bool flushPending();                            // every pending key to the file, in the open txn
  void breakTransaction(const std::string& why);  // a statement failed inside a scope
  void committed();                               // a commit reached the disk
  void failed(const std::string& what, const std::string& why);  // one that did not

  std::filesystem::path dataDir_;
  Log& log_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  int32_t generation_ = 0;  // PRAGMA user_version: raised before every backup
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

  // Writes that have not reached the disk, and the keys written in the open scope.
  std::set<std::string, std::less<>> pending_;
  std::set<std::string, std::less<>> scopeKeys_;
  bool txBroken_ = false;  // SQLite's side of the open scope is gone; it cannot commit
  bool failing_ = false;   // the last commit failed (the log says so once per spell)
  int failedCommits_ = 0;
  std::function<void()> commitObserver_;
  std::function<void(std::string_view)> writeObserver_;

  // Backups during play.
  bool dirtySinceBackup_ = false;
  std::optional<double> lastBackupAt_;
};

}  // namespace kv
