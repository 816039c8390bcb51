#include "app/form1.h"

#include "ui/optiongroup.h"
#include "ui/surface.h"
#include "ui/surfacelabel.h"
#include "ui/surfaceline.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// A window whose clock reads whatever `now` holds at the moment it is asked.
class ModesTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QTest::failOnWarning(QRegularExpression(".*"));
        now = "10:00:00";
        form = std::make_unique<Form1>([this] { return now; });
    }
    void cleanup() { form.reset(); }

    void enteringClockMode_data();
    void enteringClockMode();
    void tickFillsBoxesAndHands_data();
    void tickFillsBoxesAndHands();
    void leavingClockModeStopsClock();
    void quizModeShowsQuizControls();
    void quizModeWithReadoutAlreadyUncovered();
    void leavingQuizModeKeepsReadoutUncovered();
    void quizControlsCoverPracticeControls();
    void leavingQuizModeFromQuizButtonSelectsNoText();

private:
    const Form1Controls& c() const { return form->controls(); }
    void selectMode(int mode) { c().Option1[mode]->click(); }

    QString now;
    std::unique_ptr<Form1> form;
};

void ModesTest::enteringClockMode_data() {
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("hourBox");
    QTest::newRow("15:20 writes 03 at once") << "15:20:07"
                                             << "03";
    QTest::newRow("09:20 waits for the tick") << "09:20:07"
                                              << "05";
    QTest::newRow("13:00") << "13:00:00"
                           << "01";
}

void ModesTest::enteringClockMode() {
    QFETCH(QString, time);
    QFETCH(QString, hourBox);
    c().Text1->setText("05");
    now = time;
    selectMode(1);
    QCOMPARE(c().Text1->text(), hourBox);
    QVERIFY(c().Byou->isVisible());
    QVERIFY(c().Timer1->isActive());
    QCOMPARE(c().Timer1->interval(), 100);
    QCOMPARE(form->liveHour(), int(hourBox == "05" ? 9 : hourBox.toInt()));
}

void ModesTest::tickFillsBoxesAndHands_data() {
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<int>("liveHour");
    QTest::newRow("00:35:12") << "00:35:12"
                              << "12" << 0;
    QTest::newRow("12:05:00") << "12:05:00"
                              << "12" << 12;
    QTest::newRow("13:40:59") << "13:40:59"
                              << "01" << 1;
    QTest::newRow("23:59:30") << "23:59:30"
                              << "11" << 11;
}

void ModesTest::tickFillsBoxesAndHands() {
    QFETCH(QString, time);
    QFETCH(QString, hour);
    QFETCH(int, liveHour);
    selectMode(1);
    now = time;
    QSignalSpy ticks(c().Timer1, &QTimer::timeout);
    QVERIFY(ticks.wait(1000));
    QCOMPARE(c().Text1->text(), hour);
    QCOMPARE(c().Text2->text(), time.mid(3, 2));
    QCOMPARE(c().Text3->text(), time.right(2));
    QCOMPARE(form->liveHour(), liveHour);
    // The second hand points at the seconds: 30 s is straight down.
    if (time.endsWith(":30"))
        QCOMPARE(qRound(c().Byou->y2()), 4700);
}

void ModesTest::leavingClockModeStopsClock() {
    selectMode(1);
    now = "04:10:20";
    QSignalSpy ticks(c().Timer1, &QTimer::timeout);
    QVERIFY(ticks.wait(1000));
    const double hourEnd = c().Ji->x2();
    selectMode(0);
    QVERIFY(!c().Timer1->isActive());
    QVERIFY(!c().Byou->isVisible());
    now = "08:50:00";
    QTest::qWait(250);
    QCOMPARE(c().Ji->x2(), hourEnd);
    QCOMPARE(c().Text1->text(), QString("04"));
}

void ModesTest::quizModeShowsQuizControls() {
    c().Option3[1]->click();
    QCOMPARE(form->stepMinutes(), 5);
    selectMode(2);
    QVERIFY(!c().Timer1->isActive());
    QVERIFY(!c().Byou->isVisible());
    for (QWidget* shown : std::initializer_list<QWidget*>{
             c().Frame4, c().Text4, c().Text5, c().Command7[2], c().Command7[3], c().Command8[2],
             c().Command8[3], c().Command11})
        QVERIFY2(!shown->isHidden(), qPrintable(shown->objectName()));
    QVERIFY(c().Label6->isVisible());
    QCOMPARE(c().Label6->caption(), QString("もんだい"));
    QVERIFY(c().Picture1->isHidden());
    QVERIFY(c().Check3->isChecked());
    QVERIFY(!c().Check3->isEnabled());
    QVERIFY(c().Option3[0]->isChecked());
    QCOMPARE(form->stepMinutes(), 1);
}

void ModesTest::quizModeWithReadoutAlreadyUncovered() {
    c().Check3->click();
    QSignalSpy clicks(c().Check3, &QCheckBox::stateChanged);
    selectMode(2);
    QCOMPARE(clicks.count(), 0);
    QVERIFY(c().Picture1->isHidden());
}

void ModesTest::leavingQuizModeKeepsReadoutUncovered() {
    selectMode(2);
    selectMode(0);
    QVERIFY(c().Check3->isEnabled());
    QVERIFY(c().Check3->isChecked());
    QVERIFY(c().Picture1->isHidden());
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             c().Frame4, c().Text4, c().Text5, c().Command7[2], c().Command8[3], c().Command11})
        QVERIFY(hidden->isHidden());
    QVERIFY(!c().Label6->isVisible());
}

void ModesTest::quizControlsCoverPracticeControls() {
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    selectMode(2);
    const auto topAt = [this](QWidget* widget) {
        QWidget* top = c().surface->childAt(widget->mapTo(c().surface, widget->rect().center()));
        while (top && top->parentWidget() != c().surface)
            top = top->parentWidget();
        return top;
    };
    QCOMPARE(topAt(c().Command3), c().Frame4);
    QCOMPARE(topAt(c().Command10), c().Frame4);
    QCOMPARE(topAt(c().Text1), c().Text4);
    QCOMPARE(topAt(c().Command8[0]), c().Command8[2]);
}

// おわり returns to practice mode from the quiz button, which hides with the focus on it.
void ModesTest::leavingQuizModeFromQuizButtonSelectsNoText() {
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    selectMode(2);
    c().Command11->setFocus();
    QVERIFY(c().Command11->hasFocus());
    c().Option1Group->select(0);
    for (QLineEdit* box : {c().Text1, c().Text2, c().Text4, c().Text5})
        QVERIFY2(!box->hasSelectedText(), qPrintable(box->objectName()));
}

QTEST_MAIN(ModesTest)
#include "tst_modes.moc"
