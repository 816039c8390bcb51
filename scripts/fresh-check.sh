#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
# Tries every route of the README as a new user would, each in a freshly made minimal Debian 12
# and 13 system with no locale set, from a clone of this repository's committed main, in the
# README's order:
#   run      bash scripts/run.sh: the window and the speech program come up and end when closed,
#            and nothing only the tests need is installed (Debian 12 as root and as a user with
#            sudo, Debian 13 as root);
#   package  bash scripts/setup.sh, then cpack -G DEB, then apt install of the package into
#            another fresh system, started from its menu command and purged;
#   tests    bash scripts/test.sh (Debian 12 as a user with sudo, Debian 13 as root), leaving
#            the home folder as it found it apart from ~/.cache/miltoka;
#   voice    bash scripts/enable-contrib.sh && bash scripts/setup.sh: Open JTalk's voice is
#            installed and the speech window shows it;
#   windows  bash scripts/enable-contrib.sh, then bash scripts/build-windows.sh and
#            bash scripts/test-windows.sh, as root;
#   web      the same with build-web.sh and test-web.sh;
# and after each but run and package, bash scripts/undo-setup.sh, which must bring the packages,
# the size of /usr and every path in it back to what they were. Each route must leave the home
# folder, /tmp and the runtime folder as it found them, but for ~/.cache/miltoka. What each
# command installed is written into the table between the install-figures marks of the README.
# Not one of the tests: it downloads some hundreds of MB. Run as root.
# Usage: scripts/fresh-check.sh [WORK_DIR [ROUTE[:RELEASE]...]]
#   (default: build-fresh/, run, package, tests and voice on both releases; e.g. tests:trixie,
#   web:bookworm)
set -uo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mkdir -p "${1:-$root/build-fresh}" && cd "${1:-$root/build-fresh}" && pwd)"
shift $(($# > 0))
[ "$#" -gt 0 ] || set -- run package tests voice
routes=("$@")
logs="$work/logs"
mkdir -p "$logs" "$work/apt-archives"
source "$root/scripts/lib/xvfb.sh"
source "$root/scripts/lib/apt-sources.sh"
source "$root/tests/lib.sh"

[ "$(id -u)" -eq 0 ] || { echo "fresh-check.sh makes a system root with debootstrap: run it as root" >&2; exit 2; }
closewindow="$root/build/tests/closewindow"
[ -x "$closewindow" ] || { echo "build the project first (bash scripts/test.sh)" >&2; exit 2; }
command -v debootstrap >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -q debootstrap >/dev/null

step() { echo "== $*"; }
pass() { echo "PASS: $*"; }

# The machine's own Debian mirror and security archive, which serve the other release too.
machine="$(debian_codename)"
read -r mirror _ <<<"$(require_machine_source "$machine")"
read -r security _ <<<"$(machine_source "$machine-security")"
# One package cache per release: the two releases' files share names.
make_base() { # SUITE: a minimal system of that release, made once, in $base
    local suite="$1"
    base="$work/base-$suite"
    [ -f "$base/.complete" ] && return 0
    step "making a minimal $suite from $mirror"
    rm -rf "$base"
    debootstrap --variant=minbase --include=git "$suite" "$base" "$mirror" >"$logs/debootstrap-$suite.log" 2>&1 ||
        { echo "debootstrap failed: $(tail -5 "$logs/debootstrap-$suite.log")"; exit 1; }
    {
        echo "deb $mirror $suite main"
        echo "deb $mirror $suite-updates main"
        [ -n "$security" ] && echo "deb $security $suite-security main"
    } >"$base/etc/apt/sources.list"
    touch "$base/.complete"
}

# What only the tests need: none of it may come with running.
test_only_packages=(xvfb openbox xfwm4 wine wine64 g++-mingw-w64-x86-64 lintian appstream sox reuse)

mounted=()
mount_into() { # SYSTEM: the kernel's file systems, the X socket and a shared package cache
    local system="$1" dir
    for dir in proc sys dev dev/pts tmp/.X11-unix var/cache/apt/archives; do
        mkdir -p "$system/$dir"
    done
    mount -t proc proc "$system/proc" && mounted+=("$system/proc")
    mount --bind /sys "$system/sys" && mounted+=("$system/sys")
    mount --bind /dev "$system/dev" && mounted+=("$system/dev")
    mount --bind /dev/pts "$system/dev/pts" && mounted+=("$system/dev/pts")
    # Shared memory, as every Debian system has it (the bind of /dev leaves its own out).
    mkdir -p "$system/dev/shm"
    mount -t tmpfs -o mode=1777 shm "$system/dev/shm" && mounted+=("$system/dev/shm")
    # Only this check's own X socket: the systems' tests start X servers of their own, which
    # must not see (and replace) the sockets of the machine's other servers.
    local socket="/tmp/.X11-unix/X${DISPLAY#:}"
    touch "$system$socket"
    mount --bind "$socket" "$system$socket" && mounted+=("$system$socket")
    mkdir -p "$work/apt-archives/$suite"
    mount --bind "$work/apt-archives/$suite" "$system/var/cache/apt/archives" &&
        mounted+=("$system/var/cache/apt/archives")
    cp /etc/resolv.conf "$system/etc/resolv.conf" 2>/dev/null || true
    # The hosts file Debian's installer writes, which debootstrap leaves out: without it the
    # machine's own name (which the system shares) is looked up through DNS, as the browser does.
    printf '127.0.0.1\tlocalhost\n127.0.1.1\t%s\n\n::1\tlocalhost ip6-localhost ip6-loopback\nff02::1\tip6-allnodes\nff02::2\tip6-allrouters\n' \
        "$(hostname)" >"$system/etc/hosts"
}
unmount_all() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null; done
    mounted=()
}
kill_on_exit=()
trap 'kill "${kill_on_exit[@]}" 2>/dev/null; unmount_all; stop_xvfb' EXIT

fresh_system() { # NAME SUITE: a copy of the minimal system of that release, in $system
    suite="$2"
    make_base "$suite"
    system="$work/$1"
    rm -rf "$system"
    cp -a "$base" "$system"
    mount_into "$system"
}

# Runs a command inside SYSTEM as USER with nothing in the environment but PATH, HOME and DISPLAY.
inside() {
    local system="$1" user="$2"
    shift 2
    local home=/root
    [ "$user" = root ] || home="/home/$user"
    local uid
    uid="$(chroot "$system" id -u "$user")"
    # A runtime folder, as a desktop session gives its user one, with the session bus's address
    # where such a session has it (no bus answers there: nothing starts one of its own).
    mkdir -p "$system/run/user/$uid"
    chroot "$system" chown "$user:$user" "/run/user/$uid"
    chmod 700 "$system/run/user/$uid"
    chroot --userspec="$user:$user" "$system" env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin \
        HOME="$home" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="/run/user/$uid" \
        DBUS_SESSION_BUS_ADDRESS="unix:path=/run/user/$uid/bus" bash -c "cd && $*"
}

# Waits for a window with this exact title on the check's X server; SECONDS at most.
await_window() {
    local title="$1" seconds="$2"
    for _ in $(seq "$((seconds * 2))"); do
        xdotool search --name "^$title\$" >/dev/null 2>&1 && return 0
        sleep 0.5
    done
    return 1
}


# A fresh system of release SUITE with a clone of main in USER's home (USER has sudo unless
# root); sets $system, $user and $home.
fresh_clone() { # NAME SUITE USER
    fresh_system "$1" "$2"
    user="$3"
    home=/root
    if [ "$user" != root ]; then
        home="/home/$user"
        inside "$system" root "apt-get update -q && apt-get install -y -q sudo" >"$logs/$1-sudo.log" 2>&1
        chroot "$system" useradd -m -s /bin/bash "$user"
        echo "$user ALL=(ALL) NOPASSWD: ALL" >"$system/etc/sudoers.d/$user"
        chmod 440 "$system/etc/sudoers.d/$user"
    fi
    git clone -q --branch main "$root" "$system$home/miltoka"
    chroot "$system" chown -R "$user:$user" "$home/miltoka"
}

# Unmounts the system and deletes it, once nothing is mounted inside it any more.
remove_system() {
    unmount_all
    # (The mounts are read whole: a grep that stops early would end findmnt with a closed pipe.)
    if grep -q "^$system/" <<<"$(findmnt -rn -o TARGET)"; then
        echo "(kept $system: something is still mounted in it)"
    else
        rm -rf "$system"
    fi
}

# The installed packages of the system, one a line, sorted.
installed_list() {
    chroot "$system" dpkg-query -W -f='${binary:Package} ${db:Status-Status}\n' |
        awk '$2 == "installed" { print $1 }' | sort
}

# "PACKAGES MB": the installed packages of the system, and the size of its /usr.
system_size() {
    echo "$(installed_list | wc -l)" \
        "$(du -sm "$system/usr" | cut -f1)"
}

# What apt said of each install in LOG: packages, download and disk space.
install_figures() {
    awk 'function mb(size, unit) { return unit == "kB" ? size / 1000 : unit == "GB" ? size * 1000 : unit == "B" ? 0 : size }
        / newly installed, / { packages = $3 }
        # "Need to get 219 MB of archives.", or with some in the cache "Need to get 0 B/219 MB ..."
        /^Need to get / { total = $4; unit = $5; if (unit ~ /\//) { total = unit; sub(/.*\//, "", total); unit = $6 }
            gsub(/,/, "", total); download = mb(total, unit) }
        /^After this operation, / { gsub(/,/, "", $4); disk = mb($4, $5)
            printf "%d packages, %.0f MB to download, %.0f MB on disk\n", packages, download, disk }' "$1"
}

# Whether the system has PACKAGE installed.
installed_in_system() {
    grep -qx "$1" <<<"$(installed_list | sed 's/:.*//')"
}

# Every path under /usr, for the undo's comparison.
usr_listing() {
    (cd "$system" && find usr | sort)
}

# Notes the system's packages, size and paths before the set-up, for undo_setup.
note_before_setup() { # NAME
    installed_list >"$logs/$1-before.txt"
    system_size >"$logs/$1-before-size.txt"
    usr_listing >"$logs/$1-before-usr.txt"
}

# Every path in the user's home folder (but the clone and ~/.cache/miltoka), /tmp (but the X
# socket shared with this check) and the runtime folders.
traces_listing() {
    (cd "$system" && find "./${home#/}" tmp run/user -mindepth 1 \
        -not -path "./${home#/}/miltoka" -not -path "./${home#/}/miltoka/*" \
        -not -path "./${home#/}/.cache/miltoka" -not -path "./${home#/}/.cache/miltoka/*" \
        -not -path "tmp/.X11-unix" -not -path "tmp/.X11-unix/*" -not -path "run/user/*" 2>/dev/null
     find run/user -mindepth 2 2>/dev/null) | sort
}
note_traces() { # NAME
    traces_listing >"$logs/$1-traces-before.txt"
}
# Fails unless the route left nothing new in the home, /tmp or the runtime folders (the home may
# have gained ~/.cache itself, as the parent of ~/.cache/miltoka).
check_traces() { # NAME
    local name="$1" new
    traces_listing >"$logs/$name-traces-after.txt"
    new="$(comm -13 "$logs/$name-traces-before.txt" "$logs/$name-traces-after.txt" | grep -vx "./${home#/}/.cache")"
    [ -z "$new" ] && pass "$name: left the home, /tmp and the runtime folder as it found them" ||
        fail "$name: left behind: $(echo "$new" | head -20 | tr '\n' ' ')"
}

# The figures of the installs: FILE holds "PACKAGES DOWNLOAD_MB DISK_MB" summed over every
# install that LOG shows, written for the table at the end.
figures="$work/figures"
mkdir -p "$figures"
record_figures() { # ROUTE SUITE LOG
    awk 'function mb(size, unit) { return unit == "kB" ? size / 1000 : unit == "GB" ? size * 1000 : unit == "B" ? 0 : size }
        / newly installed, / { packages += $3 }
        /^Need to get / { total = $4; unit = $5; if (unit ~ /\//) { total = unit; sub(/.*\//, "", total); unit = $6 }
            gsub(/,/, "", total); download += mb(total, unit) }
        /^After this operation, / { gsub(/,/, "", $4); disk += mb($4, $5) }
        END { printf "%d %.0f %.0f\n", packages, download, disk }' "$3" >"$figures/$1.$2"
    git -C "$root" rev-parse --short HEAD >>"$figures/$1.$2"
}

# Runs bash scripts/undo-setup.sh as $user, and fails unless the system is back at the packages
# and the size of /usr that note_before_setup noted, without the contrib entry and the cache.
undo_setup() { # NAME ROUTE
    local name="$1" list="$logs/$1-before.txt" before after
    step "$name: bash scripts/undo-setup.sh"
    inside "$system" "$user" "cd miltoka && bash scripts/undo-setup.sh" >"$logs/$name-undo.log" 2>&1 ||
        fail "$name: undo-setup.sh ($logs/$name-undo.log)"
    before="$(cat "$logs/$name-before-size.txt")"
    after="$(system_size)"
    echo "$name: before the set-up ${before% *} packages, /usr ${before#* } MB;" \
        "after the undo ${after% *} packages, /usr ${after#* } MB"
    installed_list >"$logs/$name-after-undo.txt"
    if ! diff -q "$list" "$logs/$name-after-undo.txt" >/dev/null; then
        fail "$name: the undo left other packages: $(diff "$list" "$logs/$name-after-undo.txt" | grep '^[<>]' | head -20 | tr '\n' ' ')"
    elif [ $((${after#* } - ${before#* })) -gt 1 ]; then
        fail "$name: /usr is $((${after#* } - ${before#* })) MB larger than before the set-up"
    else
        pass "$name: the undo took every package back, and /usr is as it was"
    fi
    local usr_left
    usr_left="$(comm -13 "$logs/$name-before-usr.txt" <(usr_listing))"
    [ -z "$usr_left" ] && pass "$name: the undo left no path in /usr" ||
        fail "$name: the undo left in /usr: $(echo "$usr_left" | head -20 | tr '\n' ' ')"
    echo "${before% *} ${before#* } ${after% *} ${after#* }" >"$figures/$2-undo.$suite"
    [ -e "$system/etc/apt/sources.list.d/debian-contrib.sources" ] && fail "$name: the contrib entry is left"
    [ -e "$system$home/.cache/miltoka" ] && fail "$name: ~/.cache/miltoka is left"
}

# Route run: bash scripts/run.sh, then run.sh again without a desktop.
route_run() { # SUITE USER
    local name="run-$1-$2"
    fresh_clone "$name" "$1" "$2"
    note_traces "$name"
    step "$name: bash scripts/run.sh"
    inside "$system" "$user" "cd miltoka && bash scripts/run.sh" >"$logs/$name.log" 2>&1 &
    local run=$!
    kill_on_exit+=("$run")
    if await_window "ミルトカ" 3600; then
        await_window "Quibrane" 5 && pass "$name: run.sh started the speech program" ||
            fail "$name: run.sh started no speech program"
        sleep 1
        import -window root "$logs/$name.png" 2>/dev/null
        "$closewindow" "ミルトカ"
        wait "$run" && pass "$name: run.sh built and started ミルトカ, which ended when closed" ||
            fail "$name: run.sh ended with status $? ($logs/$name.log)"
    else
        fail "$name: run.sh showed no window ($logs/$name.log)"
        kill "$run" 2>/dev/null
    fi
    echo "$name: run.sh installed $(install_figures "$logs/$name.log")"
    [ "$2" = root ] && record_figures run "$1" "$logs/$name.log"
    local package extra=()
    for package in "${test_only_packages[@]}"; do
        installed_in_system "$package" && extra+=("$package")
    done
    [ "${#extra[@]}" -eq 0 ] && pass "$name: run.sh installed nothing only the tests need" ||
        fail "$name: run.sh installed test packages: ${extra[*]}"

    inside "$system" "$user" "cd miltoka && env -u DISPLAY bash scripts/run.sh" \
        >"$logs/$name-no-desktop.log" 2>"$logs/$name-no-desktop.err"
    local status=$?
    [ "$status" -eq 1 ] && [ "$(wc -l <"$logs/$name-no-desktop.err")" -eq 1 ] &&
        grep -q "needs a graphical desktop" "$logs/$name-no-desktop.err" &&
        pass "$name: without a desktop: $(cat "$logs/$name-no-desktop.err")" ||
        fail "$name: without a desktop, status $status: $(cat "$logs/$name-no-desktop.err")"
    check_traces "$name"
    remove_system
}

# Route package: set-up, CPack, and the package installed into another fresh system.
route_package() { # SUITE
    local name="package-$1"
    fresh_clone "$name-build" "$1" root
    local built="$system/root/miltoka/build"
    step "$name: bash scripts/setup.sh, then cpack -G DEB"
    if ! inside "$system" root "cd miltoka && bash scripts/setup.sh" >"$logs/$name-setup.log" 2>&1; then
        fail "$name: setup.sh ($logs/$name-setup.log)"
        remove_system
        return
    fi
    if ! inside "$system" root "cd miltoka/build && cpack -G DEB" >"$logs/$name-cpack.log" 2>&1; then
        fail "$name: cpack ($logs/$name-cpack.log): $(grep -m3 -i "error" "$logs/$name-cpack.log")"
        remove_system
        return
    fi
    pass "$name: setup.sh, then cpack, made $(basename "$built"/miltoka_*.deb)"
    local deb
    deb="$(mktemp -d)/$(basename "$built"/miltoka_*.deb)"
    cp "$built"/miltoka_*.deb "$deb"
    remove_system

    step "$name: apt install into a fresh system, start, purge"
    fresh_system "$name-install" "$1"
    cp "$deb" "$system/root/"
    if inside "$system" root "apt-get update -q && apt install -y -q ./$(basename "$deb")" \
        >"$logs/$name-install.log" 2>&1; then
        pass "$name: apt install ./$(basename "$deb") pulled in what it needs"
        inside "$system" root "exec \$(sed -n 's/^Exec=//p' /usr/share/applications/org.miltoka.miltoka.desktop)" \
            >"$logs/$name-start.log" 2>&1 &
        local started=$!
        kill_on_exit+=("$started")
        if await_window "ミルトカ" 30 && await_window "Quibrane" 5; then
            sleep 1
            import -window root "$logs/$name-start.png" 2>/dev/null
            "$closewindow" "ミルトカ"
            wait "$started" && pass "$name: the menu's command started ミルトカ and its speech program" ||
                fail "$name: the menu's command ended with status $?"
            await_window "Quibrane" 2 && fail "$name: the speech program outlived ミルトカ"
        else
            fail "$name: the menu's command showed no windows ($logs/$name-start.log)"
            kill "$started" 2>/dev/null
        fi
        inside "$system" root "apt-get purge -y -q miltoka" >"$logs/$name-remove.log" 2>&1 ||
            fail "$name: removing the package"
        local left
        left=$(cd "$system" && find usr etc var/lib/dpkg/info -name '*miltoka*' 2>/dev/null)
        [ -z "$left" ] && pass "$name: removing the package left nothing behind" || fail "$name: left behind: $left"
    else
        fail "$name: installing the package ($logs/$name-install.log)"
    fi
    rm -rf "$(dirname "$deb")"
    remove_system
}

# Route tests: bash scripts/test.sh, then the undo.
route_tests() { # SUITE USER
    local name="tests-$1-$2"
    fresh_clone "$name" "$1" "$2"
    note_before_setup "$name"
    note_traces "$name"
    step "$name: bash scripts/test.sh"
    if inside "$system" "$user" "cd miltoka && bash scripts/test.sh" >"$logs/$name.log" 2>&1; then
        pass "$name: test.sh: $(grep "tests passed" "$logs/$name.log")"
    else
        fail "$name: test.sh ($logs/$name.log): $(grep -A30 "tests passed" "$logs/$name.log")"
    fi
    echo "$name: test.sh installed $(install_figures "$logs/$name.log")"
    record_figures tests "$1" "$logs/$name.log"
    check_traces "$name"

    undo_setup "$name" tests
    remove_system
}

# Route voice: the contrib area, the set-up with Open JTalk's voice, then the undo.
route_voice() { # SUITE
    local name="voice-$1"
    fresh_clone "$name" "$1" root
    note_before_setup "$name"
    note_traces "$name"
    step "$name: bash scripts/enable-contrib.sh && bash scripts/setup.sh"
    if inside "$system" root "cd miltoka && bash scripts/enable-contrib.sh && bash scripts/setup.sh" \
        >"$logs/$name.log" 2>&1; then
        pass "$name: enable-contrib.sh && setup.sh"
    else
        fail "$name: enable-contrib.sh && setup.sh ($logs/$name.log)"
    fi
    echo "$name: setup.sh installed $(install_figures "$logs/$name.log")"
    record_figures voice "$1" "$logs/$name.log"
    if installed_in_system hts-voice-nitech-jp-atr503-m001 &&
        ! grep -q "^Note: for Open JTalk" "$logs/$name.log"; then
        pass "$name: Open JTalk's voice is installed"
    else
        fail "$name: Open JTalk's voice was not installed ($logs/$name.log)"
    fi
    # The speech window names the voice: photographed for a person to look at.
    inside "$system" root "timeout 10 miltoka/build/src/programs/quibrane/quibrane" >"$logs/$name-quibrane.log" 2>&1 &
    local speech=$! window
    kill_on_exit+=("$speech")
    if await_window "Quibrane" 5; then
        sleep 1
        window="$(xdotool search --name '^Quibrane$')"
        window="${window%%$'\n'*}"
        eval "$(xdotool getwindowgeometry --shell "$window")"
        import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$logs/$name-quibrane.png" 2>/dev/null
        pass "$name: the speech window ($logs/$name-quibrane.png)"
    else
        fail "$name: no speech window ($logs/$name-quibrane.log)"
    fi
    wait "$speech"
    check_traces "$name"

    undo_setup "$name" voice
    remove_system
}

# Routes web and windows: the contrib area (the voice the builds carry), then one of the other
# builds and its tests, then the undo.
route_build() { # SUITE web|windows
    local name="$2-$1"
    fresh_clone "$name" "$1" root
    note_before_setup "$name"
    note_traces "$name"
    local commands="bash scripts/enable-contrib.sh && bash scripts/build-$2.sh && bash scripts/test-$2.sh"
    step "$name: $commands"
    if inside "$system" root "cd miltoka && $commands" >"$logs/$name.log" 2>&1; then
        pass "$name: build-$2.sh && test-$2.sh"
    else
        fail "$name: build-$2.sh && test-$2.sh ($logs/$name.log): $(grep -E '^FAIL|Error|error:' "$logs/$name.log" | head -5 | tr '\n' ' ')"
    fi
    echo "$name: the build and its tests installed $(install_figures "$logs/$name.log")"
    record_figures "$2" "$1" "$logs/$name.log"
    check_traces "$name"
    undo_setup "$name" "$2"
    remove_system
}

# The table of what each command installed, from the figures of this and earlier checks in
# the same work folder, written between the install-figures marks of the page that has them.
write_figures_table() {
    local readme table="$work/install-figures.md" route suite cell pages
    {
        echo "| Command | Debian 12 | Debian 13 |"
        echo "|---|---|---|"
        for route in run voice tests windows web; do
            case "$route" in
            run) printf '| `bash scripts/run.sh` |' ;;
            voice) printf '| `bash scripts/enable-contrib.sh && bash scripts/setup.sh` |' ;;
            tests) printf '| `bash scripts/test.sh` |' ;;
            *) printf '| `bash scripts/enable-contrib.sh && bash scripts/build-%s.sh && bash scripts/test-%s.sh` |' "$route" "$route" ;;
            esac
            for suite in bookworm trixie; do
                cell="not measured"
                if [ -f "$figures/$route.$suite" ]; then
                    { read -r packages download disk; read -r commit; } <"$figures/$route.$suite"
                    cell="$packages packages, $download MB to download, $disk MB on disk"
                    if [ -f "$figures/$route-undo.$suite" ]; then
                        read -r before_packages before_usr after_packages after_usr <"$figures/$route-undo.$suite"
                        cell+="; the undo: $before_packages → $after_packages packages, /usr $before_usr → $after_usr MB"
                    fi
                    cell+=" (at $commit)"
                fi
                printf ' %s |' "$cell"
            done
            echo
        done
    } >"$table"
    mapfile -t pages < <(grep -l '^<!-- install-figures -->$' "$root/README.md" "$root"/docs/*.md)
    [ "${#pages[@]}" -gt 0 ] || return 0
    readme="${pages[0]}"
    awk -v table="$table" '
        /^<!-- install-figures -->$/ { print; while ((getline line < table) > 0) print line; skipping = 1; next }
        /^<!-- end of install-figures -->$/ { skipping = 0 }
        !skipping' "$readme" >"$readme.new" && mv "$readme.new" "$readme"
    echo "wrote the table of installs into $readme"
}

start_xvfb || exit 1
# A route alone, or ROUTE:RELEASE for one release of it.
for route in "${routes[@]}"; do
    release="${route#*:}"
    [ "$release" = "$route" ] && release=""
    for suite in bookworm trixie; do
        [ -z "$release" ] || [ "$release" = "$suite" ] || continue
        case "${route%%:*}" in
        run) route_run "$suite" root; [ "$suite" = trixie ] || route_run "$suite" parent ;;
        package) route_package "$suite" ;;
        tests) if [ "$suite" = bookworm ]; then route_tests "$suite" parent; else route_tests "$suite" root; fi ;;
        voice) route_voice "$suite" ;;
        web | windows) route_build "$suite" "${route%%:*}" ;;
        *) echo "no route $route (run, package, tests, voice, web, windows; :bookworm or :trixie)" >&2
           exit 2 ;;
        esac
    done
done

unmount_all
write_figures_table
echo
[ "$failures" -eq 0 ] && echo "fresh check passed" || echo "fresh check: $failures failures"
exit $((failures > 0))
