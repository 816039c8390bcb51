// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessiblenames.h"

#include "mainwindowcontrols.h"

#include "ui/widgetlabel.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

// Builds the Japanese phrases that a screen reader speaks for the window. Two functions set fixed
// names on controls and menus; the others return text for the caller to use. For the clock,
// handsPosition first turns the numbers of the boxes into a place on the dial, with the hour from
// 1 to 12 and the minute from 0 to 59, and the phrase functions depend on those ranges.
void nameForAssistiveTechnology(const MainWindowControls& c) {
    c.hourBox->setAccessibleName(QStringLiteral("じ"));
    c.minuteBox->setAccessibleName(QStringLiteral("ふん"));
    c.answerHourBox->setAccessibleName(QStringLiteral("こたえの じ"));
    c.answerMinuteBox->setAccessibleName(QStringLiteral("こたえの ふん"));

    // ▲ and ▼ mean nothing read aloud: the spinners are named for what they do.
    const auto name = [](const Spinners& spinners, const QString& what) {
        // The box's own name comes first, so the hour spinner that counts up is called じを ふやす.
        spinners.up->setAccessibleName(what + QStringLiteral("を ふやす"));
        spinners.down->setAccessibleName(what + QStringLiteral("を へらす"));
    };
    name(c.hourSpinners, QStringLiteral("じ"));
    name(c.minuteSpinners, QStringLiteral("ふん"));
    name(c.answerHourSpinners, QStringLiteral("こたえの じ"));
    name(c.answerMinuteSpinners, QStringLiteral("こたえの ふん"));

    // Slots are indexed from 0 but questions are numbered from 1, so the first starts as 1もん まだ.
    for (std::size_t k = 0; k < c.answerSlots.size(); ++k)
        c.answerSlots[k]->setAccessibleName(answerSlotName(int(k) + 1, std::nullopt));
    // Qt would name the inner frame after the outer one's caption as well.
    c.scoreFrame->setAccessibleName(c.scoreFrame->title());
    c.pointsFrame->setAccessibleName(c.pointsFrame->title());
    c.rightMark->setAccessibleName(QStringLiteral("せいかいの しるし"));
    c.wrongMark->setAccessibleName(QStringLiteral("まちがいの しるし"));
    // The starting names, for a count of 0; tallyName builds the later ones in the same form.
    c.rightTally->setAccessibleName(tallyName(quiz::Mark::Right, 0));
    c.wrongTally->setAccessibleName(tallyName(quiz::Mark::Wrong, 0));

    // The options of the mode are told apart from the face (とけい) and the quiz's message
    // (もんだい).
    for (QRadioButton* option : c.modeOptions)
        option->setAccessibleName(option->text() + QStringLiteral(" モード"));

    c.titlePanel->setAccessibleName(QStringLiteral("タイトルの わく"));
    c.titleLabel->parentWidget()->setAccessibleName(QStringLiteral("タイトル"));
}

void nameMenus(QMenuBar* bar) {
    bar->setAccessibleName(QStringLiteral("メニュー"));
    // An entry of the bar that opens no menu is skipped.
    for (QAction* entry : bar->actions())
        if (QMenu* menu = entry->menu())
            menu->setAccessibleName(menu->title());
}

QString answerSlotName(int questionNo, std::optional<quiz::Mark> mark) {
    const QString number = QString::number(questionNo) + QStringLiteral("もん ");
    // No mark means the question is still open, which is different from a wrong answer.
    if (!mark)
        return number + QStringLiteral("まだ");
    return number +
           (*mark == quiz::Mark::Right ? QStringLiteral("せいかい") : QStringLiteral("まちがい"));
}

QString tallyName(quiz::Mark mark, int count) {
    const QString what = mark == quiz::Mark::Right ? QStringLiteral("せいかいの かず ")
                                                   : QStringLiteral("まちがいの かず ");
    return what + QString::number(count);
}

