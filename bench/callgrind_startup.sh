#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
# Counts the instructions from exec to the first painted frame with callgrind, for ミルトカ and
# for the plain floor of the report (a window of ミルトカ's size with one label), on a private
# Xvfb; instructions do not change with the machine's load.
# Usage: bench/callgrind_startup.sh [BUILD_DIR]     (build/ unless given)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
source "$root/scripts/lib/xvfb.sh"
start_xvfb
work="$xvfb_work"
trap stop_xvfb EXIT

# A window of the process that shows more than one colour: painted.
painted() {
    local window
    window=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -1)
    [ -n "$window" ] || return 1
    [ "$(import -window "$window" -format '%k' info: 2>/dev/null || echo 0)" -gt 1 ]
}

count() { # NAME COMMAND...: instructions to the first painted frame
    local name="$1" pid
    shift
    QT_QPA_PLATFORM=xcb valgrind --tool=callgrind --callgrind-out-file="$work/$name.%p" \
        "$@" >/dev/null 2>"$work/$name.log" &
    pid=$!
    for _ in $(seq 600); do painted "$pid" && break; sleep 0.1; done
    callgrind_control --dump="first frame" "$pid" >/dev/null 2>&1
    sleep 0.5
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    callgrind_annotate "$(ls "$work/$name.$pid".* | sort | head -1)" 2>/dev/null |
        sed -n 's/^ *\([0-9,]*\) .*PROGRAM TOTALS.*/\1/p' | tr -d ,
}

floor=$(count floor "$build/bench/bench_report" --floor-plain)
miltoka=$(count miltoka "$build/src/programs/miltoka/miltoka")
awk -v f="$floor" -v m="$miltoka" 'BEGIN {
    printf "instructions to the first painted frame: plain floor %.1f M, miltoka %.1f M, ratio %.2f\n",
        f / 1e6, m / 1e6, m / f }'
