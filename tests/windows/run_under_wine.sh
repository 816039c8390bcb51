#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
# CTest's runner for the Windows build's test programs: runs one under wine. Wine hands a
# Windows program none of the QT_* settings, so cmd sets them inside; and QtTest writes nothing
# to wine's standard output, so its report goes to a file, shown afterwards.
# Usage: run_under_wine.sh PROGRAM.exe [ARGUMENTS...]   (WINEPREFIX set by the caller)
set -uo pipefail

source "$(dirname "$0")/wine.sh"

program="$1"
shift
report="$(mktemp --suffix=.txt)"
trap 'rm -f "$report"' EXIT
settings=""
while IFS= read -r setting; do
    settings+="set ${setting}&& "
done < <(env | grep '^QT_')
env LC_ALL=ja_JP.UTF-8 WINEDEBUG=-all timeout 300 \
    wine cmd /c "${settings}$(windows_path "$program") $* -o $(windows_path "$report"),txt" \
    </dev/null >/dev/null 2>&1
status=$?
tr -d '\r' <"$report"
exit "$status"
