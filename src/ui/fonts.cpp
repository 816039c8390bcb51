#include "fonts.h"

#include <QStringList>
#include <QtMath>

namespace ui {

void installFontSubstitutes() {
    QFont::insertSubstitutions(proportionalGothic, QStringList{QStringLiteral("IPAPGothic")});
    QFont::insertSubstitutions(fixedGothic, QStringList{QStringLiteral("IPAGothic")});
    QFont::insertSubstitutions(
        popTitle, QStringList{QStringLiteral("RocknRoll One"), QStringLiteral("IPAPGothic")});
}

QFont pointFont(const QString& family, double points, bool bold, bool italic) {
    QFont font(family);
    font.setPixelSize(qRound(points * 96.0 / 72.0));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

} // namespace ui
