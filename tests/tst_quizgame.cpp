// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browserlimits.h"
#include "scriptedrandom.h"

#include "quiz/quizgame.h"
#include "ui/operations.h"
#include "ui/scheduler.h"

#include <QMap>
#include <QTest>

#include <deque>

using quiz::Level;
using quiz::Mark;
using quiz::QuizGame;
using quiz::QuizStep;

// Tests the quiz rules without a window: QuizFixture hands QuizGame actions that write to a log
// and keep the shown time in plain strings, and it collects the signals for button text, message
// and marks. A case calls ask() to script the draws and press, and answer() to fill the boxes and
// press again, then compares the log, which keeps the order of the calls. What a press does
// depends on the game's step, so the calls have to follow its cycle of question, answer and, after
// a wrong answer, explanation.
Q_DECLARE_METATYPE(quiz::Level)

namespace {

// A quiz with no window: its actions record what the window would be asked to do, and the
// boxes it is judged by are plain strings.
struct QuizFixture {
    // Declared before game, which may be given a reference to it; the records that the actions
    // write to stand before game as well.
    ScriptedRandom random;
    quiz::AnswerBoxes boxes;
    // Read through animateOn when a question is posed: false shows the time directly, true runs
    // the hands.
    bool animate = false;
    QStringList log;
    QStringList buttonTexts;
    QStringList messages;
    QList<std::pair<int, Mark>> marks;
    // Run in the middle of explainAnswer; may be left empty.
    std::function<void()> duringExplanation;
    QuizGame game;
    ui::Scheduler scheduler;
    // Built from scheduler, so it has to stay below it.
    ui::Operations operations{scheduler};

    // Without a source the game draws from random and ask() picks the question; with one, values
    // put into random have no effect.
    explicit QuizFixture(quiz::RandomSource* source = nullptr)
        : game(actions(), source ? *source : random) {
        // The lambdas keep this, so the fixture has to stay where it was built. It cannot be
        // copied anyway, as game is a QObject.
        QObject::connect(&game, &QuizGame::buttonTextChanged,
                         [this](const QString& text) { buttonTexts << text; });
        QObject::connect(&game, &QuizGame::messageChanged,
                         [this](const QString& text) { messages << text; });
        QObject::connect(&game, &QuizGame::marked, [this](int slot, Mark mark) {
            marks << std::pair{slot, mark};
        });
    }

    // Runs before game is constructed, so it may only bind this; the lambdas touch the game later,
    // when a press calls them.
    quiz::QuizActions actions() {
        return {
            .speak =
                [this](const std::u16string& text) {
                    log << "speak " + QString::fromStdU16String(text);
                },
            .animateOn = [this] { return animate; },
            .animateToQuestion = [this]() -> ui::Task<> {
                // Only logged: unlike showQuestion, this leaves the boxes as they were.
                log << "run hands";
                co_return;
            },
            .showQuestion =
                [this](int hour, int minute) {
                    // The log gets the bare numbers and the boxes two digits: 8 and 0 are logged
                    // as 8:0 but stored as 08 and 00.
                    log << QStringLiteral("show %1:%2").arg(hour).arg(minute);
                    boxes.hour = QStringLiteral("%1").arg(hour, 2, 10, QChar('0'));
                    boxes.minute = QStringLiteral("%1").arg(minute, 2, 10, QChar('0'));
                },
            .answerBoxes = [this] { return boxes; },
            .readTimeAloud = [this] { log << "read time"; },
            .explainAnswer = [this]() -> ui::Task<> {
                log << "explain";
                // A press from here comes while the explanation is still running, before
                // finishExplanation().
                if (duringExplanation)
                    duringExplanation();
                // Two different values, so that a swap would show when they are restored.
                game.saveOptions(0, 1);
                game.noteTimeRead();
                game.finishExplanation();
                co_return;
            },
            .restoreOptions =
                [this](int minuteDial, int hint) {
                    log << QStringLiteral("restore %1 %2").arg(minuteDial).arg(hint);
                },
            .selectPracticeMode = [this] { log << "practice"; },
        };
    }

