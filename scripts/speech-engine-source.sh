#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the folder that holds Debian's sources of Open JTalk (open-jtalk/) and its synthesiser
# (htsengine/), which the speech program is built with; fetches them the first time, from the
# machine's own Debian mirror, into a cache outside the clone. Needs apt and dpkg-dev. Debian's
# patches apply as they are: those that change the packages' own build are unused by ours.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/lib/apt-sources.sh"

folder="${XDG_CACHE_HOME:-$HOME/.cache}/miltoka/speech-engine-$(debian_codename)-patched"
if [ ! -f "$folder/.complete" ]; then
    rm -rf "$folder"
    mkdir -p "$folder/download"
    fetch_debian_source open-jtalk "$folder/open-jtalk" "$folder/download/open-jtalk" >&2
    fetch_debian_source htsengine "$folder/htsengine" "$folder/download/htsengine" >&2
    # The dictionary's source: Debian's compiled dictionary is the one read.
    rm -rf "$folder/download" "$folder/open-jtalk/mecab-naist-jdic"
    touch "$folder/.complete"
fi
echo "$folder"
