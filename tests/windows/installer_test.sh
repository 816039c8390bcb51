#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
# The installer under wine, on a Windows of the given language: its pages (the licences first)
# and the uninstaller's in that language, clicked through and photographed; a silent install
# for the current user, with the Start menu's shortcut and the entry in the list of installed
# apps, which names the publisher and the size; the installed program starts from the
# shortcut's path. While ミルトカ runs, neither the uninstaller nor an upgrade touches a file,
# and both say so (a non-zero status silently, a question to retry interactively); a speech
# program left running is ended by them. An upgrade that succeeds has replaced every file; an
# install into another folder replaces the first one; the uninstaller leaves no file, folder,
# shortcut or registry key of it, and no folder that was there before the install goes.
# Usage: installer_test.sh SETUP.exe FOLDER LOCALE PICTURES
#   (WINEPREFIX, LOCPATH with LOCALE, and DISPLAY set by the caller)
set -uo pipefail
setup="$1"
folder="$2"
locale="$3"
pictures="$4"
source "$(dirname "$0")/wine.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
build_winhelper "$work" || exit 1
winhelper="$work/winhelper.exe"
fail_context="$locale"
source "$(dirname "$0")/../lib.sh"
wine_run() { env LC_ALL="$locale" WINEDEBUG=-all timeout 120 wine "$@" 2>/dev/null | tr -d '\r'; }
# The exit status of a Windows program.
wine_status() { env LC_ALL="$locale" WINEDEBUG=-all timeout 120 wine "$@" >/dev/null 2>&1; }
wait_until() { for _ in $(seq 300); do "$@" && return 0; sleep 0.1; done; return 1; }
# The shown windows of the program of this class (wine's 1 × 1 helpers left out), largest first:
# a page, then the question asked over it.
shown_windows() {
    local window
    for window in $(xdotool search --class "^$1\$" 2>/dev/null); do
        xwininfo -id "$window" 2>/dev/null | awk -v id="$window" '
            /IsViewable/ { shown = 1 } /Width:/ { width = $2 } /Height:/ { height = $2 }
            END { if (shown && width * height > 1) print width * height, id }'
    done | sort -rn | cut -d' ' -f2
}
shown() { [ "$(shown_windows "$1" | wc -l)" -ge "${2:-1}" ]; }
# The screen, once the program of this class shows a window, with its windows raised above
# ミルトカ's: the installer's page or its question.
photograph() {
    local window
    wait_until shown "$2" || fail "$2 shows no window for $1"
    sleep 1
    for window in $(shown_windows "$2"); do
        xdotool windowraise "$window" 2>/dev/null
    done
    sleep 0.5
    import -window root "$pictures/$1-${locale%%.*}.png"
}
# Presses the button of this control id on the program's page or question (1: the page's next
# step, 4: a question's Retry), as a click would, whichever window has the keyboard.
press_button() {
    env LC_ALL=C.UTF-8 WINEDEBUG=-all timeout 60 wine "$winhelper" press "$1" "$2" >/dev/null 2>&1
}
press() { wait_until press_button "$1" "$2" || fail "no button $2 to press in $1"; }
# Waits for the program's wizard to show its page with the control of this id (1000: the
# licence's text, 1019: the folder's field), so that a press lands on that page.
shows_control() {
    env LC_ALL=C.UTF-8 WINEDEBUG=-all timeout 60 wine "$winhelper" shows "$1" "$2" >/dev/null 2>&1
}
on_page() { wait_until shows_control "$1" "$2" || fail "$1 did not show its $3 page"; }

profile="$WINEPREFIX/drive_c/users/$(id -un)"
programs="$profile/AppData/Local/Programs"
installed="$programs/miltoka"
installed_windows='C:\users\'"$(id -un)"'\AppData\Local\Programs\miltoka'
shortcut="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/ミルトカ.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\miltoka'
expected="$(cd "$folder" && find . -type f | sort)"

# Every file of the build is in the folder, the same.
same_files() {
    local actual
    actual="$(cd "$1" 2>/dev/null && find . -type f ! -name uninstall.exe | sort)"
    [ "$actual" = "$expected" ] || {
        echo "files differ: $(diff <(echo "$expected") <(echo "$actual") | tr '\n' ' ')"
        return 1
    }
    (cd "$folder" && find . -type f -print0 | xargs -0 -I{} cmp -s {} "$1/{}" || {
        echo "a file differs from the build's"
        return 1
    })
}
running() { [ -n "$(wine_processes "$1")" ]; }
neither_runs() { ! running miltoka.exe && ! running quibrane.exe; }
# Waits for the uninstaller's copy of itself in the temporary folder.
uninstall() { wine_run "$1/uninstall.exe" /S; timeout 120 wineserver -w; }

programs_before=absent
[ -e "$programs" ] && programs_before=present

