#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
# The real window on a real X server: its place and size, and the ways it ends.
# Usage: window_test.sh PROGRAM CLOSEWINDOW HUNGSPEECHWINDOW
set -uo pipefail

program="$1"
closewindow="$2"
hungspeechwindow="$3"
source "$(dirname "$0")/../../scripts/lib/xvfb.sh"
start_xvfb || exit 1
work="$xvfb_work"
trap stop_xvfb EXIT

source "$(dirname "$0")/../lib.sh"

start() {
    "$program" 2>"$work/stderr" &
    pid=$!
    window=$(wait_for_window "ミルトカ") && return 0
    fail "no window titled ミルトカ appeared on $DISPLAY: $(cat "$work/stderr")" \
        "(X server $(kill -0 "$xvfb_pid" 2>/dev/null && echo running || echo gone): $(cat "$xvfb_work/xvfb.log"))"
    kill "$pid" 2>/dev/null
    return 1
}

# Waits for the program to end by itself, within $2 tenths of a second (5 s unless given); its
# status must be 0 and it must print nothing.
expect_clean_end() {
    local how="$1"
    for _ in $(seq "${2:-50}"); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then
        fail "$how: still running"
        kill "$pid"
        return
    fi
    wait "$pid"
    local status=$?
    [ "$status" -eq 0 ] || fail "$how: exit status $status"
    [ -s "$work/stderr" ] && fail "$how: printed $(cat "$work/stderr")"
    echo "ok: $how"
}

# The client area (below the menu bar) opens at (140, 215) and is 682 × 399.
if start; then
    # Qt may still be settling the menu bar's height and the size hints: look until both agree.
    for _ in $(seq 20); do
        sleep 0.1
        eval "$(xdotool getwindowgeometry --shell "$window")"
        hints=$(xprop -id "$window" WM_NORMAL_HINTS)
        echo "$hints" | grep -q "minimum size: 682 by $HEIGHT" && break
    done
    menu=$((215 - Y))
    [ "$X" -eq 140 ] || fail "window x is $X, not 140"
    [ "$WIDTH" -eq 682 ] || fail "window width is $WIDTH, not 682"
    [ "$HEIGHT" -eq $((399 + menu)) ] || fail "window height $HEIGHT does not leave 399 below a menu bar of $menu"
    [ "$menu" -gt 10 ] && [ "$menu" -lt 40 ] || fail "menu bar height $menu"
    echo "$hints" | grep -q "minimum size: 682 by $HEIGHT" || fail "resizable: $HEIGHT, $hints"
    echo "$hints" | grep -q "maximum size: 682 by $HEIGHT" || fail "resizable: $HEIGHT, $hints"
    echo "ok: place and size"

    # おわる, at (9000, 4320) twips, 972 × 1455.
    xdotool mousemove 772 551 click 1
    expect_clean_end "おわる"
fi

if start; then
    sleep 0.5
    "$closewindow" "ミルトカ" || fail "close request not delivered"
    expect_clean_end "close box"
fi

# The window's pixels, as a checksum.
window_image() { import -window "$window" rgb:- 2>/dev/null | md5sum; }
# Waits up to 3 s for the window to show something other than the checksum given.
wait_for_change() {
    for _ in $(seq 60); do
        [ "$(window_image)" != "$1" ] && return 0
        sleep 0.05
    done
    return 1
}

# おわる while the hands run to the first question: もんだい, then はじめる, then おわる once the
# press has shown on screen (the run takes 5 ms a minute, up to 3.6 s). The program must end at
# once, not after the run.
if start; then
    sleep 0.5
    shown=$(window_image)
    xdotool mousemove 656 583 click 1
    wait_for_change "$shown" || fail "もんだい changed nothing on screen"
    shown=$(window_image)
    xdotool mousemove 752 251 click 1
    wait_for_change "$shown" || fail "はじめる changed nothing on screen"
    xdotool mousemove 772 551 click 1
    expect_clean_end "おわる during the run of the hands, at once" 10
fi

# A window destroyed by another client, as a tool that closes windows by force does, ends what
# waits on it as its close box would: the main window ends the program; the colour dialog,
# opened during the run of the hands, is cancelled, and おわる ends the program.
if start; then
    sleep 0.5
    "$closewindow" --destroy "ミルトカ" || fail "no window ミルトカ to destroy"
    expect_clean_end "the main window destroyed by another client"
fi
if start; then
    sleep 0.5
    xdotool mousemove 656 583 click 1 # もんだい
    sleep 0.3
    xdotool mousemove 752 251 click 1 # はじめる
    xdotool mousemove --window "$window" 30 10 click 1 # ひょうじ
    sleep 0.3
    xdotool mousemove --window "$window" 60 32 click 1 # がめん色へんこう
    wait_for_window "色を選択" >/dev/null || fail "the colour dialog did not open"
    "$closewindow" --destroy "色を選択"
    sleep 0.5
    xdotool search --onlyvisible --name "^色を選択\$" >/dev/null 2>&1 &&
        fail "the destroyed colour dialog is still open"
    xdotool mousemove 772 551 click 1 # おわる
    expect_clean_end "おわる after the colour dialog was destroyed during the run of the hands"
fi

# With a speech window that never answers, the close box and おわる end the program within a
# quarter of a second, though よむ has just started to wait for the answer.
"$hungspeechwindow" &
hung=$!
for way in "close box" "おわる"; do
    if start; then
        sleep 0.5
        xdotool mousemove 772 435 click 1 # よむ
        sleep 0.2
        if [ "$way" = "close box" ]; then "$closewindow" "ミルトカ"; else xdotool mousemove 772 551 click 1; fi
        sleep 0.25
        expect_clean_end "$way during a wait for a hung speech program" 1
    fi
done
kill "$hung"

if [ "$failures" -eq 0 ]; then echo "window test passed"; else echo "$failures failures"; fi
exit $(( failures > 0 ))
