#!/usr/bin/env bash
# Only platform/ and app/ may include SDL or GL headers; engine/ and game/ run without a display.
cd "$(dirname "$0")/.."
hits=$(grep -rn -E '#\s*include\s*[<"](SDL|GL|GLES|EGL|KHR)' engine game 2>/dev/null)
if [ -n "$hits" ]; then
  echo "SDL or GL headers outside platform/ and app/:"
  echo "$hits"
  exit 1
fi
hits=$(grep -rn -E '#\s*include\s*[<"](platform|app)/' engine game 2>/dev/null)
if [ -n "$hits" ]; then
  echo "engine/ or game/ reaches up into platform/ or app/:"
  echo "$hits"
  exit 1
fi
hits=$(grep -rn -E '#\s*include\s*[<"]game/' engine 2>/dev/null)
if [ -n "$hits" ]; then
  echo "engine/ includes game/:"
  echo "$hits"
  exit 1
fi

# The rooms of game/, bottom to top; rooms on one line are one level and may include each other.
# A file may include its own level and the levels below it, never one above (CONTRIBUTING.md).
levels=(
  "core"
  "save"
  "flow player world enemies"
  "skills"
  "quests"
  "daily"
  "services"
  "ui"
  "bot"
  "scenes"
)
declare -A level
for i in "${!levels[@]}"; do
  for room in ${levels[$i]}; do level[$room]=$i; done
done
bad=0
for dir in game/*/; do
  room=$(basename "$dir")
  if [ -z "${level[$room]+x}" ]; then
    echo "game/$room/ has no place in the order of rooms in scripts/check-layers.sh"
    bad=1
  fi
done
while IFS=: read -r file line text; do
  from=${file#game/}; from=${from%%/*}
  to=$(sed -E 's#.*"game/([^/"]+)/.*#\1#' <<<"$text")
  [ -n "${level[$from]+x}" ] && [ -n "${level[$to]+x}" ] || continue
  if [ "${level[$to]}" -gt "${level[$from]}" ]; then
    echo "$file:$line: $from/ includes $to/, a room above it:$text"
    bad=1
  fi
done < <(grep -rn -E '^\s*#\s*include\s*"game/' game --include='*.h' --include='*.cpp')
[ "$bad" = 0 ] || exit 1
echo "layers ok"
