#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
# Photographs the real window under Xvfb: scripts/screenshot.sh [program] [output.png]
# The README's picture is made with it, so it can be refreshed after a change of the window.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
program="${1:-$root/build/src/programs/miltoka/miltoka}"
output="${2:-$root/docs/screenshot.png}"
source "$root/scripts/lib/xvfb.sh"

start_xvfb
trap 'kill "${program_pid:-}" 2>/dev/null || true; stop_xvfb' EXIT
"$program" &
program_pid=$!
window=$(wait_for_window "ミルトカ") || { echo "no window titled ミルトカ appeared" >&2; exit 1; }
sleep "${SCREENSHOT_DELAY:-1}"

eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$output"
echo "$output"
