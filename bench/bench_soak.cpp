// The soak's memory: 24 hours of game time (KOVALUNA_SOAK_MINUTES for another length) of
// headless 60-frame play with taps, purchases and relaunches, beside the same hours of the
// altar left open and untouched. The figure is how far the lowest heap of the last stretch
// of play lies above that of the stretch after the warm-up; it must stay within 1 MB (the
// run is marked as an error otherwise).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>

#include "support/temp_dir.h"
#include "tests/reliability/support/soak.h"

namespace {

double soakMinutes() {
  const char* v = std::getenv("KOVALUNA_SOAK_MINUTES");
  return v && *v ? std::strtod(v, nullptr) : 24 * 60;
}

void report(benchmark::State& state, bool play) {
  for (auto _ : state) {
    kv::test::TempDir dir("kovaluna-bench-soak");
    const kv::reliability::SoakFigures f = kv::reliability::soak(dir.path(), soakMinutes(), play);
    state.counters["hours"] = f.hours;
    state.counters["frames"] = static_cast<double>(f.frames);
    state.counters["heap_after_warmup_KiB"] = static_cast<double>(f.afterWarmUp) / 1024;
    state.counters["heap_at_end_KiB"] = static_cast<double>(f.atTheEnd) / 1024;
    state.counters["growth_KiB"] = f.growth() / 1024;
    state.counters["highest_KiB"] = static_cast<double>(f.highest) / 1024;
    state.counters["resident_end_KiB"] = static_cast<double>(f.residentAtTheEnd) / 1024;
    std::cerr << (play ? "played: " : "untouched: ") << f.summary() << "\n";
    if (f.growth() > 1024.0 * 1024.0)
      state.SkipWithError("the heap grew more than 1 MB after the warm-up");
  }
}

void BM_SoakPlayed(benchmark::State& state) {
  report(state, true);
}
// The baseline: the same hours with nobody touching the game.
void BM_SoakUntouched(benchmark::State& state) {
  report(state, false);
}

}  // namespace

BENCHMARK(BM_SoakUntouched)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_SoakPlayed)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
