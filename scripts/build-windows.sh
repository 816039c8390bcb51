#!/usr/bin/env bash
# Builds ミルトカ for Windows here, with Debian's mingw-w64: first Qt, from Debian's own source
# package of the host's Qt version, fetched through the machine's own mirror, once, into a cache
# outside the clone (rebuilt when the version or the options change); then ミルトカ against it,
# into build-windows/program/.
# Usage: scripts/build-windows.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/apt-sources.sh"

packages=(g++-mingw-w64-x86-64-posix cmake ninja-build dpkg-dev qt6-base-dev-tools qt6-base-dev
          qt6-svg-dev libx11-dev libxft-dev)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
if [ "${#missing[@]}" -gt 0 ]; then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The host's own version, whose moc, rcc and uic serve as the host tools. Debian's source keeps
# Qt's bundled libraries; wintab (tablet events) is not in mingw-w64, OpenGL is not needed.
version="$(dpkg-query -W -f='${Version}' qt6-base-dev)"
options=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake"
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_vulkan=OFF -DFEATURE_tabletevent=OFF
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_md4c=OFF
)
key="$(printf '%s\n' "$version" "${options[@]}" | sha256sum | cut -c1-12)"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/miltoka/qt-windows-$key"
qt="$cache/install"
if [ ! -f "$cache/.complete" ]; then
    rm -rf "$cache"
    mkdir -p "$cache/lists"
    read -r mirror signed <<<"$(require_machine_source "$(debian_codename)")"
    printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\n%s\n' "$mirror" \
        "$(debian_codename)" "${signed:+Signed-By: $signed}" >"$cache/debian-src.sources"
    apt_private=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$cache/parts"
                 -o Dir::State::Lists="$cache/lists")
    mkdir -p "$cache/parts" "$cache/lists/partial"
    mv "$cache/debian-src.sources" "$cache/parts/"
    apt-get "${apt_private[@]}" update -q
    (cd "$cache" && apt-get "${apt_private[@]}" source --download-only -q "qt6-base=$version")
    (cd "$cache" && dpkg-source -x --skip-patches qt6-base_*.dsc source >/dev/null)
    cmake -S "$cache/source" -B "$cache/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_INSTALL_PREFIX="$qt" "${options[@]}" >"$cache/configure.log"
    cmake --build "$cache/build" -j "$(nproc)"
    cmake --install "$cache/build" >/dev/null
    touch "$cache/.complete"
fi
echo "Qt for Windows: $qt"

# ミルトカ against it. Its pictures are drawn at build time by renderpicture, built here for
# this machine with the host's Qt SVG.
host="$root/build-windows/host"
cmake -S "$root" -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$host" --target renderpicture
"$qt/bin/qt-cmake" -S "$root" -B "$root/build-windows/program" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DMILTOKA_RENDER_PICTURE="$host/src/app/renderpicture" >/dev/null
cmake --build "$root/build-windows/program" -j "$(nproc)"
echo "ミルトカ for Windows: $root/build-windows/program/miltoka.exe"
