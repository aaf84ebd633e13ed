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
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}" >&2
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
apt_get=($sudo apt-get -o DPkg::Lock::Timeout=600)
"${apt_get[@]}" update -qq
"${apt_get[@]}" install -y -qq --no-install-recommends "${missing[@]}"
