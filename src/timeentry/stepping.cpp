#include "stepping.h"

#include "ui/numbers.h"

#include <QLineEdit>

namespace timeentry {

namespace {

double value(const QLineEdit& box) {
    return ui::numericValue(box.text());
}

void write(QLineEdit& box, double number) {
    box.setText(ui::plainDecimal(number));
}

// The rounded sum, divided by the step toward zero, times the step.
double toStepMultiple(double minutes, int stepMinutes) {
    return ui::divideTowardZero(ui::roundHalfEven(minutes), stepMinutes) * stepMinutes;
}

} // namespace

void stepForward(QLineEdit& hourBox, QLineEdit& minuteBox, int stepMinutes) {
    if (value(minuteBox) < 60 - stepMinutes) {
        write(minuteBox, toStepMultiple(value(minuteBox) + stepMinutes, stepMinutes));
        return;
    }
    minuteBox.setText(QStringLiteral("0"));
    if (value(hourBox) < 12)
        write(hourBox, value(hourBox) + 1);
    else
        hourBox.setText(QStringLiteral("1"));
}

void stepBack(QLineEdit& hourBox, QLineEdit& minuteBox, int stepMinutes) {
    if (value(minuteBox) > 0) {
        write(minuteBox, toStepMultiple(value(minuteBox) - stepMinutes, stepMinutes));
        return;
    }
    write(minuteBox, 60 - stepMinutes);
    // No wrap test: from 01 this writes 0, which the hour rule turns into 12.
    write(hourBox, value(hourBox) - 1);
}

} // namespace timeentry
