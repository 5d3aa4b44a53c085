#!/usr/bin/env bash
# The reliability harnesses at their full counts, with their figures on standard output:
# 500 kills, 1,000 damaged files and the 24-hour soak's memory benchmark in the release
# build, then 10,000 hostile stores and the 24-hour soak again in the AddressSanitizer +
# UndefinedBehaviorSanitizer build (LeakSanitizer checks the soak when it ends). The game's
# own log lines go to build/<preset>/reliability-<harness>.log.
# Usage: scripts/reliability.sh [harness...]   (Kills FileDamage Soak HostileStores; all by
# default). KOVALUNA_RELIABILITY_JOBS=N sets the worker processes (default 4).
set -euo pipefail
cd "$(dirname "$0")/.."
harnesses=("$@")
[[ ${#harnesses[@]} -eq 0 ]] && harnesses=(Kills FileDamage Soak HostileStores)
scripts/setup.sh
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export KOVALUNA_RELIABILITY=full
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
wants() { [[ " ${harnesses[*]} " == *" $1 "* ]]; }

run() {  # preset harness
  local binary="build/$1/tests/reliability_tests"
  echo "== $2 ($1)"
  "$binary" --gtest_filter="$2.*" --gtest_brief=1 2>"build/$1/reliability-$2.log"
}

status=0
presets=()
wants Kills || wants FileDamage || wants Soak && presets+=(release)
wants HostileStores || wants Soak && presets+=(asan)
for preset in "${presets[@]}"; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" --target reliability_tests
done
for h in Kills FileDamage; do
  if wants "$h"; then run release "$h" || status=1; fi
done
if wants Soak; then
  cmake --build --preset release --target bench_soak
  echo "== Soak memory (release)"
  build/release/bench/bench_soak 2>build/release/reliability-Soak.log || status=1
  grep -E '^(played|untouched):' build/release/reliability-Soak.log || true
fi
for h in HostileStores Soak; do
  if wants "$h"; then run asan "$h" || status=1; fi
done
exit $status
