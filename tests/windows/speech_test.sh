#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
# The speech program for Windows under wine, on the X server of the caller (DISPLAY): its window
# is titled Quibrane, speaks with the Open JTalk of its folder, also from a folder whose path the
# ANSI code page cannot hold, and answers ミルトカ's Windows speech layer as the protocol says,
# taking the text from the clipboard: on an English system the same texts as on a Japanese one,
# which are heard. After よむ the keyboard is ミルトカ's at once. ミルトカ starts the speech
# program from its folder when no speech window is there, and closes it when it ends.
# Usage: speech_test.sh SOURCE_ROOT FOLDER   (WINEPREFIX set by the caller)
set -uo pipefail
root="$1"
folder="$2"
source "$root/scripts/utf8.sh"
source "$root/tests/windows/wine.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
wine_run() { env LC_ALL=ja_JP.UTF-8 WINEDEBUG=-all timeout 60 wine "$@" 2>/dev/null | tr -d '\r'; }
speech_window() { wine_window_of quibrane.exe Quibrane >/dev/null; }
wait_until() { for _ in $(seq 300); do "$@" && return 0; sleep 0.1; done; return 1; }

compile() { x86_64-w64-mingw32-g++ -O2 -std=c++20 -static -s -I"$root/src" "$@" -luser32 -lshell32; }
compile -o "$work/speechdriver.exe" "$root/tests/wine/speechdriver.cpp" \
    "$root/src/speech/speak.cpp" "$root/src/speech/readaloud.cpp" \
    "$root/src/speech/win32speechplatform.cpp" "$root/src/speech/win32speechprogram.cpp" || exit 1
build_winhelper "$work" || exit 1

# A Windows set to English (ANSI code page 1252) or to Japanese (932): wine takes the code page
# from the locale's name, and reads file names outside ASCII only where the locale is installed,
# here into a folder of the test's own.
locales="$work/locales"
mkdir -p "$locales"
for locale in en_US ja_JP; do
    localedef -i "$locale" -f UTF-8 "$locales/$locale.UTF-8" || fail "no locale $locale.UTF-8"
done
as_system() { env LOCPATH="$locales" LC_ALL="$1" WINEDEBUG=-all timeout 120 "${@:2}"; }

# The folder's Open JTalk: its dictionary and voice load, and a sentence gives sound. A folder
# built without the voice says so in its read-me, and its speech program must then find none;
# where the voice is expected (MILTOKA_EXPECT_VOICE=1), such a folder fails.
wine_status() { env LC_ALL=ja_JP.UTF-8 WINEDEBUG=-all timeout 120 wine "$@" >/dev/null 2>&1; }
if [ -f "$folder/open_jtalk/nitech_jp_atr503_m001.htsvoice" ]; then
    wine_status "$folder/quibrane.exe" --check ||
        fail "the speech program cannot speak with the folder's Open JTalk dictionary and voice"
    # From a folder whose path the ANSI code page cannot hold: Japanese on an English system,
    # Korean on a Japanese one.
    for system in "en_US.UTF-8 ミルトカ" "ja_JP.UTF-8 테스트"; do
        read -r locale name <<<"$system"
        moved="$WINEPREFIX/drive_c/$name"
        mkdir -p "$moved"
        cp "$folder/quibrane.exe" "$moved/"
        ln -s "$folder/open_jtalk" "$moved/open_jtalk"
        as_system "$locale" wine "$moved/quibrane.exe" --check >/dev/null 2>&1 ||
            fail "under $locale the speech program in C:\\$name finds no Open JTalk"
        rm -rf "$moved"
    done
else
    [ "${MILTOKA_EXPECT_VOICE:-}" = 1 ] && fail "the folder has no Open JTalk voice"
    grep -q "こえが ない" "$folder/よんでね.txt" || fail "the read-me does not say that the voice is missing"
    wine_status "$folder/quibrane.exe" --check && fail "the speech program found a voice the folder lacks"
fi

# The texts as they arrive, in UTF-8: the time, then the empty text.
env LC_ALL=ja_JP.UTF-8 WINEDEBUG=-all timeout 120 wine "$folder/quibrane.exe" --log \
    "$(windows_path "$work/log.txt")" >/dev/null 2>&1 &
wait_until speech_window || fail "no speech window titled Quibrane appeared"
wine_run "$work/speechdriver.exe" 07 05
wait_until test -s "$work/log.txt"
[ "$(cat "$work/log.txt")" = "$(printf '07時　05分\\\n')" ] ||
    fail "the speech program took: $(od -c "$work/log.txt" | head -3)"
wine_run "$work/winhelper.exe" close Quibrane
wait_until bash -c '! xdotool search --class quibrane.exe >/dev/null 2>&1' ||
    fail "the speech program did not close"

