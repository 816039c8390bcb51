#!/usr/bin/env bash
# Installs what is missing from Debian's packages and builds ミルトカ into build/.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/utf8.sh"

packages=(
    build-essential cmake
    qt6-base-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins
    fonts-ipafont-gothic fonts-rocknroll
    libx11-dev espeak-ng
    # for the tests and the screenshot: a real X server and tools to drive it
    xvfb xauth x11-utils xdotool imagemagick
    # for the test of the Windows speech bridge
    g++-mingw-w64-x86-64 wine wine64
    # for the package and the checks a distribution makes of it
    dpkg-dev lintian desktop-file-utils appstream
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
if [ "${#missing[@]}" -gt 0 ]; then
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "Missing: ${missing[*]}. Install them as root, or install sudo." >&2
            exit 1
        fi
        sudo="sudo"
    fi
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" -j "$(nproc)"
