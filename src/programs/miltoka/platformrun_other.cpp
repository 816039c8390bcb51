// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platformrun.h"

#include "app/mainwindow.h"

// No companion is started here: callers get null, and the window simply shows.
std::shared_ptr<void> startCompanions() {
    return nullptr;
}

void showMainWindow(MainWindow& window) {
    window.show();
}
