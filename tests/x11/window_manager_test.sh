#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
# Both windows under a real window manager, started by the launcher with the speech program
# beside them: they ask for a close box only, and the user can neither move, resize, maximise
# nor (for good) minimise them; the speech window covers no part of ミルトカ and, activated by
# よむ, leaves the keyboard with it.
# Usage: window_manager_test.sh openbox|xfwm4 PROGRAM CLOSEWINDOW LAUNCHER QUIBRANE
set -uo pipefail

manager="$1"
program="$2"
closewindow="$3"
launcher="$4"
quibrane="$5"
source "$(dirname "$0")/../../scripts/lib/xvfb.sh"
start_xvfb || exit 1
work="$xvfb_work"
# The window manager runs in a session of its own, so that its helpers (xfwm4's D-Bus session,
# settings daemon and accessibility bus) end with it.
trap 'kill "${pid:-}" 2>/dev/null; [ -n "${manager_pid:-}" ] && kill -- -"$manager_pid" 2>/dev/null; stop_xvfb' EXIT

source "$(dirname "$0")/../lib.sh"

case "$manager" in
openbox) setsid openbox --config-file /etc/xdg/openbox/rc.xml >"$work/wm.log" 2>&1 & ;;
# xfwm4 reads its settings through D-Bus.
xfwm4) setsid dbus-run-session --config-file="$(session_bus_config)" -- xfwm4 --compositor=off >"$work/wm.log" 2>&1 & ;;
esac
manager_pid=$!
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" || { echo "$manager did not start"; exit 1; }

# The client window with this title (not the frame the window manager puts around it).
client_window() {
    local id
    for id in $(xdotool search --name "^$1\$" 2>/dev/null); do
        xprop -id "$id" _MOTIF_WM_HINTS 2>/dev/null | grep -q "=" && { echo "$id"; return 0; }
    done
    return 1
}
await_client() {
    for _ in $(seq 50); do client_window "$1" && return 0; sleep 0.1; done
    return 1
}
position() { xdotool getwindowgeometry "$1" | sed -n 's/ *Position: \([0-9]*,[0-9]*\).*/\1/p'; }

check_window() {
    local title="$1" window="$2"
    local hints actions before
    sleep 0.5
    hints=$(xprop -id "$window" _MOTIF_WM_HINTS)
    # functions: close only; decorations: border, title and window menu
    echo "$hints" | grep -q "= 0x3, 0x20, 0x1a, 0x0, 0x0" || fail "$title: $hints"
    actions=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)
    for action in MOVE RESIZE MAXIMIZE_HORZ MAXIMIZE_VERT; do
        echo "$actions" | grep -q "_NET_WM_ACTION_$action\b" && fail "$title: $manager allows $action"
    done
    echo "$actions" | grep -q "_NET_WM_ACTION_CLOSE" || fail "$title: cannot be closed: $actions"

    # A drag on the title bar, and one with Alt held anywhere on the window.
    before=$(position "$window")
    eval "$(xdotool getwindowgeometry --shell "$window")"
    drag() { # in small steps, as a hand would
        xdotool mousedown 1
        for _ in $(seq 8); do xdotool mousemove_relative 15 10 sleep 0.03; done
        xdotool mouseup 1
    }
    xdotool mousemove $((X + WIDTH / 2)) $((Y - 8))
    drag
    xdotool mousemove $((X + 20)) $((Y + HEIGHT - 20)) keydown alt
    drag
    xdotool keyup alt
    sleep 0.3
    [ "$(position "$window")" = "$before" ] || fail "$title: moved from $before to $(position "$window")"

    # Minimised by the window manager all the same, it comes straight back.
    xdotool windowminimize "$window"
    sleep 1
    xwininfo -id "$window" | grep -q "IsViewable" || fail "$title: stays minimised"
    echo "ok: $title under $manager"
}

# A window's place with the frame the window manager put around it: "left top right bottom".
outer_edges() {
    local extents
    eval "$(xdotool getwindowgeometry --shell "$1")"
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= \(.*\)/\1/p' | tr -d ,)
    read -r left right top bottom <<<"${extents:-0 0 0 0}"
    echo "$((X - left)) $((Y - top)) $((X + WIDTH + right)) $((Y + HEIGHT + bottom))"
}
check_speech_window() {
    local window="$1" speech ours theirs
    speech=$(xdotool search --name "^Quibrane\$" | head -1)
    [ -n "$speech" ] || { fail "no speech window beside ミルトカ"; return; }
    read -r -a ours <<<"$(outer_edges "$window")"
    read -r -a theirs <<<"$(outer_edges "$speech")"
    if [ "${theirs[0]}" -lt "${ours[2]}" ] && [ "${ours[0]}" -lt "${theirs[2]}" ] &&
        [ "${theirs[1]}" -lt "${ours[3]}" ] && [ "${ours[1]}" -lt "${theirs[3]}" ]; then
        fail "the speech window (${theirs[*]}) overlaps ミルトカ (${ours[*]})"
    fi
    # よむ, in the right-hand column below the readout (its centre, below the menu bar).
    xdotool mousemove --window "$window" 632 244 click 1
    sleep 1.5
    [ "$(xdotool getwindowfocus)" = "$window" ] ||
        fail "after よむ the keyboard is with $(xdotool getwindowfocus getwindowname), not ミルトカ"
    echo "ok: the speech window beside ミルトカ under $manager"
}

"$launcher" --program "$program" --speech "$quibrane" 2>"$work/stderr" &
pid=$!
if window=$(await_client "ミルトカ"); then
    check_window "ミルトカ" "$window"
    check_speech_window "$window"
    # ヘルプ, then バージョン情報 in its menu.
    xdotool mousemove --window "$window" 128 10 click 1
    sleep 0.5
    xdotool mousemove --window "$window" 160 54 click 1
    if version=$(await_client "ミルトカのバージョン情報"); then
        check_window "ミルトカのバージョン情報" "$version"
    else
        fail "the version window did not open"
    fi
    "$closewindow" "ミルトカのバージョン情報"
    "$closewindow" "ミルトカ"
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && fail "the program did not end"
    sleep 0.5
    xdotool search --name "^Quibrane\$" >/dev/null && fail "the speech window outlived ミルトカ"
else
    fail "no window titled ミルトカ under $manager"
fi

# ミルトカ's window destroyed by another client: the program ends as at its close box, and the
# launcher and the speech program with it.
"$launcher" --program "$program" --speech "$quibrane" 2>"$work/stderr" &
pid=$!
if await_client "ミルトカ" >/dev/null; then
    for _ in $(seq 30); do xdotool search --name "^Quibrane\$" >/dev/null && break; sleep 0.1; done
    sleep 0.5
    "$closewindow" --destroy "ミルトカ"
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && fail "the program did not end once its window was destroyed"
    sleep 0.5
    xdotool search --name "^Quibrane\$" >/dev/null && fail "the speech window outlived a destroyed ミルトカ"
else
    fail "no window titled ミルトカ beside the speech window under $manager"
fi

if [ "$failures" -eq 0 ]; then echo "window manager test passed"; else echo "$failures failures"; fi
exit $((failures > 0))
