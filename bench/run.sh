#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds and runs the benchmarks: offscreen, and under Xvfb when it is installed. The run of
# the hands is timed; the soak reports the resident memory over 10,000 random actions
# (bench_soak ACTIONS [SEED] runs longer ones); the report sets launch time, memory, CPU per mode
# and the run of the hands beside floors that it builds and measures in the same run; the speech
# latency sets how soon a text is heard beside the engine's own synthesis time.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh" --tests --quiet >/dev/null
bench="$root/build/bench/bench_run_of_hands"
soak="$root/build/bench/bench_soak"

QT_QPA_PLATFORM=offscreen "$bench"
QT_QPA_PLATFORM=offscreen "$soak" 10000 2>/dev/null
if command -v Xvfb >/dev/null; then
    source "$root/scripts/lib/xvfb.sh"
    start_xvfb
    trap stop_xvfb EXIT
    QT_QPA_PLATFORM=xcb "$bench"
    QT_QPA_PLATFORM=xcb "$soak" 10000 2>/dev/null
    # Each figure beside its floor, measured in the same run.
    QT_QPA_PLATFORM=xcb "$root/build/bench/bench_report"
    # Instructions to the first painted frame, beside the plain floor's: the same on any machine.
    bash "$root/bench/callgrind_startup.sh" "$root/build"
    # How soon speech is heard, beside the engines' own synthesis.
    QT_QPA_PLATFORM=xcb "$root/build/bench/bench_speech_latency"
fi
