#!/usr/bin/env bash
# Builds the save-file decoder fuzzer with clang, seeds it with files written by the game's own
# encoder and runs it for a bounded time. Exits non-zero when the fuzzer finds a crash; the
# input that caused it is left in build/fuzz/ (crash-*, timeout-*, oom-*).
#   scripts/fuzz.sh                      20 seconds
#   VORNA_FUZZ_SECONDS=600 scripts/fuzz.sh
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build/fuzz
seconds=${VORNA_FUZZ_SECONDS:-20}

CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVORNA_FUZZ=ON -DVORNA_TESTS=OFF -DVORNA_BENCH=OFF >/dev/null
cmake --build "$dir" --target save_fuzz save_fuzz_seeds

seeds="$dir/save-seeds"
corpus="$dir/save-corpus"
rm -rf "$seeds"
mkdir -p "$seeds" "$corpus"
"$dir/fuzz/save_fuzz_seeds" "$seeds"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# A save file is small; any allocation near the limit means a length was trusted.
"$dir/fuzz/save_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -malloc_limit_mb=64 \
  -max_len=8192 -dict=fuzz/save.dict -artifact_prefix="$dir/" -print_final_stats=1 "$corpus" "$seeds"
