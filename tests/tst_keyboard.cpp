// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fakepauseclock.h"
#include "fakespeechplatform.h"
#include "scriptedrandom.h"

#include "app/covering.h"
#include "app/mainwindow.h"
#include "ui/optiongroup.h"
#include "ui/surfaceline.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

// What the keyboard reaches in the real window: Tab only what a pupil can see, the keys only
// what has the focus, and never the posed question.
class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tabReachesOnlyWhatCanBeSeen_data();
    void tabReachesOnlyWhatCanBeSeen();
    void uncoveredControlIsReachableAgain();
    void coveringTheFocusedBoxHandsFocusToTheBoxOverIt();
    void posedQuestionTakesNoKey_data();
    void posedQuestionTakesNoKey();
    void enterPressesFocusedButton_data();
    void enterPressesFocusedButton();
    void arrowKeysStepBoxesAsTheirSpinners_data();
    void arrowKeysStepBoxesAsTheirSpinners();

private:
    const MainWindowControls& c() const { return form->controls(); }
    std::unique_ptr<MainWindow> startWindow();
    // The controls Tab visits, from the first one after the focus round to where it began.
    QList<QWidget*> tabChain();

    // The window waits through the scheduler, and the scheduler through the clock, so they are
    // made in this order and taken down in reverse.
    std::unique_ptr<FakePauseClock> clock;
    std::unique_ptr<ui::Scheduler> scheduler;
    // Belongs to the window that startWindow() made last; a second call points it at the new
    // window's numbers.
    ScriptedRandom* random = nullptr;
    std::unique_ptr<MainWindow> form;
};

std::unique_ptr<MainWindow> KeyboardTest::startWindow() {
    auto scripted = std::make_unique<ScriptedRandom>();
    // Taken before the move below leaves the local pointer empty.
    random = scripted.get();
    auto window = std::make_unique<MainWindow>([] { return QStringLiteral("10:30:00"); },
                                               std::make_unique<FakeSpeechPlatform>(),
                                               std::move(scripted), scheduler.get());
    window->show();
    // The focus tests need the window to be the active one, which showing it does not promise.
    window->activateWindow();
    return window;
}

void KeyboardTest::init() {
    QTest::failOnWarning(QRegularExpression(".*"));
    clock = std::make_unique<FakePauseClock>();
    scheduler = std::make_unique<ui::Scheduler>(ui::platformWaiting(), clock.get());
    form = startWindow();
    // Until the window is active, QApplication::focusWidget() may be null, and the tests send keys
    // to what it returns.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

void KeyboardTest::cleanup() {
    // The window goes first, while the scheduler and the clock it uses are still there.
    form.reset();
    scheduler.reset();
    clock.reset();
}

QList<QWidget*> KeyboardTest::tabChain() {
    QList<QWidget*> chain;
    // おわる is both the start and the mark of a full round; it is not in the list itself.
    c().exitButton->setFocus(Qt::TabFocusReason);
    // A Tab order that never comes back to おわる ends after 40 stops, and the overlong list fails
    // the comparison in place of looping for ever.
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        if (focused == c().exitButton)
            return chain;
        chain << focused;
    }
    return chain;
}

void KeyboardTest::tabReachesOnlyWhatCanBeSeen_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("readoutShown");
    QTest::newRow("practice, readout covered") << 0 << false;
    QTest::newRow("practice, readout shown") << 0 << true;
    QTest::newRow("clock, readout shown") << 1 << true;
    // The readout is switched on here too, to show that the quiz keeps its boxes and spinners out
    // of reach even then.
    QTest::newRow("quiz") << 2 << true;
}

void KeyboardTest::tabReachesOnlyWhatCanBeSeen() {
    QFETCH(int, mode);
    QFETCH(bool, readoutShown);
    // Clicked as a pupil clicks, which gives an option the group's Tab stop.
    if (readoutShown)
        QTest::mouseClick(c().digitalClockCheck, Qt::LeftButton);
    QTest::mouseClick(c().modeOptions[mode], Qt::LeftButton);

    // The design's order from おわる on, round to it again; an option group is one stop, at
    // its selected option.
    QList<QWidget*> expected;
    // The spinners come right after おわる, but the boxes they step come last of all, so the two are
    // added in different places.
    const QList<QWidget*> readout = {c().hourSpinners.up, c().hourSpinners.down,
                                     c().minuteSpinners.up, c().minuteSpinners.down};
    const QList<QWidget*> answerReadout = {c().answerHourBox,
                                           c().answerMinuteBox,
                                           c().answerHourSpinners.up,
                                           c().answerHourSpinners.down,
                                           c().answerMinuteSpinners.up,
                                           c().answerMinuteSpinners.down,
                                           c().quizButton};
    // The quiz leaves out the step, forward and back controls along with the spinners.
    if (mode != 2) {
        if (readoutShown)
            expected << readout;
        // Option 0 stands for the whole step group, being the one selected at the start.
        expected << c().stepSizeOptions[0] << c().forwardButton << c().backButton;
    }
    expected << c().hintCheck << c().minuteDialCheck << c().modeOptions[mode];
    if (mode == 2)
        expected << answerReadout;
    else
        expected << c().readButton << c().digitalClockCheck;
    if (readoutShown && mode != 2)
        expected << c().hourBox << c().minuteBox;

    const QList<QWidget*> chain = tabChain();
    QCOMPARE(chain, expected);
    // Asks the covering itself as well, so that a mistake in the list above cannot let a covered
    // control through.
    for (QWidget* control : chain)
        QVERIFY2(!c().covering->isCovered(control), qPrintable(control->objectName()));
}

