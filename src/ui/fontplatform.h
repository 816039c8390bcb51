// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>

// What differs between the platforms in finding the window's fonts (fonts_win.cpp for Windows,
// fonts_other.cpp elsewhere).
namespace ui {

// The second half of the line that says the Japanese fonts are missing: how to get them.
QString howToGetFonts(const QStringList& packages);

// Qt looks a family up by its own name before it tries the substitutes, and a name it does not
// find has every installed font sorted for fallbacks first, once per family and style. As a
// second name of its first installed substitute, the designed family is found at once, where
// the platform lets the program give fonts second names.
void nameAfterDesign(const QString& designed, const QStringList& substitutes,
                     const QStringList& installed);

} // namespace ui
