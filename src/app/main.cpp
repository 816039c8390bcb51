// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop.h"
#include "destroyedwindows.h"
#include "displayanswers.h"
#include "mainwindow.h"
#include "toolkitsetup.h"
#include "utf8locale.h"

#include <QApplication>

#include <cstdio>

#ifdef Q_OS_WIN
#include "speechprogram.h"
#endif
#ifdef Q_OS_WASM
#include "webpage.h"
#endif

// Checks for a usable desktop, then builds the application and its window and runs the event loop,
// whose result becomes the exit code.
int main(int argc, char* argv[]) {
    ensureUtf8CharacterType();
    if (!graphicalDesktopFound(argc, argv)) {
        std::fputs(noGraphicalDesktopMessage, stderr);
        return 1;
    }
    // This comes before QApplication, whose constructor aborts the process when it cannot connect
    // to the display.
    if (const std::string unanswered = displayNotAnswering(argc, argv); !unanswered.empty()) {
        std::fputs(unanswered.c_str(), stderr);
        return 1;
    }
    QApplication app(argc, argv);
    setUpToolkit(app);
    closeWindowsDestroyedElsewhere(app);
    QApplication::setApplicationName(QStringLiteral("ミルトカ"));
    QApplication::setApplicationVersion(QStringLiteral(MILTOKA_VERSION));

#ifdef Q_OS_WIN
    // Declared before the window, so it is destroyed after it: locals go in reverse order.
    const SpeechProgram speechProgram;
#endif
    MainWindow window;
#ifdef Q_OS_WASM
    webpage::show(window);
#else
    window.show();
#endif
    return app.exec();
}
