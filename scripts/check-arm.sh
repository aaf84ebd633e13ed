#!/usr/bin/env bash
# The game and its whole test suite on ARM: cross-built with Debian's cross compilers against
# Debian's libraries for each architecture (scripts/arm-sysroot.sh, cached under build/sysroot),
# run under the user-mode emulator; then the same runs as on this machine, compared: the
# determinism fingerprints (rounded and raw), the daily codes of fixed dates (and each side
# verifies the other's), and the raw state hashes of a 600-second bot run.
#   scripts/check-arm.sh [--arch arm64|armhf]... [--fingerprints-only]
# Without --arch both architectures are checked. --fingerprints-only builds the game alone and
# skips the test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
arches=()
suite=1
while [ $# -gt 0 ]; do
  case "$1" in
    --arch) arches+=("$2"); shift ;;
    --fingerprints-only) suite=0 ;;
    *) echo "usage: scripts/check-arm.sh [--arch arm64|armhf]... [--fingerprints-only]" >&2; exit 2 ;;
  esac
  shift
done
[ ${#arches[@]} -gt 0 ] || arches=(arm64 armhf)
jobs=$(nproc)
scripts/deps.sh
scripts/deps-arm.sh
now() { date +%s; }
took() { echo "$(( $(now) - $1 )) s"; }

# The machine's own optimised build, from the same sources, is the reference.
start=$(now)
[ -f build/release/build.ninja ] || cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --parallel "$jobs" --target vorna >/dev/null
host=build/release/app/vorna
ref=build/arm-reference
rm -rf "$ref"
mkdir -p "$ref"
# Fixed past dates (a code of a day to come does not verify): the first daily run's day, a
# year's turn.
dates=(2026-12-24 2026-12-25 2026-12-28 2026-12-31 2027-01-01)
fingerprints() {  # emulator binary out
  local d
  d=$(mktemp -d)
  $1 "$2" --headless --bot --seed 3 --frames 18000 --hash-every 600 --data-dir "$d" >"$3.fingerprints" 2>"$3.log" ||
    { tail -n 3 "$3.log"; echo "$2: the fingerprint run failed"; return 1; }
  rm -rf "$d"
  d=$(mktemp -d)
  # 600 seconds at 60 frames a second, a raw state hash every second.
  $1 "$2" --headless --bot --seed 7 --frames 36000 --hash-every 60 --data-dir "$d" >"$3.bot600" 2>"$3.log" ||
    { tail -n 3 "$3.log"; echo "$2: the 600-second bot run failed"; return 1; }
  rm -rf "$d"
  for day in "${dates[@]}"; do
    d=$(mktemp -d)
    VORNA_DATA_DIR=$d $1 "$2" --headless --bot --daily --date "$day" --seconds 120 >"$3.out" 2>"$3.log" ||
      { tail -n 3 "$3.log"; echo "$2: the daily run of $day failed"; return 1; }
    tail -n 1 "$3.out" >"$3.daily-$day"
    rm -rf "$d"
  done
}
fingerprints "" "$host" "$ref/x86-64"
echo "x86-64 reference: $(took "$start")"

status=0
for arch in "${arches[@]}"; do
  case "$arch" in
    arm64) emulator=qemu-aarch64 gl=llvmpipe ;;
    # Mesa's llvmpipe draws wrong pictures for 32-bit ARM under the emulator (the same tests pass
    # with its plain software renderer, and with llvmpipe on aarch64): its packed 8-bit texture
    # sampling goes wrong. Without it (GALLIVM_PERF=no_aos_sampling) the pictures are right but
    # cost twice softpipe's time under the emulator, so softpipe draws there.
    armhf) emulator=qemu-arm gl=softpipe ;;
    *) echo "unknown architecture $arch" >&2; exit 2 ;;
  esac
  start=$(now)
  scripts/arm-sysroot.sh "$arch"
  sysroot="$root/build/sysroot/$arch"
  echo "$arch libraries: $(took "$start")"
  start=$(now)
  dir="build/$arch"
  scripts/arm-configure.sh "$arch"
  targets=()
  [ "$suite" = 1 ] || targets=(--target vorna)
  cmake --build "$dir" --parallel "$jobs" "${targets[@]}" >"$dir.build.log" 2>&1 || {
    grep -E "error|FAILED" "$dir.build.log" | head -n 20
    echo "$arch: the build failed (log: $dir.build.log)"
    exit 1
  }
  echo "$arch build: $(took "$start")"
  # The emulator finds the target's loader and libraries in the tree; tests that start the game
  # start it through the emulator.
  export QEMU_LD_PREFIX="$sysroot"
  export VORNA_TEST_EMULATOR="$emulator"
  if [ "$suite" = 1 ]; then
    start=$(now)
    if ! SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=$gl \
        ctest --test-dir "$dir" --output-on-failure --parallel "$jobs" >"$dir/ctest.log" 2>&1; then
      grep -E "tests passed|FAILED|Failed|\*\*\*" "$dir/ctest.log" | tail -n 40
      echo "$arch: the test suite failed under $emulator (log: $dir/ctest.log)"
      status=1
    fi
    grep -E "tests passed" "$dir/ctest.log" | sed "s/^/$arch: /"
    echo "$arch test suite: $(took "$start")"
  fi
  start=$(now)
  fingerprints "$emulator" "$dir/app/vorna" "$ref/$arch"
  for f in fingerprints bot600 $(printf 'daily-%s ' "${dates[@]}"); do
    if ! cmp -s "$ref/x86-64.$f" "$ref/$arch.$f"; then
      echo "$arch: $f differs from x86-64's:"
      diff "$ref/x86-64.$f" "$ref/$arch.$f" | head -n 6
      status=1
    fi
  done
  [ -s "$ref/x86-64.daily-${dates[0]}" ] || { echo "no daily code from the reference run"; status=1; }
  # Each side's code is genuine on the other.
  for day in "${dates[@]}"; do
    code=$(cat "$ref/$arch.daily-$day")
    if ! "$host" --verify "$code" >/dev/null 2>&1; then
      echo "$arch: the code of $day does not verify on x86-64"
      status=1
    fi
    code=$(cat "$ref/x86-64.daily-$day")
    if ! $emulator "$dir/app/vorna" --verify "$code" >/dev/null 2>&1; then
      echo "$arch: x86-64's code of $day does not verify on $arch"
      status=1
    fi
  done
  scripts/check-determinism.sh "$dir/app/vorna" "$emulator" | sed "s/^/$arch: /"
  echo "$arch: fingerprints $(wc -l <"$ref/$arch.fingerprints") lines, 600 s bot run $(wc -l <"$ref/$arch.bot600") raw hashes, ${#dates[@]} daily codes compared: $(took "$start")"
  unset QEMU_LD_PREFIX VORNA_TEST_EMULATOR
done
[ "$status" = 0 ] && echo "ARM check ok: ${arches[*]}"
exit "$status"
