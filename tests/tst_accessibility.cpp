// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fakepauseclock.h"
#include "fakespeechplatform.h"
#include "scriptedrandom.h"

#include "app/accessibilityevents.h"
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
#include <QSpinBox>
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
    // Qt Test finds init() and cleanup() by name and runs them around each test function and
    // around each data row, so a test starts with a new window and leaves nothing behind for the
    // next.
    void init();
    void cleanup();

    // A slot ending in _data fills the table for the slot of the same name, which then runs once
    // for each row and reads its columns with QFETCH.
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
    void everyTextBoxFindsItsItems_data();
    void everyTextBoxFindsItsItems();
    void colourDialogAnswersEveryTextQuery();
    void boxValueStaysWithinLimits_data();
    void boxValueStaysWithinLimits();
    void faceTellsOnlyTimesThatExist();
    void handsPlaceInAChildsWords_data();
    void handsPlaceInAChildsWords();
    void runOfHandsTellsNothingOfHiddenBoxes();
    void liveClockTellsOnlyChanges();
    void buttonsTellWhatTheySet_data();
    void buttonsTellWhatTheySet();
    void walkThroughTellsItsSteps();
    void endOfQuizIsToldWithFocusOnAControl();
    void startTellsModeAndTime();

private:
    const MainWindowControls& c() const { return form->controls(); }
    // The controls are painted on one surface, so most tests start from its interface and look for
    // the children it exposes.
    QAccessibleInterface* surface() const {
        return QAccessible::queryAccessibleInterface(c().surface);
    }
    QList<QObject*> exposedChildren() const;
    // Gives the first child with the role, in the surface's own child order, or null when there is
    // none.
    QAccessibleInterface* childWithRole(QAccessible::Role role) const;
    // The same button starts the quiz, marks an answer, goes on to the next question and ends the
    // round, so what a press does depends on the presses before it.
    void press() { c().quizButton->click(); }

    // Declared before the window and released after it, so the clock is there for the whole life
    // of the window.
    std::unique_ptr<FakePauseClock> clock;
    // Not owned: the window holds the source, and this pointer is good only as long as the window
    // made in init() lives.
    ScriptedRandom* random = nullptr;
    // The window asks for the time through a lambda that reads this member, so a test moves the
    // clock by assigning to it.
    QString timeOfDay = QStringLiteral("10:30:00");
    std::unique_ptr<MainWindow> form;
};

void AccessibilityTest::init() {
    // Any warning fails the test. A test that expects one from the platform has to register it
    // first with QTest::ignoreMessage.
    QTest::failOnWarning(QRegularExpression(".*"));
    timeOfDay = QStringLiteral("10:30:00");
    clock = std::make_unique<FakePauseClock>();
    auto scripted = std::make_unique<ScriptedRandom>();
    // The plain pointer has to be taken before the move below, which leaves the unique_ptr empty.
    random = scripted.get();
    form = std::make_unique<MainWindow>(
        [this] { return timeOfDay; }, std::make_unique<FakeSpeechPlatform>(), std::move(scripted));
    form->show();
    // The tests ask for visibility, screen positions and focus, which mean something only once the
    // window is on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
}

// The reverse order of init(): the window goes first, while the clock still exists.
void AccessibilityTest::cleanup() {
    form.reset();
    clock.reset();
}

