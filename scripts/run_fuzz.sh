#!/usr/bin/env bash
# Runs a libFuzzer target for a bounded time: run_fuzz.sh BINARY CORPUS_DIR SEEDS_DIR SECONDS.
# A finding (crash, leak, timeout, out of memory) fails with the input left in CORPUS_DIR/..
set -euo pipefail
bin="$1"
corpus="$2"
seeds="$3"
seconds="$4"
mkdir -p "$corpus"
cd "$corpus/.."
# Inputs up to 256 KiB; one input may take 20 s, and 2 GiB in all.
exec "$bin" -max_total_time="$seconds" -max_len=262144 -timeout=20 -rss_limit_mb=2048 \
  -malloc_limit_mb=1024 -print_final_stats=1 "$corpus" "$seeds"
