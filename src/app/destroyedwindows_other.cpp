// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "destroyedwindows.h"

// Another program cannot destroy this one's windows here.
void closeWindowsDestroyedElsewhere(QApplication&) {
}
