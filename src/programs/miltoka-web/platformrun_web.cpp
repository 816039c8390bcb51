// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platformrun.h"

#include "accessiblepage.h"
#include "webpage.h"

#include "app/mainwindow.h"

std::shared_ptr<void> startCompanions() {
    return nullptr;
}

void showMainWindow(MainWindow& window) {
    webpage::show(window);
    accessiblepage::start();
    // The page's event loop goes on after the program has ended: the page says it has.
    QObject::connect(&window, &MainWindow::programEnded, &window, [] { webpage::showEnded(); });
}
