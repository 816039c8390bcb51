// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

// ミルトカ's window with a quiz whose every question is 1:00, so that a test driving it from
// outside knows the right answer. It is silent: no speech program is started.
#include "scriptedrandom.h"

#include "app/mainwindow.h"
#include "app/toolkitsetup.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    setUpToolkit(app);
    QApplication::setApplicationName(QStringLiteral("ミルトカ"));
    MainWindow window(MainWindow::systemTimeOfDay, nullptr, std::make_unique<ScriptedRandom>());
    window.show();
    return app.exec();
}
