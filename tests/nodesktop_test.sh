#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
# Without a desktop (neither DISPLAY nor WAYLAND_DISPLAY), the program, and the launcher that the
# menu and scripts/run.sh start it with, say so in one line, in Japanese and English, and end
# with status 1; a platform chosen for Qt is left to Qt.
# Usage: nodesktop_test.sh PROGRAM LAUNCHER SPEECH_PROGRAM
set -uo pipefail
program="$1"
launcher="$2"
speech="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/lib.sh"

without_desktop() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=C.UTF-8 "$@"; }
check() { # NAME COMMAND...: the one line and the status
    local name="$1" status
    shift
    without_desktop timeout 30 "$@" >"$work/out" 2>"$work/err"
    status=$?
    [ "$status" -eq 1 ] || fail "$name ended with status $status"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$name wrote more than one line: $(cat "$work/err")"
    [ ! -s "$work/out" ] || fail "$name wrote on standard output: $(cat "$work/out")"
    grep -q "グラフィカルな デスクトップが 必要ですが、見つかりません" "$work/err" &&
        grep -q "needs a graphical desktop, and none was found" "$work/err" &&
        grep -q "DISPLAY" "$work/err" && grep -q "WAYLAND_DISPLAY" "$work/err" ||
        fail "$name said: $(cat "$work/err")"
}
check "the program" "$program"
check "the launcher" "$launcher" --program "$program" --speech "$speech"

# A platform chosen for Qt needs no desktop: the offscreen one starts (and is ended here).
without_desktop QT_QPA_PLATFORM=offscreen timeout 3 "$program" 2>"$work/err"
[ $? -eq 124 ] || fail "the offscreen program did not run: $(cat "$work/err")"

[ "$failures" -eq 0 ] && echo "no desktop: said so, status 1"
exit $((failures > 0))
