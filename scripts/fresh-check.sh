#!/usr/bin/env bash
# Tries the README as a new user would, on freshly made minimal Debian 12 and 13 systems with no
# locale set: a clone of this repository's committed main, then the README's two commands in the
# order it shows them (start the program, then run every test), on Debian 12 once as root and
# once as a user with sudo, on Debian 13 as root; running installs none of what only the tests
# need. Then the Debian package built on Debian 12 is installed into a third fresh system,
# started from its menu command and removed again.
# Not one of the tests: it downloads some hundreds of MB. Run as root.
# Usage: scripts/fresh-check.sh [WORK_DIR]      (default: build-fresh/ in the repository)
set -uo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mkdir -p "${1:-$root/build-fresh}" && cd "${1:-$root/build-fresh}" && pwd)"
logs="$work/logs"
mkdir -p "$logs" "$work/apt-archives"
source "$root/scripts/xvfb.sh"
source "$root/scripts/apt-sources.sh"

[ "$(id -u)" -eq 0 ] || { echo "fresh-check.sh makes a system root with debootstrap: run it as root" >&2; exit 2; }
closewindow="$root/build/tests/closewindow"
[ -x "$closewindow" ] || { echo "build the project first (bash scripts/test.sh)" >&2; exit 2; }
command -v debootstrap >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -q debootstrap >/dev/null

failures=0
step() { echo "== $*"; }
pass() { echo "PASS: $*"; }
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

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
test_only_packages=(xvfb openbox xfwm4 wine wine64 g++-mingw-w64-x86-64 lintian appstream sox)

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
    # Only this check's own X socket: the systems' tests start X servers of their own, which
    # must not see (and replace) the sockets of the machine's other servers.
    local socket="/tmp/.X11-unix/X${DISPLAY#:}"
    touch "$system$socket"
    mount --bind "$socket" "$system$socket" && mounted+=("$system$socket")
    mkdir -p "$work/apt-archives/$suite"
    mount --bind "$work/apt-archives/$suite" "$system/var/cache/apt/archives" &&
        mounted+=("$system/var/cache/apt/archives")
    cp /etc/resolv.conf "$system/etc/resolv.conf" 2>/dev/null || true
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
    chroot --userspec="$user:$user" "$system" env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin \
        HOME="$home" DISPLAY="$DISPLAY" bash -c "cd && $*"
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

# The README's commands, in order, as USER in a fresh system of release SUITE.
readme_commands() {
    local user="$1" home=/root name="readme-$2-$1"
    fresh_system "$name" "$2"
    if [ "$user" != root ]; then
        home="/home/$user"
        inside "$system" root "apt-get update -q && apt-get install -y -q sudo" >"$logs/$user-sudo.log" 2>&1
        chroot "$system" useradd -m -s /bin/bash "$user"
        echo "$user ALL=(ALL) NOPASSWD: ALL" >"$system/etc/sudoers.d/$user"
        chmod 440 "$system/etc/sudoers.d/$user"
    fi
    git clone -q --branch main "$root" "$system$home/miltoka"
    chroot "$system" chown -R "$user:$user" "$home/miltoka"

    step "$name: bash scripts/run.sh"
    inside "$system" "$user" "cd miltoka && bash scripts/run.sh" >"$logs/$name-run.log" 2>&1 &
    local run=$!
    kill_on_exit+=("$run")
    if await_window "ミルトカ" 3600; then
        await_window "Quibrane" 5 && pass "$name: run.sh started the speech program" ||
            fail "$name: run.sh started no speech program"
        sleep 1
        import -window root "$logs/$name-run.png" 2>/dev/null
        "$closewindow" "ミルトカ"
        wait "$run" && pass "$name: run.sh built and started ミルトカ, which ended when closed" ||
            fail "$name: run.sh ended with status $? ($logs/$name-run.log)"
    else
        fail "$name: run.sh showed no window ($logs/$name-run.log)"
        kill "$run" 2>/dev/null
    fi
    local package extra=()
    for package in "${test_only_packages[@]}"; do
        chroot "$system" dpkg-query -W -f='${Status}' "$package" 2>/dev/null |
            grep -q "install ok installed" && extra+=("$package")
    done
    [ "${#extra[@]}" -eq 0 ] && pass "$name: run.sh installed nothing only the tests need" ||
        fail "$name: run.sh installed test packages: ${extra[*]}"

    step "$name: bash scripts/test.sh"
    if inside "$system" "$user" "cd miltoka && bash scripts/test.sh" >"$logs/$name-test.log" 2>&1; then
        pass "$name: test.sh: $(grep "tests passed" "$logs/$name-test.log")"
    else
        fail "$name: test.sh ($logs/$name-test.log): $(grep -A30 "tests passed" "$logs/$name-test.log")"
    fi
    unmount_all
}

start_xvfb || exit 1
readme_commands root bookworm
readme_commands parent bookworm
readme_commands root trixie

step "the package: built in the root system, installed into a fresh one, started, removed"
built="$work/readme-bookworm-root/root/miltoka/build"
suite=bookworm
mount_into "$work/readme-bookworm-root"
if inside "$work/readme-bookworm-root" root "cd miltoka/build && cpack -G DEB" >"$logs/cpack.log" 2>&1; then
    unmount_all
    fresh_system package bookworm
    cp "$built"/miltoka_*.deb "$system/tmp/"
    if inside "$system" root "apt-get update -q && apt-get install -y -q /tmp/miltoka_*.deb" \
        >"$logs/package-install.log" 2>&1; then
        pass "apt install ./$(basename "$built"/miltoka_*.deb) pulled in what it needs"
        inside "$system" root "exec \$(sed -n 's/^Exec=//p' /usr/share/applications/org.miltoka.miltoka.desktop)" \
            >"$logs/package-start.log" 2>&1 &
        started=$!
        kill_on_exit+=("$started")
        if await_window "ミルトカ" 30 && await_window "Quibrane" 5; then
            sleep 1
            import -window root "$logs/package-start.png" 2>/dev/null
            "$closewindow" "ミルトカ"
            wait "$started" && pass "the menu's command started ミルトカ and its speech program" ||
                fail "the menu's command ended with status $?"
            await_window "Quibrane" 2 && fail "the speech program outlived ミルトカ"
        else
            fail "the menu's command showed no windows ($logs/package-start.log)"
            kill "$started" 2>/dev/null
        fi
        inside "$system" root "apt-get purge -y -q miltoka" >"$logs/package-remove.log" 2>&1 ||
            fail "removing the package"
        left=$(cd "$system" && find usr etc var/lib/dpkg/info -name '*miltoka*' 2>/dev/null)
        [ -z "$left" ] && pass "removing the package left nothing behind" || fail "left behind: $left"
    else
        fail "installing the package ($logs/package-install.log)"
    fi
else
    fail "cpack in the root system ($logs/cpack.log)"
fi

unmount_all
echo
[ "$failures" -eq 0 ] && echo "fresh check passed" || echo "fresh check: $failures failures"
exit $((failures > 0))
