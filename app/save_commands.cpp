// Export and import from the command line, on the same store and rules as the game's own
// options menu.
#include "app/save_commands.h"

#include <ostream>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/platform.h"
#include "engine/store/save_transfer.h"
#include "game/care/import_rules.h"

namespace kv::app {

namespace {

// The store of the data folder, with its log in the folder's log file (not on the
// terminal, where the command says in one line what it did).
struct OpenedStore {
  // The folder really used, default included, so that messages can name it.
  std::filesystem::path dir;
  // On the heap, so its address stays the same when the struct is moved; the store is opened with
  // a reference to it. Being declared before the store, it is also destroyed after it.
  std::unique_ptr<Log> log;
  // Null when the folder could not be opened; the callers must test it first.
  std::unique_ptr<PreferencesStore> store;
};

// Reports a failed opening itself, so callers just return 1. Damage is only reported, and the
// command goes on with the store as opened.
OpenedStore openStore(const Options& o, std::ostream& err) {
  OpenedStore s;
  s.dir = o.dataDir.value_or(defaultDataDir());
  s.log = std::make_unique<Log>(false);
  std::error_code ec;
  // With an error code this does not throw; whether the folder is usable shows when the store
  // opens.
  std::filesystem::create_directories(s.dir, ec);
  // Attached before the store opens, so that the reasons the message below points to can reach the
  // file.
  s.log->attachFile(s.dir / "kovaluna.log");
  s.store = PreferencesStore::open(s.dir, *s.log);
  if (!s.store)
    err << "kovaluna: the save folder " << s.dir.string()
        << " could not be opened; see its kovaluna.log for why\n";
  else if (s.store->report().damaged)
    err << "kovaluna: " << s.store->report().message << "\n";
  return s;
}

// The cast drops the fraction: --now 12.9 gives 12.
int64_t nowOf(const Options& o) {
  return static_cast<int64_t>(o.now.value_or(SystemClock().now()));
}

}  // namespace

// Needs exportFile to be set, as main makes sure before calling.
int runExport(const Options& o, std::ostream& out, std::ostream& err) {
  OpenedStore s = openStore(o, err);
  if (!s.store) return 1;
  SaveTransfer r = exportSave(*s.store, *o.exportFile, nowOf(o));
  if (!r.ok) {
    err << "kovaluna: the save was not exported: " << r.problem << "\n";
    s.log->warn("The save could not be exported: " + r.problem + ".");
    return 1;
  }
  s.log->info("Exported " + std::to_string(r.keys) + " keys to " + o.exportFile->string() + ".");
  out << "Exported " << r.keys << " keys from " << s.dir.string() << " to "
      << o.exportFile->string() << ".\n";
  return 0;
}

int runImport(const Options& o, std::ostream& out, std::ostream& err) {
  OpenedStore s = openStore(o, err);
  if (!s.store) return 1;
  // The game's own rules go in as two functions, one for single entries and one for the whole
  // document; a refusal comes back as r.problem.
  SaveTransfer r =
      importSave(*s.store, *o.importFile, game::importEntryProblem, game::importDocumentProblem);
  if (!r.ok) {
    err << "kovaluna: " << o.importFile->string() << " was not imported: " << r.problem
        << ". Nothing was changed.\n";
    s.log->warn("The save " + o.importFile->string() + " was not imported: " + r.problem + ".");
    return 1;
  }
  s.log->info("Imported " + std::to_string(r.keys) + " keys from " + o.importFile->string() +
              "; the save it replaced is in " + r.backup.string() + ".");
  out << "Imported " << r.keys << " keys from " << o.importFile->string() << " into "
      << s.dir.string() << ".";
  // The sentence is left out when there is no backup to name.
  if (!r.backup.empty())
    out << " The save it replaced was backed up to " << r.backup.string() << ".";
  out << "\n";
  return 0;
}

}  // namespace kv::app
