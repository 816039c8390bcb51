#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
# The time from a click on よむ to its sound heard, in chromium, firefox-esr and WebKitGTK, from
# a recording of a private PulseAudio's null sink: bench/web_heard.sh [RUNS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/lib/packages.sh"
bash "$root/scripts/build-web.sh" >/dev/null
# (WebKitGTK plays through GStreamer, which reaches PulseAudio through its plugin.)
install_missing_packages chromium firefox-esr webkit2gtk-driver python3-selenium python3-websocket \
    pulseaudio pulseaudio-utils gstreamer1.0-pulseaudio xvfb x11-utils curl
source "$root/scripts/lib/xvfb.sh"
start_xvfb
work="$(mktemp -d)"
trap 'kill ${server:-} ${pulse:-} 2>/dev/null || true; stop_xvfb; rm -rf "$work"' EXIT
mkdir -m 700 "$work/pulse"
env XDG_RUNTIME_DIR="$work/pulse" HOME="$work/pulse" pulseaudio -n --daemonize=no \
    --exit-idle-time=-1 -L 'module-null-sink sink_name=nullsink' \
    -L module-native-protocol-unix >/dev/null 2>&1 &
pulse=$!
export PULSE_SERVER="unix:$work/pulse/pulse/native"
for _ in $(seq 50); do [ -S "$work/pulse/pulse/native" ] && break; sleep 0.1; done
port=$((20000 + $$ % 20000))
/usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory "$root/build-web/miltoka-web" \
    >/dev/null 2>&1 &
server=$!
for _ in $(seq 50); do curl -sf "http://127.0.0.1:$port/" >/dev/null && break; sleep 0.1; done
/usr/bin/python3 "$root/bench/web_heard.py" "http://127.0.0.1:$port/" "${1:-5}"