// Walks the children by index and checks on the way that indexOfChild() gives the same index back.
// A child without an object is listed as null and skips that check.
QList<QObject*> AccessibilityTest::exposedChildren() const {
    QList<QObject*> children;
    QAccessibleInterface* parent = surface();
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        children << child->object();
        // QCOMPARE leaves with a plain return when it fails, which a function returning a list
        // cannot hold. Inside the lambda it compiles; a failure is recorded and the loop goes on.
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
    // The role goes in as an int because the value streamed into a row must have the type of its
    // column.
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
    // The control is found by its object name, so a row covers the link from that name to the
    // widget as well as the spoken name and role.
    QAccessibleInterface* interface =
        QAccessible::queryAccessibleInterface(form->findChild<QWidget*>(control));
    QCOMPARE(interface->text(QAccessible::Name), name);
    QCOMPARE(int(interface->role()), role);

    // The spinners say what they do, not ▲ and ▼.
    const auto names = [](const Spinners& spinners) {
        // Up first, then down; the expected lists below keep that order.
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

// In practice and clock mode the description is the time itself; in the quiz the same face must
// not give the time away, though the boxes behind it hold it.
void AccessibilityTest::faceTellsTheTimeButNeverTheAnswer() {
    QAccessibleInterface* face = childWithRole(QAccessible::Graphic);
    QVERIFY(face);
    QCOMPARE(face->object(), c().rim);
    QCOMPARE(face->text(QAccessible::Name), QString("とけい"));
    QCOMPARE(face->text(QAccessible::Description), QString("10じ 30ふん"));
    QCOMPARE(face->parent()->object(), c().surface);
    // rect() is in screen coordinates, so the point on the dial is mapped from the surface before
    // the two are compared.
    QVERIFY(face->rect().contains(c().surface->mapToGlobal(QPoint(180, 200))));
    // The hit test has to lead back to the very interface found by its role, or a reader that
    // explores by pointer would land on something else.
    QCOMPARE(surface()->childAt(face->rect().center().x(), face->rect().center().y()), face);

    // The 24-hour time comes out on the 12-hour dial: 15 - 12 = 3, minute 7 without a leading
    // zero, and the 42 seconds are not told.
    timeOfDay = "15:07:42";
    c().modeOptions[1]->click();
    QTRY_COMPARE(face->text(QAccessible::Description), QString("3じ 7ふん")); // after a tick

    c().modeOptions[2]->click();
    // Two draws make one question: hourDraw(8) is 7.5 / 12 = 0.625, the middle of the eighth of
    // twelve equal parts, and 0.0 gives minute 0, so the question is 8:00.
    random->values = {hourDraw(8), 0.0};
    press();
    // The hour box does hold the answer here, which makes the next checks worth having: the face
    // must not pass it on.
    QCOMPARE(c().hourBox->text(), QString("08"));
    QCOMPARE(face->text(QAccessible::Name), QString("とけい"));
    // Where the hands point, for the child to read the time from, as a sighted child does.
    QCOMPARE(face->text(QAccessible::Description), QString("みじかい はりは 8、ながい はりは 12"));
    // The space in the pattern matters. A told time such as "8じ 0ふん" has one after じ, while the じ
    // in みじかい is followed by か and must not count.
    QVERIFY(!face->text(QAccessible::Description).contains("じ "));
}

// Its announcements need a screen reader's bridge, which offscreen has not; the AT-SPI test
// hears them.
void AccessibilityTest::messageIsStatus() {
    // The message is found by its role, which also proves that it is exposed as a status and not
    // as plain text.
    QAccessibleInterface* message = childWithRole(QAccessible::StatusBar);
    QVERIFY(message);
    QCOMPARE(message->object(), c().messageLabel);
    // In practice mode there is no message, so the interface exists but reports itself invisible;
    // choosing the quiz brings it into view.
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
    // The drawn caption keeps its sign; only the accessible name spells it out in words.
    QCOMPARE(c().messageLabel->caption(), QString("○せいかい"));
}

void AccessibilityTest::onlyReachableControlsAreExposed_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("readoutShown");
    // The quiz row has the readout switched on as well, so it shows that the quiz hides the time
    // boxes whatever the readout setting is.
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
    // A control counts as shown only if it is among the surface's children and is not marked
    // invisible; either one alone would let a hidden control pass.
    const auto shown = [&exposed](QWidget* control) {
        return exposed.contains(control) &&
               !QAccessible::queryAccessibleInterface(control)->state().invisible;
    };
    QVERIFY(!exposed.contains(c().secondBox)); // below the window, never seen
    // The title panel lies over the readout while that is switched off, so exactly one of the two
    // can be reached.
    QCOMPARE(shown(c().titlePanel), !readoutShown);
    const QList<QWidget*> practice = {c().hourBox,           c().minuteBox,
                                      c().hourSpinners.up,   c().hourSpinners.down,
                                      c().minuteSpinners.up, c().minuteSpinners.down};
    // The time boxes and their spinners need both the readout and practice mode. In the quiz they
    // would tell the answer.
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

    // Only the first question is scripted. When the two values are used up the source hands out
    // zeros, which draw hour 1 and minute 0, so the second question is 1:00.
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
    // The third question has not been reached, so its slot still says that it is open while the
    // tallies stand at one each.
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
    // One typed digit is shown padded to two, while the value interface gives the plain number.
    QTest::newRow("minute") << QString(objectNames::minuteBox) << "5"
                            << "05" << 5;
    // There is no hour 0 on the dial: a typed 0 becomes 12, in the text and in the value.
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

    // The three queries share one signature, so a pointer to member lets one loop cover them. With
    // two characters that is 3 queries, 6 boundaries and the 5 offsets from -1 to 3, 90 calls for
    // a row.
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
                // Starts with -2, which is neither the -1 for nothing found nor a valid position,
                // so a query that leaves its outputs unwritten fails below.
                int start = -2, end = -2;
                const QString answer = (text->*query)(offset, boundary, &start, &end);
                // Nothing found must be said in full: both positions -1 and an empty text.
                if (start == -1) {
                    QCOMPARE(end, -1);
                    QVERIFY(answer.isEmpty());
                } else {
                    // Otherwise the span must hold at least one character and lie inside the text,
                    // and the answer must be exactly the characters it names.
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
    // The characters have places of their own, in reading order, which a magnifier that follows
    // the text relies on.
    QVERIFY(text->characterRect(1).left() > text->characterRect(0).left());
}

// Records what the window tells assistive technology.
namespace {
// The interfaces belong to Qt's accessibility cache, so these pointers may be followed only while
// the widgets behind them live.
QList<std::pair<QAccessible::Event, QAccessibleInterface*>> toldEvents;
// The new values in the order told; a test may take them off the front one by one.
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
    // An empty text stands for an event that announces nothing, and recordEvent() leaves it out.
    return {};
}
// One event can go into several lists: toldEvents takes them all, the other two only what can be
// read as a value or as words.
void recordEvent(QAccessibleEvent* event) {
    toldEvents.append({event->type(), event->accessibleInterface()});
    if (event->type() == QAccessible::ValueChanged)
        toldValues.append(static_cast<QAccessibleValueChangeEvent*>(event)->value());
    // Only the captions of buttons are kept; name changes of the message or the tallies would mix
    // into the order that the tests compare.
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
// Records for as long as it lives. Tests set the scene first and declare it just before the step
// they watch, so the events of the setup stay out. It must be a named variable, as a temporary
// would stop recording at once.
struct Recording {
    Recording() {
        // The lists are shared by the whole program and outlive a Recording, so what an earlier
        // test left is dropped here.
        toldEvents.clear();
        toldValues.clear();
        toldTexts.clear();
        // The receiver is in place before events start to flow, and the destructor goes the other
        // way round, so none arrives without a receiver.
        AccessibleEventFilter::passEventsTo(recordEvent);
        setAccessibilityActive(true);
    }
    ~Recording() {
        setAccessibilityActive(false);
        AccessibleEventFilter::passEventsTo(nullptr);
    }
};
// What was told of the object, by event type.
QList<QAccessible::Event> eventsOf(QObject* object) {
    QList<QAccessible::Event> told;
    // An event may come without an interface, so that is checked before its object is compared.
    for (const auto& [type, interface] : std::as_const(toldEvents))
        if (interface && interface->object() == object)
            told.append(type);
    return told;
}
} // namespace

// Once for each value the box ends with, whether stepped, paged or typed.
void AccessibilityTest::boxTellsEachNewValueOnce() {
    c().digitalClockCheck->click();
    // Set before the recording starts, so 58 itself is not among the told values.
    c().minuteBox->setText("58");
    c().minuteBox->setFocus();
    const Recording recording;
    // Presses one key and takes the oldest value told. A value told twice would stay in the list
    // and turn up as the answer to the next key, or fail the check for an empty list at the end.
    const auto told = [](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QTest::qWait(0);
        return toldValues.takeFirst().toInt();
    };
    QCOMPARE(told(Qt::Key_Up), 59);
    QCOMPARE(told(Qt::Key_Up), 0); // 60 written, 00 kept
    // From 58 the keys go 59, then 60 turned into 0, then a page of five on to 5.
    QCOMPARE(told(Qt::Key_PageUp), 5);
    // With the text selected, the typed 7 replaces it instead of being added to it.
    c().minuteBox->selectAll();
    QCOMPARE(told(Qt::Key_7), 7);
    QVERIFY(toldValues.isEmpty());
}

// The hands move with the spinners and steps, not with typing: the face reads the hands.
void AccessibilityTest::faceTellsTheTimeOfItsHands() {
    QAccessibleInterface* face = childWithRole(QAccessible::Graphic);
    c().digitalClockCheck->click();
    const QString before = face->text(QAccessible::Description);
    // Makes sure that the time typed below differs from the one shown, or an unchanged description
    // would prove nothing.
    QVERIFY(before != "9じ 45ふん");
    c().hourBox->selectAll();
    QTest::keyClicks(c().hourBox, "9");
    c().minuteBox->selectAll();
    QTest::keyClicks(c().minuteBox, "45");
    QCOMPARE(face->text(QAccessible::Description), before);
    // The click takes over both boxes: the typed hour 9 and the typed minute 45 plus one, so the
    // face goes to 9:46 in one step.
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
    // A std::function, since a lambda has to be able to call itself here. An invisible node is
    // skipped with all that lies below it.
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
    // Empty names are looked for first: two of them would otherwise show up only as a duplicate,
    // and a single one not at all.
    QVERIFY2(!names.contains(QString()), qPrintable(names.join(", ")));
    QStringList once = names;
    once.removeDuplicates();
    QCOMPARE(names, once);
}

// What the message says in one turn is announced once, after the quiz button's new captions of
// the same turn, which would otherwise cut it short. Before Qt 6.8 the announcement is a hidden
// notification of the message's.
void AccessibilityTest::messageIsAnnouncedOnceATurnAfterCaption_data() {
    // The number of the answer whose press is recorded; 0 records the start of the quiz instead.
    // For 10, nine questions are answered and left behind before the recording begins.
    QTest::addColumn<int>("answers");
    QTest::addColumn<QStringList>("told");
    QTest::newRow("question") << 0
                              << QStringList{
                                     "caption かいとう",
                                     "announced いまなんじ？　みじかい はりは 8、ながい はりは 12"};
    QTest::newRow("mark") << 1 << QStringList{"caption つぎ", "announced まる せいかい"};
    // The tenth press changes the caption twice in one turn. Both captions come first, then the
    // mark and the score joined into a single announcement.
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
            // Filled again for each question; left empty, the source would draw 1:00 and the
            // answer 08:00 would be wrong.
            random->values = {hourDraw(8), 0.0};
            press(); // つぎ
        }
    }
    const Recording recording;
    answers == 0 ? press() : answerRight();
    // The announcement comes at the end of the turn, so the event loop has to run before the lists
    // are compared.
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
    // Pressed the way a screen reader does it, through the action interface. The caller waits for
    // the answer, so a dialog that opened inside this call would hold it up.
    command->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(!QApplication::activeModalWidget());

    // The offscreen platform warns when the dialog opens, and init() makes unexpected warnings
    // fail.
    QTest::ignoreMessage(QtWarningMsg, "This plugin does not support propagateSizeHints()");
    bool opened = false;
    // Looks every 10 ms for the dialog and closes it from a timer, which also fires if the dialog
    // runs an event loop of its own and keeps the test from going on.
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
    // A QPointer turns null when its widget is destroyed, so the last check asks that Escape
    // destroys the window and does not merely hide it.
    QPointer<QWidget> window;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == objectNames::versionWindow)
            window = top;
    QVERIFY(window);
    // Keys and focus go to the active window, so the test waits for that before it asks where the
    // focus is.
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(window->focusWidget()->objectName(), QString(objectNames::versionTitle));
    QTest::keyClick(window, Qt::Key_Tab);
    QCOMPARE(window->focusWidget()->objectName(), QString(objectNames::versionMessage));
    QTest::keyClick(window, Qt::Key_Escape);
    QTRY_VERIFY(!window);
}

