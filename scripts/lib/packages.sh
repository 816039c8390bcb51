# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the scripts that install Debian packages. Every package their installs bring, with
# all that comes with it, is listed in build/installed-by-setup.txt, which scripts/undo-setup.sh
# reads to take them away again.

packages_record="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/build/installed-by-setup.txt"

# Whether PACKAGE is installed.
package_installed() {
    local status
    status="$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" || return 1
    [ "$status" = "install ok installed" ]
}

# Whether apt could install PACKAGE, from the lists it has. (apt-cache's answer is read whole:
# a grep that stops at its first match would end apt-cache early, and pipefail would take that
# for a failure.)
package_offered() {
    local policy
    policy="$(apt-cache policy "$1" 2>/dev/null)" || return 1
    [[ "$policy" =~ Candidate:\ [0-9] ]]
}

# Prints those of the given packages that are not installed, one a line.
missing_packages() {
    local package
    for package; do
        package_installed "$package" || echo "$package"
    done
}

# Runs apt-get with its arguments, as root or through sudo. It waits for another apt that holds
# the package lock (an automatic upgrade, or a second build beside this one) instead of failing.
as_root_apt_get() {
    if [ "$(id -u)" -eq 0 ]; then
        env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 "$@"
    elif command -v sudo >/dev/null; then
        # Through env, so that the setting reaches apt past sudo.
        sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 "$@"
    else
        echo "apt-get $1 needs root: run this as root, or install sudo." >&2
        return 1
    fi
}

# Every installed package, one a line, sorted.
installed_packages() {
    dpkg-query -W -f='${binary:Package} ${db:Status-Status}\n' | awk '$2 == "installed" { print $1 }' |
        sort
}

# Installs the given packages, and lists in the record every package that came with them.
install_packages() {
    [ "$#" -gt 0 ] || return 0
    local before
    before="$(installed_packages)"
    echo "Installing: $*"
    as_root_apt_get install -y -q --no-install-recommends "$@"
    mkdir -p "$(dirname "$packages_record")"
    comm -13 <(echo "$before") <(installed_packages) >>"$packages_record"
}

# Installs those of the given packages that are missing, with apt's lists brought up to date
# first.
install_missing_packages() {
    local missing
    mapfile -t missing < <(missing_packages "$@")
    [ "${#missing[@]}" -eq 0 ] && return 0
    as_root_apt_get update -q
    install_packages "${missing[@]}"
}
