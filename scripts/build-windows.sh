#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds ミルトカ for Windows here, with Debian's mingw-w64: first Qt, from Debian's own source
# package of the host's Qt version, fetched through the machine's own mirror, once, into a cache
# outside the clone (rebuilt when the version or the options change); then ミルトカ against it,
# and the folder to unzip, build-windows/miltoka-<version>-windows-x64/, with its zip beside it.
# Last, the installer, build-windows/miltoka-<version>-setup.exe.
# Usage: scripts/build-windows.sh [--without-voice]
#   --without-voice: build even where Open JTalk's voice cannot be had; the speech program then
#   says that it has none, and the folder's read-me says so too.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/lib/utf8.sh"  # the folder's read-me has a Japanese name, which the zip keeps
source "$root/scripts/lib/apt-sources.sh"
source "$root/scripts/lib/packages.sh"
source "$root/scripts/lib/host-tools.sh"
source "$root/scripts/lib/reproducible.sh"
with_voice=true
for option; do
    case "$option" in
    --without-voice) with_voice=false ;;
    *) echo "usage: build-windows.sh [--without-voice]" >&2; exit 2 ;;
    esac
done

# (g++ and the host's Qt build the tools the build runs here: the pictures are drawn at build
# time.)
packages=(g++ g++-mingw-w64-x86-64-posix cmake ninja-build dpkg-dev qt6-base-dev-tools
          qt6-base-dev qt6-base-private-dev qt6-svg-dev libx11-dev libxft-dev libxres-dev libxfixes-dev
          pkg-config libpulse-dev libasound2-dev
          qt6-translations-l10n fonts-ipafont-gothic fonts-rocknroll imagemagick nsis open-jtalk-mecab-naist-jdic)
install_missing_packages "${packages[@]}"
# Open JTalk's voice, in Debian's contrib area, for the speech program.
voice_package=hts-voice-nitech-jp-atr503-m001
voice=/usr/share/hts-voice/nitech-jp-atr503-m001/nitech_jp_atr503_m001.htsvoice
if [ ! -f "$voice" ] && package_offered "$voice_package"; then
    install_packages "$voice_package"
fi
if [ ! -f "$voice" ]; then
    if $with_voice; then
        echo "No Open JTalk voice to put in the folder ($voice): its package $voice_package is in" \
            "Debian's contrib area, which bash scripts/enable-contrib.sh lets apt see. To build" \
            "without a voice: bash scripts/build-windows.sh --without-voice" >&2
        exit 1
    fi
    echo "Note: building without Open JTalk's voice; the speech program for Windows will not speak." >&2
fi

# The host's own version, whose moc, rcc and uic serve as the host tools, with Debian's patch
# series applied: every patch of it applies to this build (those for other processors, Debian's
# own build and its documentation change nothing here). Debian's source keeps Qt's bundled
# libraries; wintab (tablet events) is not in mingw-w64, OpenGL is not needed, and
# settings are left out: on Windows they are the registry (see the patch).
version="$(dpkg-query -W -f='${Version}' qt6-base-dev)"
options=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake"
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_vulkan=OFF -DFEATURE_tabletevent=OFF
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_settings=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_md4c=OFF
)
patch="$root/packaging/windows/qt6-base-without-settings.patch"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
# Built the same in every cache: the compiler writes the cache's paths as /qt (CFLAGS and
# CXXFLAGS at the configure below), and the build is dated by Qt's own changelog.
sources="Debian's source with its patch series, the cache's paths mapped to /qt, dated by its changelog"
key="$({ printf '%s\n' "$version" "$sources" "${options[@]}"; cat "$patch" "$toolchain"; } |
      sha256sum | cut -c1-12)"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/miltoka/qt-windows-$key"
