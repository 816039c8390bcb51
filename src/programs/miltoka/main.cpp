// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platformrun.h"

#include "app/desktop.h"
#include "app/destroyedwindows.h"
#include "app/displayanswers.h"
#include "app/mainwindow.h"
#include "app/toolkitsetup.h"
#include "app/utf8locale.h"

#include <QApplication>

#include <cstdio>

// Checks for a desktop and then for a display that answers, leaving with a message and status 1 if
// either is lacking, before it builds the application and window and runs the event loop.
int main(int argc, char* argv[]) {
    ensureUtf8CharacterType();
    if (!graphicalDesktopFound(argc, argv)) {
        std::fputs(noGraphicalDesktopMessage, stderr);
        return 1;
    }
    if (const std::string unanswered = displayNotAnswering(argc, argv); !unanswered.empty()) {
        std::fputs(unanswered.c_str(), stderr);
        return 1;
    }
    QApplication app(argc, argv);
    setUpToolkit(app);
    closeWindowsDestroyedElsewhere(app);
    QApplication::setApplicationName(QStringLiteral("ミルトカ"));
    QApplication::setApplicationVersion(QStringLiteral(MILTOKA_VERSION));

    // Declared before the window, so it is released after the window is destroyed, once exec() has
    // returned.
    const std::shared_ptr<void> companions = startCompanions();
    MainWindow window;
    showMainWindow(window);
    return app.exec();
}
