// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fontplatform.h"

#include <qpa/qplatformfontdatabase.h>

namespace ui {

namespace {

// The installed family named by the first of these names that names one, if any.
QString firstInstalled(const QStringList& names, const QStringList& installed) {
    for (const QString& name : names)
        for (const QString& family : installed)
            if (family.compare(name, Qt::CaseInsensitive) == 0)
                return family;
    return {};
}

} // namespace

QString howToGetFonts(const QStringList& packages) {
    return QStringLiteral("install the Debian packages %1").arg(packages.join(QLatin1Char(' ')));
}

// Should the font database be read again, the second names are gone and the substitutes still
// serve.
void nameAfterDesign(const QString& designed, const QStringList& substitutes,
                     const QStringList& installed) {
    if (installed.contains(designed, Qt::CaseInsensitive))
        return;
    if (const QString substitute = firstInstalled(substitutes, installed); !substitute.isEmpty())
        QPlatformFontDatabase::registerAliasToFontFamily(substitute, designed);
}

} // namespace ui
