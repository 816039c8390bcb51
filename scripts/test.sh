#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds ミルトカ and runs every test. Where apt offers Open JTalk's
# voice, the set-up has installed it, and the tests that speak with it fail rather than skip
# without it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh" --tests --quiet
source "$root/scripts/lib/utf8.sh"
source "$root/scripts/lib/packages.sh"
package_offered hts-voice-nitech-jp-atr503-m001 && export MILTOKA_EXPECT_VOICE="${MILTOKA_EXPECT_VOICE:-1}"
# Every file states its copyright and licence, and every licence named has its text in LICENSES/.
# In a clone, reuse skips what git ignores (the build folders); an unpacked source archive has no
# git, so it is checked as a copy without them.
# (One process: reuse's pool of workers needs shared memory, which a chroot may lack.)
lint() {
    reuse --no-multiprocessing --root "$1" lint --quiet ||
        { reuse --no-multiprocessing --root "$1" lint; exit 1; }
}
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    lint "$root"
else
    sources="$(mktemp -d)"
    trap 'rm -rf "$sources"' EXIT
    tar -C "$root" --exclude=./build --exclude='./build-*' --exclude=./dist \
        --exclude=__pycache__ -c . | tar -C "$sources" -x
    lint "$sources"
fi
ctest --test-dir "$root/build" --output-on-failure -j "$(nproc)"
