// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkitsetup.h"

#include "programstyle.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QPixmapCache>
#if QT_CONFIG(thread)
#include <QThreadPool>
#endif
#include <QTranslator>
#if QT_CONFIG(settings)
#include <QSettings>
#endif

void setUpToolkit(QApplication& application) {
    QApplication::setStyle(new ProgramStyle);
    // The window's fixed size and layout include its menu bar, so the menus stay in the window
    // even on a desktop with a menu bar of its own; that also spares the start-up a wait on the
    // session bus to ask whether there is one.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    // The style keeps each button, box and option it has drawn, for every size, state and
    // colour, up to this many kilobytes; Qt's default of 10 MB would grow the program by that
    // much over a morning of colour changes, for no visible gain in a window this small.
    QPixmapCache::setCacheLimit(1024);
#if QT_CONFIG(thread)
    // Qt's painting borrows the global thread pool to fill large areas, as the style does when
    // the window first shows; nothing else here uses the pool, so its threads go after a
    // second of idleness rather than waiting the default 30 s. (The browser's Qt has no threads.)
    QThreadPool::globalInstance()->setExpiryTimeout(1000);
#endif

    // Qt's own texts in Japanese: where Qt keeps them, or beside the program, as in the folder
    // for Windows.
    auto* qtTexts = new QTranslator(&application);
    const QString texts = QStringLiteral("qtbase_ja");
    if (qtTexts->load(texts, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        qtTexts->load(texts,
                      QCoreApplication::applicationDirPath() + QStringLiteral("/translations")))
        QApplication::installTranslator(qtTexts);

#if QT_CONFIG(settings)
    // Qt's dialogs read and write their user settings in the folder given here; one that cannot
    // exist keeps them in memory for the run only. (The Qt of the Windows build has no settings:
    // they would be the registry's, wherever this pointed; nor has the browser's, whose would be
    // the page's local storage.)
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null/miltoka"));
#endif
}