namespace {

QString shortHandPlace(HandsPosition hands) {
    const QString at = QString::number(hands.hour);
    // Only on the full hour does the short hand stand at a numeral; from minute 1 on it lies
    // between two.
    if (hands.minute == 0)
        return QStringLiteral("みじかい はりは ") + at;
    // The remainder makes 12 wrap round: 3 is followed by 4, 11 by 12, and 12 by 1.
    const QString next = QString::number(hands.hour % 12 + 1);
    return QStringLiteral("みじかい はりは ") + at + QStringLiteral("と ") + next +
           QStringLiteral("の あいだ");
}

// A minute between two numerals is the mark so many after the numeral before it.
QString longHandPlace(HandsPosition hands) {
    // Minute 44 gives numeral 8 and 4 marks after it; minute 30 gives numeral 6 and no marks.
    const int before = hands.minute / 5;
    // The first five minutes follow the numeral 12, as there is no 0 on the dial: minute 3 is the
    // third mark after 12.
    const QString numeral = QString::number(before == 0 ? 12 : before);
    const int marks = hands.minute % 5;
    if (marks == 0)
        return QStringLiteral("ながい はりは ") + numeral;
    return QStringLiteral("ながい はりは ") + numeral + QStringLiteral("から ") +
           QString::number(marks) + QStringLiteral("つめの めもり");
}

} // namespace

// The hands turn in single precision: beyond 2^24 degrees an angle no longer holds whole
// degrees, and a number with more digits than that places no hand anywhere meaningful.
std::optional<HandsPosition> handsPosition(double hour, double minute) {
    constexpr double turnsInSinglePrecision = 1 << 24;
    // Both numbers are joined into minutes, so a fraction of an hour counts: 2.5 and 0 become 150,
    // which is 2:30. Hour 17 and minute 3044 become 4064.
    const double minutes = std::floor(hour * 60 + minute);
    // The long hand turns 6 degrees a minute. The minute is tested by itself too, since a negative
    // hour could cancel a huge one: -100000 hours and 6000000 minutes add up to 0. Written as a
    // negated comparison, the test also refuses NaN, for which every comparison is false.
    if (!(std::fabs(minutes) * 6 < turnsInSinglePrecision) ||
        !(std::fabs(minute) * 6 < turnsInSinglePrecision))
        return std::nullopt;
    // Twelve hours are one turn of the short hand: 4064 leaves 464, which is 7:44.
    double onTheDial = std::fmod(minutes, 720.0);
    // The remainder keeps the sign of the dividend: half an hour before twelve is -30, which
    // becomes 690, or 11:30.
    if (onTheDial < 0)
        onTheDial += 720;
    const int whole = int(onTheDial);
    const int hourPassed = whole / 60;
    // The hours passed run from 0 to 11, and 0 is read as 12.
    return HandsPosition{hourPassed == 0 ? 12 : hourPassed, whole % 60};
}

QString faceTime(HandsPosition hands) {
    return QString::number(hands.hour) + QStringLiteral("じ ") + QString::number(hands.minute) +
           QStringLiteral("ふん");
}

QString handsPlace(HandsPosition hands) {
    return shortHandPlace(hands) + QStringLiteral("、") + longHandPlace(hands);
}

// Uses the same wording for a hand's place as handsPlace, so the walk-through and the face's
// description agree.
QString lookAtHand(bool shortHand, HandsPosition hands) {
    return shortHand
               ? QStringLiteral("みじかい はりを ちゅうもく してください。") + shortHandPlace(hands)
               : QStringLiteral("ながい はりを ちゅうもく してください。") + longHandPlace(hands);
}

QString answerValue(const QString& boxName, double value) {
    // The fraction is cut off, not rounded, so 4.9 is read as 4; the fixed format keeps large
    // values free of an exponent.
    return boxName + QStringLiteral(" ") + QString::number(std::trunc(value), 'f', 0);
}

QString spokenMessage(const QString& caption) {
    QString spoken = caption;
    // The space after the word keeps it apart from the text that follows: ○3 becomes まる 3.
    spoken.replace(QStringLiteral("○"), QStringLiteral("まる "));
    spoken.replace(QStringLiteral("×"), QStringLiteral("ばつ "));
    return spoken;
}
