#!/usr/bin/env bash
# The optimised build must walk the same path as the stored fingerprints (the debug build is
# checked by the Determinism test).
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/release/app/vorna}
expected=tests/data/determinism.txt
frames=$(tail -n 1 "$expected" | awk '{print $2}')
every=$(sed -n 2p "$expected" | awk '{print $2}')
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
got="$dir/got.txt"
"$bin" --headless --bot --seed 3 --frames "$frames" --hash-every "$every" --data-dir "$dir/data" 2>/dev/null > "$got"
if ! diff <(tail -n +2 "$expected") "$got" > "$dir/diff"; then
  first=$(grep -m1 '^<' "$dir/diff" | awk '{print $3}')
  echo "determinism: the optimised build left the stored path (first difference at frame ${first:-?})"
  echo "reproduce with: ./play --headless --bot --seed 3 --frames ${first:-$frames} --hash-every $every --trace t.jsonl --data-dir \$(mktemp -d)"
  exit 1
fi
echo "determinism ok (optimised build, $frames frames)"
