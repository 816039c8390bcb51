#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package built by CPack from the install: its name, its files, what it depends on,
# and no tag at all from lintian. Usage: package_test.sh BUILD_DIR
set -uo pipefail

build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

source "$here/../lib.sh"

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work") >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; exit 1; }
package="$work/miltoka_1.5_$(dpkg --print-architecture).deb"
[ -f "$package" ] || { echo "FAIL: no $(basename "$package"): $(ls "$work")"; exit 1; }

dpkg-deb --fsys-tarfile "$package" | tar -t | grep -v '/$' | sed 's|^\./usr/||' |
    LC_ALL=C sort >"$work/files"
diff -u "$here/installed-files.txt" "$work/files" >"$work/files.diff" ||
    fail "packaged files differ: $(cat "$work/files.diff")"

depends=$(dpkg-deb -f "$package" Depends)
for needed in fonts-ipafont-gothic fonts-rocknroll espeak-ng libqt6widgets6 libx11-6; do
    grep -q "\b$needed\b" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
# The speech program plays through the sound server's library and ALSA's (libasound2t64 on
# Debian 13), no player program.
for needed in libpulse0 libasound2; do
    grep -q "\b$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
grep -q "utils" <<<"$depends" && fail "Depends names a player: $depends"
# The pictures are drawn at build time: nothing of Qt SVG is needed to run.
grep -q "svg" <<<"$depends" && fail "Depends names Qt SVG: $depends"
grep -q "open-jtalk" <<<"$(dpkg-deb -f "$package" Recommends)" || fail "Open JTalk is not recommended"

# The copyright file is in Debian's machine-readable format, which lintian then checks too.
# (Read whole: a reader that stops early would end the writers of the pipe with SIGPIPE.)
copyright="$(dpkg-deb --fsys-tarfile "$package" | tar -xO ./usr/share/doc/miltoka/copyright)"
[ "${copyright%%$'\n'*}" = 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ] ||
    fail "the copyright file is not in the machine-readable format"

# Not a single tag, down to the pedantic ones: hardened, stripped binaries among them.
TMPDIR="$work" lintian --info --pedantic "$package" >"$work/lintian.log" 2>&1
grep -E '^[EWIPXO]: ' "$work/lintian.log" && fail "lintian tags the package: $(cat "$work/lintian.log")"

if [ "$failures" -eq 0 ]; then echo "package test passed"; else echo "$failures failures"; fi
exit $((failures > 0))
