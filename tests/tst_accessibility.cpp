#include "fakepauseclock.h"
#include "fakespeechplatform.h"
#include "scriptedrandom.h"

#include "app/mainwindow.h"
#include "app/objectnames.h"
#include "ui/surface.h"
#include "ui/surfacecircle.h"
#include "ui/surfacelabel.h"
#include "ui/widgetlabel.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

// What a screen reader is told of the window, read through Qt's accessibility interfaces.
class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void controlsNamedForWhatTheyAre_data();
    void controlsNamedForWhatTheyAre();
    void faceTellsTheTimeButNeverTheAnswer();
    void messageIsStatus();
    void onlyReachableControlsAreExposed_data();
    void onlyReachableControlsAreExposed();
    void answerSlotsAndTalliesSayWhatTheyHold();

private:
    const MainWindowControls& c() const { return form->controls(); }
    QAccessibleInterface* surface() const {
        return QAccessible::queryAccessibleInterface(c().surface);
    }
    QList<QObject*> exposedChildren() const;
    QAccessibleInterface* childWithRole(QAccessible::Role role) const;
    void press() { c().quizButton->click(); }

    std::unique_ptr<FakePauseClock> clock;
    ScriptedRandom* random = nullptr;
    QString timeOfDay = QStringLiteral("10:30:00");
    std::unique_ptr<MainWindow> form;
};

void AccessibilityTest::init() {
    QTest::failOnWarning(QRegularExpression(".*"));
    clock = std::make_unique<FakePauseClock>();
    auto scripted = std::make_unique<ScriptedRandom>();
    random = scripted.get();
    form = std::make_unique<MainWindow>(
        [this] { return timeOfDay; }, std::make_unique<FakeSpeechPlatform>(), std::move(scripted));
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
}

void AccessibilityTest::cleanup() {
    form.reset();
    clock.reset();
}

QList<QObject*> AccessibilityTest::exposedChildren() const {
    QList<QObject*> children;
    QAccessibleInterface* parent = surface();
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        children << child->object();
        if (child->object())
            [&] { QCOMPARE(parent->indexOfChild(child), i); }();
    }
    return children;
}

QAccessibleInterface* AccessibilityTest::childWithRole(QAccessible::Role role) const {
    QAccessibleInterface* parent = surface();
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->child(i)->role() == role)
            return parent->child(i);
    return nullptr;
}

void AccessibilityTest::controlsNamedForWhatTheyAre_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    const auto row = [](const char* tag, QLatin1String control, const char* name,
                        QAccessible::Role role) {
        QTest::newRow(tag) << QString(control) << QString(name) << int(role);
    };
    row("hour box", objectNames::hourBox, "じ", QAccessible::EditableText);
    row("minute box", objectNames::minuteBox, "ふん", QAccessible::EditableText);
    row("answer hour box", objectNames::answerHourBox, "こたえの じ", QAccessible::EditableText);
    row("answer minute box", objectNames::answerMinuteBox, "こたえの ふん",
        QAccessible::EditableText);
    row("right tally", objectNames::rightTally, "せいかいの かず 0", QAccessible::StaticText);
    row("wrong tally", objectNames::wrongTally, "まちがいの かず 0", QAccessible::StaticText);
}

void AccessibilityTest::controlsNamedForWhatTheyAre() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(int, role);
    QAccessibleInterface* interface =
        QAccessible::queryAccessibleInterface(form->findChild<QWidget*>(control));
    QCOMPARE(interface->text(QAccessible::Name), name);
    QCOMPARE(int(interface->role()), role);

    // The spinners say what they do, not ▲ and ▼.
    const auto names = [](const Spinners& spinners) {
        return QStringList{
            QAccessible::queryAccessibleInterface(spinners.up)->text(QAccessible::Name),
            QAccessible::queryAccessibleInterface(spinners.down)->text(QAccessible::Name)};
    };
    QCOMPARE(names(c().hourSpinners), QStringList({"じを ふやす", "じを へらす"}));
    QCOMPARE(names(c().minuteSpinners), QStringList({"ふんを ふやす", "ふんを へらす"}));
    QCOMPARE(names(c().answerHourSpinners),
             QStringList({"こたえの じを ふやす", "こたえの じを へらす"}));
    QCOMPARE(names(c().answerMinuteSpinners),
             QStringList({"こたえの ふんを ふやす", "こたえの ふんを へらす"}));
}

