#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows speech bridge, cross-compiled and run under wine with a fake speech program.
# Usage: wine_test.sh SOURCE_ROOT WORK_DIR
set -uo pipefail

root="$1"
work="$2"
mkdir -p "$work"
log="$work/quibrane.log"
rm -f "$log" "$work/keeper.ready"

compile() {
    x86_64-w64-mingw32-g++ -O2 -std=c++20 -static -s -I"$root/src" "$@" -luser32 -lshell32
}
compile -o "$work/speechdriver.exe" "$root/tests/wine/speechdriver.cpp" \
    "$root/src/speech/speak.cpp" "$root/src/speech/readaloud.cpp" \
    "$root/src/speech/win32speechplatform.cpp" "$root/src/speech/win32speechprogram.cpp" || exit 1
compile -o "$work/winhelper.exe" "$root/tests/wine/winhelper.cpp" || exit 1

source "$root/tests/windows/wine.sh"
export WINEPREFIX="$work/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
# Every wine call runs with LC_ALL=ja_JP.UTF-8: wine takes its ANSI code page from the locale's
# name (932 for Japanese), and the locale itself need not be installed.
if [ ! -f "$WINEPREFIX/.null-graphics" ]; then
    LC_ALL=ja_JP.UTF-8 timeout 180 wineboot -i >/dev/null 2>&1
    LC_ALL=ja_JP.UTF-8 timeout 60 wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
    # The setting is read by wine processes started after the wine server has written it out.
    timeout 60 wineserver -w
    touch "$WINEPREFIX/.null-graphics"
fi

pids=()
trap 'kill "${pids[@]}" 2>/dev/null; end_wine' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
wine_run() { LC_ALL=ja_JP.UTF-8 timeout 30 wine "$@" 2>/dev/null | tr -d '\r'; }
wait_for() { for _ in $(seq 300); do grep -q ready "$1" 2>/dev/null && return 0; sleep 0.2; done; return 1; }

# A hidden window holds the clipboard for the whole test.
LC_ALL=ja_JP.UTF-8 timeout 300 wine "$work/winhelper.exe" keep SENTINEL "$work/keeper.ready" >/dev/null 2>&1 &
pids+=($!)
wait_for "$work/keeper.ready" || fail "the clipboard keeper did not start"
before=$(wine_run "$work/winhelper.exe" show)
[ "${before#* }" = "len=8 hex=53454E54494E454C" ] || fail "keeper's clipboard: $before"

# No speech program: the clipboard is not touched at all.
wine_run "$work/speechdriver.exe" 07 05
after=$(wine_run "$work/winhelper.exe" show)
[ "$after" = "$before" ] && echo "ok: no speech program, clipboard untouched ($after)" ||
    fail "without a speech program the clipboard changed: $before -> $after"

# With the fake speech program: the phrase, then the empty text, in code page 932.
LC_ALL=ja_JP.UTF-8 timeout 300 wine "$work/winhelper.exe" quibrane "$log" >"$work/quibrane.out" 2>&1 &
pids+=($!)
wait_for "$log" || fail "the fake speech program did not start"
wine_run "$work/speechdriver.exe" 07 05
wine_run "$work/speechdriver.exe" 12 00
expected="ready
wparam=0 cds=0,0,0000000000000000 len=11 hex=30378E9E8140303595AA5C
wparam=0 cds=0,0,0000000000000000 len=0 hex=
wparam=0 cds=0,0,0000000000000000 len=5 hex=31328E9E5C
wparam=0 cds=0,0,0000000000000000 len=0 hex="
actual=$(tr -d '\r' <"$log")
if [ "$actual" = "$expected" ]; then
    echo "ok: the speech program received the Shift-JIS texts"
else
    fail "the speech program received:"
    echo "$actual"
    echo "expected:"
    echo "$expected"
fi

# The same texts as CF_UNICODETEXT, whatever the system's language: on an English system (code
# page 1252) as on a Japanese one.
wine_run "$work/winhelper.exe" close Quibrane
for locale in en_US.UTF-8 ja_JP.UTF-8; do
    unicode_log="$work/unicode-$locale.log"
    rm -f "$unicode_log"
    LC_ALL=$locale timeout 300 wine "$work/winhelper.exe" unicode "$unicode_log" >/dev/null 2>&1 &
    pids+=($!)
    wait_for "$unicode_log" || fail "the fake speech program did not start under $locale"
    LC_ALL=$locale timeout 30 wine "$work/speechdriver.exe" 07 05 >/dev/null 2>&1
    LC_ALL=$locale timeout 30 wine "$work/speechdriver.exe" question >/dev/null 2>&1
    expected="ready
utf16=0030 0037 6642 3000 0030 0035 5206 005C
utf16=
utf16=6642 8A08 3092 8AAD 3093 3067 307F 3088 3046 3002 005C"
    actual=$(tr -d '\r' <"$unicode_log")
    if [ "$actual" = "$expected" ]; then
        echo "ok: under $locale the speech program received the Unicode texts"
    else
        fail "under $locale the speech program received as Unicode:"
        echo "$actual"
    fi
    LC_ALL=$locale timeout 30 wine "$work/winhelper.exe" close Quibrane >/dev/null 2>&1
done

if [ "$failures" -eq 0 ]; then echo "wine test passed"; else echo "$failures failures"; fi
exit $(( failures > 0 ))
