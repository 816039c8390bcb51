#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes back what the set-up did to this system: purges every package that setup.sh,
# build-windows.sh and test-windows.sh installed, with all that came with them (as listed in
# build/installed-by-setup.txt), removes the sources entry of enable-contrib.sh, and the cache
# ~/.cache/miltoka (Open JTalk's and Qt's sources, the Qt built for Windows). Stops before
# removing anything when a package installed since needs one of them. The clone, with its build
# folders, is left for you to delete.
# Usage: scripts/undo-setup.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/packages.sh"

if [ -f "$packages_record" ]; then
    mapfile -t recorded < <(sort -u "$packages_record")
    mapfile -t present < <(comm -12 <(printf '%s\n' "${recorded[@]}") <(installed_packages))
    if [ "${#present[@]}" -gt 0 ]; then
        # apt-get names the packages it would remove as "Purg NAME [VERSION]".
        mapfile -t removed < <(apt-get -s purge "${present[@]}" | awk '$1 == "Purg" { print $2 }' | sort)
        mapfile -t others < <(comm -13 <(printf '%s\n' "${present[@]}" | sed 's/:.*//' | sort -u) \
                                       <(printf '%s\n' "${removed[@]}" | sed 's/:.*//' | sort -u))
        if [ "${#others[@]}" -gt 0 ]; then
            echo "These packages, not installed by the set-up, need some of its packages: ${others[*]}." \
                "Remove them first, or keep the set-up's packages; nothing was removed." >&2
            exit 1
        fi
        echo "Removing ${#present[@]} packages that the set-up installed"
        # Their folders, for the empty ones that the packages' programs made inside them at run
        # time (chromium's extensions folder), which the purge leaves.
        mapfile -t folders < <(dpkg-query -L "${removed[@]}" 2>/dev/null | grep '^/usr/' |
                                   while read -r path; do [ -d "$path" ] && echo "$path"; done | sort -u)
        as_root_apt_get purge -y -q "${present[@]}"
        for folder in "${folders[@]}"; do
            [ -d "$folder" ] && ! dpkg-query -S "$folder" >/dev/null 2>&1 || continue
            if [ "$(id -u)" -eq 0 ]; then
                find "$folder" -depth -type d -empty -delete
            else
                sudo find "$folder" -depth -type d -empty -delete
            fi
        done
    fi
    rm -f "$packages_record"
fi

contrib=/etc/apt/sources.list.d/debian-contrib.sources
if [ -f "$contrib" ]; then
    if [ "$(id -u)" -eq 0 ]; then rm -f "$contrib"; else sudo rm -f "$contrib"; fi
    as_root_apt_get update -q >/dev/null
    echo "Removed $contrib"
fi

cache="${XDG_CACHE_HOME:-$HOME/.cache}/miltoka"
if [ -d "$cache" ]; then
    rm -rf "$cache"
    echo "Removed $cache"
fi
