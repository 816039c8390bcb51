#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
# The browser build's figures beside its floor, in Debian's headless chromium: bench/web.sh [RUNS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/build-web.sh" >/dev/null
qt="$(sed -n 's/^Qt6_DIR:PATH=\(.*\)\/lib\/cmake\/Qt6$/\1/p' "$root/build-web/program/CMakeCache.txt")"
export NODE_PATH=/usr/share/nodejs EMSDK="$(dirname "$qt")/emsdk"
# With its platform plugin linked in, as build-web.sh builds ミルトカ.
"$qt/bin/qt-cmake" -S "$root/bench/webfloor" -B "$root/build-web/floor" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
    >/dev/null
cmake --build "$root/build-web/floor" >/dev/null
# The floor's folder: the same page and files, its own program.
floor="$root/build-web/floor-web"
rm -rf "$floor"
cp -r "$root/build-web/miltoka-web" "$floor"
rm -rf "$floor/sounds" "$floor/service-worker.js"
for file in miltoka.js miltoka.wasm; do
    gzip -9 -n -c "$root/build-web/floor/$file" >"$floor/$file.gz"
done

trap 'kill $(jobs -p) 2>/dev/null || true' EXIT
port=$((20000 + $$ % 20000))
/usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory "$root/build-web/miltoka-web" \
    >/dev/null 2>&1 &
/usr/bin/python3 -m http.server $((port + 1)) --bind 127.0.0.1 --directory "$floor" >/dev/null 2>&1 &
sleep 1
/usr/bin/python3 "$root/bench/web_bench.py" "http://127.0.0.1:$port/" "$root/build-web/miltoka-web" \
    "http://127.0.0.1:$((port + 1))/" "$floor" "${1:-5}"
