#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds ミルトカ for web browsers here, with Debian's emscripten: first Qt for WebAssembly, from
# Debian's own source package of the host's Qt version, fetched through the machine's own mirror,
# once, into a cache outside the clone (rebuilt when the version, the options or the compiler
# change); then ミルトカ against it, and the folder to serve, build-web/miltoka-web/, with its
# zip beside it.
# Usage: scripts/build-web.sh [--checks]
#   --checks: also the test programs that run in the browser, with their page, into a folder of
#   their own, build-web/tests-web/, which tests/web/checks_test.py serves (scripts/test-web.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
checks=OFF
for option; do
    case "$option" in
    --checks) checks=ON ;;
    *) echo "usage: build-web.sh [--checks]" >&2; exit 2 ;;
    esac
done
source "$root/scripts/lib/utf8.sh"
source "$root/scripts/lib/apt-sources.sh"
source "$root/scripts/lib/packages.sh"
source "$root/scripts/lib/host-tools.sh"
source "$root/scripts/lib/reproducible.sh"

# (g++ and the host's Qt build the tools the build runs here: the pictures and the sounds are
# made at build time.)
packages=(emscripten g++ cmake ninja-build dpkg-dev qt6-base-dev qt6-base-private-dev
          qt6-base-dev-tools qt6-svg-dev libx11-dev libxft-dev libxres-dev libxfixes-dev
          pkg-config libpulse-dev libasound2-dev
          qt6-translations-l10n fonts-ipafont-gothic fonts-rocknroll fonttools
          open-jtalk-mecab-naist-jdic lame)
install_missing_packages "${packages[@]}"
# Open JTalk's voice, in Debian's contrib area, for the sounds of what the program says.
voice_package=hts-voice-nitech-jp-atr503-m001
voice=/usr/share/hts-voice/nitech-jp-atr503-m001/nitech_jp_atr503_m001.htsvoice
if [ ! -f "$voice" ] && package_offered "$voice_package"; then
    install_packages "$voice_package"
fi

# Emscripten runs its JavaScript parts with the node on PATH, which finds Debian's own modules
# (acorn) only through NODE_PATH when it is not Debian's node. Debian's prebuilt system libraries
# live in its read-only cache, which EM_CACHE must not move away from.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
unset EM_CACHE
emscripten_version="$(cat /usr/share/emscripten/emscripten-version.txt)"
emscripten_toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake

# The host's own version, whose moc, rcc and uic serve as the host tools, with Debian's patch
# series applied (every patch of it applies to this build). The browser has no
# threads without special headers, and the program needs neither fonts from fontconfig nor the
# network, SQL, D-Bus, printing or XML; Qt's bundled libraries stand in for the system's. Without
# settings, Qt's dialogs keep what they remember (the colour dialog's custom colours) for the run
# only, as on the desktop, instead of in the browser's local storage. The project's patches
# mend Qt 6.4's WebAssembly platform where the program met its faults; each says which at its top.
version="$(dpkg-query -W -f='${Version}' qt6-base-dev)"
options=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake"
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    -DFEATURE_thread=OFF -DFEATURE_fontconfig=OFF -DFEATURE_network=OFF -DFEATURE_sql=OFF
    -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
    -DFEATURE_settings=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_md4c=OFF
    -DFEATURE_relocatable=ON
)
# Built the same in every cache: relocatable, Qt keeps no path of its install in the program;
# the compiler writes the cache's paths as /qt (CFLAGS and CXXFLAGS at the configure below), and
# the build is dated by Qt's own changelog.
sources="Debian's source with its patch series, the cache's paths mapped to /qt, dated by its changelog"
# The project's patches are each for one series of Qt (packaging/web/qt6-base-6.4-*.patch), whose
# WebAssembly platform code changes from one series to the next; a series may need none.
series="$(cut -d. -f1,2 <<<"$version")"
patches=()
for patch in "$root/packaging/web/qt6-base-$series-"*.patch; do
    [ -f "$patch" ] && patches+=("$patch")
done
key="$({ printf '%s\n' "$version" "$sources" "$emscripten_version" "${options[@]}"
         cat /dev/null "${patches[@]}"; } | sha256sum | cut -c1-12)"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/miltoka/qt-web-$key"
