// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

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
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <functional>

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
    void boxesAnswerEveryTextQuery_data();
    void boxesAnswerEveryTextQuery();
    void boxTellsEachNewValueOnce();
    void faceTellsTheTimeOfItsHands();
    void everyShownNameIsSaidOnce_data();
    void everyShownNameIsSaidOnce();
    void messageIsAnnouncedOnceATurnAfterCaption_data();
    void messageIsAnnouncedOnceATurnAfterCaption();
    void menuCommandRunsAfterRequestIsAnswered();
    void versionWindowTextsTakeFocusAndEscapeCloses();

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
    // Where the hands point, for the child to read the time from, as a sighted child does.
    QCOMPARE(face->text(QAccessible::Description), QString("みじかい はりは 8、ながい はりは 12"));
    QVERIFY(!face->text(QAccessible::Description).contains("じ "));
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
    QCOMPARE(message->text(QAccessible::Name), QString("まる せいかい")); // not "white circle"
    QCOMPARE(c().messageLabel->caption(), QString("○せいかい"));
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

// The boxes' text interface, asked for every boundary at every offset and just outside the
// text, answers with a span of the text itself (Qt's own loops for ever on some of these).
void AccessibilityTest::boxesAnswerEveryTextQuery_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("value");
    QTest::newRow("hour") << QString(objectNames::hourBox) << "12"
                          << "12" << 12;
    QTest::newRow("minute") << QString(objectNames::minuteBox) << "5"
                            << "05" << 5;
    QTest::newRow("answer hour") << QString(objectNames::answerHourBox) << "0"
                                 << "12" << 12;
    QTest::newRow("answer minute") << QString(objectNames::answerMinuteBox) << "7"
                                   << "07" << 7;
}

void AccessibilityTest::boxesAnswerEveryTextQuery() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, value);
    auto* edit = form->findChild<QLineEdit*>(box);
    edit->setText(typed);
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(edit);
    QAccessibleTextInterface* text = interface->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), shown);
    QCOMPARE(interface->valueInterface()->currentValue().toInt(), value);

    const int n = int(shown.size());
    using Query =
        QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*, int*) const;
    for (Query query :
         {&QAccessibleTextInterface::textAtOffset, &QAccessibleTextInterface::textBeforeOffset,
          &QAccessibleTextInterface::textAfterOffset})
        for (auto boundary :
             {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
              QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary})
            for (int offset = -1; offset <= n + 1; ++offset) {
                int start = -2, end = -2;
                const QString answer = (text->*query)(offset, boundary, &start, &end);
                if (start == -1) {
                    QCOMPARE(end, -1);
                    QVERIFY(answer.isEmpty());
                } else {
                    QVERIFY(start >= 0 && start < end && end <= n);
                    QCOMPARE(answer, shown.mid(start, end - start));
                }
            }

    // The whole value is the word and the line at the caret, also at the end of the text.
    int start = 0, end = 0;
    QCOMPARE(text->textAtOffset(n, QAccessible::WordBoundary, &start, &end), shown);
    QCOMPARE(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end), shown);
    QCOMPARE(text->textAtOffset(1, QAccessible::CharBoundary, &start, &end), shown.mid(1, 1));
    QVERIFY(!text->characterRect(0).isEmpty());
    QVERIFY(text->characterRect(1).left() > text->characterRect(0).left());
}

// Records what the window tells assistive technology.
namespace {
QList<std::pair<QAccessible::Event, QAccessibleInterface*>> toldEvents;
QList<QVariant> toldValues;
// The buttons' new captions and the announcements, in the order told.
QStringList toldTexts;
// Qt 6.8 and later announce; before, the message's hidden notification appears.
QString announced(QAccessibleEvent* event) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement)
        return static_cast<QAccessibleAnnouncementEvent*>(event)->message();
#else
    if (event->type() == QAccessible::ObjectShow &&
        event->accessibleInterface()->role() == QAccessible::Notification)
        return event->accessibleInterface()->text(QAccessible::Name);
#endif
    return {};
}
void recordEvent(QAccessibleEvent* event) {
    toldEvents.append({event->type(), event->accessibleInterface()});
    if (event->type() == QAccessible::ValueChanged)
        toldValues.append(static_cast<QAccessibleValueChangeEvent*>(event)->value());
    if (event->type() == QAccessible::NameChanged &&
        event->accessibleInterface()->role() == QAccessible::Button)
        toldTexts.append("caption " + event->accessibleInterface()->text(QAccessible::Name));
    if (const QString text = announced(event); !text.isEmpty())
        toldTexts.append("announced " + text);
}
// Qt tells only an active platform's accessibility of anything.
void setAccessibilityActive(bool active) {
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(active);
}
struct Recording {
    Recording() {
        toldEvents.clear();
        toldValues.clear();
        toldTexts.clear();
        previous = QAccessible::installUpdateHandler(recordEvent);
        setAccessibilityActive(true);
    }
    ~Recording() {
        setAccessibilityActive(false);
        QAccessible::installUpdateHandler(previous);
    }
    QAccessible::UpdateHandler previous;
};
} // namespace

