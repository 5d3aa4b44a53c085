// What an imported save may hold: only keys this game writes, each of the kind it writes
// and with a value it can have written. A file that breaks one rule is refused whole.
//
// The per-key rules here are the interim set until the save's own rules (the ones the
// start-up repair uses) are on this branch; entryRule() is the one place that changes then.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/store/save_document.h"

namespace kv::game {

// The rule of one key: its kind, and whether a value of that kind may be imported.
struct ImportRule {
  ValueKind kind;
  std::function<bool(const StoredValue&)> allows;
};

// The rule for a key of the save, the comfort settings included; nothing for a key this
// game never writes.
std::optional<ImportRule> entryRule(std::string_view key);

// Why this entry may not come in (an unknown key, the wrong kind, a value out of range);
// nothing when it may.
std::optional<std::string> importEntryProblem(const StoreEntry& entry);
// Why the document as a whole may not: a save of an altar never begun.
std::optional<std::string> importDocumentProblem(const SaveDocument& document);

}  // namespace kv::game
