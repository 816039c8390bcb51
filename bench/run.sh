#!/usr/bin/env bash
# Builds and runs the benchmarks: offscreen, and under Xvfb when it is installed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh" >/dev/null
bench="$root/build/bench/bench_run_of_hands"

QT_QPA_PLATFORM=offscreen "$bench"
if command -v Xvfb >/dev/null; then
    source "$root/scripts/xvfb.sh"
    start_xvfb
    trap stop_xvfb EXIT
    QT_QPA_PLATFORM=xcb "$bench"
fi