qt="$cache/install"
# Qt's configure looks for emscripten in an emsdk folder: one of links to Debian's emscripten.
emsdk="$cache/emsdk"
make_emsdk() {
    local tools="$emsdk/upstream/emscripten" tool
    mkdir -p "$tools"
    for tool in /usr/bin/em*; do
        ln -sf "$tool" "$tools/$(basename "$tool")"
    done
    ln -sfn /usr/share/emscripten/cmake "$tools/cmake"
    ln -sf /usr/share/emscripten/emscripten-version.txt "$tools/emscripten-version.txt"
    printf "EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'\n" >"$emsdk/.emscripten"
}
if [ ! -f "$cache/.complete" ]; then
    rm -rf "$cache"
    fetch_debian_source "qt6-base=$version" "$cache/source" "$cache/download"
    # Dated by its own changelog, not by the commit that happens to build the cache first: the
    # DLLs' and libraries' time stamps are then the same in every cache.
    qt_date="$(date -d "$(dpkg-parsechangelog -l "$cache/source/debian/changelog" -S Date)" +%s)"
    for patch in "${patches[@]}"; do
        patch -d "$cache/source" -p1 --forward --quiet <"$patch"
    done
    make_emsdk
    # Its report is kept in the log, warnings and all: the one it always gives, that Qt
    # recommends another emscripten than Debian's, which builds it (and the developer warnings
    # of its own checks, and that FEATURE_system_md4c is unused) is nothing to act on here.
    if ! EMSDK="$emsdk" CFLAGS="-ffile-prefix-map=$cache=/qt" CXXFLAGS="-ffile-prefix-map=$cache=/qt" \
        SOURCE_DATE_EPOCH="$qt_date" cmake -Wno-dev --no-warn-unused-cli -S "$cache/source" \
        -B "$cache/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$emscripten_toolchain" \
        -DCMAKE_INSTALL_PREFIX="$qt" "${options[@]}" >"$cache/configure.log" 2>&1; then
        tail -n 30 "$cache/configure.log" >&2
        echo "Qt's configuration failed: $cache/configure.log" >&2
        exit 1
    fi
    EMSDK="$emsdk" SOURCE_DATE_EPOCH="$qt_date" cmake --build "$cache/build" -j "$(nproc)"
    cmake --install "$cache/build" >/dev/null
    touch "$cache/.complete"
fi
echo "Qt for WebAssembly: $qt"

# ミルトカ against it, with its pictures drawn and its sounds made at build time.
host="$root/build-web/host"
build_host_tools "$host" "$(bash "$root/scripts/speech-engine-source.sh")" renderpicture speechsounds
program="$root/build-web/program"
forget_other_qt_build "$program" "$qt"
# Debian 13's Qt links no plugins into a program unless asked to, and the static program needs
# its platform plugin linked in.
EMSDK="$emsdk" "$qt/bin/qt-cmake" -Wno-dev -S "$root" -B "$program" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING="$checks" -DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$emscripten_toolchain" \
    -DMILTOKA_RENDER_PICTURE="$host/src/app/renderpicture" >/dev/null
EMSDK="$emsdk" cmake --build "$program" -j "$(nproc)"

# The folder to serve: the page, the program, Qt's loader, the fonts cut down to the characters
# the program can show, Qt's Japanese texts, the icon and what makes the page an app.
folder="$root/build-web/miltoka-web"
rm -rf "$folder"
mkdir -p "$folder/fonts" "$folder/translations" "$folder/sounds"
cp "$root"/packaging/web/{index.html,start.js,speech.js,accessible.js,manifest.webmanifest} "$folder/"
cp "$program/src/programs/miltoka-web/miltoka.js" "$program/src/programs/miltoka-web/miltoka.wasm" "$program/src/programs/miltoka-web/qtloader.js" \
    "$folder/"
cp /usr/share/qt6/translations/qtbase_ja.qm "$folder/translations/"
characters="$root/build-web/characters.txt"
/usr/bin/python3 "$root/scripts/web-characters.py" "$root/src" /usr/share/qt6/translations/qtbase_ja.qm \
    >"$characters"
# A cut-down IPA font is a derived font, which the IPA Font License forbids to bear the original's
# name as its file or font name: those are renamed (the notices say how to put the originals
# back). The OFL of RocknRoll One reserves no name.
for font in /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf:miltoka-pgothic.ttf \
            /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf:miltoka-gothic.ttf \
            /usr/share/fonts/truetype/rocknroll/RocknRollOne-Regular.ttf:RocknRollOne-Regular.ttf; do
    subset="$folder/fonts/${font#*:}"
    font="${font%%:*}"
    pyftsubset "$font" --text-file="$characters" --output-file="$subset" --layout-features='*'
    case "$subset" in
    */miltoka-pgothic.ttf) /usr/bin/python3 "$root/scripts/rename-font.py" "$subset" "Miltoka PGothic" ;;
    */miltoka-gothic.ttf) /usr/bin/python3 "$root/scripts/rename-font.py" "$subset" "Miltoka Gothic" ;;
    esac
    # Every character must be in the cut-down font: the window takes no fallback font. (Debian's
    # python, which has fontTools, whatever python3 comes first on PATH.)
    /usr/bin/python3 - "$subset" "$characters" <<'PYTHON'
