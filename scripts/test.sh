#!/usr/bin/env bash
# Installs what is missing, builds ミルトカ and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh" --tests --quiet
source "$root/scripts/utf8.sh"
ctest --test-dir "$root/build" --output-on-failure -j "$(nproc)"
