#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the zip of a folder, under the folder's own name, the same bytes for the same files
wherever and whenever it is made: entries sorted, every one dated SOURCE_DATE_EPOCH in UTC, with
no owners and no extra times, and names in UTF-8, flagged so (よんでね.txt unzips by its name
on Windows too).
Usage: make-zip.py FOLDER ZIP"""

import os
import stat
import sys
import time
import zipfile
from pathlib import Path


def main() -> int:
    folder, target = Path(sys.argv[1]), Path(sys.argv[2])
    date = time.gmtime(int(os.environ["SOURCE_DATE_EPOCH"]))[:6]
    paths = sorted([folder, *folder.rglob("*")], key=lambda p: p.relative_to(folder.parent).as_posix())
    with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for path in paths:
            name = path.relative_to(folder.parent).as_posix()
            executable = path.is_dir() or path.stat().st_mode & stat.S_IXUSR
            entry = zipfile.ZipInfo(name + "/" if path.is_dir() else name, date)
            entry.create_system = 3  # Unix, whose permission bits follow
            entry.external_attr = ((stat.S_IFDIR if path.is_dir() else stat.S_IFREG) |
                                   (0o755 if executable else 0o644)) << 16
            if path.is_dir():
                entry.external_attr |= 0x10  # the folder flag of MS-DOS, which Windows reads
                archive.writestr(entry, b"")
            else:
                entry.compress_type = zipfile.ZIP_DEFLATED
                archive.writestr(entry, path.read_bytes())
    return 0


if __name__ == "__main__":
    sys.exit(main())
