#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
# An install into a temporary prefix, checked as a distribution would check it, and started.
# Usage: install_test.sh BUILD_DIR CLOSEWINDOW
set -uo pipefail

build="$1"
closewindow="$2"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../scripts/lib/xvfb.sh"
start_xvfb || exit 1
work="$xvfb_work"
trap 'kill "${pid:-}" 2>/dev/null; stop_xvfb' EXIT

source "$here/../lib.sh"
# The exit status of a program that must end within 5 s; 255 when it is still running.
status_at_end() {
    for _ in $(seq 50); do
        kill -0 "$1" 2>/dev/null || { wait "$1"; return; }
        sleep 0.1
    done
    return 255
}

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; exit 1; }

# Exactly the expected files, and nothing outside the prefix.
(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort) >"$work/files"
diff -u "$here/installed-files.txt" "$work/files" >"$work/files.diff" ||
    fail "installed files differ: $(cat "$work/files.diff")"
grep -q "Error\|Warning" "$work/install.log" && fail "install said: $(cat "$work/install.log")"
grep "^-- Installing\|^-- Up-to-date" "$work/install.log" | grep -v -- " $prefix/" &&
    fail "installed outside the prefix"

desktop="$prefix/share/applications/org.miltoka.miltoka.desktop"
output=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $output"
output=$(appstreamcli validate --no-net "$prefix/share/metainfo/org.miltoka.miltoka.metainfo.xml" 2>&1) ||
    fail "appstreamcli validate: $output"
grep -qx "Name\[ja\]=ミルトカ" "$desktop" || fail "no Japanese name in the desktop entry"
grep -qx "Exec=miltoka-launcher" "$desktop" || fail "the menu entry does not start the launcher"
[ -x "$prefix/bin/$(sed -n 's/^Exec=//p' "$desktop")" ] || fail "the menu's command is not installed"

# The installed program starts with no locale at all, titles its window readably and ends
# cleanly when its window is closed.
env -i PATH=/usr/bin:/bin HOME="$work" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$work" \
    ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS} ${LSAN_OPTIONS:+LSAN_OPTIONS=$LSAN_OPTIONS} \
    ${UBSAN_OPTIONS:+UBSAN_OPTIONS=$UBSAN_OPTIONS} \
    "$prefix/bin/miltoka" >"$work/output" 2>&1 &
pid=$!
if window=$(wait_for_window "ミルトカ"); then
    xprop -id "$window" WM_NAME | grep -q "COMPOUND_TEXT\|UTF8_STRING" ||
        fail "window title stored as $(xprop -id "$window" WM_NAME)"
    "$closewindow" "ミルトカ" || fail "close request not delivered"
    status_at_end "$pid"
    status=$?
    [ "$status" -eq 0 ] || fail "the closed program's exit status is $status"
    [ -s "$work/output" ] && fail "printed: $(cat "$work/output")"
else
    fail "the installed program showed no window titled ミルトカ"
fi
pid=""

# The installed launcher brings the installed speech program with it and takes it away again.
"$prefix/bin/miltoka-launcher" >"$work/output" 2>&1 &
pid=$!
if wait_for_window "ミルトカ" >/dev/null; then
    wait_for_window "Quibrane" >/dev/null || fail "the launcher started no speech program: $(cat "$work/output")"
    "$closewindow" "ミルトカ"
    status_at_end "$pid"
    status=$?
    [ "$status" -eq 0 ] || fail "launcher exit status $status: $(cat "$work/output")"
    xdotool search --name "^Quibrane\$" >/dev/null 2>&1 && fail "the speech program outlived ミルトカ"
else
    fail "the installed launcher started no ミルトカ: $(cat "$work/output")"
    kill "$pid"
fi
pid=""

# The installed speech program with no sound server (none in its runtime folder) and no sound
# device (ALSA's default a card that is not there) says so in its window, and why.
silent="$work/silent"
mkdir -m 700 "$silent"
echo 'pcm.!default { type hw card 31 }' >"$silent/alsa.conf"
env -i PATH=/usr/bin:/bin HOME="$work" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$silent" \
    ALSA_CONFIG_PATH="$silent/alsa.conf" \
    ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS} ${LSAN_OPTIONS:+LSAN_OPTIONS=$LSAN_OPTIONS} \
    ${UBSAN_OPTIONS:+UBSAN_OPTIONS=$UBSAN_OPTIONS} \
    "$prefix/bin/quibrane" >"$work/output" 2>&1 &
pid=$!
expected='"ミルトカの こえ — おとが でません\nサウンドサーバーも デバイスも ありません"'
if window=$(wait_for_window "Quibrane"); then
    for _ in $(seq 50); do
        said="$(xprop -id "$window" _QUIBRANE_STATUS | sed -n 's/^_QUIBRANE_STATUS(UTF8_STRING) = //p')"
        [ "$said" = "$expected" ] && break
        sleep 0.1
    done
    [ "$said" = "$expected" ] || fail "the silent speech window says ${said:-nothing}"
    "$closewindow" "Quibrane" || fail "close request not delivered to the speech window"
    status_at_end "$pid"
    status=$?
    [ "$status" -eq 0 ] || fail "the speech program's exit status is $status"
    grep -q "no sound can be played" "$work/output" ||
        fail "the speech program did not say why on standard error: $(cat "$work/output")"
else
    fail "the installed speech program showed no window: $(cat "$work/output")"
    kill "$pid"
fi
pid=""

if [ "$failures" -eq 0 ]; then echo "install test passed"; else echo "$failures failures"; fi
exit $((failures > 0))