// Any text box of the program, not only the window's own: a word, a sentence, a line and a
// character at, before and after every offset, the end of the text included, where Qt 6.4's own
// interface loops for ever.
void AccessibilityTest::everyTextBoxFindsItsItems_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("boundary");
    QTest::addColumn<QStringList>("beforeAtAfter");
    const auto row = [](const char* tag, const char* text, int offset,
                        QAccessible::TextBoundaryType boundary, QStringList items) {
        QTest::newRow(tag) << QString(text) << offset << int(boundary) << items;
    };
    // An offset of -1 means the end of the text and -2 the caret. A run of blanks is an item of
    // its own: before "cd" comes " ", not "ab".
    row("word at the end", "ab cd", -1, QAccessible::WordBoundary, {" ", "cd", ""});
    row("word at the start", "ab cd", 0, QAccessible::WordBoundary, {"", "ab", " "});
    row("word in the middle", "ab cd", 4, QAccessible::WordBoundary, {" ", "cd", ""});
    // At the end there is no character at the offset, but there is one before it; both the middle
    // and the right answer are empty.
    row("character at the end", "ab", 2, QAccessible::CharBoundary, {"b", "", ""});
    row("character in the middle", "ab", 1, QAccessible::CharBoundary, {"a", "b", ""});
    row("line at the caret", "ab cd", -2, QAccessible::LineBoundary, {"", "ab cd", ""});
    // The sign and the digits are two items, so the word at the end is "ff0000" and the one before
    // it "#".
    row("colour's name at its end", "#ff0000", 7, QAccessible::WordBoundary, {"#", "ff0000", ""});
    row("empty", "", 0, QAccessible::WordBoundary, {"", "", ""});
}

