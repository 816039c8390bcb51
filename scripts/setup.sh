#!/usr/bin/env bash
# Installs what is missing from Debian's packages and builds ミルトカ into build/.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/utf8.sh"

packages=(
    build-essential cmake
    qt6-base-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins qt6-translations-l10n
    fonts-ipafont-gothic fonts-rocknroll
    libx11-dev libxft-dev
    # the speech program's voices and players, and sox to measure the voices in the tests
    espeak-ng open-jtalk open-jtalk-mecab-naist-jdic alsa-utils pulseaudio-utils sox
    # for the tests and the screenshot: a real X server and tools to drive it
    xvfb xauth x11-utils xdotool imagemagick
    # window managers the window is tried under
    openbox xfwm4 dbus-daemon
    # what a screen reader reads of the window, through AT-SPI
    at-spi2-core python3-pyatspi
    # for the test of the Windows speech bridge
    g++-mingw-w64-x86-64 wine wine64
    # for the package and the checks a distribution makes of it
    dpkg-dev lintian desktop-file-utils appstream
)

# Open JTalk's natural voice, in Debian's contrib area: installed where apt can see it.
voice=hts-voice-nitech-jp-atr503-m001

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
available() { apt-cache policy "$1" 2>/dev/null | grep -q "Candidate: [0-9]"; }

missing=()
for package in "${packages[@]}"; do
    installed "$package" || missing+=("$package")
done
if [ "${#missing[@]}" -gt 0 ] || { ! installed "$voice" && available "$voice"; }; then
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "Missing: ${missing[*]}. Install them as root, or install sudo." >&2
            exit 1
        fi
        sudo="sudo"
    fi
    $sudo apt-get update -q
    available "$voice" && ! installed "$voice" && missing+=("$voice")
    echo "Installing: ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
installed "$voice" ||
    echo "Note: the natural voice $voice is in Debian's contrib area, which apt does not" \
        "see here; the speech program speaks with espeak-ng. The README says how to add it."

cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" -j "$(nproc)"
