#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds and starts ミルトカ with its speech program beside it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh" --quiet
source "$root/scripts/lib/utf8.sh"
exec "$root/build/src/programs/miltoka-launcher/miltoka-launcher" \
    --program "$root/build/src/programs/miltoka/miltoka" \
    --speech "$root/build/src/programs/quibrane/quibrane"
