#!/usr/bin/env bash
# Configures build/ARCH, the cross build for one ARM architecture against its library tree
# (scripts/arm-sysroot.sh). One configuration serves the ARM check (the game and its tests) and
# the APK (the game's core as a shared library), so each source is compiled once for both.
#   scripts/arm-configure.sh arm64|armhf
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
arch=${1:?usage: scripts/arm-configure.sh arm64|armhf}
scripts/arm-sysroot.sh "$arch"
sysroot="$root/build/sysroot/$arch"
dir="build/$arch"
# Optimised as a phone's build is, with the game's assertions on, position-independent as a
# phone's library must be, and warnings as errors but for two that gcc 12 gets wrong at -O2 once
# it inlines: uninitialised values through std::optional, and the allocation counter's operator
# delete calling free(). The JNI bridge's test runs the architecture's own Java VM; jni.h is the
# same for every Linux architecture.
jdk="$sysroot/usr/lib/jvm/java-17-openjdk-$arch"
jni=$(scripts/jni-headers.sh)
cmake -S . -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/DebianCross.cmake" \
  -DVORNA_CROSS_ARCH="$arch" -DVORNA_SYSROOT="$sysroot" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2" -DCMAKE_CXX_FLAGS="-Wno-error=maybe-uninitialized -Wno-error=mismatched-new-delete" \
  -DVORNA_WERROR=ON -DVORNA_BENCH=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=ON -DVORNA_CORE_LIBRARY=ON \
  -DJAVA_INCLUDE_PATH="$jni" -DJAVA_INCLUDE_PATH2="$jni/linux" -DJAVA_JVM_LIBRARY="$jdk/lib/server/libjvm.so" \
  >"$dir.configure.log" 2>&1 || { tail -n 20 "$dir.configure.log" >&2; exit 1; }
