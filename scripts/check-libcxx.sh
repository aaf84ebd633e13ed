#!/usr/bin/env bash
# The game and its tests built as a phone builds them: clang with LLVM's C++ library (libc++,
# Debian's version nearest the NDK's), Google Test built from source for it; then the suite.
#   scripts/check-libcxx.sh [ctest arguments]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
dir=build/libcxx
if [ ! -f "$dir/build.ninja" ]; then
  CC=clang-16 CXX=clang++-16 cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORNA_WERROR=ON \
    -DVORNA_LIBCXX=ON >/dev/null
fi
cmake --build "$dir" --parallel "$(nproc)"
# Every C++ binary must use libc++ alone: a libstdc++ dependency means a prebuilt C++ library
# slipped in, which would not link on a phone either.
for bin in "$dir"/app/vorna "$dir"/tests/*_tests; do
  if readelf -d "$bin" | grep -q 'libstdc++'; then
    echo "libc++ build: $bin needs libstdc++" >&2
    exit 1
  fi
done
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)" "$@"
