#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
# What the screen reader Orca says while a quiz is played in ミルトカ's window, on a private X
# server and session bus: Orca writes what it speaks into its debug output, which the driver
# reads. Usage: orca_test.sh QUIZ_WINDOW PYTHON
set -uo pipefail
program="$1"
python="$2"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../scripts/lib/xvfb.sh"
start_xvfb || exit 1
work="$(mktemp -d)"
trap 'stop_xvfb; rm -rf "$work"' EXIT
# Orca keeps its settings and its speech server's in a home of its own.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$HOME"

dbus-run-session --config-file="$(session_bus_config)" -- bash -c '
    set -uo pipefail
    work="$4"
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    launcher=$!
    for _ in $(seq 50); do
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
        sleep 0.1
    done
    # Orca does not start while another Orca of the same user runs anywhere on the machine
    # (another test; from a chroot, one of the host): where the system allows it, Orca runs in
    # process and mount namespaces of its own, where it sees only itself. The keeper of the
    # namespaces ignores SIGTERM, so Orca is stopped through its own process.
    # Others than root need a user namespace, which a chroot does not allow; in a chroot, whose
    # root is no mount point, only the new /proc is made private.
    isolated=(unshare --pid --fork --mount-proc --propagation unchanged --kill-child)
    [ "$(id -u)" -eq 0 ] || isolated=(unshare --user --map-current-user "${isolated[@]:1}")
    "${isolated[@]}" true 2>/dev/null || isolated=()
    "${isolated[@]}" orca --user-prefs "$work/orca" --debug-file "$work/orca.log" \
        >"$work/orca.out" 2>&1 &
    keeper=$!
    orca=$keeper
    # The program finds the screen reader running, as a user starting it would.
    for _ in $(seq 200); do
        [ ${#isolated[@]} -eq 0 ] || orca="$(pgrep -P "$keeper" || echo "$keeper")"
        grep -q "SPEECH OUTPUT" "$work/orca.log" 2>/dev/null && break
        kill -0 "$keeper" 2>/dev/null || break
        sleep 0.1
    done
    if ! kill -0 "$keeper" 2>/dev/null; then
        echo "FAIL: Orca ended as it started; its last output and log lines:"
        tail -n 5 "$work/orca.out" "$work/orca.log"
        kill "$launcher" 2>/dev/null
        exit 1
    fi
    QT_QPA_PLATFORM=xcb "$1" &
    pid=$!
    "$2" "$3" "$work/orca.log" "$work/orca.out" "$orca"
    status=$?
    kill "$pid" "$orca" "$launcher" 2>/dev/null
    wait "$pid" "$keeper" 2>/dev/null
    exit $status
' bash "$program" "$python" "$here/orca_session.py" "$work"
