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
echo "layers ok"
