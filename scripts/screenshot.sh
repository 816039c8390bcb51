#!/usr/bin/env bash
# Photographs the real window under Xvfb: scripts/screenshot.sh [program] [output.png]
# The README's picture is made with it, so it can be refreshed after a change of the window.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
program="${1:-$root/build/src/app/miltoka}"
output="${2:-$root/docs/screenshot.png}"

work="$(mktemp -d)"
chmod 700 "$work"
display=":$(( 200 + RANDOM % 300 ))"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "${program_pid:-}" 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
export DISPLAY="$display" XDG_RUNTIME_DIR="$work"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

"$program" &
program_pid=$!
window=""
for _ in $(seq 100); do
    window=$(xdotool search --name '^ミルトカ$' 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.1
done
sleep "${SCREENSHOT_DELAY:-1}"

eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$output"
echo "$output"