    // None of the fixture's coroutines waits for anything, so the cases can check right after
    // start() returns, without driving the scheduler.
    void press() { operations.start(game.press()); }
    // Poses a question only when the game's step is ready for one; after a wrong answer the
    // explanation has to be pressed through first.
    void ask(int hour, double minuteDraw = 0) {
        random.values = {hourDraw(hour), minuteDraw};
        press();
    }
    // A wrong answer differs in the hour alone. The boxes must have been filled by a question
    // shown without animation.
    void answer(bool right) {
        boxes.answerHour = right ? boxes.hour : QStringLiteral("99");
        boxes.answerMinute = boxes.minute;
        press();
    }
};

} // namespace

class QuizGameTest : public QObject {
    Q_OBJECT

private slots:
    void levelDrawsMinute_data();
    void levelDrawsMinute();
    void hardLevelDrawsThirtyTwiceAsOften();
    void animationRunsHandsInsteadOfShowing();
    void rightAndWrongAnswers();
    void tenAnswersFinishTheQuiz();
    void pressDuringExplanationDoesNothing();
    void askAfterExplanationRestoresOptions();
};

// Draws at the edges of each level's range: with 13 entries, 1/13 is where the second begins, and
// 0.9999 * 60 = 59.994 still gives 59, not 60.
void QuizGameTest::levelDrawsMinute_data() {
    QTest::addColumn<Level>("level");
    QTest::addColumn<double>("draw");
    QTest::addColumn<int>("minute");
    QTest::newRow("easy") << Level::Easy << 0.99 << 0;
    QTest::newRow("normal, low") << Level::Normal << 0.49 << 0;
    QTest::newRow("normal, high") << Level::Normal << 0.5 << 30;
    QTest::newRow("hard, entry 1") << Level::Hard << 0.0 << 0;
    QTest::newRow("hard, entry 2") << Level::Hard << 1.0 / 13 << 30;
    QTest::newRow("hard, entry 13") << Level::Hard << 0.999 << 55;
    QTest::newRow("master, lowest") << Level::Master << 0.0 << 0;
    QTest::newRow("master, 37") << Level::Master << 37.5 / 60 << 37;
    QTest::newRow("master, highest") << Level::Master << 0.9999 << 59;
}

void QuizGameTest::levelDrawsMinute() {
    QFETCH(Level, level);
    QFETCH(double, draw);
    QFETCH(int, minute);
    QuizFixture quiz;
    quiz.game.setLevel(level);
    quiz.ask(12, draw);
    // Hour and minute are kept as one number: 12:37 is 757, and twelve o'clock counts as 720, not
    // as 0.
    QCOMPARE(quiz.game.questionMinutes(), 12 * 60 + minute);
    QCOMPARE(quiz.log.last(), QStringLiteral("show 12:%1").arg(minute));
}

void QuizGameTest::hardLevelDrawsThirtyTwiceAsOften() {
    // Each question is drawn from a seed of the clock, whose time the browser gives in whole
    // milliseconds: posed thousands to the millisecond, most share their seed.
    SKIP_IN_BROWSER("its questions come faster than the page's clock moves on");
    // Made before the fixture, whose game is given a reference to it.
    quiz::ClockSeededRandom real;
    QuizFixture quiz(&real);
    QuizGame& game = quiz.game;
    game.setLevel(Level::Hard);
    QMap<int, int> counts;
    for (int i = 0; i < 13000; ++i) {
        // Started directly instead of through press(), so questions follow one another with no
        // answer in between.
        quiz.operations.start(game.poseQuestion());
        const int hour = game.questionMinutes() / 60;
        QVERIFY(hour >= 1 && hour <= 12);
        ++counts[game.questionMinutes() % 60];
    }
    // Thirteen entries but twelve different minutes, as 30 is among them twice.
    QCOMPARE(counts.size(), 12);
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // 13000 questions over 13 entries make 1000 for an entry and 2000 for 30. Less than a
        // quarter either way is let through: 751 to 1249, or 1501 to 2499 for 30. Independent
        // draws typically stray by about 30 from 1000, so a failure by chance is very unlikely.
        const int expected = it.key() == 30 ? 2000 : 1000;
        QVERIFY2(std::abs(it.value() - expected) < expected / 4,
                 qPrintable(QString("%1: %2").arg(it.key()).arg(it.value())));
    }
}

