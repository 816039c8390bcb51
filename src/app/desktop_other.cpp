// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop.h"

// Windows and the browser always have one.
bool graphicalDesktopFound(int, const char* const[]) {
    return true;
}
