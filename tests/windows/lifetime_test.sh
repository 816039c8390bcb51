#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
# The speech program under wine lives as long as any ミルトカ: with two ミルトカ running it
# outlives the first; ended by force, it is started again for the next text, which is heard;
# and it ends by itself when the last ミルトカ is ended by force. Its window is photographed.
# Usage: lifetime_test.sh SOURCE_ROOT FOLDER LOCALE PICTURES
#   (WINEPREFIX, LOCPATH with LOCALE, and DISPLAY set by the caller)
set -uo pipefail
root="$1"
folder="$2"
locale="$3"
pictures="$4"
source "$root/tests/windows/wine.sh"
work="$(mktemp -d)"
build_winhelper "$work" || exit 1
winhelper="$work/winhelper.exe"
failures=0
fail() { echo "FAIL ($locale): $*"; failures=$((failures + 1)); }
wine_run() { env LC_ALL="$locale" WINEDEBUG=-all timeout 60 wine "$@" 2>/dev/null | tr -d '\r'; }
wait_until() { for _ in $(seq 300); do "$@" && return 0; sleep 0.1; done; return 1; }
count() { wine_processes "$1" | grep -c .; }
running() { [ "$(count "$1")" -ge "${2:-1}" ]; }
ended() { ! running "$1"; }
start_miltoka() {
    env LC_ALL="$locale" WINEDEBUG=-all timeout 300 wine "$folder/miltoka.exe" >/dev/null 2>&1 &
    disown # ended by force later, which is no news
}

# Heard through a private PulseAudio's null sink.
pulse="$work/pulse"
mkdir -m 700 "$pulse"
env XDG_RUNTIME_DIR="$pulse" HOME="$pulse" pulseaudio -n --daemonize=no --exit-idle-time=-1 \
    -L 'module-null-sink sink_name=nullsink' -L module-native-protocol-unix >/dev/null 2>&1 &
pulseaudio=$!
export PULSE_SERVER="unix:$pulse/pulse/native"
wait_until test -S "$pulse/pulse/native" || fail "PulseAudio did not start"

start_miltoka
wait_until running quibrane.exe || fail "the first ミルトカ did not start the speech program"
start_miltoka
wait_until running miltoka.exe 2 || fail "the second ミルトカ did not start"
sleep 3
wine_run taskkill /PID "$(wine_processes miltoka.exe | head -1)" >/dev/null
one_left() { [ "$(count miltoka.exe)" = 1 ]; }
wait_until one_left || fail "the first ミルトカ did not close"
sleep 2
running quibrane.exe || fail "the speech program ended with the first of two ミルトカ"

wine_run taskkill /F /IM quibrane.exe >/dev/null
wait_until ended quibrane.exe || fail "the speech program was not ended"
program="$(wait_for_wine_window miltoka.exe ミルトカ)" || fail "no ミルトカ window is left"
parecord --device=nullsink.monitor --file-format=wav "$work/heard.wav" &
recorder=$!
xdotool mousemove --window "$program" 632 238 click 1 # よむ
wait_until running quibrane.exe || fail "ミルトカ did not start the speech program again"
speech_window="$(wait_for_wine_window quibrane.exe Quibrane)" || fail "no speech window came back"
sleep 5
kill "$recorder"
wait "$recorder" 2>/dev/null
peak="$(sox "$work/heard.wav" -n stat 2>&1 | sed -n 's/^Maximum amplitude: *//p')"
awk -v peak="${peak:-0}" 'BEGIN { exit !(peak > 0.05) }' ||
    fail "the time was not heard after the speech program came back (peak ${peak:-none})"
[ -n "$speech_window" ] && import -window "$speech_window" "$pictures/speech-window-${locale%%.*}.png"

wine_run taskkill /F /IM miltoka.exe >/dev/null
wait_until ended miltoka.exe || fail "ミルトカ was not ended"
for _ in $(seq 50); do ended quibrane.exe && break; sleep 0.1; done
ended quibrane.exe || fail "the speech program outlived the ミルトカ that was ended by force"

kill "$pulseaudio"
wait "$pulseaudio" 2>/dev/null
timeout 30 wineserver -w
rm -rf "$work"
if [ "$failures" -eq 0 ]; then echo "lifetime test passed ($locale)"; fi
exit $((failures > 0))
