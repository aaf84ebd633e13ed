#!/usr/bin/env bash
# Builds (once) a tree of Debian's libraries for one ARM architecture under build/sysroot/ARCH,
# for the cross compilers to link against and for the emulator to load from. Only the packages'
# files are unpacked: nothing in it is ever run as root or configured, and the host's own
# package set is left alone.
#   scripts/arm-sysroot.sh arm64|armhf
set -euo pipefail
cd "$(dirname "$0")/.."
arch=${1:?usage: scripts/arm-sysroot.sh arm64|armhf}
root="build/sysroot/$arch"
packages=(
  libc6-dev libstdc++6 libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev
  nlohmann-json3-dev zlib1g-dev libgtest-dev libgmock-dev libfontconfig-dev libgles-dev libegl-dev
  libgl1-mesa-dri fonts-dejavu-core fonts-inter fonts-league-spartan openjdk-17-jdk-headless
)
# The list is part of the tree's identity: a changed list builds the tree anew.
stamp="$(printf '%s\n' "${packages[@]}" | sha256sum | cut -c1-16)"
if [ -f "$root/.vorna-sysroot" ] && [ "$(cat "$root/.vorna-sysroot")" = "$stamp" ]; then
  exit 0
fi
rm -rf "$root"
mkdir -p "$root"
# The machine's own Debian mirror and release.
mirror=$(sed -n 's/^URIs:[[:space:]]*//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n 1)
[ -n "$mirror" ] || mirror=$(awk '$1 == "deb" {print $2; exit}' /etc/apt/sources.list 2>/dev/null)
[ -n "$mirror" ] || mirror=http://deb.debian.org/debian
. /etc/os-release
suite=${VERSION_CODENAME:-bookworm}
echo "sysroot: $arch from $mirror ($suite), into $root" >&2
list=$(IFS=,; echo "${packages[*]}")
# --foreign only downloads and unpacks the base; every package's files are then unpacked by hand.
debootstrap --foreign --arch="$arch" --variant=minbase --include="$list" "$suite" "$root" "$mirror" >"$root.log" 2>&1 || {
  tail -n 20 "$root.log" >&2
  exit 1
}
for deb in "$root"/var/cache/apt/archives/*.deb; do
  dpkg-deb -x "$deb" "$root"
done
# Links that point at /usr/lib/... must point inside the tree for the linker and the emulator.
find "$root" -type l -lname '/*' -print0 | while IFS= read -r -d '' link; do
  target=$(readlink "$link")
  case "$target" in /proc/*|/dev/*|/sys/*) continue ;; esac
  ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$root$target")" "$link"
done
rm -f "$root"/var/cache/apt/archives/*.deb
echo "$stamp" > "$root/.vorna-sysroot"
