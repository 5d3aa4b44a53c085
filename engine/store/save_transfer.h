// Moving a save in and out of the store as a document the player owns. Export writes the
// whole store to a file (under a temporary name first, so a full disk never leaves half a
// document behind). Import checks the whole file before anything changes; a good one
// first backs the current store up, then replaces it in one transaction.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/store/save_document.h"

namespace kv {

struct SaveTransfer {
  bool ok = false;
  size_t keys = 0;               // how many keys went out or came in
  std::filesystem::path backup;  // import: the backup of the save it replaced
  std::string problem;           // when not ok: the first problem, one line
};

// Writes every key of the store to `file`, stamped with `now` (Unix seconds).
SaveTransfer exportSave(const PreferencesStore& store, const std::filesystem::path& file,
                        int64_t now);

// What the game says of a document as a whole once every entry passed (a save it could
// not play, such as one that was never begun); nothing when it may be imported.
using DocumentCheck = std::function<std::optional<std::string>(const SaveDocument&)>;

// Reads `file`, checks it (each entry with `check`, then the whole with `whole`), backs
// the store up and replaces it. On any problem the store is left exactly as it was.
SaveTransfer importSave(PreferencesStore& store, const std::filesystem::path& file,
                        const EntryCheck& check, const DocumentCheck& whole = {});

// Documents larger than this are refused unread: a save is a few tens of kilobytes.
inline constexpr std::uintmax_t kMaxSaveDocumentBytes = 16u << 20;

}  // namespace kv
