// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindow.h"

#include "clockface/geometry.h"
#include "ui/optiongroup.h"
#include "ui/palette.h"
#include "ui/surface.h"
#include "ui/surfaceline.h"
#include "ui/twips.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Frames fill with the window role, buttons (check boxes, options) with the button role.
void setBackColor(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(widget->backgroundRole(), colour);
    widget->setPalette(palette);
}

} // namespace

void MainWindow::paintBackgroundGroup(const QColor& colour) {
    // The surface takes the colour through its own setter, the controls through their palettes. A
    // control left out of this list keeps its old colour when the background changes.
    c_.surface->setBackColor(colour);
    const QList<QWidget*> group = {
        c_.stepFrame,       c_.featureFrame,   c_.modeFrame,          c_.scoreFrame,
        c_.minuteDialCheck, c_.hintCheck,      c_.digitalClockCheck,  c_.modeOptions[0],
        c_.modeOptions[1],  c_.modeOptions[2], c_.stepSizeOptions[0], c_.stepSizeOptions[1],
        c_.pointsFrame};
    for (QWidget* member : group)
        setBackColor(member, colour);
}

void MainWindow::startUp() {
    paintBackgroundGroup(ui::paletteColour(15));
    state_.animateOn = true;

    c_.answerHourBox->setText(QStringLiteral("0"));
    c_.answerMinuteBox->setText(QStringLiteral("0"));

    c_.levelActions[0]->setChecked(true);
    c_.levelActions[1]->setChecked(false);
    c_.levelActions[2]->setChecked(false);

    state_.stepMinutes = 1;

    // The surface measures itself in pixels while the two lines are placed in twips, so the width
    // is converted first: at 15 twips to a pixel, 600 pixels give 9000.
    const double clientWidth = ui::toTwips(c_.surface->width());
    c_.shadowLine->setX2(clientWidth);
    c_.highlightLine->setX2(clientWidth);

    for (ui::SurfaceLine* hand : {c_.hourHand, c_.minuteHand, c_.secondHand}) {
        // The first end of a hand is fixed at the dial's centre; the second is its free end.
        hand->setX1(clockface::centreX);
        hand->setY1(clockface::centreY);
    }

    dial_.build();

    // The text needs two-digit fields: characters 0 and 1 are the hour, 3 and 4 the minute.
    // "15:42" gives "15" and "42".
    const QString now = timeOfDay_();
    time_.hour.write(now.mid(0, 2));
    time_.minute.write(now.mid(3, 2));
    const double hour = time_.hour.value();
    // Hours 0 to 12 stay as read, so only 13 and later are converted.
    if (hour > 12)
        time_.hour.write(ui::twelveHour(hour));

    c_.stepSizeGroup->select(0);
    c_.modeGroup->select(0);
    setHands();
}
