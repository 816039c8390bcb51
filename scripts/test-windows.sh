#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
# Tests the Windows build of scripts/build-windows.sh under wine: every test program of that
# build (CTest runs each under wine), then the real program's window on an X server beside the
# Linux build's, the speech program, then the installer: installed, started, uninstalled; and
# all the while nothing is written to the registry. Runs in a wine prefix of its own, in
# build-windows/.
# Usage: scripts/test-windows.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/xvfb.sh"
source "$root/scripts/packages.sh"
source "$root/tests/windows/wine.sh"
# (x11-utils: xdpyinfo tells when the X server answers.)
install_missing_packages wine wine64 xvfb xauth x11-utils xdotool imagemagick locales pulseaudio \
    pulseaudio-utils sox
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
export WINEPREFIX="$windows/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/.ready" ]; then
    rm -rf "$WINEPREFIX"
    env DISPLAY='' LC_ALL=ja_JP.UTF-8 timeout 300 wineboot -i >/dev/null 2>&1
    timeout 60 wineserver -w
    touch "$WINEPREFIX/.ready"
fi
trap 'end_wine; stop_xvfb' EXIT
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

bash "$root/tests/windows/window_test.sh" "$root" "$folder" || fail "the program's window"
bash "$root/tests/windows/speech_test.sh" "$root" "$folder" || fail "the speech program"
bash "$root/tests/windows/installer_test.sh" "$windows/miltoka-$version-setup.exe" "$folder" ||
    fail "the installer"
registry_holds "$user_key" && fail "the program wrote $user_key into the registry"

if [ "$failures" -eq 0 ]; then echo "Windows tests passed"; else echo "$failures failures"; fi
exit $((failures > 0))
