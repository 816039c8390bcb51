#!/usr/bin/env bash
# Takes a screenshot of the real window under Xvfb: scripts/screenshot.sh [program] [output.png]
# The README's picture is made with it, so it can be refreshed after a change of the window.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
program="${1:-$root/build/src/app/miltoka}"
output="${2:-$root/docs/screenshot.png}"

display=":$(( 90 + RANDOM % 100 ))"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$program_pid" 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true' EXIT
sleep 1

DISPLAY="$display" "$program" &
program_pid=$!
sleep "${SCREENSHOT_DELAY:-2}"

# The window's outer frame: the client area opens at (140, 215).
DISPLAY="$display" import -window root -crop 700x460+130+180 +repage "$output"
echo "$output"
