#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader reads of the real window through AT-SPI, on a private X server and
# session bus. Usage: atspi_test.sh PROGRAM PYTHON
set -uo pipefail
program="$1"
python="$2"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../scripts/xvfb.sh"
start_xvfb || exit 1
trap stop_xvfb EXIT

dbus-run-session --config-file="$(session_bus_config)" -- bash -c '
    set -uo pipefail
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    launcher=$!
    for _ in $(seq 50); do
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
        sleep 0.1
    done
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$1" &
    pid=$!
    "$2" "$3"
    status=$?
    kill "$pid" "$launcher" 2>/dev/null
    exit $status
' bash "$program" "$python" "$here/atspi_tree.py"
# Not exec: the server is stopped on the way out.
