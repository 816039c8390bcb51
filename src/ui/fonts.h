// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace ui {

// The font families the window is designed with. Where the desktop lacks them,
// installFontSubstitutes() maps them to metric-compatible or look-alike fonts.
inline const QString proportionalGothic = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString fixedGothic = QStringLiteral("ＭＳ ゴシック");
inline const QString popTitle = QStringLiteral("HGP創英角ﾎﾟｯﾌﾟ体");

// Maps the designed families to the installed look-alikes, by any of their names, first loading
// those in a fonts folder beside the program (as on Windows). When none of them is there, says
// once on standard error what brings them, and maps the families to any Japanese font the
// desktop has instead. Outside Windows each designed family also becomes a second name of the
// font it maps to, which Qt finds at once.
void installFontSubstitutes();

// The line that says what brings the look-alike fonts (on Linux, their Debian packages), when
// none of their names is among the installed families; empty otherwise.
QString missingFontsMessage(const QStringList& installedFamilies);

// A font size in points at 96 dpi. The layout is fixed in pixels, so the size is kept in
// pixels too, whatever the screen's logical dpi: 9 pt is 12 px, 36 pt is 48 px. Its texts are
// drawn from that one font alone, unshaped.
QFont pointFont(const QString& family, double points, bool bold = false, bool italic = false);

} // namespace ui