void KeyboardTest::uncoveredControlIsReachableAgain() {
    // The window starts in practice with its readout covered, and a covered box takes no focus at
    // all.
    QCOMPARE(c().hourBox->focusPolicy(), Qt::NoFocus);
    c().digitalClockCheck->click();
    QCOMPARE(c().hourBox->focusPolicy(), Qt::StrongFocus);

    // The quiz covers the box a second time, while the readout is still switched on. Going back
    // must restore the policy each control had, not just uncover it.
    c().modeOptions[2]->click();
    QCOMPARE(c().forwardButton->focusPolicy(), Qt::NoFocus);
    QCOMPARE(c().hourBox->focusPolicy(), Qt::NoFocus);
    c().modeOptions[0]->click();
    QCOMPARE(c().forwardButton->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(c().hourBox->focusPolicy(), Qt::StrongFocus);
    // The policy alone is not proof enough; the box has to take the focus as well.
    c().hourBox->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), c().hourBox);
}

void KeyboardTest::coveringTheFocusedBoxHandsFocusToTheBoxOverIt() {
    c().digitalClockCheck->click();
    c().hourBox->setFocus(Qt::TabFocusReason);
    c().modeGroup->select(2); // as the quiz's final state selects a mode, from code
    // The quiz's own hour box lies over the covered one, and the focus goes on to it, so that the
    // pupil's next key lands in the answer.
    QCOMPARE(QApplication::focusWidget(), c().answerHourBox);

    c().modeGroup->select(0);
    c().hourBox->setFocus(Qt::TabFocusReason);
    c().digitalClockCheck->setChecked(false); // the cover over the whole readout
    QVERIFY(!c().hourBox->hasFocus());
    // Which control gets the focus is left open, as long as it can be seen.
    QVERIFY(!c().covering->isCovered(QApplication::focusWidget()));
}

void KeyboardTest::posedQuestionTakesNoKey_data() {
    QTest::addColumn<bool>("animated");
    QTest::newRow("the hands run") << true;
    QTest::newRow("written at once") << false;
}

// Once はじめる has posed 05:00, whatever keys the pupil types go to the answer, and the right
// reading of the clock is judged right.
void KeyboardTest::posedQuestionTakesNoKey() {
    QFETCH(bool, animated);
    // The hands run by default; triggering the action switches that off for the second row.
    if (!animated)
        c().animationAction->trigger();
    c().modeOptions[2]->click();
    // The first number draws the hour and the second the minute, 0.0 giving 00, so the question is
    // 05:00.
    random->values = {hourDraw(5), 0.0};
    c().quizButton->setFocus(Qt::TabFocusReason);
    QTest::keyClick(c().quizButton, Qt::Key_Space);
    // The question stands in full as soon as the key press returns, in both rows, though in one of
    // them the hands ran first.
    QCOMPARE(c().hourBox->text(), QString("05"));
    QCOMPARE(c().minuteBox->text(), QString("00"));
    QCOMPARE(QApplication::focusWidget(), c().answerHourBox);
    // Typed over the last answer's hour.
    QTest::keyClicks(QApplication::focusWidget(), "5");
    QCOMPARE(c().answerHourBox->text(), QString("05"));

    // Typed into whatever has the focus, so if the focus had slipped to the question's boxes,
    // these digits would change them.
    for (const char* keys : {"95", "11"}) {
        c().answerHourBox->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), keys);
    }
    // Tab must not lead to the question either; its boxes are read again after four stops.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(c().hourBox->text(), QString("05"));
    QCOMPARE(c().minuteBox->text(), QString("00"));

    // The keys above may have left anything in the answer, so it is written anew before the button
    // is pressed to have it judged.
    c().answerHourBox->setText("05");
    c().answerMinuteBox->setText("00");
    c().quizButton->setFocus(Qt::TabFocusReason);
    QTest::keyClick(c().quizButton, Qt::Key_Space);
    QCOMPARE(form->quiz().rightCount(), 1);
}

void KeyboardTest::enterPressesFocusedButton_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter);
}

