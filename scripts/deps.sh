#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev
  nlohmann-json3-dev zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev
  libfontconfig-dev libgles-dev libegl-dev libgl1-mesa-dri fonts-dejavu-core fonts-inter fonts-league-spartan
  clang clang-format libclang-rt-14-dev clang-16 libc++-16-dev libc++abi-16-dev googletest faketime
  openjdk-17-jdk-headless appstream-util desktop-file-utils python3-jsonschema
)
"$(dirname "$0")/install-missing.sh" "${packages[@]}"
