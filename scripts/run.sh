#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds and starts ミルトカ with its speech program beside it. Without
# a desktop it says so at once, before it installs or builds anything.
# Usage: run.sh [--build-only]     (--build-only: install and build, start nothing; no desktop
#                                  needed)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_only=false
for option; do
    case "$option" in
    --build-only) build_only=true ;;
    *) echo "usage: run.sh [--build-only]" >&2; exit 2 ;;
    esac
done
source "$root/scripts/lib/utf8.sh"
# The program's own line for it, which it would say only after the set-up; a platform chosen for
# Qt is left to Qt, as the program leaves it.
if ! $build_only && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] &&
    [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "ミルトカには グラフィカルな デスクトップが 必要ですが、見つかりません（DISPLAY も" \
        "WAYLAND_DISPLAY も ありません）。 / ミルトカ needs a graphical desktop, and none was found" \
        "(neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
    exit 1
fi
bash "$root/scripts/setup.sh" --quiet
$build_only && exit 0
exec "$root/build/src/programs/miltoka-launcher/miltoka-launcher" \
    --program "$root/build/src/programs/miltoka/miltoka" \
    --speech "$root/build/src/programs/quibrane/quibrane"