void AccessibilityTest::everyTextBoxFindsItsItems() {
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(int, boundary);
    QFETCH(QStringList, beforeAtAfter);
    QLineEdit box(text);
    // The spin box holds its own 255 whatever the row says; it checks that the box inside, which
    // Qt makes, is reached too.
    QSpinBox spinBox;
    spinBox.setRange(0, 1000);
    spinBox.setValue(255);
    for (QWidget* widget : {static_cast<QWidget*>(&box), static_cast<QWidget*>(&spinBox)}) {
        QAccessibleTextInterface* interface =
            QAccessible::queryAccessibleInterface(widget)->textInterface();
        QVERIFY(interface);
        if (widget == &spinBox) { // through the text box inside it
            int start = 0, end = 0;
            QCOMPARE(interface->textAtOffset(-1, QAccessible::WordBoundary, &start, &end),
                     QString("255"));
            continue;
        }
        const auto type = QAccessible::TextBoundaryType(boundary);
        int start = 0, end = 0;
        // Asked in the order before, at, after, which is the order of the expected list.
        QStringList found;
        found << interface->textBeforeOffset(offset, type, &start, &end);
        found << interface->textAtOffset(offset, type, &start, &end);
        found << interface->textAfterOffset(offset, type, &start, &end);
        QCOMPARE(found, beforeAtAfter);
    }
}

