// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fonts.h"

#include "fontplatform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QtMath>

#include <cstdio>

namespace ui {

namespace {

// A look-alike of a designed font: the names it goes by (the Japanese one is what Qt lists
// under a Japanese locale on Windows), the files it is bundled as beside the program (the
// Windows folder carries the font itself, the browser's a cut-down copy, renamed as the IPA
// Font License wants of a derived font), and the Debian package that brings it.
struct LookAlike {
    QStringList names;
    QStringList files;
    QString package;
};

LookAlike proportionalLookAlike{
    {QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック")},
    {QStringLiteral("ipagp.ttf"), QStringLiteral("miltoka-pgothic.ttf")},
    QStringLiteral("fonts-ipafont-gothic")};
LookAlike fixedLookAlike{{QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック")},
                         {QStringLiteral("ipag.ttf"), QStringLiteral("miltoka-gothic.ttf")},
                         QStringLiteral("fonts-ipafont-gothic")};
LookAlike popLookAlike{{QStringLiteral("RocknRoll One"), QStringLiteral("ロックンロール One")},
                       {QStringLiteral("RocknRollOne-Regular.ttf")},
                       QStringLiteral("fonts-rocknroll")};

// The fonts in the fonts folder beside the program, as the Windows folder carries them, are
// loaded for this run, under whatever names they go by there.
void loadBundledFonts() {
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    if (!folder.exists())
        return;
    for (LookAlike* lookAlike : {&proportionalLookAlike, &fixedLookAlike, &popLookAlike})
        for (const QString& file : lookAlike->files) {
            // Only a file the folder holds: the browser's font loader complains of the others.
            if (!folder.exists(file))
                continue;
            if (const int id = QFontDatabase::addApplicationFont(folder.filePath(file)); id >= 0) {
                lookAlike->names = QFontDatabase::applicationFontFamilies(id) + lookAlike->names;
                break;
            }
        }
}

} // namespace

QString missingFontsMessage(const QStringList& installedFamilies) {
    QStringList packages;
    for (const LookAlike* lookAlike : {&proportionalLookAlike, &fixedLookAlike, &popLookAlike}) {
        for (const QString& name : lookAlike->names)
            if (installedFamilies.contains(name, Qt::CaseInsensitive))
                return {};
        if (!packages.contains(lookAlike->package))
            packages.append(lookAlike->package);
    }
    return QStringLiteral("miltoka: the Japanese fonts are missing, so the window may show "
                          "boxes for its text; ") +
           howToGetFonts(packages);
}

void installFontSubstitutes() {
    // The font database answers the same for the whole run: looked at once.
    static const QStringList installed = [] {
        loadBundledFonts();
        return QFontDatabase::families();
    }();
    static const QStringList fallback = [] {
        const QString message = missingFontsMessage(installed);
        if (message.isEmpty())
            return QStringList{};
        std::fprintf(stderr, "%s\n", qPrintable(message));
        // Without any Japanese font every caption would be boxes: take whatever the desktop has.
        const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
        return japanese.isEmpty() ? QStringList{} : QStringList{japanese.first()};
    }();
    const QList<std::pair<QString, QStringList>> substitutes{
        {proportionalGothic, proportionalLookAlike.names + fallback},
        {fixedGothic, fixedLookAlike.names + fallback},
        {popTitle, popLookAlike.names + proportionalLookAlike.names + fallback},
    };
    for (const auto& [designed, names] : substitutes) {
        QFont::insertSubstitutions(designed, names);
        nameAfterDesign(designed, names, installed);
    }
}

QFont pointFont(const QString& family, double points, bool bold, bool italic) {
    QFont font(family);
    font.setPixelSize(qRound(points * 96.0 / 72.0));
    font.setBold(bold);
    font.setItalic(italic);
    // Every text the window shows (kana, the kanji of the captions, digits and a few signs) is
    // in each look-alike font, so no other font is looked for to fill in missing characters:
    // that look-up sorts every installed font, once per family and style, at start-up. Nor is
    // the text shaped, which kana, digits and these signs do not need: writing a box lays out
    // its text at half the cost. The pixels are the same either way.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferNoShaping | QFont::NoFontMerging));
    return font;
}

} // namespace ui
