// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "monkey.h"

#include "ui/numbers.h"
#include "ui/surfaceline.h"
#include "ui/widgetlabel.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QTime>

// Random actions on the real window, checking after each what must always hold. The seed is
// fixed, so that every run of the suite tries the same actions, and printed;
// MILTOKA_MONKEY_SEED and MILTOKA_MONKEY_ACTIONS try others or more.
class MonkeyTest : public QObject {
    Q_OBJECT

private slots:
    void randomActionsKeepEverythingInShape();
};

namespace {

// True when writing the text's value again gives the same text: "07" passes, while "7" would
// become "07" and an empty text "00".
bool inTwoDigitForm(const QString& text) {
    return text == ui::twoDigit(ui::numericValue(text));
}

// What must hold between any two actions; empty when all does.
QString brokenPromise(const MainWindow& window) {
    const MainWindowControls& c = window.controls();
    // The first end of a hand is its pivot. Moving a hand may change its other end only.
    for (const ui::SurfaceLine* hand : {c.hourHand, c.minuteHand, c.secondHand})
        if (hand->x1() != 2700 || hand->y1() != 3000)
            return QStringLiteral("%1 does not turn about (2700, 3000)").arg(hand->objectName());
    // modeOptions[1] is the clock mode's button, so the second hand shows exactly while that mode
    // is chosen.
    if (c.secondHand->isVisible() != c.modeOptions[1]->isChecked())
        return QStringLiteral("second hand shown %1 in clock mode %2")
            .arg(c.secondHand->isVisible())
            .arg(c.modeOptions[1]->isChecked());
    if (window.quizState() < 0 || window.quizState() > 4)
        return QStringLiteral("quizState %1").arg(window.quizState());
    if (window.questionNo() < 0 || window.questionNo() > 10)
        return QStringLiteral("questionNo %1").arg(window.questionNo());
    // An answer counts as right or wrong, so the two captions, read as numbers, add up to the
    // number of questions answered: 3 right and 2 wrong need questionNo 5.
    const int tallies =
        int(ui::numericValue(c.rightTally->caption()) + ui::numericValue(c.wrongTally->caption()));
    if (tallies != window.questionNo())
        return QStringLiteral("tallies %1 + %2 for %3 answers")
            .arg(c.rightTally->caption(), c.wrongTally->caption())
            .arg(window.questionNo());
    for (const QLineEdit* box : {c.hourBox, c.minuteBox, c.answerHourBox, c.answerMinuteBox})
        if (!inTwoDigitForm(box->text()))
            return QStringLiteral("%1 holds \"%2\"").arg(box->objectName(), box->text());
    // This holds between actions, not during a run of the hands, so brokenPromise() is called once
    // act() has returned and not from the wait hook.
    if (!c.quizButton->isEnabled() || !c.modeFrame->isEnabled())
        return QStringLiteral("quiz button or mode frame disabled with no run of the hands");
    return {};
}

} // namespace

void MonkeyTest::randomActionsKeepEverythingInShape() {
    // The variable is read as an integer; a text that is none gives seed 0.
    const quint32 seed = qEnvironmentVariableIsSet("MILTOKA_MONKEY_SEED")
                             ? quint32(qEnvironmentVariableIntValue("MILTOKA_MONKEY_SEED"))
                             : 20261220u;
    const int actions = qEnvironmentVariableIsSet("MILTOKA_MONKEY_ACTIONS")
                            ? qEnvironmentVariableIntValue("MILTOKA_MONKEY_ACTIONS")
                            : 20'000;
    qInfo("seed %u, %d actions (MILTOKA_MONKEY_SEED=%u replays this run)", seed, actions, seed);

    // Declared before the scheduler and the window, because the scheduler keeps a pointer to it
    // and the window one to the scheduler: what is used must be destroyed last.
    FakePauseClock clock;
    ui::Scheduler scheduler(ui::platformWaiting(), &clock);
    // The window reads the real time of day; its pauses go through the scheduler on the fake
    // clock.
    MainWindow window([] { return QTime::currentTime().toString(QStringLiteral("hh:mm:ss")); },
                      nullptr, nullptr, &scheduler);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Monkey monkey(window, seed);
    // Now and then the pupil acts in the middle of a run of the hands or of the walk-through.
    bool nested = false;
    clock.onWait = [&](int) {
        // An action taken here may itself wait and come back to this hook. The flag keeps that to
        // one level, and as it is tested first, no chance is drawn during a nested action.
        if (nested || !monkey.chance(40))
            return;
        nested = true;
        monkey.act();
        nested = false;
    };

    // These two feed the closing message and are not checked. They show how far the random actions
    // got.
    QSet<int> statesSeen;
    int answersSeen = 0;
    for (int done = 1; done <= actions; ++done) {
        monkey.act();
        statesSeen.insert(window.quizState());
        // The largest value is kept, since questionNo may fall again when a quiz starts over.
        answersSeen = std::max(answersSeen, window.questionNo());
        const QString broken = brokenPromise(window);
        // The first broken promise ends the test, so the actions listed last are those that led to
        // it.
        if (!broken.isEmpty())
            QFAIL(qPrintable(QStringLiteral("after action %1 of seed %2: %3\nlast actions:\n  %4")
                                 .arg(done)
                                 .arg(seed)
                                 .arg(broken, monkey.lastActions().join(QStringLiteral("\n  ")))));
    }
    qInfo("quiz states reached: %d of 5; answers judged: %d", int(statesSeen.size()), answersSeen);
}

QTEST_MAIN(MonkeyTest)
#include "tst_monkey.moc"
