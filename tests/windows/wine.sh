# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the Windows build's tests: what they share about wine.

# Ends the wine server of WINEPREFIX and removes the folder of its socket and lock, which wine
# keeps outside the prefix, named by the prefix's device and inode: in /run/user/UID/wine where
# that folder exists, else in a folder wine-XXXXXX of TMPDIR (or /tmp/.wine-UID).
end_wine() {
    timeout 30 wineserver -k 2>/dev/null
    timeout 30 wineserver -w 2>/dev/null
    local device inode server folder
    read -r device inode < <(stat -c '%D %i' "$WINEPREFIX" 2>/dev/null) || return 0
    server="$(printf 'server-%s-%x' "$device" "$inode")"
    for folder in "/run/user/$(id -u)/wine" "/tmp/.wine-$(id -u)" "${TMPDIR:-/tmp}"/wine-*; do
        [ -d "$folder/$server" ] || continue
        rm -rf "${folder:?}/$server"
        rmdir "$folder" 2>/dev/null
    done
    return 0
}

# A path of this machine as a Windows program sees it (wine's drive Z: is /).
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# Prints the id of a window of the Windows program of this class that shows this title. Wine's
# Japanese titles are only in _NET_WM_NAME, which xdotool's search does not read, and its windows
# are not "visible" to xdotool.
wine_window_of() {
    local window
    for window in $(xdotool search --class "$1" 2>/dev/null); do
        # (A window may go between the search and the question.)
        [ "$(xdotool getwindowname "$window" 2>/dev/null)" = "$2" ] && echo "$window" && return 0
    done
    return 1
}

# The same, waiting up to a minute: wine needs a while for a program's first window.
wait_for_wine_window() {
    for _ in $(seq 600); do
        wine_window_of "$1" "$2" && return 0
        sleep 0.1
    done
    return 1
}

# Builds the Windows side of the tests, tests/wine/winhelper.cpp, into DIR/winhelper.exe.
build_winhelper() {
    x86_64-w64-mingw32-g++ -O2 -std=c++20 -static -s -o "$1/winhelper.exe" \
        "$(dirname "${BASH_SOURCE[0]}")/../wine/winhelper.cpp" -luser32 -lshell32
}

# The ids of the running Windows programs of this file name, one a line, through WINHELPER.
wine_processes() {
    env LC_ALL=C.UTF-8 WINEDEBUG=-all timeout 60 wine "$winhelper" processes "$1" 2>/dev/null |
        tr -d '\r'
}