# The pages, in the system's language: the licences, to agree to; the folder; then the end,
# which starts ミルトカ.
env LC_ALL="$locale" WINEDEBUG=-all timeout 300 wine "$setup" >/dev/null 2>&1 &
wait_until running "$(basename "$setup")" || fail "the installer did not start"
on_page "$(basename "$setup")" 1000 licence
photograph installer-licence "$(basename "$setup")"
press "$(basename "$setup")" 1 # 同意する / I Agree
on_page "$(basename "$setup")" 1019 folder
photograph installer-folder "$(basename "$setup")"
press "$(basename "$setup")" 1 # インストール / Install
wait_until test -f "$installed/uninstall.exe" || fail "the interactive install installed nothing"
sleep 3
photograph installer-finished "$(basename "$setup")"
press "$(basename "$setup")" 1 # 完了 / Finish, with ミルトカ started
wait_until running miltoka.exe || fail "the installer's last page did not start ミルトカ"
# The uninstaller asks for ミルトカ to be closed and waits; then it uninstalls.
env LC_ALL="$locale" WINEDEBUG=-all timeout 300 wine "$installed/uninstall.exe" >/dev/null 2>&1 &
# (It runs as a copy of itself, Un.exe, in the temporary folder.)
wait_until running Un.exe || fail "the uninstaller did not start"
photograph uninstaller-confirm un.exe
press Un.exe 1 # アンインストール / Uninstall
# Its question is a second window.
wait_until shown un.exe 2 || fail "the uninstaller asked nothing while ミルトカ ran"
photograph uninstaller-close-miltoka un.exe
same_files "$installed" || fail "the uninstaller touched the install while ミルトカ ran"
wine_run taskkill /IM miltoka.exe >/dev/null
wait_until neither_runs || fail "ミルトカ or its speech program did not end"
press Un.exe 4 # 再試行 / Retry
wait_until test ! -e "$installed/miltoka.exe" || fail "the uninstaller did not go on after Retry"
sleep 2
photograph uninstaller-finished un.exe
press Un.exe 1 # 閉じる / Close
timeout 120 wineserver -w
[ ! -e "$installed" ] || fail "the interactive uninstall left: $(cd "$installed" && find . | tr '\n' ' ')"

wine_run "$setup" /S
timeout 120 wineserver -w
same_files "$installed" || fail "the installed files"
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
    [[ "$entry" == *"$value"* ]] || fail "the apps list's entry lacks $value: $entry"
done
# The size in KiB, as the folder holds it.
size="$(echo "$entry" | sed -n 's/.*EstimatedSize    REG_DWORD    \(0x[0-9a-f]*\).*/\1/p')"
folder_size="$(du -sk --apparent-size "$installed" | cut -f1)"
[ -n "$size" ] && [ $((size)) -ge $((folder_size * 95 / 100)) ] &&
    [ $((size)) -le $((folder_size * 105 / 100)) ] ||
    fail "the apps list gives the size as ${size:-nothing}, the folder holds $folder_size KiB"

# Started from where the shortcut points, ミルトカ holds the install: the uninstaller (run in
# its folder, for its status) and an upgrade end with a non-zero status, and leave every file.
env LC_ALL="$locale" WINEDEBUG=-all timeout 300 wine "$installed/miltoka.exe" >/dev/null 2>&1 &
wait_for_wine_window miltoka.exe ミルトカ >/dev/null || fail "the installed program showed no window"
wine_status "$installed/uninstall.exe" /S "_?=$installed_windows" &&
    fail "the uninstaller succeeded while ミルトカ ran"
# (Its copy in the temporary folder cannot be waited for while ミルトカ runs: it is given time.)
wine_run "$installed/uninstall.exe" /S
sleep 5
same_files "$installed" || fail "the uninstaller touched the install while ミルトカ ran"
[[ "$(wine_run reg query "$key")" == *miltoka* ]] || fail "the apps list's entry went while ミルトカ ran"
wine_status "$setup" /S && fail "the upgrade succeeded while ミルトカ ran"
same_files "$installed" || fail "the upgrade touched the install while ミルトカ ran"
wine_run taskkill /IM miltoka.exe >/dev/null
wait_until neither_runs || fail "ミルトカ and its speech program did not end"

# A speech program left running alone is ended by the upgrade, which replaces every file (each
# is made to differ first, as an older version's would).
find "$installed" -type f ! -name uninstall.exe -exec sh -c 'printf x >>"$1"' _ {} \;
env LC_ALL="$locale" WINEDEBUG=-all timeout 300 wine "$installed/quibrane.exe" >/dev/null 2>&1 &
wait_until running quibrane.exe || fail "the speech program did not start"
wine_status "$setup" /S || fail "the upgrade failed with only the speech program running"
running quibrane.exe && fail "the upgrade left the speech program running"
same_files "$installed" || fail "the upgrade did not replace every file"

# Installed into another folder, it replaces the first install; its uninstaller then takes
# away the folder it made, and leaves the one that was there before.
teacher="$WINEPREFIX/drive_c/Teacher"
mkdir -p "$teacher"
wine_status "$setup" /S '/D=C:\Teacher\miltoka' || fail "the install into another folder failed"
timeout 120 wineserver -w
same_files "$teacher/miltoka" || fail "the install in C:\\Teacher\\miltoka"
[ ! -e "$installed" ] || fail "the first install was left: $(cd "$installed" && find . | head -3 | tr '\n' ' ')"
uninstall "$teacher/miltoka"
[ ! -e "$teacher/miltoka" ] || fail "left behind in C:\\Teacher\\miltoka: $(cd "$teacher/miltoka" && find . | tr '\n' ' ')"
[ -d "$teacher" ] || fail "the uninstaller removed C:\\Teacher, which was there before"
rmdir "$teacher"

programs_after=absent
[ -e "$programs" ] && programs_after=present
[ "$programs_after" = "$programs_before" ] ||
    fail "the user's Programs folder was $programs_before before the install, is $programs_after after the uninstall"
[ ! -e "$shortcut" ] || fail "the Start menu shortcut is left"
[[ "$(wine_run reg query "$key")" == *miltoka* ]] && fail "the apps list's entry is left"

if [ "$failures" -eq 0 ]; then echo "installer test passed ($locale)"; fi
exit $((failures > 0))
