#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
# The real miltoka.exe under wine on the X server of the caller (DISPLAY): its window, titled
# ミルトカ, has the Linux build's size and layout. Both are photographed; where the Linux build
# is not built, the Windows window alone is checked.
# Usage: window_test.sh SOURCE_ROOT FOLDER   (WINEPREFIX set by the caller)
set -uo pipefail
root="$1"
folder="$2"
source "$root/scripts/lib/xvfb.sh"
source "$root/scripts/lib/utf8.sh"
source "$root/tests/windows/wine.sh"
work="$(mktemp -d)"
source "$root/tests/lib.sh"

photograph() {
    local window
    window=$("${@:2}") || return 1
    sleep 2
    import -window "$window" "$1"
}

env LC_ALL=ja_JP.UTF-8 WINEDEBUG=-all timeout 120 wine "$folder/miltoka.exe" >"$work/wine.log" 2>&1 &
windows_program=$!
photograph "$work/windows.png" wait_for_wine_window miltoka.exe ミルトカ ||
    fail "no window titled ミルトカ appeared under wine: $(tail -5 "$work/wine.log")"
kill "$windows_program" 2>/dev/null
timeout 30 wineserver -k 2>/dev/null
wait "$windows_program" 2>/dev/null

linux_program="$root/build/src/programs/miltoka/miltoka"
if [ -f "$work/windows.png" ] && [ -x "$linux_program" ]; then
    QT_QPA_PLATFORM=xcb "$linux_program" >/dev/null 2>&1 &
    linux=$!
    photograph "$work/linux.png" wait_for_window ミルトカ || fail "the Linux build showed no window"
    kill "$linux" 2>/dev/null
    wait "$linux" 2>/dev/null
fi
if [ -f "$work/windows.png" ] && [ -f "$work/linux.png" ]; then
    size() { identify -format '%wx%h' "$1"; }
    [ "$(size "$work/windows.png")" = "$(size "$work/linux.png")" ] ||
        fail "the window is $(size "$work/windows.png") under wine, $(size "$work/linux.png") on Linux"
    # The fonts are drawn by another rasteriser; the rest is the same picture.
    differing=$(compare -metric AE -fuzz 25% "$work/windows.png" "$work/linux.png" null: 2>&1)
    total=$(identify -format '%[fx:w*h]' "$work/linux.png")
    [ "$((differing * 100 / total))" -lt 3 ] ||
        fail "$differing of $total pixels differ from the Linux build's window"
    echo "window under wine: $(size "$work/windows.png"), $differing of $total pixels differ from Linux"
fi
cp "$work"/*.png "${WINDOW_TEST_PICTURES:-$work}/" 2>/dev/null
rm -rf "$work"
exit $((failures > 0))
