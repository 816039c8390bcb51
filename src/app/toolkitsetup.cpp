#include "toolkitsetup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QPixmapCache>
#include <QSettings>
#include <QTranslator>

void setUpToolkit(QApplication& application) {
    QApplication::setStyle(QStringLiteral("Fusion"));
    // The style keeps each button, box and option it has drawn, for every size, state and
    // colour, up to this many kilobytes; Qt's default of 10 MB would grow the program by that
    // much over a morning of colour changes, for no visible gain in a window this small.
    QPixmapCache::setCacheLimit(1024);

    auto* qtTexts = new QTranslator(&application);
    if (qtTexts->load(QStringLiteral("qtbase_ja"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qtTexts);

    // Qt's dialogs read and write their user settings in the folder given here; one that cannot
    // exist keeps them in memory for the run only.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null/miltoka"));
}
