# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the scripts that make artifacts, so that the same commit makes the same bytes: every
# date in them is the commit's (SOURCE_DATE_EPOCH, which compilers and tools read too), and
# archives hold their files sorted, with that date, without owners.
export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(bash "$(dirname "${BASH_SOURCE[0]}")/release-commit.sh" | cut -d' ' -f2)}"

# Gives every file and folder under PATH the commit's date.
set_commit_date() {
    find "$1" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
}

# make_zip FOLDER ZIP: the zip of FOLDER, under its own name, with its files at the commit's date
# too (scripts/make-zip.py).
make_zip() {
    set_commit_date "$1"
    rm -f "$2"
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/make-zip.py" "$1" "$2"
}