import sys
from fontTools.ttLib import TTFont
font, characters = sys.argv[1], open(sys.argv[2], encoding="utf-8").read().rstrip("\n")
held = set(TTFont(font).getBestCmap())
missing = "".join(c for c in characters if ord(c) not in held)
if missing:
    sys.exit(f"{font} lacks {missing}")
PYTHON
done
cp /usr/share/doc/fonts-ipafont-gothic/copyright "$folder/fonts/IPAfont-license.txt"
cp /usr/share/doc/fonts-rocknroll/copyright "$folder/fonts/RocknRollOne-license.txt"
# The sounds of everything the program says, as the speech program says them, in MP3, which
# every browser plays: mono, 32 kbit/s.
if [ -f "$voice" ]; then
    sounds="$root/build-web/sounds"
    rm -rf "$sounds"
    "$host/src/programs/speechsounds/speechsounds" "$sounds"
    (cd "$sounds" && ls ./*.wav | xargs -P "$(nproc)" -I{} \
        sh -c 'lame --quiet -m m --resample 24 -b 32 "$1" "$2/sounds/$(basename "$1" .wav).mp3"' \
        _ {} "$folder")
    cp "$sounds/index.json" "$folder/sounds/"
else
    echo "Note: no Open JTalk voice ($voice, in Debian's contrib area, which" \
        "bash scripts/enable-contrib.sh lets apt see): the page speaks with the browser's own" \
        "Japanese voice, where it has one." >&2
fi
for side in 192 512; do
    "$host/src/app/renderpicture" "$root/src/app/pictures/miltoka.svg" "$side" "$side" 1 \
        "$folder/icon-$side.png"
done

# The big files are stored gzipped, and the page unpacks them: any static server, compressing
# or not, then sends the first visit about as much as a compressing one would. The page is told
# their stored sizes, for its loading bar.
packed=(miltoka.wasm miltoka.js fonts/miltoka-pgothic.ttf fonts/miltoka-gothic.ttf fonts/RocknRollOne-Regular.ttf
        translations/qtbase_ja.qm)
sizes=""
for file in "${packed[@]}"; do
    gzip -9 -n "$folder/$file"
    sizes+="'$file': $(stat -c %s "$folder/$file.gz"), "
done
sed -i "s|@PACKED_SIZES@|{ ${sizes%, } }|" "$folder/start.js"

# The service worker keeps every file of the program and all its sounds; its cache is named
# after them.
files=(index.html start.js speech.js accessible.js qtloader.js manifest.webmanifest icon-192.png icon-512.png)
files+=("${packed[@]/%/.gz}")
if [ -f "$folder/sounds/index.json" ]; then
    files+=(sounds/index.json)
    mapfile -t -O "${#files[@]}" files < <(cd "$folder" && ls sounds/*.mp3)
fi
build="$(cd "$folder" && cat "${files[@]}" | sha256sum | cut -c1-12)"
list="$(printf "'%s', " ./ "${files[@]}")"
sed -e "s|@BUILD@|$build|" -e "s|@FILES@|${list%, }|" "$root/packaging/web/service-worker.js" \
    >"$folder/service-worker.js"

# The notices of all the folder holds, in licences/, with the libraries Qt bundles read from Qt's
# build: that of every Qt library, plugin and resource the program's link names (the arguments
# are kept for the notices' test).
qt_targets=()
while read -r target; do
    qt_targets+=(--qt-target "$target")
done < <(ninja -C "$program" -t commands src/programs/miltoka-web/miltoka.js | tail -n 1 | tr ' ' '\n' |
         sed -n "s|^$qt/\(\./\)\{0,1\}||p" |
         sed -E 's#^(lib|plugins/[^/]*)/objects-[^/]*/([^/]*)/.*#\2#' | sort -u)
notices=(web --qt-build "$cache/build" --engine-source "$(bash "$root/scripts/speech-engine-source.sh")"
         "${qt_targets[@]}")
printf '%s\n' "${notices[@]}" >"$root/build-web/notices-arguments.txt"
/usr/bin/python3 "$root/scripts/notices.py" "${notices[0]}" "$folder" "${notices[@]:1}"
make_zip "$folder" "$root/build-web/miltoka-web.zip"

# The test programs, apart from the folder a family is served.
if [ "$checks" = ON ]; then
    tests="$root/build-web/tests-web"
    rm -rf "$tests"
    mkdir -p "$tests"
    cp "$root/tests/web/checks.html" "$program/tests/qtloader.js" "$program"/tests/tst_*.js \
        "$program"/tests/tst_*.wasm "$tests/"
    mkdir -p "$tests/fonts"
    for font in "$folder"/fonts/*.ttf.gz; do
        gzip -dc "$font" >"$tests/fonts/$(basename "$font" .gz)"
    done
    echo "The checks for the browser: $tests"
fi
echo "ミルトカ for the browser: $folder, $root/build-web/miltoka-web.zip"
