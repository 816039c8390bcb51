#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
# Serves the browser build's folder on this machine, for trying it: scripts/serve-web.sh [PORT]
# Any static web server serves the folder as it is.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
folder="$root/build-web/miltoka-web"
port="${1:-8080}"
[ -f "$folder/index.html" ] || { echo "No browser build: bash scripts/build-web.sh" >&2; exit 1; }
echo "ミルトカ: http://localhost:$port/"
# Debian's python, which knows the WebAssembly file type.
exec /usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory "$folder"