// The dialog's own boxes, made by Qt: the spin boxes and the colour's name.
void AccessibilityTest::colourDialogAnswersEveryTextQuery() {
    QColorDialog dialog;
    QList<QWidget*> boxes;
    // The search goes down through all levels, so the line edits inside the spin boxes are tested
    // on their own as well as through their spin boxes.
    for (QLineEdit* box : dialog.findChildren<QLineEdit*>())
        boxes << box;
    for (QAbstractSpinBox* spinBox : dialog.findChildren<QAbstractSpinBox*>())
        boxes << spinBox;
    // Keeps the loop below from passing with nothing to test.
    QVERIFY(boxes.size() >= 8);
    for (QWidget* box : std::as_const(boxes)) {
        QAccessibleTextInterface* text =
            QAccessible::queryAccessibleInterface(box)->textInterface();
        QVERIFY(text);
        const int n = text->characterCount();
        // The answers are not compared here, as the boxes hold what Qt puts there; what counts is
        // that each call returns.
        for (int offset = -2; offset <= n + 1; ++offset)
            for (auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary,
                                  QAccessible::SentenceBoundary, QAccessible::LineBoundary}) {
                int start = 0, end = 0;
                text->textAtOffset(offset, boundary, &start, &end);
                text->textBeforeOffset(offset, boundary, &start, &end);
                text->textAfterOffset(offset, boundary, &start, &end);
            }
        int start = 0, end = 0;
        QVERIFY(!text->textAtOffset(-1, QAccessible::WordBoundary, &start, &end).isEmpty());
    }
}

