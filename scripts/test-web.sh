#!/usr/bin/env bash
# Builds ミルトカ for the browser (scripts/build-web.sh) and tests it in Debian's headless
# chromium (tests/web/web_test.py), beside the Linux build's window photographed under Xvfb.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/packages.sh"
bash "$root/scripts/build-web.sh"
install_missing_packages chromium python3-websocket imagemagick curl xvfb x11-utils xdotool
# The Linux build, whose window the page is held against.
bash "$root/scripts/setup.sh" --quiet >/dev/null

work="$(mktemp -d)"
trap 'kill "${server_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
SCREENSHOT_DELAY=2 bash "$root/scripts/screenshot.sh" "$root/build/src/app/miltoka" \
    "$work/linux.png" >/dev/null
port=$((20000 + $$ % 20000))
/usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory "$root/build-web/miltoka-web" \
    >/dev/null 2>&1 &
server_pid=$!
for _ in $(seq 50); do
    curl -sf "http://127.0.0.1:$port/index.html" >/dev/null && break
    sleep 0.1
done
cd "$root/tests/web"
/usr/bin/python3 web_test.py "http://127.0.0.1:$port/" "$work/linux.png"
echo "browser tests passed"
