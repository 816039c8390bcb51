#!/usr/bin/env bash
# Lets apt see Debian's contrib area, where Open JTalk's voice is, by adding a sources entry
# beside the machine's own Debian entry (same mirror and key). Does nothing when apt already
# sees contrib. Needs root or sudo.
set -euo pipefail

if grep -Eqs '^(Components:.*|deb .*)\bcontrib\b' /etc/apt/sources.list /etc/apt/sources.list.d/*; then
    exit 0
fi
# The first Debian entry that serves bookworm: its mirror and its key.
read -r mirror key < <(awk '
    /^URIs:/ { uri = $2 }
    /^Signed-By:/ { signedBy = $2 }
    /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == "bookworm") serves = 1 }
    /^$/ { if (serves && !found) { print uri, signedBy; found = 1 } uri = ""; signedBy = ""; serves = 0 }
    END { if (serves && !found) print uri, signedBy }' /etc/apt/sources.list.d/*.sources 2>/dev/null)
mirror="${mirror:-http://deb.debian.org/debian}"
key="${key:-/usr/share/keyrings/debian-archive-keyring.gpg}"

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
printf 'Types: deb\nURIs: %s\nSuites: bookworm bookworm-updates\nComponents: contrib\nSigned-By: %s\n' \
    "$mirror" "$key" | $sudo tee /etc/apt/sources.list.d/debian-contrib.sources >/dev/null
$sudo apt-get update -q >/dev/null
echo "apt now sees Debian's contrib area (/etc/apt/sources.list.d/debian-contrib.sources)"
