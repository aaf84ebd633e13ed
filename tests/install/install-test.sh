#!/usr/bin/env bash
# Installs a build into a temporary prefix, moves the prefix, and plays the installed game from
# another folder; checks the desktop entry, the metainfo, the icons and the man page.
#   install-test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
src=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# A cross build's binary runs through its emulator (VORNA_TEST_EMULATOR, as in the C++ tests).
emulator=${VORNA_TEST_EMULATOR:-}

cmake --install "$build" --prefix "$tmp/first" >/dev/null
# A moved prefix must still work: the binary finds its data from its own location.
mv "$tmp/first" "$tmp/moved"
p=$tmp/moved
id=org.vorna.Vorna
for f in bin/vorna share/vorna/main.json share/vorna/pool.json share/vorna/skills.json \
         share/vorna/models/knight.vxm share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/man/man6/vorna.6; do
  [ -e "$p/$f" ] || fail "$f is not installed"
done
for s in 16 22 24 32 48 64 128 256 512; do
  icon=$p/share/icons/hicolor/${s}x${s}/apps/$id.png
  [ -f "$icon" ] || fail "no ${s}x${s} icon"
  # PNG signature, then the IHDR width and height.
  [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$icon is not a PNG"
  dims=$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$dims" = "${s}x${s}" ] || fail "$icon is $dims"
done

desktop-file-validate "$p/share/applications/$id.desktop" || fail "desktop-file-validate"
appstream-util validate-relax --nonet "$p/share/metainfo/$id.metainfo.xml" || fail "appstream-util validate-relax"
grep -q "<release version=\"$version\"" "$p/share/metainfo/$id.metainfo.xml" || fail "metainfo names another release"

mkdir "$tmp/elsewhere"
cd "$tmp/elsewhere"
unset VORNA_ASSET_DIR VORNA_DATA_DIR
$emulator "$p/bin/vorna" --version | grep -qx "vorna $version" || fail "--version does not print vorna $version"

# Every option of --help is in the man page.
for opt in $($emulator "$p/bin/vorna" --help | grep -oE '^  --[a-z-]+'); do
  grep -qF -- "${opt//-/\\-}" "$p/share/man/man6/vorna.6" || fail "the man page lacks $opt"
done

$emulator "$p/bin/vorna" --headless --frames 300 --seed 3 --data-dir "$tmp/data" --trace "$tmp/trace.jsonl" \
  || fail "the installed game did not run"
grep -q '"event":"row"' "$tmp/trace.jsonl" || fail "the installed run generated no rows"
$emulator "$p/bin/vorna" --dump-save "$tmp/data/quest.sav" >/dev/null || fail "no readable quest save in the data folder"

# The window draws the installed models (offscreen: no display needed). Under the address
# sanitizer the leak check is off for this run only: Mesa's software GL keeps a few blocks.
ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy $emulator "$p/bin/vorna" --frames 30 --size 180x320 --data-dir "$tmp/data" \
  --screenshot "$tmp/shot.png" 2>"$tmp/err" || fail "the installed game did not draw: $(cat "$tmp/err")"
if grep -q "models:" "$tmp/err"; then fail "the installed models were not found: $(cat "$tmp/err")"; fi
[ -s "$tmp/shot.png" ] || fail "no screenshot"

# It really reads the installed data: a broken copy there stops start-up and is named...
echo '{' > "$p/share/vorna/main.json"
if $emulator "$p/bin/vorna" --headless --frames 10 --data-dir "$tmp/data" 2>"$tmp/err"; then fail "broken installed data went unnoticed"; fi
grep -qF "$p/share/vorna" "$tmp/err" || fail "the error does not name the installed data: $(cat "$tmp/err")"
# ...and VORNA_ASSET_DIR still wins over it.
VORNA_ASSET_DIR=$src/assets $emulator "$p/bin/vorna" --headless --frames 10 --data-dir "$tmp/data" || fail "VORNA_ASSET_DIR does not win"
echo "install test passed"
