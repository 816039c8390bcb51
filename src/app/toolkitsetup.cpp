#include "toolkitsetup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>

void setUpToolkit(QApplication& application) {
    QApplication::setStyle(QStringLiteral("Fusion"));

    auto* qtTexts = new QTranslator(&application);
    if (qtTexts->load(QStringLiteral("qtbase_ja"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qtTexts);

    // Qt's dialogs read and write their user settings in the folder given here; one that cannot
    // exist keeps them in memory for the run only.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null/miltoka"));
}
