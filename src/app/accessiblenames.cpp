/*
 * Puts together the hiragana names that a screen reader speaks for the window's controls. One
 * function gives the boxes, spinners, slots, marks and tallies their first names; the others turn
 * a mark, a count or a pair of box texts into a string and keep no state, so they can be called
 * again whenever the value changes.
 */
#include "accessiblenames.h"

#include "mainwindowcontrols.h"

#include "ui/numbers.h"
#include "ui/widgetlabel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

// Dereferences the controls directly, so they must all exist by now. Slots and tallies start as
// unanswered and zero.
void nameForAssistiveTechnology(const MainWindowControls& c) {
    c.hourBox->setAccessibleName(QStringLiteral("じ"));
    c.minuteBox->setAccessibleName(QStringLiteral("ふん"));
    c.answerHourBox->setAccessibleName(QStringLiteral("こたえの じ"));
    c.answerMinuteBox->setAccessibleName(QStringLiteral("こたえの ふん"));

    // ▲ and ▼ mean nothing read aloud: the spinners are named for what they do.
    const auto name = [](const Spinners& spinners, const QString& what) {
        // For the hour spinners this gives じを ふやす and じを へらす.
        spinners.up->setAccessibleName(what + QStringLiteral("を ふやす"));
        spinners.down->setAccessibleName(what + QStringLiteral("を へらす"));
    };
    name(c.hourSpinners, QStringLiteral("じ"));
    name(c.minuteSpinners, QStringLiteral("ふん"));
    name(c.answerHourSpinners, QStringLiteral("こたえの じ"));
    name(c.answerMinuteSpinners, QStringLiteral("こたえの ふん"));

    for (QLabel* slot : c.answerSlots)
        slot->setAccessibleName(answerSlotName(std::nullopt));
    c.rightMark->setAccessibleName(QStringLiteral("せいかいの しるし"));
    c.wrongMark->setAccessibleName(QStringLiteral("まちがいの しるし"));
    c.rightTally->setAccessibleName(tallyName(quiz::Mark::Right, 0));
    c.wrongTally->setAccessibleName(tallyName(quiz::Mark::Wrong, 0));
}

QString answerSlotName(std::optional<quiz::Mark> mark) {
    if (!mark)
        return QStringLiteral("まだ");
    return *mark == quiz::Mark::Right ? QStringLiteral("せいかい") : QStringLiteral("まちがい");
}

// Three right answers read せいかいの かず 3.
QString tallyName(quiz::Mark mark, int count) {
    const QString what = mark == quiz::Mark::Right ? QStringLiteral("せいかいの かず ")
                                                   : QStringLiteral("まちがいの かず ");
    return what + QString::number(count);
}

// Fractions are cut off before formatting: a value of 3.7 reads 3, where formatting without
// decimals alone would round it to 4.
QString faceTime(const QString& hourText, const QString& minuteText) {
    const auto whole = [](const QString& text) {
        return QString::number(std::trunc(ui::numericValue(text)), 'f', 0);
    };
    return whole(hourText) + QStringLiteral("じ ") + whole(minuteText) + QStringLiteral("ふん");
}
