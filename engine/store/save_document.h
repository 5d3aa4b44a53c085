// A save as a document the player can keep: every key of the store with its kind and
// value, in readable JSON, with the format's name and version and the time it was written.
// Reading checks the whole document before handing anything back, and names the first
// thing that is wrong, so a bad file never changes a save. What a value may be is the
// game's business: the caller passes its rules as a check for each entry.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/preferences_store.h"

namespace kv {

inline constexpr std::string_view kSaveFormatName = "kovaluna-save";
inline constexpr int kSaveFormatVersion = 1;

// The document for these entries (in the order given), written at `writtenAt` (Unix
// seconds). One entry a line, so a person can read and compare two of them.
std::string writeSaveDocument(const std::vector<StoreEntry>& entries, int64_t writtenAt);

// The game's word on one entry whose kind and value are well formed: why it may not be
// imported, or nothing when it may.
using EntryCheck = std::function<std::optional<std::string>(const StoreEntry&)>;

struct SaveDocument {
  int version = 0;
  int64_t writtenAt = 0;
  std::vector<StoreEntry> entries;  // in the document's order
};

struct SaveDocumentRead {
  std::optional<SaveDocument> document;  // set when everything checked out
  std::string problem;                   // otherwise the first problem, one line
};

// Parses and checks a document: JSON syntax, the format's name and version, each entry's
// key (present, text, not seen before), kind and value (the kind's type and range), then
// `check` for each entry in order. Stops at the first problem.
SaveDocumentRead readSaveDocument(std::string_view text, const EntryCheck& check);

}  // namespace kv
