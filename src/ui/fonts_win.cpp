// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fontplatform.h"

namespace ui {

// The fonts come in the folder beside the program.
QString howToGetFonts(const QStringList&) {
    return QStringLiteral("keep the fonts folder beside miltoka.exe");
}

// Qt asks Windows for its fonts' other names itself.
void nameAfterDesign(const QString&, const QStringList&, const QStringList&) {
}

} // namespace ui
