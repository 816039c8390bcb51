#!/usr/bin/env bash
# The speech program for Windows under wine, on the X server of the caller (DISPLAY): its window
# is titled Quibrane, speaks with the Open JTalk of its folder, and answers ミルトカ's Windows
# speech layer as the protocol says, taking the Shift-JIS text from the clipboard; ミルトカ starts
# it from its folder when no speech window is there, and closes it when it ends.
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
    "$root/src/speech/win32speechplatform.cpp" || exit 1
compile -o "$work/winhelper.exe" "$root/tests/wine/winhelper.cpp" || exit 1

# The folder's Open JTalk: its dictionary and voice load, and a sentence gives sound. A folder
# built without the voice says so in its read-me, and its speech program must then find none;
# where the voice is expected (MILTOKA_EXPECT_VOICE=1), such a folder fails.
wine_status() { env LC_ALL=ja_JP.UTF-8 WINEDEBUG=-all timeout 120 wine "$@" >/dev/null 2>&1; }
if [ -f "$folder/open_jtalk/nitech_jp_atr503_m001.htsvoice" ]; then
    wine_status "$folder/quibrane.exe" --check ||
        fail "the speech program cannot speak with the folder's Open JTalk dictionary and voice"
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
