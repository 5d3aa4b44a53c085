// A global allocator that counts: the benchmarks that link counting_allocator.cpp report
// heap allocations per frame with it (an idle frame should make none).
#pragma once

namespace kv::bench {

// Calls of operator new (any form) in this process so far.
long allocationCount();

}  // namespace kv::bench
