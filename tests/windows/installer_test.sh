#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
# The installer under wine: it installs silently for the current user, with the Start menu's
# shortcut and the entry in the list of installed apps, which names the publisher and the size;
# the installed program starts from the shortcut's path; the uninstaller leaves no file, folder,
# shortcut or registry key of it.
# Usage: installer_test.sh SETUP.exe FOLDER   (WINEPREFIX and DISPLAY set by the caller)
set -uo pipefail
setup="$1"
folder="$2"
source "$(dirname "$0")/wine.sh"
source "$(dirname "$0")/../../scripts/lib/utf8.sh"
source "$(dirname "$0")/../lib.sh"
# Wine writes Japanese file names only where the locale's characters are UTF-8, and ja_JP.UTF-8
# need not be installed: C.UTF-8 is on every Debian system.
wine_run() { env LC_ALL=C.UTF-8 WINEDEBUG=-all timeout 120 wine "$@" 2>/dev/null | tr -d '\r'; }

profile="$WINEPREFIX/drive_c/users/$(id -un)"
installed="$profile/AppData/Local/Programs/miltoka"
shortcut="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/ミルトカ.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\miltoka'

programs="$profile/AppData/Local/Programs"
programs_before=absent
[ -e "$programs" ] && programs_before=present

wine_run "$setup" /S
timeout 120 wineserver -w
expected="$(cd "$folder" && find . -type f | sort)"
actual="$(cd "$installed" 2>/dev/null && find . -type f ! -name uninstall.exe | sort)"
[ "$actual" = "$expected" ] || fail "installed files differ: $(diff <(echo "$expected") <(echo "$actual") | tr '\n' ' ')"
[ -f "$installed/uninstall.exe" ] || fail "no uninstaller"
[ -f "$shortcut" ] || fail "no Start menu shortcut"
# The shortcut names the program by its path.
grep -qa 'Programs\\miltoka\\miltoka.exe' "$shortcut" ||
    fail "the shortcut does not point at the installed miltoka.exe"
# reg writes in the console's code page: Shift-JIS under a Japanese locale.
entry="$(env LC_ALL=ja_JP.UTF-8 WINEDEBUG=-all timeout 60 wine reg query "$key" 2>/dev/null |
    iconv -f CP932 -t UTF-8 | tr -d '\r')"
for value in "DisplayName    REG_SZ    ミルトカ" "UninstallString" "DisplayVersion" \
    "Publisher    REG_SZ    ミルトカ"; do
    echo "$entry" | grep -q "$value" || fail "the apps list's entry lacks $value: $entry"
done
# The size in KiB, as the folder holds it.
size="$(echo "$entry" | sed -n 's/.*EstimatedSize    REG_DWORD    \(0x[0-9a-f]*\).*/\1/p')"
folder_size="$(du -sk --apparent-size "$installed" | cut -f1)"
[ -n "$size" ] && [ $((size)) -ge $((folder_size * 95 / 100)) ] &&
    [ $((size)) -le $((folder_size * 105 / 100)) ] ||
    fail "the apps list gives the size as ${size:-nothing}, the folder holds $folder_size KiB"

# Started from where the shortcut points.
env LC_ALL=C.UTF-8 WINEDEBUG=-all timeout 60 wine "$installed/miltoka.exe" >/dev/null 2>&1 &
program=$!
wait_for_wine_window miltoka.exe ミルトカ >/dev/null || fail "the installed program showed no window"
kill "$program" 2>/dev/null
timeout 30 wineserver -k 2>/dev/null
wait "$program" 2>/dev/null

# The uninstaller runs a copy of itself from the temporary folder, which is waited for.
wine_run "$installed/uninstall.exe" /S
timeout 120 wineserver -w
[ ! -e "$installed" ] || fail "left behind: $(cd "$installed" && find . | tr '\n' ' ')"
programs_after=absent
[ -e "$programs" ] && programs_after=present
[ "$programs_after" = "$programs_before" ] ||
    fail "the user's Programs folder was $programs_before before the install, is $programs_after after the uninstall"
[ ! -e "$shortcut" ] || fail "the Start menu shortcut is left"
wine_run reg query "$key" | grep -q miltoka && fail "the apps list's entry is left"

if [ "$failures" -eq 0 ]; then echo "installer test passed"; fi
exit $((failures > 0))
