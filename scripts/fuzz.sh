#!/usr/bin/env bash
# Builds the fuzz targets of every reader of outside bytes with clang's libFuzzer and runs them
# side by side for a bounded time: the save decoder (seeded by the game's own encoder), the game
# data loader, the model parser, the prefs reader, the input log reader, the daily result
# code reader and the readers of the service files (seeded from
# fuzz/corpus/). Exits non-zero when a target finds a fault; the input that caused it is left in
# build/fuzz/<target>/ (crash-*, timeout-*, oom-*) and the target's output in build/fuzz/<target>.log.
#   scripts/fuzz.sh                          every target, 20 seconds each
#   VORNA_FUZZ_SECONDS=600 scripts/fuzz.sh   ten minutes each
#   scripts/fuzz.sh data model               some of them
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build/fuzz
seconds=${VORNA_FUZZ_SECONDS:-20}
all=(save data model prefs inputlog code services)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")

CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVORNA_FUZZ=ON -DVORNA_TESTS=OFF -DVORNA_BENCH=OFF >/dev/null
build=()
for t in "${targets[@]}"; do build+=("${t}_fuzz"); done
cmake --build "$dir" --target "${build[@]}" save_fuzz_seeds >/dev/null

rm -rf "$dir/save-seeds"
"$dir/fuzz/save_fuzz_seeds" "$dir/save-seeds"

# The prefs and data targets write their files for every input: memory is faster than a disk.
[ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# The bounds each reader promises: the longest input worth trying and the largest single
# allocation it may make (a save, a prefs file or an input log line is small, so an allocation
# near its limit means a length was trusted; the data loader builds the whole scene).
run() {
  local t=$1 max_len malloc_mb seeds
  case "$t" in
    save) max_len=8192 malloc_mb=64 seeds="$dir/save-seeds" ;;
    data) max_len=65536 malloc_mb=256 seeds=fuzz/corpus/data ;;
    model) max_len=32768 malloc_mb=64 seeds=fuzz/corpus/model ;;
    prefs) max_len=4096 malloc_mb=64 seeds=fuzz/corpus/prefs ;;
    inputlog) max_len=8192 malloc_mb=64 seeds=fuzz/corpus/inputlog ;;
    code) max_len=16384 malloc_mb=32 seeds=fuzz/corpus/code ;;
    services) max_len=16384 malloc_mb=128 seeds=fuzz/corpus/services ;;
    *) echo "fuzz.sh: no target $t (one of ${all[*]})" >&2; return 2 ;;
  esac
  mkdir -p "$dir/$t-corpus" "$dir/$t"
  "$dir/fuzz/${t}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb="$malloc_mb" \
    -max_len="$max_len" -dict="fuzz/$t.dict" -artifact_prefix="$dir/$t/" -print_final_stats=1 \
    "$dir/$t-corpus" "$seeds" >"$dir/$t.log" 2>&1
}

pids=()
for t in "${targets[@]}"; do
  run "$t" &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then result=clean; else result=FAILED; status=1; fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/$t.log" | tail -1)
  echo "fuzz $t: ${runs:-?} executions in ${seconds} s, $result"
  if [ "$result" = FAILED ]; then tail -40 "$dir/$t.log" >&2; fi
done
exit $status
