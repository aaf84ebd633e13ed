#!/usr/bin/env bash
# The optimised build must walk the same path as the stored fingerprints (the debug build is
# checked by the Determinism test): the rounded state hash and the raw one, which holds every
# float to the last bit.
#   scripts/check-determinism.sh [BINARY [EMULATOR]]
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/release/app/vorna}
emulator=${2:-}
expected=tests/data/determinism.txt
frames=$(tail -n 1 "$expected" | awk '{print $2}')
every=$(sed -n 2p "$expected" | awk '{print $2}')
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
got="$dir/got.txt"
$emulator "$bin" --headless --bot --seed 3 --frames "$frames" --hash-every "$every" --data-dir "$dir/data" 2>/dev/null > "$got"
if ! diff <(tail -n +2 "$expected") "$got" > "$dir/diff"; then
  first=$(grep -m1 '^<' "$dir/diff" | awk '{print $3}')
  if diff <(tail -n +2 "$expected" | cut -d' ' -f1-4) <(cut -d' ' -f1-4 "$got") >/dev/null; then
    echo "determinism: the same path, but floats computed differently from frame ${first:-?} on (raw state hash):"
    echo "look for fused multiply-adds, fast-math flags or a maths library call"
  else
    echo "determinism: the optimised build left the stored path (first difference at frame ${first:-?})"
  fi
  echo "reproduce with: ./play --headless --bot --seed 3 --frames ${first:-$frames} --hash-every $every --trace t.jsonl --data-dir \$(mktemp -d)"
  exit 1
fi
echo "determinism ok (${bin}, $frames frames, rounded and raw)"
