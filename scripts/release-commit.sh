#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the commit this tree is built from and the commit's time in seconds since 1970, on one
# line: from git in a clone, or from packaging/commit.txt in the source archive, which git
# archive fills in. The time is the release's SOURCE_DATE_EPOCH: every date in the artifacts.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$root" log -1 --format='%H %ct'
else
    line="$(tail -n 1 "$root/packaging/commit.txt")"
    [[ "$line" =~ ^[0-9a-f]{40}\ [0-9]+$ ]] ||
        { echo "no commit known: packaging/commit.txt holds '$line'" >&2; exit 1; }
    echo "$line"
fi
