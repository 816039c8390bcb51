/*
 * Runs the real event loop through QApplication::exec() and checks that it returns 0 once the
 * window's exit button is clicked or its windows are closed. exec() blocks, so a case queues its
 * action on a zero timer beforehand; the action runs when the loop starts, and the assertions
 * follow when the loop has ended. The form is held by the test, so its visibility can still be
 * read then.
 */
#include "mainwindowfixture.h"

#include "app/objectnames.h"
#include "ui/pause.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Each case ends the program, so CTest runs each in a process of its own.
class EndingTest : public QObject {
    Q_OBJECT

private slots:
    void exitButtonEndsProgram();
    void closeBoxEndsProgram();
    void exitDuringRunOfHands();
    void closeDuringRunOfHands();
    void versionWindowOutlivesMainWindow();
    void exitButtonClosesVersionWindowToo();

private:
    void endDuringRun(const std::function<void(MainWindow&)>& end);
};

void EndingTest::exitButtonEndsProgram() {
    auto form = startedAt("10:00:00");
    form->show();
    QTimer::singleShot(0, form.get(), [&] { form->controls().exitButton->click(); });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(ui::programEnding());
    QVERIFY(!form->isVisible());
}

void EndingTest::closeBoxEndsProgram() {
    auto form = startedAt("10:00:00");
    form->show();
    QTimer::singleShot(0, form.get(), [&] { form->close(); });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(ui::programEnding());
}

// A full turn of the hands is started and the program ended a few steps into it: the run
// must stop there rather than finish its 720 steps first.
void EndingTest::endDuringRun(const std::function<void(MainWindow&)>& end) {
    auto form = startedAt("10:00:00");
    form->show();
    int steps = 0;
    // Counts steps by the changes of the minute text. The test for exactly 20 queues the ending
    // once, and the timer runs it from the event loop instead of inside the text change.
    connect(form->controls().minuteBox, &QLineEdit::textChanged, form.get(), [&] {
        if (++steps == 20)
            QTimer::singleShot(0, form.get(), [&] { end(*form); });
    });
    QTimer::singleShot(0, form.get(), [&] {
        // 10 * 60 is 600 minutes, the 10:00 already shown, so the hands have a whole turn of 12 *
        // 60 = 720 steps ahead.
        form->setQuestionMinutes(10 * 60);
        form->animateToQuestion();
    });
    QCOMPARE(QApplication::exec(), 0);
    // The bound leaves room for some steps after the 20th, yet stays far below 720.
    QVERIFY(steps < 100);
    QVERIFY(!form->isVisible());
}

void EndingTest::exitDuringRunOfHands() {
    endDuringRun([](MainWindow& form) { form.controls().exitButton->click(); });
}

void EndingTest::closeDuringRunOfHands() {
    endDuringRun([](MainWindow& form) { form.close(); });
}

namespace {

QWidget* openVersionWindow(MainWindow& form) {
    form.findChild<QAction*>(objectNames::versionAction)->trigger();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == objectNames::versionWindow)
            return window;
    return nullptr;
}

} // namespace

void EndingTest::versionWindowOutlivesMainWindow() {
    auto form = startedAt("10:00:00");
    form->show();
    QPointer<QWidget> version;
    bool stayedOpen = false;
    QTimer::singleShot(0, form.get(), [&] {
        version = openVersionWindow(*form);
        form->close();
        // The version window is the timer's context, so if it were destroyed with the form the
        // lambda would not run and stayedOpen would stay false. Its state is read before close(),
        // which lets the loop end.
        QTimer::singleShot(200, version, [&] {
            stayedOpen = version->isVisible() && !ui::programEnding();
            version->close();
        });
    });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(stayedOpen);
    QVERIFY(!form->isVisible());
}

void EndingTest::exitButtonClosesVersionWindowToo() {
    auto form = startedAt("10:00:00");
    form->show();
    QPointer<QWidget> version;
    QTimer::singleShot(0, form.get(), [&] {
        version = openVersionWindow(*form);
        form->controls().exitButton->click();
    });
    QCOMPARE(QApplication::exec(), 0);
    // A QPointer turns null when its widget is deleted, so this asks for a window that is closed
    // but still exists.
    QVERIFY(version);
    QVERIFY(!version->isVisible());
}

QTEST_MAIN(EndingTest)
#include "tst_ending.moc"