// What the value interface reports as the limits is what it lets be set.
void AccessibilityTest::boxValueStaysWithinLimits_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("shown");
    // A value set from outside stops at the nearest limit, unlike the ↑ key, which takes 59 round
    // to 0.
    QTest::newRow("minute 60") << QString(objectNames::minuteBox) << QVariant(60) << "59";
    QTest::newRow("minute -1") << QString(objectNames::minuteBox) << QVariant(-1) << "00";
    QTest::newRow("minute 1e9") << QString(objectNames::minuteBox) << QVariant(1e9) << "59";
    QTest::newRow("minute 7") << QString(objectNames::minuteBox) << QVariant(7) << "07";
    // Text that is no number leaves the box as it was, at the 30 of the starting time 10:30.
    QTest::newRow("minute, no number") << QString(objectNames::minuteBox) << QVariant("x") << "30";
    QTest::newRow("hour 0") << QString(objectNames::hourBox) << QVariant(0) << "01";
    QTest::newRow("hour 13") << QString(objectNames::hourBox) << QVariant(13) << "12";
    QTest::newRow("answer hour -5") << QString(objectNames::answerHourBox) << QVariant(-5) << "01";
}

void AccessibilityTest::boxValueStaysWithinLimits() {
    QFETCH(QString, box);
    QFETCH(QVariant, value);
    QFETCH(QString, shown);
    auto* edit = form->findChild<QLineEdit*>(box);
    QAccessibleValueInterface* interface =
        QAccessible::queryAccessibleInterface(edit)->valueInterface();
    interface->setCurrentValue(value);
    QCOMPARE(edit->text(), shown);
    // Reading the limits back ties them to what was kept: a limit reported wrongly fails even if
    // the shown text is right.
    QVERIFY(interface->currentValue().toInt() >= interface->minimumValue().toInt());
    QVERIFY(interface->currentValue().toInt() <= interface->maximumValue().toInt());
}

// The description follows the hands, whatever a box holds: hour 17 and minute 3044, which a
// box can be made to hold, put the hands at 7:44; a number no hand can show leaves them.
void AccessibilityTest::faceTellsOnlyTimesThatExist() {
    QAccessibleInterface* face = childWithRole(QAccessible::Graphic);
    // Hour 17 is 5 on the dial. 3044 minutes are 50 hours and 44 minutes, so the hands come to 5 +
    // 50 = 55 hours, which is 7 after whole turns of 12.
    c().hourBox->setText("17");
    c().minuteBox->setText("3044");
    form->setHands();
    QCOMPARE(face->text(QAccessible::Description), QString("7じ 44ふん"));
    // One minute before the 5 that hour 17 stands for, so the hour goes back with it: 4:59.
    c().minuteBox->setText("-1");
    form->setHands();
    QCOMPARE(face->text(QAccessible::Description), QString("4じ 59ふん"));
    // Four hundred nines fit no integer, so the hands keep the 4:59 of the step before.
    c().minuteBox->setText(QString(400, '9'));
    form->setHands();
    QCOMPARE(face->text(QAccessible::Description), QString("4じ 59ふん"));
}

