// libFuzzer target for the save document reader: any bytes at all go through the parser
// and its checks, as a file picked for import does. A document that is accepted must be
// written back and read again to the very same entries, or an export followed by an
// import would change a save. A crash, a leak, undefined behaviour or that difference is a
// finding.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/store/save_document.h"

namespace {

bool sameEntries(const std::vector<kv::StoreEntry>& a, const std::vector<kv::StoreEntry>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].key != b[i].key || a[i].kind != b[i].kind) return false;
    if (a[i].kind == kv::ValueKind::Float) {
      const float x = std::get<float>(a[i].value), y = std::get<float>(b[i].value);
      // JSON has no NaN: a non-finite float is written as null and comes back as one.
      if (std::isfinite(x) ? x != y : std::isfinite(y)) return false;
    } else if (a[i].value != b[i].value) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto anyEntry = [](const kv::StoreEntry&) { return std::optional<std::string>(); };
  const kv::SaveDocumentRead read = kv::readSaveDocument(text, anyEntry);
  if (!read.document) {
    if (read.problem.empty()) __builtin_trap();  // a refusal must say why
    return 0;
  }
  const std::string again = kv::writeSaveDocument(read.document->entries, read.document->writtenAt);
  const kv::SaveDocumentRead back = kv::readSaveDocument(again, anyEntry);
  if (!back.document || !sameEntries(read.document->entries, back.document->entries))
    __builtin_trap();
  return 0;
}
