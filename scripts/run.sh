#!/usr/bin/env bash
# Installs what is missing, builds and starts ミルトカ.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
exec "$root/build/src/app/miltoka"
