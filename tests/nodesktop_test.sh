#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
# Without a desktop (neither DISPLAY nor WAYLAND_DISPLAY, or a DISPLAY whose X server does not
# answer), the program, and the launcher that the menu and scripts/run.sh start it with, say so
# in one line, in Japanese and English, and end with status 1; a platform chosen for Qt is left
# to Qt.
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

# scripts/run.sh says so at once, before the set-up installs or builds anything; asked to build
# only, it needs no desktop. (Its set-up here is a stand-in that notes that it ran.)
scripts="$(cd "$(dirname "$0")/../scripts" && pwd)"
mkdir -p "$work/clone/scripts/lib"
cp "$scripts/run.sh" "$work/clone/scripts/"
cp "$scripts/lib/utf8.sh" "$work/clone/scripts/lib/"
printf 'touch "%s"\n' "$work/set-up-ran" >"$work/clone/scripts/setup.sh"
check "scripts/run.sh" bash "$work/clone/scripts/run.sh"
[ ! -e "$work/set-up-ran" ] || fail "scripts/run.sh ran the set-up before it said there is no desktop"
without_desktop bash "$work/clone/scripts/run.sh" --build-only >"$work/out" 2>&1 ||
    fail "scripts/run.sh --build-only without a desktop: $(cat "$work/out")"
[ -e "$work/set-up-ran" ] || fail "scripts/run.sh --build-only did not run the set-up"

# A DISPLAY naming an X server that does not answer: the one line too, with no core file.
unanswered=$((500 + $$ % 400))
while [ -e "/tmp/.X11-unix/X$unanswered" ] || [ -e "/tmp/.X$unanswered-lock" ]; do
    unanswered=$((unanswered + 1))
done
check_unanswered() { # NAME COMMAND...
    local name="$1" status
    shift
    (cd "$work" && ulimit -c unlimited &&
        env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=C.UTF-8 DISPLAY=":$unanswered" \
            timeout 30 "$@" >"$work/out" 2>"$work/err")
    status=$?
    [ "$status" -eq 1 ] || fail "$name, DISPLAY without a server: status $status"
    [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "が こたえません" "$work/err" &&
        grep -q "DISPLAY names :$unanswered, which does not answer" "$work/err" ||
        fail "$name, DISPLAY without a server, said: $(cat "$work/err")"
    [ ! -s "$work/out" ] || fail "$name wrote on standard output: $(cat "$work/out")"
    [ -z "$(find "$work" -maxdepth 1 -name '*core*')" ] || fail "$name left a core file"
}
check_unanswered "the program" "$program"
check_unanswered "the launcher" "$launcher" --program "$program" --speech "$speech"

# A platform chosen for Qt needs no desktop: the offscreen one starts (and is ended here).
without_desktop QT_QPA_PLATFORM=offscreen timeout 3 "$program" 2>"$work/err"
[ $? -eq 124 ] || fail "the offscreen program did not run: $(cat "$work/err")"

[ "$failures" -eq 0 ] && echo "no desktop, or one that does not answer: said so, status 1"
exit $((failures > 0))