void KeyboardTest::enterPressesFocusedButton() {
    QFETCH(int, key);
    // The Enter key of the keypad comes with this modifier on a real keyboard, and the button has
    // to accept it that way.
    const Qt::KeyboardModifiers modifiers =
        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    c().forwardButton->setFocus(Qt::TabFocusReason);
    QTest::keyClick(c().forwardButton, Qt::Key(key), modifiers);
    // One press makes one step of a minute, from 10:30 to 10:31.
    QCOMPARE(c().minuteBox->text(), QString("31"));

    c().modeOptions[2]->click();
    random->values = {hourDraw(3), 0.0};
    c().quizButton->setFocus(Qt::TabFocusReason);
    QTest::keyClick(c().quizButton, Qt::Key(key), modifiers);
    // The same key on はじめる starts the quiz, and the hour drawn appears in the box.
    QCOMPARE(form->quizState(), 1);
    QCOMPARE(c().hourBox->text(), QString("03"));
}

void KeyboardTest::arrowKeysStepBoxesAsTheirSpinners_data() {
    QTest::addColumn<bool>("quizMode");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    // Names the spinner to compare with: its first word picks the pair, the arrow at its end the
    // direction.
    QTest::addColumn<QString>("spinner");
    QTest::addColumn<int>("presses");

    QTest::newRow("hour ↑ from 12") << false << "hour"
                                    << "12" << int(Qt::Key_Up) << "hour ▲" << 1;
    QTest::newRow("hour ↓ from 01") << false << "hour"
                                    << "01" << int(Qt::Key_Down) << "hour ▼" << 1;
    // With 0 presses the key must do nothing, although Page Up does step the minute box.
    QTest::newRow("hour Page Up steps nothing") << false << "hour"
                                                << "07" << int(Qt::Key_PageUp) << "hour ▲" << 0;
    QTest::newRow("minute ↑ from 59") << false << "minute"
                                      << "59" << int(Qt::Key_Up) << "minute ▲" << 1;
    // Page Up is worth five clicks. From 57 they pass 59, so whatever the spinner does with the
    // hour there, the key has to do as well.
    QTest::newRow("minute Page Up from 57") << false << "minute"
                                            << "57" << int(Qt::Key_PageUp) << "minute ▲" << 5;
    QTest::newRow("minute Page Down from 02") << false << "minute"
                                              << "02" << int(Qt::Key_PageDown) << "minute ▼" << 5;
    QTest::newRow("answer hour ↓ from 01") << true << "hour"
                                           << "01" << int(Qt::Key_Down) << "hour ▼" << 1;
    QTest::newRow("answer minute Page Down from 03")
        << true << "minute"
        << "03" << int(Qt::Key_PageDown) << "minute ▼" << 5;
}

// A key in a box ends as the same number of spinner clicks in a second window: the same text
// in every box and the hands in the same place.
void KeyboardTest::arrowKeysStepBoxesAsTheirSpinners() {
    QFETCH(bool, quizMode);
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(QString, spinner);
    QFETCH(int, presses);

    // The second window shares the scheduler. As a local it is gone before cleanup() takes the
    // scheduler away.
    std::unique_ptr<MainWindow> clicked = startWindow();
    // Brings either window to the same state and returns the box to edit, so that only the key or
    // the clicks can make them differ. Switching on the readout uncovers the practice boxes.
    const auto prepare = [&](const MainWindowControls& w) -> QLineEdit* {
        w.digitalClockCheck->click();
        if (quizMode)
            w.modeOptions[2]->click();
        QLineEdit* edited = box == "hour" ? (quizMode ? w.answerHourBox : w.hourBox)
                                          : (quizMode ? w.answerMinuteBox : w.minuteBox);
        edited->setText(text);
        return edited;
    };
    QLineEdit* typed = prepare(c());
    typed->setFocus(Qt::TabFocusReason);
    QTest::keyClick(typed, Qt::Key(key));

    const MainWindowControls& w = clicked->controls();
    prepare(w);
    const Spinners& spinners = spinner.startsWith("hour")
                                   ? (quizMode ? w.answerHourSpinners : w.hourSpinners)
                                   : (quizMode ? w.answerMinuteSpinners : w.minuteSpinners);
    QPushButton* pressed = spinner.endsWith("▼") ? spinners.down : spinners.up;
    for (int i = 0; i < presses; ++i)
        pressed->click();

    // Pointers to members pick the same box in both windows. All four are compared, so a carry
    // into the hour, or a change in the wrong pair, is noticed.
    for (auto box : {&MainWindowControls::hourBox, &MainWindowControls::minuteBox,
                     &MainWindowControls::answerHourBox, &MainWindowControls::answerMinuteBox})
        QCOMPARE((c().*box)->text(), (w.*box)->text());
    for (auto hand : {&MainWindowControls::hourHand, &MainWindowControls::minuteHand})
        QCOMPARE(QPointF((c().*hand)->x2(), (c().*hand)->y2()),
                 QPointF((w.*hand)->x2(), (w.*hand)->y2()));
    // Two windows in which nothing happened would agree as well, so the text must have changed
    // exactly when clicks were expected.
    QCOMPARE(typed->text() == text, presses == 0);
}

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