qt="$cache/install"
if [ ! -f "$cache/.complete" ]; then
    rm -rf "$cache"
    fetch_debian_source "qt6-base=$version" "$cache/source" "$cache/download"
    # Dated by its own changelog, not by the commit that happens to build the cache first: the
    # DLLs' and libraries' time stamps are then the same in every cache.
    qt_date="$(date -d "$(dpkg-parsechangelog -l "$cache/source/debian/changelog" -S Date)" +%s)"
    patch -d "$cache/source" -p1 --forward --quiet <"$patch"
    # Qt's CMake files name the toolchain file they were built with: a copy in the cache keeps
    # them working for every clone, whatever becomes of this one.
    cp "$toolchain" "$cache/mingw-w64-x86_64.cmake"
    CFLAGS="-ffile-prefix-map=$cache=/qt" CXXFLAGS="-ffile-prefix-map=$cache=/qt" \
        SOURCE_DATE_EPOCH="$qt_date" cmake -S "$cache/source" -B "$cache/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$cache/mingw-w64-x86_64.cmake" \
        -DCMAKE_INSTALL_PREFIX="$qt" "${options[@]}" >"$cache/configure.log"
    SOURCE_DATE_EPOCH="$qt_date" cmake --build "$cache/build" -j "$(nproc)"
    cmake --install "$cache/build" >/dev/null
    touch "$cache/.complete"
fi
echo "Qt for Windows: $qt"

# ミルトカ against it, with its pictures drawn at build time, and its tests too, which CTest runs
# under wine (scripts/test-windows.sh).
host="$root/build-windows/host"
engine_source="$(bash "$root/scripts/speech-engine-source.sh")"
build_host_tools "$host" "$engine_source" renderpicture
program="$root/build-windows/program"
forget_other_qt_build "$program" "$qt"
"$qt/bin/qt-cmake" -S "$root" -B "$program" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$root/tests/windows/run_under_wine.sh" \
    -DMILTOKA_SPEECH_ENGINE_SOURCE="$engine_source" \
    -DMILTOKA_RENDER_PICTURE="$host/src/app/renderpicture" >/dev/null
cmake --build "$program" -j "$(nproc)"

# The folder a family unzips: the program, Qt's DLLs and its Windows platform, mingw's runtime,
# Qt's Japanese texts, the fonts the window falls back to, with their licences, and a read-me.
# The program finds the platform, the texts and the fonts beside it; qt.conf says the same for
# any Qt that reads one (this one, without settings, does not).
version="$(sed -n 's/^project(miltoka VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
name="miltoka-$version-windows-x64"
folder="$root/build-windows/$name"
rm -rf "$folder"
mkdir -p "$folder/platforms" "$folder/translations" "$folder/fonts"
cp "$program/miltoka.exe" "$program/quibrane.exe" "$folder/"
# The speech program's Open JTalk: Debian's compiled dictionary and the voice, which are the same
# on every platform, with the licences of both and of Open JTalk and hts_engine themselves.
mkdir -p "$folder/open_jtalk"
cp -rL /var/lib/mecab/dic/open-jtalk/naist-jdic "$folder/open_jtalk/"
cp /usr/share/doc/open-jtalk-mecab-naist-jdic/copyright "$folder/open_jtalk/naist-jdic-license.txt"
if [ -f "$voice" ]; then
    cp "$voice" "$folder/open_jtalk/"
    cp /usr/share/doc/hts-voice-nitech-jp-atr503-m001/copyright \
        "$folder/open_jtalk/nitech_jp_atr503_m001-license.txt"
fi
cp "$engine_source/open-jtalk/COPYING" "$folder/open_jtalk/OpenJTalk-license.txt"
cp "$engine_source/htsengine/COPYING" "$folder/open_jtalk/hts_engine-license.txt"
cp "$qt"/bin/Qt6{Core,Gui,Widgets}.dll "$folder/"
cp "$qt/plugins/platforms/qwindows.dll" "$folder/platforms/"
printf '[Paths]\r\nPrefix = .\r\nTranslations = translations\r\n' >"$folder/qt.conf"
for library in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
    cp "$(x86_64-w64-mingw32-g++-posix -print-file-name="$library")" "$folder/"
