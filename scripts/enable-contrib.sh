#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
# Lets apt see Debian's contrib area, where Open JTalk's voice is, by adding a sources entry
# beside the machine's own Debian entry (same mirror and key). Does nothing when apt already
# sees contrib. Needs root or sudo.
set -euo pipefail
source "$(dirname "$0")/lib/apt-sources.sh"

if grep -Eqs '^(Components:.*|deb .*)\bcontrib\b' /etc/apt/sources.list /etc/apt/sources.list.d/*; then
    exit 0
fi
codename="$(debian_codename)"
read -r mirror key <<<"$(require_machine_source "$codename")"
key="${key:-/usr/share/keyrings/debian-archive-keyring.gpg}"

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
printf 'Types: deb\nURIs: %s\nSuites: %s %s-updates\nComponents: contrib\nSigned-By: %s\n' \
    "$mirror" "$codename" "$codename" "$key" |
    $sudo tee /etc/apt/sources.list.d/debian-contrib.sources >/dev/null
$sudo apt-get update -q >/dev/null
echo "apt now sees Debian's contrib area (/etc/apt/sources.list.d/debian-contrib.sources)"