void AccessibilityTest::handsPlaceInAChildsWords_data() {
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<QString>("place");
    QTest::newRow("on the hour") << 3 << 0 << "みじかい はりは 3、ながい はりは 12";
    // Past the full hour the short hand lies between two numerals; the long hand is at 30 / 5 = 6.
    QTest::newRow("half past") << 3 << 30 << "みじかい はりは 3と 4の あいだ、ながい はりは 6";
    QTest::newRow("twelve past") << 12 << 5 << "みじかい はりは 12と 1の あいだ、ながい はりは 1";
    // 37 is 7 * 5 + 2, told as the second mark after the 7.
    QTest::newRow("between numerals")
        << 10 << 37 << "みじかい はりは 10と 11の あいだ、ながい はりは 7から 2つめの めもり";
    // Minute 1 is one mark after numeral 0, which the dial writes as 12.
    QTest::newRow("just past twelve")
        << 1 << 1 << "みじかい はりは 1と 2の あいだ、ながい はりは 12から 1つめの めもり";
}

void AccessibilityTest::handsPlaceInAChildsWords() {
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(QString, place);
    QCOMPARE(handsPlace({hour, minute}), place);
}

// The run writes the covered minute box at every step: a screen reader hears nothing of it,
// and hears the question once, when the hands have arrived.
void AccessibilityTest::runOfHandsTellsNothingOfHiddenBoxes() {
    c().modeOptions[2]->click();
    random->values = {hourDraw(8), 0.0};
    const Recording recording;
    press();
    QTRY_COMPARE(form->controls().quizButton->isEnabled(), true);
    QCoreApplication::processEvents();
    // No event of any kind, not just no value: a text update from a covered box would be read out
    // as well.
    QVERIFY(eventsOf(c().hourBox).isEmpty());
    QVERIFY(eventsOf(c().minuteBox).isEmpty());
    QCOMPARE(toldTexts,
             QStringList({"caption かいとう",
                          "announced いまなんじ？　みじかい はりは 8、ながい はりは 12"}));
}

// A focused box of the live clock is told of nothing while its text stays; of its change, once.
void AccessibilityTest::liveClockTellsOnlyChanges() {
    c().digitalClockCheck->click();
    c().modeOptions[1]->click();
    // Waits until the live clock has written the box, so that first write falls before the
    // recording.
    QTRY_COMPARE(c().minuteBox->text(), QString("30"));
    c().minuteBox->setFocus();
    const Recording recording;
    for (const char* now : {"10:30:01", "10:30:02", "10:30:03"}) {
        timeOfDay = now;
        // Gives the window real time to read the new second; the box is written from the same
        // minute again and has to keep quiet.
        QTest::qWait(150);
    }
    QCOMPARE(eventsOf(c().minuteBox), QList<QAccessible::Event>());
    timeOfDay = "10:31:00";
    QTRY_COMPARE(c().minuteBox->text(), QString("31"));
    // Waits on after the change, so that a second telling of the same value would still be
    // counted.
    QTest::qWait(150);
    QVERIFY(eventsOf(c().minuteBox).contains(QAccessible::TextUpdated));
    QCOMPARE(eventsOf(c().minuteBox).count(QAccessible::ValueChanged), 1);
}

// Pressed from the keyboard or the mouse, a button tells what it has set, and the focus stays
// where it was; ↑ in a box leaves the telling to the box.
void AccessibilityTest::buttonsTellWhatTheySet_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("told");
    QTest::newRow("hour ▲") << 0 << "じを ふやす"
                            << "announced 11じ 30ふん";
    QTest::newRow("minute ▼") << 0 << "ふんを へらす"
                              << "announced 10じ 29ふん";
    QTest::newRow("すすむ") << 0 << "すすむ"
                            << "announced 10じ 31ふん";
    QTest::newRow("もどる") << 0 << "もどる"
                            << "announced 10じ 29ふん";
    // An answer is told with the name of its box and the number alone; the practice buttons above
    // tell the whole time the hands now show.
    QTest::newRow("answer hour ▲") << 2 << "こたえの じを ふやす"
                                   << "announced こたえの じ 1";
    QTest::newRow("answer minute ▼") << 2 << "こたえの ふんを へらす"
                                     << "announced こたえの ふん 59";
}