void QuizGameTest::animationRunsHandsInsteadOfShowing() {
    QuizFixture quiz;
    quiz.animate = true;
    quiz.ask(4);
    // The hands' run takes the place of the show entry, and the text is spoken before it starts.
    QCOMPARE(quiz.log, QStringList({"speak 時計を読んでみよう。\\", "run hands"}));
    QCOMPARE(quiz.game.step(), QuizStep::Answer);
    QCOMPARE(quiz.buttonTexts, QStringList({"かいとう"}));
    QCOMPARE(quiz.messages, QStringList({"いまなんじ？"}));
}

void QuizGameTest::rightAndWrongAnswers() {
    QuizFixture quiz;
    quiz.ask(3);
    quiz.log.clear();
    quiz.answer(true);
    QCOMPARE(quiz.log, QStringList({"speak 正解です。\\", "read time"}));
    QCOMPARE(quiz.messages.last(), QString("○せいかい"));
    QCOMPARE(quiz.buttonTexts.last(), QString("つぎ"));
    // A right answer leads straight to the next question; a wrong one, below, puts the explanation
    // in between.
    QCOMPARE(quiz.game.step(), QuizStep::AskFirst);
    QCOMPARE(quiz.game.autoRead(), 1);

    quiz.ask(5);
    quiz.log.clear();
    quiz.answer(false);
    QCOMPARE(quiz.log, QStringList({"speak 間違いです。\\"}));
    QCOMPARE(quiz.messages.last(), QString("×まちがい"));
    QCOMPARE(quiz.buttonTexts.last(), QString("せつめい"));
    QCOMPARE(quiz.game.step(), QuizStep::Explain);
    QCOMPARE(quiz.game.rightCount(), 1);
    QCOMPARE(quiz.game.wrongCount(), 1);
    QCOMPARE(quiz.game.questionNo(), 2);
    // Slots count from 0, so the first question's mark goes to slot 0.
    QCOMPARE(quiz.marks, (QList<std::pair<int, Mark>>{{0, Mark::Right}, {1, Mark::Wrong}}));
}

void QuizGameTest::tenAnswersFinishTheQuiz() {
    QuizFixture quiz;
    for (int question = 0; question < 10; ++question) {
        quiz.ask(question % 12 + 1);
        // Wrong at 0, 3, 6 and 9, which leaves six right answers and 60 points.
        quiz.answer(question % 3 != 0);
        // The last answer is wrong too, yet the step is then Finished and not Explain, so this
        // press is left out for it.
        if (quiz.game.step() == QuizStep::Explain)
            quiz.press();
    }
    QCOMPARE(quiz.game.rightCount(), 6);
    QCOMPARE(quiz.game.wrongCount(), 4);
    QCOMPARE(quiz.game.questionNo(), 10);
    QCOMPARE(quiz.game.step(), QuizStep::Finished);
    QCOMPARE(quiz.messages.last(), QString("60てんです。"));
    QCOMPARE(quiz.buttonTexts.last(), QString("おわり"));
    QCOMPARE(quiz.marks.size(), 10);

    quiz.log.clear();
    // Both presses ask for practice mode, and neither starts a new quiz.
    quiz.press();
    quiz.press();
    QCOMPARE(quiz.log, QStringList({"practice", "practice"}));
    QCOMPARE(quiz.game.questionNo(), 10);
}

void QuizGameTest::pressDuringExplanationDoesNothing() {
    QuizFixture quiz;
    quiz.ask(3);
    quiz.answer(false);
    // Had this press got through, the log would hold more than the one explain.
    quiz.duringExplanation = [&] { quiz.press(); };
    quiz.log.clear();
    quiz.press();
    QCOMPARE(quiz.log, QStringList({"explain"}));
    QCOMPARE(quiz.game.step(), QuizStep::AskAfterExplanation);
    QCOMPARE(quiz.game.savedHint(), 1);
}

void QuizGameTest::askAfterExplanationRestoresOptions() {
    QuizFixture quiz;
    quiz.ask(3);
    quiz.answer(false);
    quiz.press();
    quiz.log.clear();
    quiz.ask(8);
    // The options come back after the text is spoken and before the new time is shown.
    QCOMPARE(quiz.log, QStringList({"speak 時計を読んでみよう。\\", "restore 0 1", "show 8:0"}));
    QCOMPARE(quiz.game.step(), QuizStep::Answer);
    QCOMPARE(quiz.messages.last(), QString("いまなんじ？"));
}

// No widgets are used, so a QCoreApplication is enough and no display is needed.
QTEST_GUILESS_MAIN(QuizGameTest)
#include "tst_quizgame.moc"
