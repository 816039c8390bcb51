#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds ミルトカ and runs every test. Where apt offers Open JTalk's
# voice, the set-up has installed it, and the tests that speak with it fail rather than skip
# without it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh" --tests --quiet
source "$root/scripts/lib/utf8.sh"
source "$root/scripts/lib/packages.sh"
package_offered hts-voice-nitech-jp-atr503-m001 && export MILTOKA_EXPECT_VOICE="${MILTOKA_EXPECT_VOICE:-1}"
ctest --test-dir "$root/build" --output-on-failure -j "$(nproc)"
