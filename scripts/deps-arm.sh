#!/usr/bin/env bash
# Installs what the ARM and APK checks need from Debian, only what is missing: the cross
# compilers, the user-mode emulator, the tool that builds the ARM library trees, and the Android
# packaging tools.
set -euo pipefail
packages=(
  g++-aarch64-linux-gnu g++-arm-linux-gnueabihf qemu-user debootstrap
  aapt android-framework-res zipalign apksigner dexdump libgradle-android-plugin-java
  openjdk-17-jdk-headless
)
"$(dirname "$0")/install-missing.sh" "${packages[@]}"