done
# Without the debugging symbols, which only a debugger reads: the files keep under half their size.
x86_64-w64-mingw32-strip --strip-all "$folder"/*.exe "$folder"/*.dll "$folder"/platforms/*.dll
# Signed where a certificate is given (scripts/sign-windows.sh): the programs here, the installer
# and its uninstaller below.
if [ -n "${MILTOKA_SIGNING_CERTIFICATE:-}" ]; then
    echo "Signing the programs and the installer with $MILTOKA_SIGNING_CERTIFICATE"
    bash "$root/scripts/sign-windows.sh" "$folder/miltoka.exe" "$folder/quibrane.exe"
    signing=(-DSIGN="bash \"$root/scripts/sign-windows.sh\"")
else
    echo "Not signing: no certificate given (MILTOKA_SIGNING_CERTIFICATE and" \
        "MILTOKA_SIGNING_PASSWORD_FILE name a PKCS#12 file and its password's file)."
    signing=()
fi
cp /usr/share/qt6/translations/qtbase_ja.qm "$folder/translations/"
cp /usr/share/fonts/opentype/ipafont-gothic/ipag{,p}.ttf \
    /usr/share/fonts/truetype/rocknroll/RocknRollOne-Regular.ttf "$folder/fonts/"
cp /usr/share/doc/fonts-ipafont-gothic/copyright "$folder/fonts/IPAfont-license.txt"
cp /usr/share/doc/fonts-rocknroll/copyright "$folder/fonts/RocknRollOne-license.txt"
speech=("miltoka.exe を ひらくと はじまります。こえは quibrane.exe が だします（Open JTalk）。")
open_jtalk="open_jtalk フォルダは Open JTalk の じしょと こえです（ライセンスは おなじ フォルダに）。"
if [ ! -f "$voice" ]; then
    speech=("miltoka.exe を ひらくと はじまります。この フォルダには こえが ないので、しゃべりません。"
            "(Built without Open JTalk's voice: ミルトカ does not speak.)")
    open_jtalk="open_jtalk フォルダは Open JTalk の じしょです（ライセンスは おなじ フォルダに）。"
fi
# With a byte-order mark, by which every Notepad knows it as UTF-8.
{
    printf '\xef\xbb\xbf'
    printf '%s\r\n' "ミルトカ $version" "" "とけいの よみかたを れんしゅうする プログラムです。" \
        "${speech[@]}" "" \
        "fonts フォルダの フォントは IPA フォントと RocknRoll One です（ライセンスは おなじ フォルダに）。" \
        "$open_jtalk" \
        "ライセンスと ソースの ありかは licences フォルダに あります（Licences and where the source is: the licences folder）。"
} >"$folder/よんでね.txt"
# The icon of the Start menu's shortcut and of the list of installed apps: the programs' own.
cp "$program/windows/miltoka.ico" "$folder/"
# The notices of all the folder holds, in licences/, with the libraries Qt bundles read from Qt's
# build (the arguments are kept for the notices' test).
notices=(windows --qt-build "$cache/build" --engine-source "$engine_source"
         --qt-target bin/Qt6Core.dll --qt-target bin/Qt6Gui.dll --qt-target bin/Qt6Widgets.dll
         --qt-target plugins/platforms/qwindows.dll)
printf '%s\n' "${notices[@]}" >"$root/build-windows/notices-arguments.txt"
/usr/bin/python3 "$root/scripts/notices.py" "${notices[0]}" "$folder" "${notices[@]:1}"
make_zip "$folder" "$root/build-windows/$name.zip"

# The uninstaller's lists: every file the installer puts down, and the folders, deepest first.
files="$root/build-windows/uninstall-files.nsh"
folders="$root/build-windows/uninstall-folders.nsh"
(cd "$folder" && find . -type f | sort | sed 's|^\./||; s|/|\\|g; s|.*|    Delete "$INSTDIR\\&"|') >"$files"
(cd "$folder" && find . -mindepth 1 -type d | sort -r |
    sed 's|^\./||; s|/|\\|g; s|.*|    RMDir "$INSTDIR\\&"|') >"$folders"
setup="$root/build-windows/miltoka-$version-setup.exe"
# The licence page shows the folder's notices, which NSIS reads as UTF-8 when they begin with
# its byte order mark.
licence="$root/build-windows/licence-page.txt"
{ printf '\xef\xbb\xbf'; cat "$folder/licences/README.txt"; } >"$licence"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DFOLDER="$folder" -DFILES="$files" \
    -DFOLDERS="$folders" -DLICENCE="$licence" -DOUTFILE="$setup" "${signing[@]}" \
    "$root/packaging/windows/installer.nsi"
[ "${#signing[@]}" -eq 0 ] || bash "$root/scripts/sign-windows.sh" "$setup"
echo "ミルトカ for Windows: $folder, $root/build-windows/$name.zip, $setup"