void AccessibilityTest::buttonsTellWhatTheySet() {
    QFETCH(int, mode);
    QFETCH(QString, button);
    QFETCH(QString, told);
    c().digitalClockCheck->click();
    c().modeOptions[mode]->click();
    QPushButton* pressed = nullptr;
    // The spinners go by their accessible name, since their text is only ▲ or ▼; すすむ and もどる go by
    // their text.
    for (auto* candidate : form->findChildren<QPushButton*>())
        if (candidate->accessibleName() == button || candidate->text() == button)
            pressed = candidate;
    QVERIFY(pressed);
    pressed->setFocus();
    const Recording recording;
    QTest::keyClick(pressed, Qt::Key_Space);
    QCoreApplication::processEvents();
    QCOMPARE(toldTexts, QStringList{told});
    QCOMPARE(QApplication::focusWidget(), pressed);

    // The recording goes on for the second half, so the words of the button are cleared first.
    toldTexts.clear();
    QLineEdit* box = mode == 0 ? c().minuteBox : c().answerMinuteBox;
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Up);
    QCoreApplication::processEvents();
    // The box does tell its new value, but as a value event, which is not kept in this list; an
    // announcement here would make the reader say it twice.
    QCOMPARE(toldTexts, QStringList());
}

// Each step of the walk-through is told as it is shown, beside what the speech program says;
// the answer's hour box, which has the focus, tells its new value itself.
void AccessibilityTest::walkThroughTellsItsSteps() {
    c().modeOptions[2]->click();
    // hourDraw(3) is 2.5 / 12, about 0.208, and with the 0.0 the question is 3:00; the 5 entered
    // below is wrong, which is what offers the walk-through.
    random->values = {hourDraw(3), 0.0};
    press();
    c().answerHourBox->setText("05");
    press(); // wrong
    const Recording recording;
    press(); // せつめい
    QCoreApplication::processEvents();
    // The two hands come first, one announcement for each step. The last one joins the answer's
    // minute and the whole time, and leaves out the hour because the focused box tells that.
    QCOMPARE(toldTexts, QStringList({
                            "announced みじかい はりを ちゅうもく してください。みじかい はりは 3",
                            "announced ながい はりを ちゅうもく してください。ながい はりは 12",
                            "caption つぎ",
                            "announced こたえの ふん 0　3じ 0ふん",
                        }));
}

void AccessibilityTest::endOfQuizIsToldWithFocusOnAControl() {
    c().modeOptions[2]->click();
    // Two presses a round: the first starts the quiz or goes on to the next question, the second
    // marks the answer. After ten rounds the button is left at おわり.
    for (int i = 0; i < 10; ++i) {
        random->values = {hourDraw(8), 0.0};
        press();
        c().answerHourBox->setText("08");
        c().answerMinuteBox->setText("00");
        press();
    }
    // The button gets the focus on purpose, to see that the end of the quiz moves it to the first
    // mode and does not leave the keyboard nowhere.
    c().quizButton->setFocus();
    const Recording recording;
    press(); // おわり
    QCoreApplication::processEvents();
    QVERIFY(c().modeOptions[0]->isChecked());
    QCOMPARE(QApplication::focusWidget(), c().modeOptions[0]);
    QVERIFY(toldTexts.contains("announced もんだいは おわり。れんしゅう モード"));
}

// Once the window has the keyboard and the screen reader has read it.
void AccessibilityTest::startTellsModeAndTime() {
    // The window from init() has already started, so it is replaced by one whose start is
    // recorded. With it goes the scripted source, so random must not be used from here on.
    form.reset();
    // Begins before the window is made, so that nothing told during its start is missed.
    const Recording recording;
    form = std::make_unique<MainWindow>([this] { return timeOfDay; },
                                        std::make_unique<FakeSpeechPlatform>());
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // Takes the first announcement, or an empty text while there is none, so the comparison can be
    // tried again until it arrives. The time limit leaves room for the wait before the window
    // speaks.
    QTRY_COMPARE_WITH_TIMEOUT(toldTexts.filter("announced").value(0),
                              QString("announced れんしゅう モード　とけいは 10じ 30ふん"), 5000);
}

// Makes the QApplication that the widgets need and runs the slots. The class is declared in a
// source file, so its moc output has to be included after it.
QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
