// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dial.h"

#include "geometry.h"

#include "ui/palette.h"
#include "ui/surfacecircle.h"
#include "ui/surfacelabel.h"

namespace clockface {

namespace {

// Puts the label's centre on its circle, for the size the label has now.
void centreOnDial(ui::SurfaceLabel* label, float degrees, double radius) {
    const QPointF centre = pointOnDial(degrees, radius);
    // Left and top are corner positions, hence the half sizes: a label 300 wide centred at x 2700
    // gets left 2550.
    label->setLeft(centre.x() - label->width() / 2);
    label->setTop(centre.y() - label->height() / 2);
}

// A copy's name: its template is element 0 of the group, "group(0)", and the copy element i.
QString copyName(const ui::SurfaceLabel* groupTemplate, int index) {
    QString name = groupTemplate->objectName();
    // Cuts the last three characters unchecked, so the template's name must end in "(0)":
    // "group(0)" with index 7 becomes "group(7)".
    name.chop(int(qstrlen("(0)")));
    return QStringLiteral("%1(%2)").arg(name).arg(index);
}

} // namespace

// Each list starts with its template, so the copies appended later have an index equal to their
// element number.
Dial::Dial(const DialParts& parts)
    : parts_(parts)
    , dots_{parts.dotTemplate}
    , numerals_{parts.numeralTemplate}
    , minuteLabels_{parts.minuteLabelTemplate} {
}

// Appends to the lists, so it must run just once for index and element number to stay equal.
void Dial::build() {
    for (int i = 1; i <= 60; ++i) {
        ui::SurfaceLabel* dot = parts_.dotTemplate->copyHidden(copyName(parts_.dotTemplate, i));
        dot->setCaption(QStringLiteral("・"));
        // Six degrees a minute: dot 15 lies at 360, three o'clock, and dot 60 at 630, a full turn
        // past 270 and so at the top again.
        centreOnDial(dot, float(twelveOClock + 6 * i), dotRadius);
        dot->setVisible(true);
        dots_.append(dot);
    }
    // Every fifth dot shares the colour of its numeral: dot 15 takes colour 3, as numeral 3 does.
    // Index 0 is the template.
    for (int i = 0; i <= 60; i += 5)
        dots_[i]->setForeColor(ui::paletteColour(i / 5));

    for (int k = 1; k <= 12; ++k) {
        ui::SurfaceLabel* numeral =
            parts_.numeralTemplate->copyHidden(copyName(parts_.numeralTemplate, k));
        // The caption comes before the centring, which uses the width the label has at that
        // moment.
        numeral->setCaption(QString::number(k));
        numeral->setForeColor(ui::paletteColour(k));
        centreOnDial(numeral, float(twelveOClock + 30 * k), numeralRadius);
        numeral->setVisible(true);
        numerals_.append(numeral);
    }

    for (int k = 1; k <= 12; ++k) {
        ui::SurfaceLabel* label =
            parts_.minuteLabelTemplate->copyHidden(copyName(parts_.minuteLabelTemplate, k));
        label->setCaption(QString::number(5 * k));
        centreOnDial(label, float(twelveOClock + 30 * k), minuteLabelRadius);
        label->setVisible(false);
        minuteLabels_.append(label);
    }
    // Keeps the place worked out for "60" and only takes the width of its new caption.
    minuteLabels_[12]->setCaption(QStringLiteral("00"));

    // Half of 4400 is 2200, which puts the rim's middle at (2700, 3000), the dial's centre. The
    // dots at 2100 fall inside it, the minute labels at 2500 outside.
    parts_.rim->setWidth(4400);
    parts_.rim->setHeight(4400);
    parts_.rim->setTop(800);
    parts_.rim->setLeft(500);

    const auto placeRightOf = [](ui::SurfaceLabel* unit, const ui::SurfaceLabel* element) {
        unit->setTop(element->top() + element->height() / 2);
        unit->setLeft(element->left() + element->width());
    };
    placeRightOf(parts_.hourUnit, numerals_[12]);
    // Follows the change to "00", so the unit stands against the label's final right edge.
    placeRightOf(parts_.minuteUnit, minuteLabels_[12]);
    parts_.hourUnit->setVisible(false);
    parts_.minuteUnit->setVisible(false);
}

void Dial::showMinuteDial(int checkValue) {
    // Only 1 counts as checked; a partly checked box, value 2, hides the labels too.
    const bool shown = checkValue == 1;
    for (int k = 1; k < minuteLabels_.size(); ++k)
        minuteLabels_[k]->setVisible(shown);
    parts_.hourUnit->setVisible(shown);
    parts_.minuteUnit->setVisible(shown);
}

} // namespace clockface
