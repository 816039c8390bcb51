// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "explanation.h"

#include "sentences.h"

#include "ui/checkvalue.h"
#include "ui/numbers.h"
#include "ui/pause.h"
#include "ui/surfacelabel.h"
#include "ui/surfaceline.h"

#include <QCheckBox>

#include <cmath>

namespace quiz {

namespace {

// Shows the answer on the clock in steps, as a coroutine that gives way at each pause. The hour
// hand and its numeral flash three times and the hour is written, then the minute hand flashes and
// the minute is written. A flash is one pause hidden and one shown, so three take 3 seconds. Last,
// the time is read aloud and the quiz is told that the explanation is over.
constexpr double flashSeconds = 0.5;

// A dial index as a whole number, half to even; numbers no label could have give 0.
int dialIndex(double value) {
    const double whole = ui::roundHalfEven(value);
    // NaN fails this test too, so only a number that fits is converted to int.
    return std::fabs(whole) <= 1000 ? int(whole) : 0;
}

void setShown(ui::SurfaceLabel* label, bool shown) {
    if (label)
        label->setVisible(shown);
}

} // namespace

// The coroutine keeps references, not copies: the controls, actions and quiz must live until it
// ends.
ui::Task<> explainAnswer(const ExplanationControls& c, const ExplanationActions& actions,
                         QuizGame& quiz) {
    // Saved before both are set to 1, or their earlier values would be lost.
    quiz.saveOptions(ui::checkValue(c.minuteDial), ui::checkValue(c.hint));
    ui::setCheckValue(c.minuteDial, 1);
    ui::setCheckValue(c.hint, 1);
    co_await ui::pause(flashSeconds);
    actions.speak(sentences::lookAtShortHand);
    actions.tell(ExplanationStep::ShortHand);

    for (int i = 0; i < 3; ++i) {
        ui::SurfaceLabel* numeral = actions.numeral(dialIndex(c.time.hour.value()));
        setShown(numeral, false);
        actions.setHintOn(false);
        c.hourHand->setVisible(false);
        actions.clearDrawing();
        co_await ui::pause(flashSeconds);
        setShown(numeral, true);
        actions.setHintOn(true);
        c.hourHand->setVisible(true);
        actions.drawHint();
        co_await ui::pause(flashSeconds);
    }
    c.answerHour.write(c.time.hour.text());
    actions.tell(ExplanationStep::HourAnswered);
    co_await ui::pause(flashSeconds);
    actions.speak(sentences::lookAtLongHand);
    actions.tell(ExplanationStep::LongHand);

    // Dial numbers lie five minutes apart: 35 gives 7, and 0 becomes 12.
    double k = c.time.minute.value() / 5;
    if (k == 0)
        k = 12;
    const int pointedAt = dialIndex(k);
    // Read once before the pauses, so that whatever a pass hides it also shows again.
    const bool labelsFlash = quiz.level() != Level::Master;
    for (int i = 0; i < 3; ++i) {
        if (labelsFlash) {
            setShown(actions.minuteLabel(pointedAt), false);
            setShown(actions.numeral(pointedAt), false);
        }
        c.minuteHand->setVisible(false);
        co_await ui::pause(flashSeconds);
        if (labelsFlash) {
            setShown(actions.minuteLabel(pointedAt), true);
            setShown(actions.numeral(pointedAt), true);
        }
        c.minuteHand->setVisible(true);
        co_await ui::pause(flashSeconds);
    }
    c.answerMinute.write(c.time.minute.text());
    actions.tell(ExplanationStep::MinuteAnswered);

    quiz.noteTimeRead();
    actions.readTimeAloud();
    quiz.finishExplanation();
}

} // namespace quiz
