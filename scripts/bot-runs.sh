#!/usr/bin/env bash
# How far the bot gets: plays each seed headless for a stretch of game time and prints, per seed,
# the rows reached by each run (a run ends at a game over), the best and the median run, and what
# ended the runs. Usage: scripts/bot-runs.sh [seconds=600] [seeds="1 2 3 4 5"] [binary]
# Uses the optimised build by default; build it with
#   cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release && cmake --build build/release
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
seeds=${2:-1 2 3 4 5}
bin=${3:-build/release/app/vorna}
[ -x "$bin" ] || { echo "bot-runs: no game binary at $bin" >&2; exit 2; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

for seed in $seeds; do
  "$bin" --headless --bot --seed "$seed" --seconds "$seconds" --trace "$dir/$seed.jsonl" \
    --data-dir "$dir/data-$seed" > /dev/null 2>&1 &
done
wait

for seed in $seeds; do
  awk -v seed="$seed" '
    function field(name,   m) {
      if (match($0, "\"" name "\":\"?[^,\"}]*")) {
        m = substr($0, RSTART, RLENGTH); sub("\"" name "\":\"?", "", m); return m
      }
      return ""
    }
    function finish(cut,   why) {
      if (!inRun) return
      why = cause == "declined" ? "trap " trap : cause
      if (cut) why = "time up"
      else ended[why]++
      n++; rows[n] = far; list = list " " far (cut ? "+" : "")
      inRun = 0
    }
    /"event":"state"/ {
      if (field("new") == "Playing" && field("old") == "Prepare") { inRun = 1; far = 0; cause = ""; trap = "" }
      if (field("new") == "GameOver") finish(0)
    }
    /"event":"distance"/ { d = field("distance") + 0; if (d > far) far = d }
    /"event":"contact"/ && /"tag":"Hazard"/ { trap = field("name") }
    /"event":"death"/ { cause = field("cause") }
    END {
      finish(1)
      for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (rows[j] < rows[i]) { t = rows[i]; rows[i] = rows[j]; rows[j] = t }
      median = n == 0 ? 0 : (n % 2 ? rows[(n + 1) / 2] : (rows[n / 2] + rows[n / 2 + 1]) / 2)
      endings = ""
      for (k in ended) endings = endings sprintf(" %s:%d", k, ended[k])
      printf "seed %s: runs %d, best %d, median %g, over 100: %d, over 300: %d\n", seed, n, rows[n], median, over(100), over(300)
      printf "  rows:%s\n  ended by:%s\n", list, endings
    }
    function over(r,   c, i) { c = 0; for (i = 1; i <= n; i++) if (rows[i] > r) c++; return c }
  ' "$dir/$seed.jsonl"
done | tee "$dir/summary.txt"

# One line over all seeds: the median of every run.
grep -o 'rows:.*' "$dir/summary.txt" | tr -d '+' | cut -d: -f2 | tr ' ' '\n' | grep -v '^$' | sort -n |
  awk '{ r[NR] = $1 } END { m = NR % 2 ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2; printf "all seeds: runs %d, median %g\n", NR, m }'
