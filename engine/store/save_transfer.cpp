// Export and import of the save document, with the file handling kept careful: a write
// goes to a temporary file that is renamed into place, a read is bounded in size.
#include "engine/store/save_transfer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace kv {

namespace fs = std::filesystem;

namespace {

// The backup import has just made: the newest file of the backups folder (their names
// sort in the order they were made).
fs::path newestBackup(const fs::path& dir) {
  fs::path newest;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with("kovaluna-") || !name.ends_with(".db")) continue;
    if (newest.empty() || name > newest.filename().string()) newest = it->path();
  }
  return newest;
}

}  // namespace

SaveTransfer exportSave(const PreferencesStore& store, const fs::path& file, int64_t now) {
  SaveTransfer r;
  const std::vector<StoreEntry> entries = store.entries();
  const std::string text = writeSaveDocument(entries, now);
  const fs::path part = fs::path(file.string() + ".part");
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    if (!out) {
      r.problem = "cannot write " + part.string() + ": " + std::strerror(errno);
      return r;
    }
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (!out) {
      r.problem = "cannot write " + part.string() + " (is the disk full?)";
      out.close();
      std::error_code ec;
      fs::remove(part, ec);
      return r;
    }
  }
  std::error_code ec;
  fs::rename(part, file, ec);
  if (ec) {
    r.problem = "cannot put the save at " + file.string() + ": " + ec.message();
    fs::remove(part, ec);
    return r;
  }
  r.ok = true;
  r.keys = entries.size();
  return r;
}

SaveTransfer importSave(PreferencesStore& store, const fs::path& file, const EntryCheck& check,
                        const DocumentCheck& whole) {
  SaveTransfer r;
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    r.problem = fs::exists(file, ec) ? file.string() + " is not a file"
                                     : "there is no file " + file.string();
    return r;
  }
  const std::uintmax_t size = fs::file_size(file, ec);
  if (!ec && size > kMaxSaveDocumentBytes) {
    r.problem = file.string() + " is far larger than a save (" + std::to_string(size) + " bytes)";
    return r;
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  if (!in || !(text << in.rdbuf())) {
    // An empty file reads nothing: the document check names that.
    if (!in.is_open()) {
      r.problem = "cannot read " + file.string() + ": " + std::strerror(errno);
      return r;
    }
  }
  SaveDocumentRead read = readSaveDocument(text.str(), check);
  if (!read.document) {
    r.problem = read.problem;
    return r;
  }
  if (whole)
    if (std::optional<std::string> why = whole(*read.document)) {
      r.problem = *why;
      return r;
    }
  if (!store.backup()) {
    r.problem = "the current save could not be backed up first, so it was left as it is";
    return r;
  }
  r.backup = newestBackup(store.dataDir() / "backups");
  if (!store.replaceAll(read.document->entries)) {
    r.problem = "the save file refused the new keys; it stays as it was";
    return r;
  }
  r.ok = true;
  r.keys = read.document->entries.size();
  return r;
}

}  // namespace kv