// Once for each value the box ends with, whether stepped, paged or typed.
void AccessibilityTest::boxTellsEachNewValueOnce() {
    c().digitalClockCheck->click();
    c().minuteBox->setText("58");
    c().minuteBox->setFocus();
    const Recording recording;
    const auto told = [](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QTest::qWait(0);
        return toldValues.takeFirst().toInt();
    };
    QCOMPARE(told(Qt::Key_Up), 59);
    QCOMPARE(told(Qt::Key_Up), 0); // 60 written, 00 kept
    QCOMPARE(told(Qt::Key_PageUp), 5);
    c().minuteBox->selectAll();
    QCOMPARE(told(Qt::Key_7), 7);
    QVERIFY(toldValues.isEmpty());
}

// The hands move with the spinners and steps, not with typing: the face reads the hands.
void AccessibilityTest::faceTellsTheTimeOfItsHands() {
    QAccessibleInterface* face = childWithRole(QAccessible::Graphic);
    c().digitalClockCheck->click();
    const QString before = face->text(QAccessible::Description);
    QVERIFY(before != "9じ 45ふん");
    c().hourBox->selectAll();
    QTest::keyClicks(c().hourBox, "9");
    c().minuteBox->selectAll();
    QTest::keyClicks(c().minuteBox, "45");
    QCOMPARE(face->text(QAccessible::Description), before);
    c().minuteSpinners.up->click();
    QCOMPARE(face->text(QAccessible::Description), QString("9じ 46ふん"));
}

void AccessibilityTest::everyShownNameIsSaidOnce_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("practice") << 0;
    QTest::newRow("clock") << 1;
    QTest::newRow("quiz") << 2;
}

void AccessibilityTest::everyShownNameIsSaidOnce() {
    QFETCH(int, mode);
    c().digitalClockCheck->click();
    c().modeOptions[mode]->click();
    QStringList names;
    const std::function<void(QAccessibleInterface*)> collect = [&](QAccessibleInterface* node) {
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface* child = node->child(i);
            if (child->state().invisible)
                continue;
            names << child->text(QAccessible::Name);
            collect(child);
        }
    };
    collect(QAccessible::queryAccessibleInterface(form.get()));
    QVERIFY2(!names.contains(QString()), qPrintable(names.join(", ")));
    QStringList once = names;
    once.removeDuplicates();
    QCOMPARE(names, once);
}

// What the message says in one turn is announced once, after the quiz button's new captions of
// the same turn, which would otherwise cut it short. Before Qt 6.8 the announcement is a hidden
// notification of the message's.
void AccessibilityTest::messageIsAnnouncedOnceATurnAfterCaption_data() {
    QTest::addColumn<int>("answers");
    QTest::addColumn<QStringList>("told");
    QTest::newRow("question") << 0
                              << QStringList{"caption かいとう",
                                             "announced いまなんじ？　みじかい はりは 8、ながい はりは 12"};
    QTest::newRow("mark") << 1 << QStringList{"caption つぎ", "announced まる せいかい"};
    QTest::newRow("mark and score after the tenth")
        << 10
        << QStringList{"caption つぎ", "caption おわり", "announced まる せいかい　100てんです。"};
}

void AccessibilityTest::messageIsAnnouncedOnceATurnAfterCaption() {
    QFETCH(int, answers);
    QFETCH(QStringList, told);
    c().modeOptions[2]->click();
    const auto answerRight = [this] {
        c().answerHourBox->setText("08");
        c().answerMinuteBox->setText("00");
        press();
    };
    random->values = {hourDraw(8), 0.0};
    if (answers > 0) {
        press(); // はじめる
        for (int i = 1; i < answers; ++i) {
            answerRight();
            random->values = {hourDraw(8), 0.0};
            press(); // つぎ
        }
    }
    const Recording recording;
    answers == 0 ? press() : answerRight();
    QCoreApplication::processEvents();
    QCOMPARE(toldTexts, told);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    QAccessibleInterface* notification =
        QAccessible::queryAccessibleInterface(c().messageLabel)->child(0);
    QCOMPARE(notification->role(), QAccessible::Notification);
    QVERIFY(notification->state().invisible);
    QCOMPARE(notification->parent()->object(), c().messageLabel);
#endif
}

// Asked through the interface, the colour command returns before its dialog opens.
void AccessibilityTest::menuCommandRunsAfterRequestIsAnswered() {
    QAccessibleInterface* command = QAccessible::queryAccessibleInterface(c().colourAction);
    QCOMPARE(command->text(QAccessible::Name), QString("がめん色へんこう"));
    QCOMPARE(command->role(), QAccessible::MenuItem);
    command->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(!QApplication::activeModalWidget());

    QTest::ignoreMessage(QtWarningMsg, "This plugin does not support propagateSizeHints()");
    bool opened = false;
    QTimer answer;
    connect(&answer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
            opened = true;
            dialog->reject();
        }
    });
    answer.start(10);
    QTRY_VERIFY(opened);
}

void AccessibilityTest::versionWindowTextsTakeFocusAndEscapeCloses() {
    QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
    c().versionAction->trigger();
    QPointer<QWidget> window;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == objectNames::versionWindow)
            window = top;
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(window->focusWidget()->objectName(), QString(objectNames::versionTitle));
    QTest::keyClick(window, Qt::Key_Tab);
    QCOMPARE(window->focusWidget()->objectName(), QString(objectNames::versionMessage));
    QTest::keyClick(window, Qt::Key_Escape);
    QTRY_VERIFY(!window);
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
