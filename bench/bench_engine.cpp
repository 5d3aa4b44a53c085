// Engine costs the game pays every frame or every look-up: a frame with a thousand live
// tweens and a thousand waiting routines (beside an empty frame, the floor), and finding
// objects by name and by path in a 5,000-object tree (beside a bare hash-map look-up).
// Each frame benchmark also reports heap allocations per frame: the target is zero.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_map>

#include "counting_allocator.h"
#include "engine/engine.h"

namespace {

// A headless engine in a throwaway data folder.
struct Bench {
  std::filesystem::path dir;
  kv::ManualClock clock;
  std::unique_ptr<kv::Engine> engine;
  Bench() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kovaluna-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    dir = pattern;
    engine = std::make_unique<kv::Engine>(kv::EngineConfig{KOVALUNA_CONTENT_DIR, 1, false}, clock,
                                          std::make_unique<kv::HeadlessPlatform>(dir));
  }
  ~Bench() {
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

kv::Routine waitLong() {
  co_await kv::waitSeconds(1e6);
}

void runFrames(benchmark::State& state, kv::Engine& e) {
  for (int i = 0; i < 10; ++i) e.step(1.0 / 60);  // settle: first-frame starts and growth
  const long before = kv::bench::allocationCount();
  int64_t frames = 0;
  for (auto _ : state) {
    e.step(1.0 / 60);
    ++frames;
  }
  state.counters["allocs/frame"] = benchmark::Counter(
      static_cast<double>(kv::bench::allocationCount() - before) / static_cast<double>(frames));
}

void BM_EmptyFrame(benchmark::State& state) {
  Bench b;
  runFrames(state, *b.engine);
}
BENCHMARK(BM_EmptyFrame);

void BM_FrameWith1000TweensAnd1000Routines(benchmark::State& state) {
  Bench b;
  kv::Engine& e = *b.engine;
  for (int i = 0; i < 1000; ++i) {
    kv::Object& o = e.world().create("o" + std::to_string(i));
    e.tweens().moveTo(o, {1, 2, 3}, {.duration = 1e6f, .ease = kv::Ease::InOutSine});
    e.routines().start(waitLong(), &o);
  }
  runFrames(state, e);
}
BENCHMARK(BM_FrameWith1000TweensAnd1000Routines);

// 50 roots, each with 10 children of 10 (5,050 objects), names unique below each parent
// and long enough that they do not fit a short-string buffer.
struct Tree {
  Bench b;
  Tree() {
    kv::World& w = b.engine->world();
    for (int r = 0; r < 50; ++r) {
      kv::Object& root = w.create("panel_root_" + std::to_string(r));
      for (int m = 0; m < 10; ++m) {
        kv::Object& mid = w.create("panel_middle_" + std::to_string(m), &root);
        for (int l = 0; l < 10; ++l)
          w.create("leaf_" + std::to_string(r) + "_" + std::to_string(m) + "_" + std::to_string(l),
                   &mid);
      }
    }
  }
};

void BM_FindByName(benchmark::State& state) {
  Tree t;
  kv::World& w = t.b.engine->world();
  const std::string names[] = {"leaf_37_4_9", "panel_root_49", "leaf_0_0_0", "no_such_object_here"};
  size_t i = 0;
  const long before = kv::bench::allocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(w.find(names[i++ & 3]));
  state.counters["allocs/find"] =
      benchmark::Counter(double(kv::bench::allocationCount() - before) / double(i));
}
BENCHMARK(BM_FindByName);

void BM_FindPath(benchmark::State& state) {
  Tree t;
  kv::World& w = t.b.engine->world();
  // A shared name ("panel_middle_3" exists under every root) with the rest to resolve,
  // a path from a root, and child indexes.
  const std::string paths[] = {"panel_middle_3/leaf_49_3_7",
                               "/panel_root_20/panel_middle_5/leaf_20_5_5", "panel_root_7/#9/#9",
                               "panel_middle_0/#0"};
  size_t i = 0;
  const long before = kv::bench::allocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(w.findPath(paths[i++ & 3]));
  state.counters["allocs/find"] =
      benchmark::Counter(double(kv::bench::allocationCount() - before) / double(i));
}
BENCHMARK(BM_FindPath);

// The floor for a name look-up: a plain hash map from the same names.
void BM_HashMapLookupBaseline(benchmark::State& state) {
  std::unordered_map<std::string, int> map;
  for (int r = 0; r < 50; ++r)
    for (int m = 0; m < 10; ++m)
      for (int l = 0; l < 10; ++l)
        map["leaf_" + std::to_string(r) + "_" + std::to_string(m) + "_" + std::to_string(l)] = l;
  const std::string names[] = {"leaf_37_4_9", "leaf_49_9_9", "leaf_0_0_0", "no_such_object_here"};
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(map.find(names[i++ & 3]));
}
BENCHMARK(BM_HashMapLookupBaseline);

}  // namespace

BENCHMARK_MAIN();
