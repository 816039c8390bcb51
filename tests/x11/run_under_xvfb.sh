#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program on a private Xvfb with Qt's X11 platform: run_under_xvfb.sh PROGRAM [ARGS]
source "$(dirname "$0")/../../scripts/lib/xvfb.sh"
start_xvfb || exit 1
trap stop_xvfb EXIT
QT_QPA_PLATFORM=xcb "$@"
