#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
"""The notices of a folder ミルトカ is shipped in (the Windows folder or the browser folder):
every file of it is named in licences/README.txt under a work, every licence text the notices
name is there, Qt's LGPL, the fonts' licences and the voice's attribution go with the files
that need them, and the source is said to be found. Then scripts/notices.py is tried on a
folder holding a file it knows nothing of, which it must refuse.
Usage: notices_test.py FOLDER ARGUMENTS
  ARGUMENTS: a file of what build-*.sh gave notices.py besides the folder, one a line."""

import re
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
failures = []


def fail(message: str) -> None:
    print(f"FAIL: {message}")
    failures.append(message)


def main() -> int:
    folder = Path(sys.argv[1])
    notices_arguments = Path(sys.argv[2]).read_text(encoding="utf-8").splitlines()
    licences = folder / "licences"
    readme = (licences / "README.txt").read_text(encoding="utf-8")

    listed = set(re.findall(r"^  (\S.*?)\r?$", readme, re.M))
    shipped = sorted(p.relative_to(folder).as_posix() for p in folder.rglob("*")
                     if p.is_file() and licences not in p.parents)
    for name in shipped:
        if name not in listed:
            fail(f"{name} is in the folder without a notice")

    for text in sorted(set(re.findall(r"[\w.-]+-(?:copyright|LICEN[CS]E[\w.-]*|COPYING)\.txt|"
                                      r"[A-Z]+-3\.0\.txt", readme))):
        if not (licences / text).is_file() or (licences / text).stat().st_size < 200:
            fail(f"the notices name {text}, which licences/ does not hold")

    def needs(pattern: str, text: str, where: str) -> None:
        # (FILE.gz, which the browser folder stores gzipped, needs what FILE needs.)
        if any(re.fullmatch(pattern, name.removesuffix(".gz")) for name in shipped):
            path = licences / where
            if not path.is_file() or text not in path.read_text(encoding="utf-8"):
                fail(f"files like {pattern} ship without {text!r} in licences/{where}")

    needs(r"Qt6\w+\.dll|miltoka\.wasm", "GNU LESSER GENERAL PUBLIC LICENSE", "LGPL-3.0.txt")
    needs(r"Qt6\w+\.dll|miltoka\.wasm", "GNU GENERAL PUBLIC LICENSE", "GPL-3.0.txt")
    needs(r"miltoka\.(exe|wasm)", "version 3 or (at your option) any later version", "README.txt")
    needs(r"fonts/ipag\w*\.ttf", "IPA Font License Agreement", "IPAfont-copyright.txt")
    needs(r"fonts/RocknRoll.*\.ttf", "Open Font License (OFL)", "RocknRoll-copyright.txt")
    needs(r".*\.htsvoice|sounds/.*\.mp3", "Creative Commons Attribution 3.0", "README.txt")
    needs(r".*\.htsvoice|sounds/.*\.mp3", "Nagoya Institute of Technology", "README.txt")
    needs(r"lib(stdc\+\+|gcc_s).*\.dll", "GCC RUNTIME LIBRARY EXCEPTION", "gcc-runtime-copyright.txt")
    needs(r"miltoka\.(exe|wasm)", "-source.tar.gz", "README.txt")
    if "Where the source is" not in readme:
        fail("the notices do not say where the source is")

    # A file of a work the notices know nothing of stops the build.
    with tempfile.TemporaryDirectory() as work:
        (Path(work) / "miltoka.exe").write_bytes(b"")
        (Path(work) / "unknown.dll").write_bytes(b"")
        done = subprocess.run(["/usr/bin/python3", str(ROOT / "scripts/notices.py"),
                               notices_arguments[0], work, *notices_arguments[1:]],
                              capture_output=True, text=True)
        if done.returncode == 0 or "unknown.dll" not in done.stderr:
            fail(f"notices.py took a file it knows nothing of: {done.returncode} {done.stderr}")

    print("notices test passed" if not failures else f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
