#include "fonts.h"

#include <QFontDatabase>
#include <QtMath>

#include <cstdio>

namespace ui {

namespace {

const QString proportionalLookAlike = QStringLiteral("IPAPGothic");
const QString fixedLookAlike = QStringLiteral("IPAGothic");
const QString popLookAlike = QStringLiteral("RocknRoll One");

struct LookAlikePackage {
    QString family;
    QString package;
};

const LookAlikePackage lookAlikePackages[] = {
    {proportionalLookAlike, QStringLiteral("fonts-ipafont-gothic")},
    {fixedLookAlike, QStringLiteral("fonts-ipafont-gothic")},
    {popLookAlike, QStringLiteral("fonts-rocknroll")},
};

} // namespace

QString missingFontsMessage(const QStringList& installedFamilies) {
    QStringList packages;
    for (const LookAlikePackage& lookAlike : lookAlikePackages) {
        if (installedFamilies.contains(lookAlike.family, Qt::CaseInsensitive))
            return {};
        if (!packages.contains(lookAlike.package))
            packages.append(lookAlike.package);
    }
    return QStringLiteral("miltoka: the Japanese fonts are missing, so the window may show "
                          "boxes for its text; install the Debian packages %1")
        .arg(packages.join(QLatin1Char(' ')));
}

void installFontSubstitutes() {
    // The font database answers the same for the whole run: looked at once.
    static const QStringList fallback = [] {
        const QString message = missingFontsMessage(QFontDatabase::families());
        if (message.isEmpty())
            return QStringList{};
        std::fprintf(stderr, "%s\n", qPrintable(message));
        // Without any Japanese font every caption would be boxes: take whatever the desktop has.
        const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
        return japanese.isEmpty() ? QStringList{} : QStringList{japanese.first()};
    }();
    QFont::insertSubstitutions(proportionalGothic, QStringList{proportionalLookAlike} + fallback);
    QFont::insertSubstitutions(fixedGothic, QStringList{fixedLookAlike} + fallback);
    QFont::insertSubstitutions(popTitle,
                               QStringList{popLookAlike, proportionalLookAlike} + fallback);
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
