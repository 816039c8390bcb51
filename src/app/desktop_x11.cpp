// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop.h"

#include <cstdlib>
#include <cstring>

namespace {

// Judges by the environment and the command line alone whether a desktop is named, without
// connecting to it; a variable set to nothing counts as unset.
bool environmentNames(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

} // namespace

bool graphicalDesktopFound(int argc, const char* const argv[]) {
    if (environmentNames("DISPLAY") || environmentNames("WAYLAND_DISPLAY") ||
        environmentNames("QT_QPA_PLATFORM"))
        return true;
    // The search skips argv[0], the program's name.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    return false;
}