void AccessibilityTest::faceTellsTheTimeButNeverTheAnswer() {
    QAccessibleInterface* face = childWithRole(QAccessible::Graphic);
    QVERIFY(face);
    QCOMPARE(face->object(), c().rim);
    QCOMPARE(face->text(QAccessible::Name), QString("とけい"));
    QCOMPARE(face->text(QAccessible::Description), QString("10じ 30ふん"));
    QCOMPARE(face->parent()->object(), c().surface);
    QVERIFY(face->rect().contains(c().surface->mapToGlobal(QPoint(180, 200))));
    QCOMPARE(surface()->childAt(face->rect().center().x(), face->rect().center().y()), face);

    timeOfDay = "15:07:42";
    c().modeOptions[1]->click();
    QTRY_COMPARE(face->text(QAccessible::Description), QString("3じ 7ふん")); // after a tick

    c().modeOptions[2]->click();
    random->values = {hourDraw(8), 0.0};
    press();
    QCOMPARE(c().hourBox->text(), QString("08"));
    QCOMPARE(face->text(QAccessible::Name), QString("とけい"));
    QVERIFY(!face->text(QAccessible::Description).contains("8"));
}

// Its announcements need a screen reader's bridge, which offscreen has not; the AT-SPI test
// hears them.
void AccessibilityTest::messageIsStatus() {
    QAccessibleInterface* message = childWithRole(QAccessible::StatusBar);
    QVERIFY(message);
    QCOMPARE(message->object(), c().messageLabel);
    QVERIFY(message->state().invisible);

    c().modeOptions[2]->click();
    QVERIFY(!message->state().invisible);
    QCOMPARE(message->text(QAccessible::Name), QString("もんだい"));
    random->values = {hourDraw(8), 0.0};
    press();
    QCOMPARE(message->text(QAccessible::Name), QString("いまなんじ？"));
    c().answerHourBox->setText("08");
    c().answerMinuteBox->setText("00");
    press();
    QCOMPARE(message->text(QAccessible::Name), QString("○せいかい"));
}

void AccessibilityTest::onlyReachableControlsAreExposed_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("readoutShown");
    QTest::newRow("practice, readout covered") << 0 << false;
    QTest::newRow("practice, readout shown") << 0 << true;
    QTest::newRow("quiz") << 2 << true;
}

void AccessibilityTest::onlyReachableControlsAreExposed() {
    QFETCH(int, mode);
    QFETCH(bool, readoutShown);
    if (readoutShown)
        c().digitalClockCheck->click();
    c().modeOptions[mode]->click();

    const QList<QObject*> exposed = exposedChildren();
    const auto shown = [&exposed](QWidget* control) {
        return exposed.contains(control) &&
               !QAccessible::queryAccessibleInterface(control)->state().invisible;
    };
    QVERIFY(!exposed.contains(c().secondBox)); // below the window, never seen
    QCOMPARE(shown(c().titlePanel), !readoutShown);
    const QList<QWidget*> practice = {c().hourBox,           c().minuteBox,
                                      c().hourSpinners.up,   c().hourSpinners.down,
                                      c().minuteSpinners.up, c().minuteSpinners.down};
    for (QWidget* control : practice)
        QCOMPARE(shown(control), readoutShown && mode == 0);
    QCOMPARE(shown(c().answerHourBox), mode == 2);
    QCOMPARE(shown(c().stepFrame), mode == 0);
    QCOMPARE(shown(c().readButton), mode == 0);
    QVERIFY(shown(c().exitButton));
}

void AccessibilityTest::answerSlotsAndTalliesSayWhatTheyHold() {
    c().modeOptions[2]->click();
    const auto name = [](QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };
    QCOMPARE(name(c().answerSlots[0]), QString("1もん まだ"));

    random->values = {hourDraw(8), 0.0};
    press();
    c().answerHourBox->setText("08");
    c().answerMinuteBox->setText("00");
    press();                          // right
    press();                          // つぎ
    c().answerHourBox->setText("02"); // the question is 01:00
    press();                          // wrong

    QCOMPARE(name(c().answerSlots[0]), QString("1もん せいかい"));
    QCOMPARE(name(c().answerSlots[1]), QString("2もん まちがい"));
    QCOMPARE(name(c().answerSlots[2]), QString("3もん まだ"));
    QCOMPARE(name(c().rightTally), QString("せいかいの かず 1"));
    QCOMPARE(name(c().wrongTally), QString("まちがいの かず 1"));
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