# The same texts on an English system as on a Japanese one: the time, the empty text after it,
# and the quiz's question.
printf '07時　05分\\\n\n時計を読んでみよう。\\\n' >"$work/expected.txt"
for locale in en_US.UTF-8 ja_JP.UTF-8; do
    log="$work/log-$locale.txt"
    as_system "$locale" wine "$folder/quibrane.exe" --log "$(windows_path "$log")" >/dev/null 2>&1 &
    wait_until speech_window || fail "no speech window under $locale"
    as_system "$locale" wine "$work/speechdriver.exe" 07 05 >/dev/null 2>&1
    as_system "$locale" wine "$work/speechdriver.exe" question >/dev/null 2>&1
    wait_until bash -c "[ \$(wc -l <'$log') -ge 3 ]"
    cmp -s "$log" "$work/expected.txt" ||
        fail "under $locale the speech program took: $(od -c "$log" | head -5)"
    wine_run "$work/winhelper.exe" close Quibrane
    wait_until bash -c '! xdotool search --class quibrane.exe >/dev/null 2>&1' ||
        fail "the speech program did not close"
done

# Heard on an English system: a private PulseAudio's null sink, recorded while the time and the
# question are said, is not silent.
if [ -f "$folder/open_jtalk/nitech_jp_atr503_m001.htsvoice" ]; then
    pulse="$work/pulse"
    mkdir -m 700 "$pulse"
    env XDG_RUNTIME_DIR="$pulse" HOME="$pulse" pulseaudio -n --daemonize=no --exit-idle-time=-1 \
        -L 'module-null-sink sink_name=nullsink' -L module-native-protocol-unix >/dev/null 2>&1 &
    pulseaudio=$!
    export PULSE_SERVER="unix:$pulse/pulse/native"
    wait_until test -S "$pulse/pulse/native" || fail "PulseAudio did not start"
    as_system en_US.UTF-8 wine "$folder/quibrane.exe" >/dev/null 2>&1 &
    wait_until speech_window || fail "no speech window to hear"
    for text in "07 05" question; do
        parecord --device=nullsink.monitor --file-format=wav "$work/heard.wav" &
        recorder=$!
        as_system en_US.UTF-8 wine "$work/speechdriver.exe" $text >/dev/null 2>&1
        sleep 4
        kill "$recorder"
        wait "$recorder" 2>/dev/null
        peak="$(sox "$work/heard.wav" -n stat 2>&1 | sed -n 's/^Maximum amplitude: *//p')"
        awk -v peak="${peak:-0}" 'BEGIN { exit !(peak > 0.05) }' ||
            fail "nothing was heard for \"$text\" (peak ${peak:-none})"
    done
    wine_run "$work/winhelper.exe" close Quibrane
    wait_until bash -c '! xdotool search --class quibrane.exe >/dev/null 2>&1'
    kill "$pulseaudio"
    wait "$pulseaudio" 2>/dev/null
    unset PULSE_SERVER
fi

# After よむ ミルトカ's window is the foreground window again, and Space presses the button again.
keys="$work/keys.txt"
env LC_ALL=ja_JP.UTF-8 WINEDEBUG=-all timeout 120 wine "$folder/quibrane.exe" --log \
    "$(windows_path "$keys")" >/dev/null 2>&1 &
wait_until speech_window || fail "no speech window for the keyboard"
env LC_ALL=ja_JP.UTF-8 WINEDEBUG=-all timeout 120 wine "$folder/miltoka.exe" >/dev/null 2>&1 &
program="$(wait_for_wine_window miltoka.exe ミルトカ)" || fail "ミルトカ showed no window"
sleep 2
xdotool mousemove --window "$program" 632 238 click 1 # よむ
wait_until bash -c "[ \$(wc -l <'$keys') -ge 2 ]" || fail "よむ handed no text"
foreground="$(env LC_ALL=C.UTF-8 WINEDEBUG=-all timeout 60 wine "$work/winhelper.exe" foreground 2>/dev/null | tr -d '\r')"
[ "$foreground" = ミルトカ ] || fail "after よむ the foreground window is \"$foreground\""
xdotool key space
wait_until bash -c "[ \$(wc -l <'$keys') -ge 4 ]" || fail "Space after よむ did not read the time again"
env LC_ALL=C.UTF-8 WINEDEBUG=-all timeout 60 wine "$work/winhelper.exe" close ミルトカ >/dev/null 2>&1
wine_run "$work/winhelper.exe" close Quibrane
wait_until bash -c '! xdotool search --class "miltoka.exe|quibrane.exe" >/dev/null 2>&1'
timeout 30 wineserver -w

# ミルトカ brings the speech program along and takes it away again.
env LC_ALL=ja_JP.UTF-8 WINEDEBUG=-all timeout 120 wine "$folder/miltoka.exe" >/dev/null 2>&1 &
wait_until speech_window || fail "ミルトカ did not start the speech program"
wait_for_wine_window miltoka.exe ミルトカ >/dev/null || fail "ミルトカ showed no window"
# (Wine hands on a Japanese argument only from a UTF-8 locale that is installed.)
env LC_ALL=C.UTF-8 WINEDEBUG=-all timeout 60 wine "$work/winhelper.exe" close ミルトカ >/dev/null 2>&1
wait_until bash -c '! xdotool search --class quibrane.exe >/dev/null 2>&1' ||
    fail "the speech program outlived ミルトカ"
timeout 30 wineserver -w

if [ "$failures" -eq 0 ]; then echo "speech test passed"; fi
exit $((failures > 0))
