#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the project again into build-sanitized/ with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer, and runs every test there; the first report of a memory error,
# a leak or undefined behaviour fails the run. Open JTalk's and hts_engine's C code, which the
# speech program holds, is built with them too. CI runs it after the README's test command.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/lib/utf8.sh"
build="$root/build-sanitized"
sanitizers="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all"

# Set before configuring: the tests that clear their environment pass these on.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DMILTOKA_SPEECH_ENGINE_SOURCE="$(bash "$root/scripts/speech-engine-source.sh")" \
    -DCMAKE_C_FLAGS="$sanitizers -fno-omit-frame-pointer" \
    -DCMAKE_CXX_FLAGS="$sanitizers -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" >/dev/null
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
