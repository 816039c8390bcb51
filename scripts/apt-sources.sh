# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the scripts that add package sources: the machine's own Debian mirror and key,
# read from its apt configuration, never written into the project.

# The Debian release this machine runs: bookworm, trixie.
debian_codename() {
    sed -n 's/^VERSION_CODENAME=//p' /etc/os-release
}

# "MIRROR KEY" of the first entry of the machine's apt sources that serves SUITE, from the
# deb822 .sources files or the one-line lists; KEY is empty where the entry names none. Prints
# nothing when no entry does.
machine_source() {
    local suite="$1"
    {
        awk -v suite="$suite" '
            /^URIs:/ { uri = $2 }
            /^Signed-By:/ { key = $2 }
            /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == suite) serves = 1 }
            /^[[:space:]]*$/ { if (serves) print uri, key; uri = ""; key = ""; serves = 0 }
            END { if (serves) print uri, key }' /etc/apt/sources.list.d/*.sources 2>/dev/null
        awk -v suite="$suite" '
            $1 == "deb" {
                key = ""; field = 2
                if ($2 ~ /^\[/) {
                    for (; field <= NF && $field !~ /\]$/; field++)
                        if ($field ~ /signed-by=/) { key = $field; sub(/.*signed-by=/, "", key) }
                    if ($field ~ /signed-by=/) { key = $field; sub(/.*signed-by=/, "", key) }
                    sub(/\]$/, "", key); field++
                }
                if ($(field + 1) == suite) print $field, key
            }' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null
    } | head -n 1
}

# Stops with a clear message when the machine's apt names no mirror for SUITE.
require_machine_source() {
    local suite="$1" found
    found="$(machine_source "$suite")"
    if [ -z "$found" ]; then
        echo "The machine's apt sources name no Debian mirror for $suite (in /etc/apt/sources.list" \
            "or /etc/apt/sources.list.d/); add the machine's Debian entry first." >&2
        exit 1
    fi
    echo "$found"
}

# Runs a command of apt's as this user. apt checks signatures with gpg in a home of its own,
# for which gpg makes a folder in /run/user/UID/gnupg that outlives it: the empty ones made
# meanwhile go again.
without_gpg_leftovers() {
    local sockets="/run/user/$(id -u)/gnupg" before folder existed="" status=0
    [ -d "$sockets" ] && existed=1
    before="$(ls "$sockets" 2>/dev/null || true)"
    "$@" || status=$?
    for folder in $(comm -13 <(echo "$before") <(ls "$sockets" 2>/dev/null || true)); do
        rmdir "$sockets/$folder" 2>/dev/null || true
    done
    [ -n "$existed" ] || rmdir "$sockets" 2>/dev/null || true
    return "$status"
}

# Unpacks Debian's source package PACKAGE (or PACKAGE=VERSION) into the folder DEST, fetched
# from the machine's own mirror through a deb-src list of its own in WORK, so that the machine's
# apt configuration is left as it is. Debian's patch series is applied, its security fixes
# among them. Without a version, the newest one the mirror can hand over is taken,
# of this release or of Debian 12: a mirror may lack one release's source of a package and still
# have the other's, of the same program.
fetch_debian_source() {
    local package="${1%%=*}" wanted="" dest="$2" work="$3" mirror signed suites version
    [[ "$1" == *=* ]] && wanted="${1#*=}"
    read -r mirror signed <<<"$(require_machine_source "$(debian_codename)")"
    suites="$(debian_codename)"
    [ "$suites" = bookworm ] || suites+=" bookworm"
    mkdir -p "$work/parts" "$work/lists/partial" "$work/cache/archives/partial"
    printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\n%s\n' "$mirror" "$suites" \
        "${signed:+Signed-By: $signed}" >"$work/parts/debian-src.sources"
    local apt_private=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$work/parts"
                       -o Dir::State::Lists="$work/lists" -o Dir::Cache="$work/cache"
                       -o APT::Sandbox::User="$(id -un)")
    without_gpg_leftovers apt-get "${apt_private[@]}" update -q >/dev/null
    local versions="$wanted"
    [ -n "$versions" ] || versions="$(apt-cache "${apt_private[@]}" showsrc "$package" |
        awk -v name="$package" '$1 == "Package:" { ours = ($2 == name) } ours && $1 == "Version:" { print $2 }' |
        sort -ruV)"
    for version in $versions; do
        rm -f "$work"/*.dsc
        if (cd "$work" && without_gpg_leftovers apt-get "${apt_private[@]}" source --download-only -q \
                "$package=$version" >/dev/null 2>&1); then
            rm -rf "$dest"
            # apt has checked every file against the mirror's signed index; dpkg-source's own
            # check of the signature, with no Debian keyring here, proves nothing and leaves
            # gpg's sockets in the user's runtime folder.
            (cd "$work" && dpkg-source --no-check -x ./*.dsc "$dest" >/dev/null 2>&1)
            # dpkg-source leaves the upstream tarball beside what it unpacked.
            rm -f "$(dirname "$dest")"/*.orig.tar.*
            return 0
        fi
    done
    echo "The mirror $mirror hands over no source of $package${wanted:+ $wanted}." >&2
    return 1
}
