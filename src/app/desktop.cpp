// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop.h"

// The text brings its own newline, so whoever prints it need add none.
const char noGraphicalDesktopMessage[] =
    "ミルトカには グラフィカルな デスクトップが 必要ですが、見つかりません（DISPLAY も "
    "WAYLAND_DISPLAY も ありません）。 / ミルトカ needs a graphical desktop, and none was found "
    "(neither DISPLAY nor WAYLAND_DISPLAY is set).\n";
