// `kovaluna --export FILE` and `kovaluna --import FILE`: the save as a document the player
// owns, written or read without a window, each saying what it did on standard output (a
// refusal on standard error, with the first problem of the file).
#pragma once

#include <iosfwd>

#include "app/options.h"

namespace kv::app {

// Exit status 0 when done, 1 when the save could not be opened or the file written/taken.
int runExport(const Options& options, std::ostream& out, std::ostream& err);
int runImport(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace kv::app
