# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the builds for other platforms (build-windows.sh, build-web.sh): what they build for
# this machine first, and how they keep their program's build folder true to their Qt.

# Builds TARGETS, the tools a build for another platform runs while it builds (renderpicture
# draws the pictures with the host's Qt SVG), for this machine into FOLDER.
build_host_tools() { # FOLDER ENGINE_SOURCE TARGET...
    local folder="$1" engine_source="$2"
    shift 2
    cmake -Wno-dev -S "$root" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
        -DMILTOKA_SPEECH_ENGINE_SOURCE="$engine_source" >/dev/null
    cmake --build "$folder" --target "$@"
}

# Empties the build folder FOLDER when it was made against another Qt than the one installed in
# QT: CMake keeps the Qt it found first.
forget_other_qt_build() { # FOLDER QT
    grep -qsx "Qt6_DIR:PATH=$2/lib/cmake/Qt6" "$1/CMakeCache.txt" || rm -rf "$1"
}
