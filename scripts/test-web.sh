#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds ミルトカ for the browser (scripts/build-web.sh) and tests it in Debian's headless
# chromium (tests/web/web_test.py), beside the Linux build's window photographed under Xvfb,
# and as a screen reader finds it there (tests/web/screen_reader_test.py); presses everything
# with the dialogs open in chromium, firefox-esr and WebKitGTK (on Xvfb:
# tests/web/dialogs_test.py); serves it with nginx for offline use and a second build
# (tests/web/offline_test.py); then runs the test programs built for the browser in chromium
# too (tests/web/checks_test.py).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/lib/packages.sh"
bash "$root/scripts/build-web.sh" --checks
/usr/bin/python3 "$root/tests/release/notices_test.py" "$root/build-web/miltoka-web" \
    "$root/build-web/notices-arguments.txt"
# (chromium's session bus is dbus-x11's, since apt's other choice brings an init system along,
# which on Debian 13 apt then refuses to remove again.)
install_missing_packages chromium dbus-x11 python3-websocket imagemagick curl xvfb x11-utils xdotool strace \
    firefox-esr webkit2gtk-driver python3-selenium
# nginx, a server that answers ranges as a school's does. Its package would start a server for
# the whole machine, which the tests do not want: while it is installed, a policy tells
# Debian's scripts to start no service (where no policy is in force already).
if ! package_installed nginx; then
    policy=/usr/sbin/policy-rc.d
    if [ ! -e "$policy" ] && [ "$(id -u)" -eq 0 ]; then
        printf '#!/bin/sh\nexit 101\n' >"$policy"
        chmod 755 "$policy"
        trap 'rm -f "$policy"' EXIT
        install_missing_packages nginx
        rm -f "$policy"
        trap - EXIT
    else
        install_missing_packages nginx
    fi
fi
# The Linux build, whose window the page is held against.
bash "$root/scripts/setup.sh" --quiet >/dev/null

work="$(mktemp -d)"
trap 'kill ${server_pid:-} ${checks_server_pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT
# No session bus: D-Bus would start one for the Linux window's X server, with a file in the
# home folder and a bus that outlives the tests.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus"
SCREENSHOT_DELAY=2 bash "$root/scripts/screenshot.sh" "$root/build/src/programs/miltoka/miltoka" \
    "$work/linux.png" >/dev/null
# serve FOLDER PORT: serves the folder on the port, in the background, until it answers.
serve() {
    /usr/bin/python3 -m http.server "$2" --bind 127.0.0.1 --directory "$1" >/dev/null 2>&1 &
    for _ in $(seq 50); do
        curl -sf "http://127.0.0.1:$2/" >/dev/null && break
        sleep 0.1
    done
}
port=$((20000 + $$ % 20000))
serve "$root/build-web/miltoka-web" "$port"
server_pid=$!
checks_port=$((port + 1))
serve "$root/build-web/tests-web" "$checks_port"
checks_server_pid=$!
# The browsers' files go into the work folder, and every connection they and the tests try is
# logged: any to an address outside this machine fails the tests.
export TMPDIR="$work"
connections="$work/connections.log"
traced() { strace -f -qq -yy --seccomp-bpf -e trace=connect,sendto,sendmsg,sendmmsg -e signal=none -A -o "$connections" "$@"; }
cd "$root/tests/web"
traced /usr/bin/python3 web_test.py "http://127.0.0.1:$port/" "$work/linux.png"
# The hands turned by a finger.
traced /usr/bin/python3 drag_test.py "http://127.0.0.1:$port/"
# What a screen reader finds and hears.
traced /usr/bin/python3 screen_reader_test.py "http://127.0.0.1:$port/"
traced /usr/bin/python3 dialogs_test.py "http://127.0.0.1:$port/" chromium
# firefox-esr has WebGL only with a display, and WebKitGTK needs one.
(
    source "$root/scripts/lib/xvfb.sh"
    start_xvfb
    trap stop_xvfb EXIT
    for engine in firefox webkit; do
        traced /usr/bin/python3 dialogs_test.py "http://127.0.0.1:$port/" "$engine"
    done
)
traced /usr/bin/python3 offline_test.py "$root/build-web/miltoka-web"
programs=()
for program in "$root"/build-web/tests-web/tst_*.js; do
    programs+=("$(basename "$program" .js)")
done
traced /usr/bin/python3 checks_test.py "http://127.0.0.1:$checks_port/" "${programs[@]}"
/usr/bin/python3 outside_connections.py "$connections"
echo "browser tests passed"
