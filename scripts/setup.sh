#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing from Debian's packages and builds ミルトカ into build/: what building
# and running it with speech need, and with --tests what its tests need besides. The packages
# it installs are listed in build/installed-by-setup.txt, for taking them away again (README).
# Usage: setup.sh [--tests] [--quiet]     (--quiet: no note about the natural voice)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/lib/utf8.sh"
source "$root/scripts/lib/packages.sh"
tests=false
quiet=false
for option; do
    case "$option" in
    --tests) tests=true ;;
    --quiet) quiet=true ;;
    *) echo "usage: setup.sh [--tests] [--quiet]" >&2; exit 2 ;;
    esac
done

# Building (dpkg-dev unpacks Open JTalk's source, which the speech program is built with; CPack
# reads the binaries' dependencies with dpkg-shlibdeps and file), the fonts the window is drawn
# in, and the speech program's voices and the sound libraries it plays through.
packages=(
    build-essential cmake dpkg-dev file
    qt6-base-dev qt6-base-private-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins qt6-translations-l10n
    fonts-ipafont-gothic fonts-rocknroll
    libx11-dev libxft-dev
    # the speech program asks the X server which program owns the clipboard, and hears it change
    libxres-dev libxfixes-dev
    # and plays through the sound server's library or ALSA's
    espeak-ng open-jtalk-mecab-naist-jdic pkg-config libpulse-dev libasound2-dev
)
if $tests; then
    packages+=(
        # sox measures the voices' sound; Open JTalk's own program is the speech benchmark's floor
        sox open-jtalk
        # a private sound server with a silent output, and its recorder, for hearing the speech
        pulseaudio pulseaudio-utils
        # a real X server and tools to drive it, and window managers to try the window under;
        # their session bus is dbus-x11's, since apt's other choice brings an init system along
        # (on Debian 13 one that apt then refuses to remove again)
        xvfb xauth x11-utils xdotool imagemagick openbox xfwm4 dbus-daemon dbus-x11
        # what a screen reader reads of the window, through AT-SPI, and a screen reader itself
        # with the speech service it talks to
        at-spi2-core python3-pyatspi orca speech-dispatcher
        # the Windows speech bridge, cross-compiled and run under wine
        g++-mingw-w64-x86-64 wine wine64
        # the checks a distribution makes of the package, and that every file states its
        # copyright and licence
        lintian desktop-file-utils appstream reuse
    )
fi

# Open JTalk's natural voice, in Debian's contrib area: installed where apt offers it.
voice=hts-voice-nitech-jp-atr503-m001

mapfile -t missing < <(missing_packages "${packages[@]}")
if [ "${#missing[@]}" -gt 0 ] || { ! package_installed "$voice" && package_offered "$voice"; }; then
    as_root_apt_get update -q
    package_installed "$voice" || ! package_offered "$voice" || missing+=("$voice")
    install_packages "${missing[@]}"
fi
if ! package_installed "$voice"; then
    if package_offered "$voice"; then
        echo "apt offers $voice, but it was not installed." >&2
        exit 1
    fi
    $quiet || echo "Note: for Open JTalk's natural voice, in Debian's contrib area:" \
        "bash scripts/enable-contrib.sh && bash scripts/setup.sh"
fi

engine_source="$(bash "$root/scripts/speech-engine-source.sh")"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release \
    -DMILTOKA_SPEECH_ENGINE_SOURCE="$engine_source" >/dev/null
cmake --build "$root/build" -j "$(nproc)"
