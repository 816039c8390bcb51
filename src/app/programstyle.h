// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QProxyStyle>

// Fusion, less two things it would do at start-up for nothing:
// - The menu bar's overflow button, which this window's few menus never need, takes the style's
//   built-in pixmap of its arrow rather than the icon read from PNG files, which Qt reads only
//   after loading every image plugin to ask whether it reads them.
// - A frame's contents are its whole rectangle, found without measuring its caption: the
//   program places the controls in its frames by their offsets, the caption sitting on the
//   border (ui::CaptionFrame). Measured, a frame's caption loads the frame's font whenever the
//   caption or the font is set, shown or not.
class ProgramStyle : public QProxyStyle {
public:
    ProgramStyle();

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override;
};
