#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
# Tests the Windows build of scripts/build-windows.sh under wine: every test program of that
# build (CTest runs each under wine), then the real program's window on an X server beside the
# Linux build's, the speech program, then on a Japanese and an English Windows the installer
# (installed, upgraded, moved, uninstalled, also while ミルトカ runs) and the speech program's
# lifetime; and all the while nothing is written to the registry. Runs in wine prefixes of its
# own, in build-windows/.
# Usage: scripts/test-windows.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/xvfb.sh"
source "$root/scripts/packages.sh"
source "$root/tests/windows/wine.sh"
# (x11-utils: xdpyinfo tells when the X server answers; python3-pefile reads the programs'
# resources, osslsigncode and openssl sign them with a certificate of the test's own.)
install_missing_packages wine wine64 xvfb xauth x11-utils xdotool imagemagick locales pulseaudio \
    pulseaudio-utils sox python3-pefile osslsigncode openssl
windows="$root/build-windows"
version="$(sed -n 's/^project(miltoka VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
folder="$windows/miltoka-$version-windows-x64"
qt="$(sed -n 's/^Qt6_DIR:PATH=\(.*\)\/lib\/cmake\/Qt6$/\1/p' "$windows/program/CMakeCache.txt")"

# Wine writes menus, file types and caches under the home folder, and its server's socket into
# the runtime folder: it gets a home and folders of its own.
home="$windows/home"
mkdir -p "$home" "$windows/runtime" "$windows/tmp"
chmod 700 "$windows/runtime"
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
    XDG_DATA_HOME="$home/.local/share" XDG_STATE_HOME="$home/.local/state" \
    XDG_RUNTIME_DIR="$windows/runtime" TMPDIR="$windows/tmp"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine reads arguments and file names outside ASCII only where the locale is installed: the
# installer's tests have them in a folder of their own.
locales="$windows/locales"
mkdir -p "$locales"
for locale in en_US ja_JP; do
    [ -d "$locales/$locale.UTF-8" ] || localedef -i "$locale" -f UTF-8 "$locales/$locale.UTF-8"
done
# A Windows set to Japanese, where most tests run, and one set to English: wine takes the
# language and the ANSI code page from the locale's name. Windows' own Japanese interface
# fonts ("MS UI Gothic", to which its interface fonts link for Japanese, and "ＭＳ Ｐゴシック",
# the installer's Japanese font) are IPA P Gothic here, which has their metrics.
prepare_prefix() {
    export WINEPREFIX="$1"
    [ -f "$WINEPREFIX/.prepared" ] && return
    rm -rf "$WINEPREFIX"
    env DISPLAY='' LC_ALL="$2" timeout 300 wineboot -i >/dev/null 2>&1
    for font in "MS UI Gothic" "ＭＳ Ｐゴシック"; do
        env DISPLAY='' LOCPATH="$locales" LC_ALL=ja_JP.UTF-8 timeout 60 wine reg add \
            'HKCU\Software\Wine\Fonts\Replacements' /v "$font" /d IPAPGothic /f >/dev/null 2>&1
    done
    timeout 60 wineserver -w
    touch "$WINEPREFIX/.prepared"
}
prepare_prefix "$windows/wineprefix-en" en_US.UTF-8
prepare_prefix "$windows/wineprefix" ja_JP.UTF-8
# (A server that has ended already answers with an error.)
end_both_wines() {
    local prefix
    for prefix in "$windows/wineprefix-en" "$windows/wineprefix"; do
        WINEPREFIX="$prefix" end_wine || true
    done
}
trap 'end_both_wines; stop_xvfb' EXIT
start_xvfb
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
user_key='HKCU\Software\QtProject'
registry_holds() { env LC_ALL=ja_JP.UTF-8 timeout 60 wine reg query "$1" >/dev/null 2>&1; }
registry_holds "$user_key" && fail "the registry holds $user_key before the tests"

# The test programs, with Qt's DLLs and plugins, and beside them the program's Japanese texts of
# Qt; the offscreen platform finds fonts only in QT_QPA_FONTDIR.
cp -r "$folder/translations" "$windows/program/"
QT_QPA_FONTDIR="$(windows_path "$folder/fonts")" QT_PLUGIN_PATH="$(windows_path "$qt/plugins")" \
    WINEPATH="$(windows_path "$qt/bin");$(windows_path "$folder")" \
    ctest --test-dir "$windows/program" --output-on-failure -j "$(nproc)" || fail "test programs"
# tst_menucommands set a custom colour in the colour dialog.
registry_holds "$user_key" && fail "the colour dialog wrote $user_key into the registry"

/usr/bin/python3 "$root/tests/windows/resources_test.py" "$folder" \
    "$windows/miltoka-$version-setup.exe" "$version" || fail "the programs' resources"
bash "$root/tests/windows/signing_test.sh" "$folder" || fail "signing"
/usr/bin/python3 "$root/tests/release/notices_test.py" "$folder" "$windows/notices-arguments.txt" ||
    fail "the folder's notices"
bash "$root/tests/windows/window_test.sh" "$root" "$folder" || fail "the program's window"
bash "$root/tests/windows/speech_test.sh" "$root" "$folder" || fail "the speech program"
[ "$(head -c 3 "$folder/よんでね.txt" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
    fail "よんでね.txt has no byte-order mark, by which every Notepad knows it as UTF-8"

# The installer and the speech program's lifetime on a Japanese and on an English Windows, with
# the pictures of the installer's pages and of the speech window in build-windows/pictures.
pictures="$windows/pictures"
mkdir -p "$pictures"
for system in "wineprefix-en en_US.UTF-8" "wineprefix ja_JP.UTF-8"; do
    read -r prefix locale <<<"$system"
    export WINEPREFIX="$windows/$prefix"
    LOCPATH="$locales" bash "$root/tests/windows/installer_test.sh" \
        "$windows/miltoka-$version-setup.exe" "$folder" "$locale" "$pictures" ||
        fail "the installer under $locale"
    LOCPATH="$locales" bash "$root/tests/windows/lifetime_test.sh" "$root" "$folder" "$locale" \
        "$pictures" || fail "the speech program's lifetime under $locale"
    bash "$root/tests/windows/speechwindow_test.sh" "$folder" "$locale" "$pictures" ||
        fail "the speech window under $locale"
    timeout 60 wineserver -w
    registry_holds "$user_key" && fail "the program wrote $user_key into the registry under $locale"
done

if [ "$failures" -eq 0 ]; then echo "Windows tests passed"; else echo "$failures failures"; fi
exit $((failures > 0))
