#!/usr/bin/env bash
# Builds and runs the benchmarks: offscreen, and under Xvfb when it is installed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh" >/dev/null
bench="$root/build/bench/bench_run_of_hands"

QT_QPA_PLATFORM=offscreen "$bench"
if command -v Xvfb >/dev/null; then
    work="$(mktemp -d)"
    chmod 700 "$work"
    display=":$(( 200 + RANDOM % 300 ))"
    Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
    sleep 1
    DISPLAY="$display" XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=xcb "$bench"
fi
