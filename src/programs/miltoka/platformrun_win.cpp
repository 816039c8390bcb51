// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platformrun.h"

#include "speechprogram.h"

#include "app/mainwindow.h"

// Whoever holds the returned pointer keeps the speech program; its last release closes what was
// started.
std::shared_ptr<void> startCompanions() {
    return std::make_shared<SpeechProgram>();
}

void showMainWindow(MainWindow& window) {
    window.show();
}
