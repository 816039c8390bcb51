// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "programstyle.h"

#include <QStyleFactory>
#include <QStyleOptionComplex>

// Hands drawing and layout to a Fusion style that the proxy owns, answering only two questions
// itself: the icon of the extension button and the contents of a group box.
ProgramStyle::ProgramStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {
}

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const {
    if (icon == SP_ToolBarHorizontalExtensionButton)
        return QIcon(standardPixmap(icon, option, widget));
    return QProxyStyle::standardIcon(icon, option, widget);
}

QRect ProgramStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                   SubControl part, const QWidget* widget) const {
    // The caption takes no room here, so a child's offsets count from the frame's own corner.
    if (control == CC_GroupBox && part == SC_GroupBoxContents)
        return option->rect;
    return QProxyStyle::subControlRect(control, option, part, widget);
}
