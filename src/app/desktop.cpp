// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop.h"

#include <QtGlobal>

#include <cstdlib>
#include <cstring>

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS) && !defined(Q_OS_WASM)
namespace {

bool environmentNames(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

} // namespace
#endif

const char noGraphicalDesktopMessage[] =
    "ミルトカには グラフィカルな デスクトップが 必要ですが、見つかりません（DISPLAY も "
    "WAYLAND_DISPLAY も ありません）。 / ミルトカ needs a graphical desktop, and none was found "
    "(neither DISPLAY nor WAYLAND_DISPLAY is set).\n";

bool graphicalDesktopFound(int argc, const char* const argv[]) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS) && !defined(Q_OS_WASM)
    if (environmentNames("DISPLAY") || environmentNames("WAYLAND_DISPLAY") ||
        environmentNames("QT_QPA_PLATFORM"))
        return true;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    return false;
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return true;
#endif
}
