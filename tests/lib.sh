# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the shell tests and the scripts that run them: fail says what failed and counts it,
# so that a test goes on to its other checks and ends with status 1 when $failures is not 0. A
# test run once for each of several settings (a locale, say) names the one in $fail_context.
failures=0
fail() { echo "FAIL${fail_context:+ ($fail_context)}: $*"; failures=$((failures + 1)); }
