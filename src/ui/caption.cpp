// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "caption.h"

namespace ui {

QString displayedCaption(const QString& caption) {
    QString shown = caption;
    // Pairs go first, or each would become two breaks.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');
    return shown;
}

} // namespace ui
