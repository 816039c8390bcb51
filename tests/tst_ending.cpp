// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fakepauseclock.h"
#include "fakespeechplatform.h"
#include "mainwindowfixture.h"
#include "waitingways.h"

#include "app/objectnames.h"
#include "ui/scheduler.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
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
    void exitDuringRunOfHands_data() { addWaitingRows(); }
    void exitDuringRunOfHands();
    void closeDuringRunOfHands_data() { addWaitingRows(); }
    void closeDuringRunOfHands();
    void endingStopsWalkThrough_data();
    void endingStopsWalkThrough();
    void versionWindowOutlivesMainWindow();
    void exitButtonClosesVersionWindowToo();

private:
    void endDuringRun(const std::function<void(MainWindow&)>& end);
};

namespace {

QWidget* openVersionWindow(MainWindow& form) {
    form.findChild<QAction*>(objectNames::versionAction)->trigger();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == objectNames::versionWindow)
            return window;
    return nullptr;
}

} // namespace

void EndingTest::exitButtonEndsProgram() {
    ui::Scheduler scheduler;
    auto form = startedAt("10:00:00", &scheduler);
    form->show();
    QTimer::singleShot(0, form.get(), [&] { form->controls().exitButton->click(); });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(scheduler.programEnding());
    QVERIFY(!form->isVisible());
}

void EndingTest::closeBoxEndsProgram() {
    ui::Scheduler scheduler;
    auto form = startedAt("10:00:00", &scheduler);
    form->show();
    QTimer::singleShot(0, form.get(), [&] { form->close(); });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(scheduler.programEnding());
}

// A full turn of the hands is started and the program ended a few steps into it: the run
// must stop there rather than finish its 720 steps first.
void EndingTest::endDuringRun(const std::function<void(MainWindow&)>& end) {
    QFETCH(ui::Waiting, waiting);
    ui::Scheduler scheduler(waiting);
    auto form = startedAt("10:00:00", &scheduler);
    form->show();
    // Steps 1 to 9 write the minute box twice (1, then its rule's 01), later ones once: the
    // 20th change is the 11th step's.
    int changes = 0;
    connect(form->controls().minuteBox, &QLineEdit::textChanged, form.get(), [&] {
        if (++changes == 20)
            QTimer::singleShot(0, form.get(), [&] { end(*form); });
    });
    QTimer::singleShot(0, form.get(), [&] {
        form->setQuestionMinutes(10 * 60);
        form->animateToQuestion();
    });
    QCOMPARE(QApplication::exec(), 0);
    // The end, queued at the 11th step, runs inside the next pause: no step follows it, and
    // the run gives back the controls it took.
    QCOMPARE(changes, 20);
    QCOMPARE(form->controls().minuteBox->text(), QString("11"));
    QVERIFY(form->controls().quizButton->isEnabled());
    QVERIFY(form->controls().modeFrame->isEnabled());
    QVERIFY(!form->isVisible());
}

void EndingTest::exitDuringRunOfHands() {
    endDuringRun([](MainWindow& form) { form.controls().exitButton->click(); });
}

void EndingTest::closeDuringRunOfHands() {
    endDuringRun([](MainWindow& form) { form.close(); });
}

void EndingTest::endingStopsWalkThrough_data() {
    QTest::addColumn<ui::Waiting>("waiting");
    QTest::addColumn<QString>("end");
    for (const auto& [way, name] :
         {std::pair{ui::Waiting::Nested, "nested"}, std::pair{ui::Waiting::Resumable, "resumable"}})
        for (const char* end : {"exit", "close", "close-version-open"})
            QTest::addRow("%s-%s", name, end) << way << QString(end);
}

// Ended in its third pause, the walk-through says nothing more and writes no answer, also when
// the version window keeps the program going.
void EndingTest::endingStopsWalkThrough() {
    QFETCH(ui::Waiting, waiting);
    QFETCH(QString, end);
    FakePauseClock clock;
    ui::Scheduler scheduler(waiting, &clock);
    auto platform = std::make_unique<FakeSpeechPlatform>();
    const FakeSpeechPlatform& speech = *platform;
    auto form = std::make_unique<MainWindow>([] { return QStringLiteral("10:00:00"); },
                                             std::move(platform), nullptr, &scheduler);
    form->show();
    QPointer<QWidget> version;
    if (end == "close-version-open")
        version = openVersionWindow(*form);
    const QString answerBefore = form->controls().answerHourBox->text();
    QStringList spokenAtEnd;
    clock.onWait = [&](int wait) {
        if (wait != 3)
            return;
        spokenAtEnd = speech.spoken;
        if (end == "exit")
            form->controls().exitButton->click();
        else
            form->close();
        if (version)
            QTimer::singleShot(0, version, [&] { version->close(); });
    };
    QTimer::singleShot(0, form.get(), [&] { form->explainAnswer(); });
    QCOMPARE(QApplication::exec(), 0);
    QCOMPARE(spokenAtEnd, QStringList({"短い針を注目してください。\\"}));
    QCOMPARE(speech.spoken, spokenAtEnd);
    QCOMPARE(form->controls().answerHourBox->text(), answerBefore);
    QCOMPARE(clock.waits, 3);
}

void EndingTest::versionWindowOutlivesMainWindow() {
    ui::Scheduler scheduler;
    auto form = startedAt("10:00:00", &scheduler);
    form->show();
    QPointer<QWidget> version;
    bool stayedOpen = false;
    QTimer::singleShot(0, form.get(), [&] {
        version = openVersionWindow(*form);
        form->close();
        QTimer::singleShot(200, version, [&] {
            stayedOpen = version->isVisible() && !scheduler.programEnding();
            version->close();
        });
    });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(stayedOpen);
    QVERIFY(!form->isVisible());
}

void EndingTest::exitButtonClosesVersionWindowToo() {
    ui::Scheduler scheduler;
    auto form = startedAt("10:00:00", &scheduler);
    form->show();
    QPointer<QWidget> version;
    QTimer::singleShot(0, form.get(), [&] {
        version = openVersionWindow(*form);
        form->controls().exitButton->click();
    });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(version);
    QVERIFY(!version->isVisible());
}

QTEST_MAIN(EndingTest)
#include "tst_ending.moc"
