# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the scripts: Japanese window titles need a UTF-8 locale, both for the program and
# for the X tools that look for its window, and a freshly installed system sets none.
# C.UTF-8 is on every Debian system.
if [ "$(locale charmap 2>/dev/null)" != "UTF-8" ]; then
    export LC_ALL=C.UTF-8
fi
