// Time to first frame of the window, as whole processes: the real game drawing its first
// frame (`kovaluna --exit-after-first-frame`, interface and scene) against the floor
// program that only opens an SDL + OpenGL window and clears it, in the same run. Each
// iteration starts a fresh process; peak memory comes from the kernel's accounting.
// Needs a display (run under xvfb-run -a).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "process_run.h"

namespace {

using kv::bench::runProcess;

void measure(benchmark::State& state, std::vector<std::string> args) {
  if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
    state.SkipWithError("no display: run under xvfb-run -a");
    return;
  }
  long peak = 0;
  for (auto _ : state) {
    auto r = runProcess(args);
    if (!r.ok) {
      state.SkipWithError("the program failed; run it by hand to see why");
      return;
    }
    state.SetIterationTime(r.seconds);
    peak = std::max(peak, r.peakKb);
  }
  state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
}

void BM_FloorWindow(benchmark::State& state) { measure(state, {KOVALUNA_FLOOR_BINARY}); }

void BM_GameFirstFrame(benchmark::State& state) {
  // A warm start: the save folder exists from the warm-up run.
  auto data = std::filesystem::temp_directory_path() / "kovaluna-bench-first-frame";
  measure(state, {KOVALUNA_BINARY, "--exit-after-first-frame", "--data", data.string()});
}

}  // namespace

BENCHMARK(BM_FloorWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_GameFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_MAIN();
