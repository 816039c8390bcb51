#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
# The speech program's window under wine follows the screen's DPI: at 144 dots per inch its
# window and its line are half as large again as at 96. Both are photographed.
# Usage: speechwindow_test.sh FOLDER LOCALE PICTURES   (WINEPREFIX and DISPLAY set by the caller)
set -uo pipefail
folder="$1"
locale="$2"
pictures="$3"
source "$(dirname "$0")/wine.sh"
failures=0
fail() { echo "FAIL ($locale): $*"; failures=$((failures + 1)); }
set_dpi() {
    env LC_ALL="$locale" WINEDEBUG=-all timeout 60 wine reg add 'HKCU\Control Panel\Desktop' \
        /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
    timeout 60 wineserver -w
}

for dpi in 96 144; do
    set_dpi "$dpi"
    env LC_ALL="$locale" WINEDEBUG=-all timeout 120 wine "$folder/quibrane.exe" --log 'C:\log.txt' \
        >/dev/null 2>&1 &
    window="$(wait_for_wine_window quibrane.exe Quibrane)" || fail "no speech window at $dpi DPI"
    sleep 2
    picture="$pictures/speech-window-$dpi-dpi-${locale%%.*}.png"
    import -window "$window" "$picture"
    timeout 30 wineserver -k
    wait 2>/dev/null
    # The window's width, and that of the line's ink, inside the frame below the caption.
    width="$(identify -format '%w' "$picture")"
    ink="$(convert "$picture" -gravity south -crop 100%x60%+0+0 +repage -shave 4x4 -trim \
        -format '%w' info:)"
    eval "window_$dpi='$width' ink_$dpi='$ink'"
done
set_dpi 96
# Half as large again, give or take the frame's pixels and the font's hinting.
awk -v a="$window_96" -v b="$window_144" 'BEGIN { exit !(b >= a * 1.45 && b <= a * 1.55) }' ||
    fail "the window is $window_96 pixels wide at 96 DPI, $window_144 at 144"
awk -v a="$ink_96" -v b="$ink_144" 'BEGIN { exit !(b >= a * 1.4 && b <= a * 1.6) }' ||
    fail "the line is $ink_96 pixels wide at 96 DPI, $ink_144 at 144"
if [ "$failures" -eq 0 ]; then echo "speech window test passed ($locale)"; fi
exit $((failures > 0))
