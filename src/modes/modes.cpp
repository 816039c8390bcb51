// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "modes.h"

#include "ui/boxwriting.h"
#include "ui/checkvalue.h"
#include "ui/numbers.h"
#include "ui/optiongroup.h"
#include "ui/surfacelabel.h"
#include "ui/surfaceline.h"
#include "ui/timerinterval.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace modes {

namespace {

constexpr int tickMilliseconds = 100;

qint16 hourOfDay(const QString& timeOfDay) {
    return qint16(ui::numericValue(timeOfDay.mid(0, 2)));
}

// Qt hands the focus of a control that hides to the next one as Tab would, and a box that gets
// it that way selects its whole text (the hour box after おわり): the focus goes nowhere instead.
void hideDroppingFocus(QWidget* control) {
    if (control->hasFocus())
        control->clearFocus();
    control->hide();
}

void hideQuizControls(const ModeControls& c) {
    hideDroppingFocus(c.scoreFrame);
    hideDroppingFocus(c.answerHourBox);
    hideDroppingFocus(c.answerMinuteBox);
    for (QPushButton* spinner : c.answerSpinners)
        hideDroppingFocus(spinner);
    hideDroppingFocus(c.quizButton);
    c.message->setVisible(false);
    c.digitalClock->setEnabled(true);
}

void showQuizControls(const ModeControls& c) {
    c.scoreFrame->show();
    c.digitalClock->setEnabled(false);
    c.answerHourBox->show();
    c.answerMinuteBox->show();
    for (QPushButton* spinner : c.answerSpinners)
        spinner->show();
    c.message->setCaption(QStringLiteral("もんだい"));
    c.message->setVisible(true);
    c.quizButton->show();
    c.cover->hide();
    // Runs the check box's click only when it was clear; the cover is hidden either way.
    ui::setCheckValue(c.digitalClock, 1);
    // The run of the hands counts its steps in minutes.
    c.stepSize->select(0);
}

} // namespace

void switchMode(const ModeControls& c, int mode, qint16& liveHour,
                const std::function<QString()>& timeOfDay) {
    switch (mode) {
    case Practice:
        ui::setTimerInterval(c.timer, 0);
        c.secondHand->setVisible(false);
        hideQuizControls(c);
        break;
    case Clock:
        ui::setTimerInterval(c.timer, tickMilliseconds);
        c.secondHand->setVisible(true);
        liveHour = hourOfDay(timeOfDay());
        // Hours up to 12 wait for the first tick, 100 ms later.
        if (liveHour > 12) {
            liveHour = qint16(ui::twelveHour(liveHour));
            c.time.hour.write(ui::twoDigit(liveHour));
        }
        hideQuizControls(c);
        break;
    case Quiz:
        ui::setTimerInterval(c.timer, 0);
        c.secondHand->setVisible(false);
        showQuizControls(c);
        break;
    default:
        break;
    }
}

void liveClockTick(const ModeControls& c, qint16& liveHour,
                   const std::function<QString()>& timeOfDay,
                   const std::function<void()>& setHands) {
    const QString now = timeOfDay();
    liveHour = qint16(ui::twelveHour(hourOfDay(now)));
    ui::writeText(c.time.hour.box(), ui::twoDigit(liveHour));
    ui::writeText(c.time.second.box(), now.right(2));
    ui::writeText(c.time.minute.box(), now.mid(3, 2));
    setHands();
}

} // namespace modes
