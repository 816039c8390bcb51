// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browserlimits.h"
#include "drawingcheck.h"
#include "fakepauseclock.h"
#include "mainwindowfixture.h"
#include "waitingways.h"

#include "app/objectnames.h"
#include "timeentry/rules.h"
#include "ui/numbers.h"
#include "ui/surface.h"
#include "ui/surfaceline.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {

// Drives the clock form as a pupil would and checks what its four time boxes, spinners, step
// buttons and animated run leave behind. Tests find widgets by object name or through the form's
// controls, write or click, then compare box texts, hand positions, the surface's drawing or the
// waits a fake clock counted. A write to a box sets off the rule attached to it, which may write
// the box again, so tests of intermediate texts depend on the order in which slots were connected.
// Timed runs go through a scheduler, which has to be drained with finishOperations before the
// result is read.
QLineEdit* box(const MainWindow& form, const QString& name) {
    return form.findChild<QLineEdit*>(name);
}

// As with box, a name that matches no child yields null, and callers use the result unchecked, so
// a renamed control crashes the test rather than failing a comparison.
QPushButton* pushButton(const MainWindow& form, const QString& name) {
    return form.findChild<QPushButton*>(name);
}

// Spinners 0 and 1 of a group are the time's ▲ and ▼, 2 and 3 the answer's.
QString hourSpinner(int index) {
    return objectNames::element(objectNames::hourSpinnerGroup, index);
}

QString minuteSpinner(int index) {
    return objectNames::element(objectNames::minuteSpinnerGroup, index);
}

// Types over the box's whole text, a key at a time, as a pupil at the keyboard would; also
// characters that QTest::keyClicks cannot send.
void typeInto(QLineEdit* target, const QString& text) {
    // With everything selected, the first key replaces the old text. An empty text sends no key at
    // all, so the old text stays, merely selected.
    target->selectAll();
    for (QChar character : text) {
        // QLineEdit inserts the event's text and does not need a key code for it, which is why
        // Key_unknown serves for characters such as full-width digits.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QCoreApplication::sendEvent(target, &press);
    }
}

// Joins the raw box texts without normalising them, so a missing leading zero or an hour such as
// 20 shows up in a comparison.
QString shownTime(const MainWindow& form) {
    return box(form, objectNames::hourBox)->text() + ":" +
           box(form, objectNames::minuteBox)->text();
}

// Expects exactly two characters on each side of the colon: "03:75" gives hour 03 and minute 75.
// Out-of-range values are allowed as long as they keep that width. The hands are set explicitly
// once both boxes hold their new text.
void setTime(MainWindow& form, const QString& time) {
    box(form, objectNames::hourBox)->setText(time.left(2));
    box(form, objectNames::minuteBox)->setText(time.mid(3, 2));
    form.setHands();
}

// Reads the text as a number and writes that number back in two-digit form; only a text that
// survives the round trip unchanged passes. It checks the form and not the range, so a minute of
// 75 or a negative value can pass too.
bool inTwoDigitForm(const QString& text) {
    return text == ui::twoDigit(ui::numericValue(text));
}

} // namespace

// Qt Test pairs each slot ending in _data with the slot of the same name and runs that slot once
// per row. Tests share no form: each builds its own with startedAt, so rows can run alone or in
// another order.
class TimeEntryTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test row. The pattern matches any message, so a single Qt warning fails
    // the row even if all its comparisons hold. It is set here because Qt Test drops such a
    // pattern when the test function ends.
    void init() { QTest::failOnWarning(QRegularExpression(".*")); }

    void boxRules_data();
    void boxRules();
    void writingSameTextRunsNoRule();
    void typingKeyByKey_data();
    void typingKeyByKey();
    void pastingWholeText_data();
    void pastingWholeText();
    void spinnerTextsPassedThrough_data();
    void spinnerTextsPassedThrough();
    void spinnerEndTexts_data();
    void spinnerEndTexts();
    void answerSpinnerLeavesHandsAlone();
    void hourAboveTwelve();
    void spinnerClickWritesAndDrawsOnce();
    void stepping_data();
    void stepping();
    // The rows fill the "waiting" column that the test fetches, so the same run is checked under
    // each way of waiting.
    void runEndsAtQuestionWithControlsDisabledMeanwhile_data() { addWaitingRows(); }
    void runEndsAtQuestionWithControlsDisabledMeanwhile();
    void runOfEqualTimesMakesFullTurn_data() { addWaitingRows(); }
    void runOfEqualTimesMakesFullTurn();
    void runGoesOnFromWhatChildSetMeanwhile_data() { addWaitingRows(); }
    void runGoesOnFromWhatChildSetMeanwhile();
    void runInRealTime_data() { addWaitingRows(); }
    void runInRealTime();
    void animationMenuSwitchesRun();
    void digitalClockUncoversReadout();
    void anyTextThroughEveryOperation_data();
    void anyTextThroughEveryOperation();
};

void TimeEntryTest::boxRules_data() {
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    QTest::newRow("hour 0") << QString(objectNames::hourBox) << "0"
                            << "12";
    // An hour of 13 comes back as 13 - 12 = 1, written 01. Compare hour 20 below, which stays as
    // it is while the hint is off.
    QTest::newRow("hour 13") << QString(objectNames::hourBox) << "13"
                             << "01";
    QTest::newRow("hour 7") << QString(objectNames::hourBox) << "7"
                            << "07";
    QTest::newRow("hour 20, hint off") << QString(objectNames::hourBox) << "20"
                                       << "20";
    QTest::newRow("hour emptied") << QString(objectNames::hourBox) << ""
                                  << "12";
    QTest::newRow("hour letters") << QString(objectNames::hourBox) << "ab"
                                  << "12";
    QTest::newRow("hour lone minus") << QString(objectNames::hourBox) << "-"
                                     << "12";
    // A negative number is kept and padded after its sign. Only a lone minus counts as no number
    // and falls back to 12.
    QTest::newRow("hour -1") << QString(objectNames::hourBox) << "-1"
                             << "-01";
    QTest::newRow("hour digits then letters") << QString(objectNames::hourBox) << "7x"
                                              << "07";
    QTest::newRow("hour 12.5") << QString(objectNames::hourBox) << "12.5"
                               << "12";
    QTest::newRow("answer hour 0") << QString(objectNames::answerHourBox) << "0"
                                   << "12";
    QTest::newRow("answer hour 13") << QString(objectNames::answerHourBox) << "13"
                                    << "01";
    QTest::newRow("minute 5") << QString(objectNames::minuteBox) << "5"
                              << "05";
    // Minutes have no upper limit when written: 75 stays 75, and the stepping rows rely on being
    // able to start from it.
    QTest::newRow("minute 75") << QString(objectNames::minuteBox) << "75"
                               << "75";
    QTest::newRow("minute emptied") << QString(objectNames::minuteBox) << ""
                                    << "00";
    QTest::newRow("minute letters") << QString(objectNames::minuteBox) << "xyz"
                                    << "00";
    // Reading stops at the first character that cannot continue a whole number, so this is 1 and
    // not 1000.
    QTest::newRow("minute 1e3") << QString(objectNames::minuteBox) << "1e3"
                                << "01";
    QTest::newRow("minute leading blank") << QString(objectNames::minuteBox) << " 7"
                                          << "07";
    // Full-width digits are not read as digits, so the text counts as no number and the minute
    // becomes 00.
    QTest::newRow("minute full-width") << QString(objectNames::minuteBox) << "３０"
                                       << "00";
    QTest::newRow("answer minute -1") << QString(objectNames::answerMinuteBox) << "-1"
                                      << "-01";
}

// Each row runs twice, once through setText and once through key events, with a new form each time
// so that keys typed in one pass cannot influence the other.
void TimeEntryTest::boxRules() {
    QFETCH(QString, boxName);
    QFETCH(QString, text);
    QFETCH(QString, written);
    for (bool byTyping : {false, true}) {
        auto form = startedAt("05:30:00");
        QLineEdit* target = box(*form, boxName);
        target->show();
        if (byTyping) {
            // typeInto would send nothing for an empty text and leave 05 or 30 in the box, so the
            // emptying is done with a real Delete over the selection.
            if (text.isEmpty()) {
                target->selectAll();
                QTest::keyClick(target, Qt::Key_Delete);
            } else {
                typeInto(target, text);
            }
        } else {
            target->setText(text);
        }
        // Typed a key at a time or written whole, the text comes out the same.
        QCOMPARE(target->text(), written);
    }
}

void TimeEntryTest::typingKeyByKey_data() {
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<bool>("hint");
    QTest::addColumn<QString>("keys");      // \b is Backspace
    QTest::addColumn<QStringList>("shown"); // after each key
    // The 0 is shown as 12 at once, yet the 7 after it gives 07 and not 127. The rule therefore
    // has to work on the keys typed so far, 0 and 7, and not on the text it has put in the box.
    QTest::newRow("typed: hour 0 7")
        << QString(objectNames::hourBox) << false << "07" << QStringList{"12", "07"};
    QTest::newRow("typed: hour 1 2")
        << QString(objectNames::hourBox) << false << "12" << QStringList{"01", "12"};
    QTest::newRow("typed: hour 7")
        << QString(objectNames::hourBox) << false << "7" << QStringList{"07"};
    QTest::newRow("typed: hour 0")
        << QString(objectNames::hourBox) << false << "0" << QStringList{"12"};
    // The keys read 1 and then 13, and 13 folds to 01, so the box shows the same text after both
    // keys.
    QTest::newRow("typed: hour 1 3")
        << QString(objectNames::hourBox) << false << "13" << QStringList{"01", "01"};
    QTest::newRow("typed: hour 2 0")
        << QString(objectNames::hourBox) << false << "20" << QStringList{"02", "20"};
    // With the hint on, the hour box folds further than 13: the keys 2 and 0 read 20, and 20 - 12
    // = 8.
    QTest::newRow("typed: hour 2 0, hint on")
        << QString(objectNames::hourBox) << true << "20" << QStringList{"02", "08"};
    QTest::newRow("typed: hour blank 7")
        << QString(objectNames::hourBox) << false << " 7" << QStringList{"12", "07"};
    QTest::newRow("typed: hour - 5")
        << QString(objectNames::hourBox) << false << "-5" << QStringList{"12", "-05"};
    // A third digit is kept and not folded, so the result is the three-character 123.
    QTest::newRow("typed: hour 1 2 3")
        << QString(objectNames::hourBox) << false << "123" << QStringList{"01", "12", "123"};
    // Backspace takes back typed keys, not characters of the shown text. The keys go 1, 12, 1,
    // none, 9; with none left the box shows 12, and the 9 then starts afresh as 09.
    QTest::newRow("typed: hour backspace") << QString(objectNames::hourBox) << false << "12\b\b9"
                                           << QStringList{"01", "12", "01", "12", "09"};
    QTest::newRow("typed: answer hour 0 3")
        << QString(objectNames::answerHourBox) << false << "03" << QStringList{"12", "03"};
    // The hint affects only the hour box of the clock; the answer hour keeps 20 even with the hint
    // on.
    QTest::newRow("typed: answer hour 2 0, hint on")
        << QString(objectNames::answerHourBox) << true << "20" << QStringList{"02", "20"};
    QTest::newRow("typed: minute 0 0")
        << QString(objectNames::minuteBox) << false << "00" << QStringList{"00", "00"};
    QTest::newRow("typed: answer minute 4 5")
        << QString(objectNames::answerMinuteBox) << false << "45" << QStringList{"04", "45"};
}

// Over a selected text, as a pupil starts typing, key by key through the real key handling.
void TimeEntryTest::typingKeyByKey() {
    QFETCH(QString, boxName);
    QFETCH(bool, hint);
    QFETCH(QString, keys);
    QFETCH(QStringList, shown);
    auto form = startedAt("05:30:00");
    if (hint)
        form->controls().hintCheck->click();
    QLineEdit* target = box(*form, boxName);
    form->show();
    // Focus comes after show, and the selection after focus, so that the first key replaces the
    // starting text instead of being added to it.
    target->setFocus();
    target->selectAll();
    QStringList seen;
    for (QChar key : keys) {
        if (key == u'\b')
            QTest::keyClick(target, Qt::Key_Backspace);
        else
            QTest::keyClicks(target, QString(key));
        // The text is recorded after every key, since a wrong intermediate display could still end
        // in the right final text.
        seen << target->text();
    }
    QCOMPARE(seen, shown);
}

// A whole text pasted over the box comes out as written; the next key goes on from the box.
void TimeEntryTest::pastingWholeText_data() {
    QTest::addColumn<bool>("fromMenu");
    QTest::addColumn<QString>("typedFirst");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("nextKey");
    QTest::addColumn<QString>("after");
    // The pasted 13 becomes 01. The 2 is added to that text, and 012 reads as 12; had the paste
    // counted as typing, the keys would have read 132.
    QTest::newRow("Ctrl+V") << false << ""
                            << "13"
                            << "01"
                            << "2"
                            << "12";
    // A paste is no typing: the key after it goes on from the box's text, not from the paste.
    QTest::newRow("Ctrl+V after a key") << false << "5"
                                        << "0"
                                        << "12"
                                        << "7"
                                        << "127";
    QTest::newRow("context menu after a key") << true << "5"
                                              << "0"
                                              << "12"
                                              << "7"
                                              << "127";
}

// Puts optional typing before the paste, pastes over the whole text by shortcut or menu, then
// types one more key to see whether the earlier typing has been forgotten.
void TimeEntryTest::pastingWholeText() {
    QFETCH(bool, fromMenu);
    QFETCH(QString, typedFirst);
    QFETCH(QString, pasted);
    auto form = startedAt("05:30:00");
    QLineEdit* target = box(*form, objectNames::hourBox);
    form->show();
    target->setFocus();
    // For a row without a first key this only selects the text.
    typeInto(target, typedFirst);
    QGuiApplication::clipboard()->setText(pasted);
    // After the typed key the cursor stands behind the text, so without a new selection the paste
    // would be inserted there instead of replacing everything.
    target->selectAll();
    if (fromMenu) {
        // The box's own menu, taken without its popup, which the test platform cannot show.
        target->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(target, &QWidget::customContextMenuRequested, target, [target] {
            // The caller owns the menu that createStandardContextMenu returns, so the pointer
            // deletes it once the action has run.
            const std::unique_ptr<QMenu> menu(target->createStandardContextMenu());
            // The paste entry is recognised by the shortcut at the end of its text, which does not
            // depend on the language of the label.
            const QString paste = QKeySequence(QKeySequence::Paste).toString();
            for (QAction* action : menu->actions())
                if (action->text().endsWith(paste))
                    action->trigger();
        });
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                                target->mapToGlobal(QPoint(5, 5)));
        // sendEvent delivers the event directly, so the signal, the menu and the paste are all
        // finished before the text is compared.
        QCoreApplication::sendEvent(target, &click);
    } else {
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    }
    QTEST(target->text(), "shown");
    QFETCH(QString, nextKey);
    QTest::keyClicks(target, nextKey);
    QTEST(target->text(), "after");
}

// QLineEdit emits textChanged only when the text really differs, so a rule hung on that signal
// stays silent for an identical write. With the hint on, a run of the hour rule leaves a mark on
// the cleared surface, which makes it visible here.
void TimeEntryTest::writingSameTextRunsNoRule() {
    auto form = startedAt("05:30:00");
    const MainWindowControls& c = form->controls();
    c.hintCheck->click();
    c.surface->clearDrawing();
    QSignalSpy changes(c.hourBox, &QLineEdit::textChanged);
    c.hourBox->setText("05");
    QCOMPARE(changes.count(), 0);
    QVERIFY(drawingIsEmpty(*c.surface)); // the hour rule and drawHint did not run
    // 5 and 05 are the same hour but different texts, so this write does run the rule and draws
    // the hint.
    c.hourBox->setText("5");
    QVERIFY(!drawingIsEmpty(*c.surface));
}

void TimeEntryTest::spinnerTextsPassedThrough_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QStringList>("texts");
    // The click first writes 0, which the rule turns into 12, and then counts on from there to 13,
    // which the rule folds to 1 and pads to 01. Each of these texts is a separate change.
    QTest::newRow("hour up from 12")
        << hourSpinner(0) << "12" << QStringList{"0", "12", "13", "1", "01"};
    QTest::newRow("hour down from 01")
        << hourSpinner(1) << "01" << QStringList{"13", "1", "01", "0", "12"};
    // Wrapping starts from -1, padded by the rule to -01, so that adding one gives 0 and then 00.
    QTest::newRow("minute up from 59")
        << minuteSpinner(0) << "59" << QStringList{"-1", "-01", "0", "00"};
    // Here the detour is 60, which needs no padding, so only two texts appear: 60 and 60 - 1 = 59.
    QTest::newRow("minute down from 00") << minuteSpinner(1) << "00" << QStringList{"60", "59"};
    QTest::newRow("hour up from 05") << hourSpinner(0) << "05" << QStringList{"6", "06"};
    QTest::newRow("minute down from 07") << minuteSpinner(1) << "07" << QStringList{"6", "06"};
}

void TimeEntryTest::spinnerTextsPassedThrough() {
    QFETCH(QString, button);
    QFETCH(QString, before);
    QFETCH(QStringList, texts);
    auto form = startedAt("05:30:00");
    QLineEdit* target =
        box(*form, button.startsWith(objectNames::hourSpinnerGroup) ? objectNames::hourBox
                                                                    : objectNames::minuteBox);
    // The starting text is written while the form's own rules are still attached and before the
    // log exists, so it does not appear among the texts seen.
    target->setText(before);
    // The log must see each write before the rule reacts to it: connect it first.
    disconnect(target, &QLineEdit::textChanged, nullptr, nullptr);
    QStringList seen;
    connect(target, &QLineEdit::textChanged, target, [&](const QString& text) { seen << text; });
    // The disconnect also removed the form's rule, so it is attached again, now behind the log.
    // Slots run in the order they were connected: the log hears 6 first, then the rule writes 06.
    // The other way round, the nested 06 would be logged before the 6.
    if (target->objectName() == objectNames::hourBox)
        timeentry::attachHourRule(target, [&form] { form->drawHint(); });
    else
        timeentry::attachMinuteRule(target);
    pushButton(*form, button)->click();
    QCOMPARE(seen, texts);
}

void TimeEntryTest::spinnerEndTexts_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    const struct {
        const char* tag;
        QString button;
        QLatin1String box;
        bool up;
    } spinners[] = {
        {"hour up", hourSpinner(0), objectNames::hourBox, true},
        {"hour down", hourSpinner(1), objectNames::hourBox, false},
        {"answer hour up", hourSpinner(2), objectNames::answerHourBox, true},
        {"answer hour down", hourSpinner(3), objectNames::answerHourBox, false},
        {"minute up", minuteSpinner(0), objectNames::minuteBox, true},
        {"minute down", minuteSpinner(1), objectNames::minuteBox, false},
        {"answer minute up", minuteSpinner(2), objectNames::answerMinuteBox, true},
        {"answer minute down", minuteSpinner(3), objectNames::answerMinuteBox, false},
    };
    for (const auto& s : spinners) {
        const bool up = s.up;
        // The column is declared as QString and Qt Test checks the streamed type against it, so
        // the Latin-1 name is converted first.
        const QString box = s.box;
        if (s.button.startsWith(objectNames::hourSpinnerGroup)) {
            QTest::addRow("%s wraps", s.tag)
                << s.button << box << (up ? "12" : "01") << (up ? "01" : "12");
            QTest::addRow("%s from 05", s.tag) << s.button << box << "05" << (up ? "06" : "04");
            // Past 12 an hour simply counts on: 20 goes to 21 or 19 and is not folded, since the
            // hint is off.
            QTest::addRow("%s from 20", s.tag) << s.button << box << "20" << (up ? "21" : "19");
        } else {
            QTest::addRow("%s wraps", s.tag)
                << s.button << box << (up ? "59" : "00") << (up ? "00" : "59");
            QTest::addRow("%s from 07", s.tag) << s.button << box << "07" << (up ? "08" : "06");
            // Minutes above 59 count on in the same way; only 59 going up and 00 going down wrap.
            QTest::addRow("%s from 75", s.tag) << s.button << box << "75" << (up ? "76" : "74");
        }
    }
}

void TimeEntryTest::spinnerEndTexts() {
    QFETCH(QString, button);
    QFETCH(QString, boxName);
    QFETCH(QString, before);
    QFETCH(QString, after);
    auto form = startedAt("05:30:00");
    box(*form, boxName)->setText(before);
    // Both times are read after the starting text has been written, so the later comparison sees
    // only what the click changed.
    const QString hourBefore = box(*form, objectNames::hourBox)->text();
    const QString minuteBefore = box(*form, objectNames::minuteBox)->text();
    pushButton(*form, button)->click();
    QCOMPARE(box(*form, boxName)->text(), after);
    // A minute spinner never carries into the hour, nor an hour spinner into the minute.
    if (boxName != objectNames::hourBox)
        QCOMPARE(box(*form, objectNames::hourBox)->text(), hourBefore);
    if (boxName != objectNames::minuteBox)
        QCOMPARE(box(*form, objectNames::minuteBox)->text(), minuteBefore);
}

// Compares the ends of both hands before and after answer clicks, then clicks a time spinner to
// prove that the measured property can change at all.
void TimeEntryTest::answerSpinnerLeavesHandsAlone() {
    auto form = startedAt("05:30:00");
    const MainWindowControls& c = form->controls();
    const double hourEnd = c.hourHand->property("x2").toDouble();
    const double minuteEnd = c.minuteHand->property("y2").toDouble();
    // The answer boxes start at 12 and 00, so both clicks wrap, to 01 and 59, without disturbing
    // the hands.
    c.answerHourSpinners.up->click();
    c.answerMinuteSpinners.down->click();
    QCOMPARE(c.answerHourBox->text(), QString("01"));
    QCOMPARE(c.answerMinuteBox->text(), QString("59"));
    QCOMPARE(c.hourHand->property("x2").toDouble(), hourEnd);
    QCOMPARE(c.minuteHand->property("y2").toDouble(), minuteEnd);

    // The time spinners do move them.
    c.minuteSpinners.up->click();
    QVERIFY(c.minuteHand->property("y2").toDouble() != minuteEnd);
}

void TimeEntryTest::hourAboveTwelve() {
    auto form = startedAt("05:30:00");
    const MainWindowControls& c = form->controls();
    // The 20 is written before the hint is switched on, so the test also shows that switching it
    // on does not fold an answer hour that is already there.
    c.answerHourBox->setText("20");
    c.hintCheck->click();
    QCOMPARE(c.answerHourBox->text(), QString("20"));
    c.hourBox->setText("14");
    QCOMPARE(c.hourBox->text(), QString("02"));
    // 20 - 12 = 8. With the hint off, the same write would leave 20.
    c.hourBox->setText("20");
    QCOMPARE(c.hourBox->text(), QString("08"));
    QCOMPARE(c.answerHourBox->text(), QString("20"));
}

// Every write of an hour box runs its rule, and every run of the rule draws the hint; the
// writes are the fewest the rules allow, and the sector is drawn once per change of hour.
void TimeEntryTest::spinnerClickWritesAndDrawsOnce() {
    auto form = startedAt("03:10:00");
    const MainWindowControls& c = form->controls();
    c.hintCheck->click();
    QSignalSpy hourWrites(c.hourBox, &QLineEdit::textChanged);
    QSignalSpy minuteWrites(c.minuteBox, &QLineEdit::textChanged);
    // A QImage gets a new cache key when its pixels are altered, so equal keys mean that nothing
    // was painted in between, which comparing pixels could not tell.
    const qint64 before = c.surface->drawing().cacheKey();
    c.hourSpinners.up->click();
    // 4, then the rule's 04 (which the spy, connected after the rule, hears first).
    QCOMPARE(hourWrites, QList<QVariantList>({{"04"}, {"4"}}));
    QCOMPARE(minuteWrites.count(), 0);
    // This copy shares its data with the surface until the next painting, and it keeps the pixels
    // for the comparison at the end of the test.
    const QImage sector = c.surface->drawing();
    const qint64 drawn = sector.cacheKey();
    QVERIFY(drawn != before);

    // The same hour again, through the answer box's rule or the hint itself: the sector stays.
    c.answerHourSpinners.up->click();
    form->drawHint();
    QCOMPARE(c.surface->drawing().cacheKey(), drawn);

    // Once the drawing is cleared, it is drawn anew, as it was.
    c.surface->clearDrawing();
    QVERIFY(drawingIsEmpty(*c.surface));
    form->drawHint();
    // The new key proves that painting took place; the next comparison proves that it gave the
    // same pixels.
    QVERIFY(c.surface->drawing().cacheKey() != drawn);
    QCOMPARE(c.surface->drawing(), sector);
}

void TimeEntryTest::stepping_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<QString>("after");
    QTest::newRow("03:58 +1") << "03:58" << 1 << true << "03:59";
    QTest::newRow("03:59 +1") << "03:59" << 1 << true << "04:00";
    QTest::newRow("12:59 +1") << "12:59" << 1 << true << "01:00";
    // A step of five lands on a multiple of five: 7 + 5 = 12, cut down to 10. In the same way 12 +
    // 5 = 17 gives 15.
    QTest::newRow("03:07 +5") << "03:07" << 5 << true << "03:10";
    QTest::newRow("03:52 +5") << "03:52" << 5 << true << "03:55";
    // 57 + 5 = 62 is cut to 60, which becomes 00 and carries into the hour.
    QTest::newRow("03:57 +5") << "03:57" << 5 << true << "04:00";
    QTest::newRow("12:55 +5") << "12:55" << 5 << true << "01:00";
    QTest::newRow("03:12 +5") << "03:12" << 5 << true << "03:15";
    QTest::newRow("05:01 -1") << "05:01" << 1 << false << "05:00";
    QTest::newRow("01:00 -1") << "01:00" << 1 << false << "12:59";
    // 7 - 5 = 2, cut down to 0, so the step back goes past 03:05.
    QTest::newRow("03:07 -5") << "03:07" << 5 << false << "03:00";
    QTest::newRow("03:12 -5") << "03:12" << 5 << false << "03:05";
    // 3 - 5 = -2 is cut towards zero, so the step stops at the full hour. Only from 00 does a step
    // back reach the hour before.
    QTest::newRow("03:03 -5") << "03:03" << 5 << false << "03:00";
    QTest::newRow("03:00 -5") << "03:00" << 5 << false << "02:55";
    QTest::newRow("01:00 -5") << "01:00" << 5 << false << "12:55";
    // Any minute past 59 becomes 00 with a single carry; the 16 minutes by which 76 exceeds 60 are
    // dropped.
    QTest::newRow("minute 75 +1") << "03:75" << 1 << true << "04:00";
    QTest::newRow("minute 75 -1") << "03:75" << 1 << false << "03:74";
    QTest::newRow("minute 75 -5") << "03:75" << 5 << false << "03:70";
    QTest::newRow("hour 20 +1 across the hour") << "20:59" << 1 << true << "01:00";
}

void TimeEntryTest::stepping() {
    QFETCH(QString, before);
    QFETCH(int, step);
    QFETCH(bool, forward);
    QFETCH(QString, after);
    auto form = startedAt("05:30:00");
    const MainWindowControls& c = form->controls();
    QCOMPARE(form->stepMinutes(), 1);
    // The other size first, so that every row also switches the size back and forth.
    c.stepSizeOptions[step == 1 ? 1 : 0]->click();
    // Option 0 stands for one minute and option 1 for five, so at this point the size is the one
    // the row does not want.
    QCOMPARE(form->stepMinutes(), step == 1 ? 5 : 1);
    c.stepSizeOptions[step == 1 ? 0 : 1]->click();
    QCOMPARE(form->stepMinutes(), step);
    // The time is set only after the size has been switched, and the hint is off, so starting
    // values such as hour 20 reach the step unfolded.
    setTime(*form, before);
    (forward ? c.forwardButton : c.backButton)->click();
    QCOMPARE(shownTime(*form), after);
}

void TimeEntryTest::runEndsAtQuestionWithControlsDisabledMeanwhile() {
    QFETCH(ui::Waiting, waiting);
    // The scheduler keeps the clock's address and the form uses the scheduler, so they are
    // declared in this order and destroyed in reverse.
    FakePauseClock clock;
    ui::Scheduler scheduler(waiting, &clock);
    auto form = startedAt("10:30:00", &scheduler);
    const MainWindowControls& c = form->controls();
    int disabledWaits = 0;
    clock.onWait = [&](int) {
        // Adds one for each wait during which the quiz button and mode frame are disabled while
        // the step frame, hint box and exit button stay usable. A single wait in another state
        // leaves the total short of 225.
        disabledWaits += !c.quizButton->isEnabled() && !c.modeFrame->isEnabled() &&
                         c.stepFrame->isEnabled() && c.hintCheck->isEnabled() &&
                         c.exitButton->isEnabled();
    };
    form->setQuestionMinutes(2 * 60 + 15);
    form->animateToQuestion();
    // The run may still be waiting when animateToQuestion returns, so the scheduler is worked off
    // before anything is checked.
    finishOperations(scheduler);
    QCOMPARE(shownTime(*form), QString("02:15"));
    // From 10:30 forward to 2:15 is 3 hours 45 minutes, or 225 minutes, with one wait for each.
    QCOMPARE(clock.waits, 225);
    QCOMPARE(disabledWaits, 225);
    // At 5 milliseconds or more per wait, the 225 waits take at least 1.125 seconds of the fake
    // clock's time.
    QVERIFY(clock.now >= std::chrono::nanoseconds(225 * 5'000'000));
    QVERIFY(c.quizButton->isEnabled());
    QVERIFY(c.modeFrame->isEnabled());
}

void TimeEntryTest::runOfEqualTimesMakesFullTurn() {
    QFETCH(ui::Waiting, waiting);
    FakePauseClock clock;
    ui::Scheduler scheduler(waiting, &clock);
    auto form = startedAt("07:35:00", &scheduler);
    form->setQuestionMinutes(7 * 60 + 35);
    form->animateToQuestion();
    finishOperations(scheduler);
    // Start and goal are the same, yet the run goes once round the dial: 12 * 60 = 720 steps. A
    // loop that checked for the goal before its first step would make none.
    QCOMPARE(clock.waits, 720);
    QCOMPARE(shownTime(*form), QString("07:35"));
}

void TimeEntryTest::runGoesOnFromWhatChildSetMeanwhile() {
    QFETCH(ui::Waiting, waiting);
    FakePauseClock clock;
    ui::Scheduler scheduler(waiting, &clock);
    auto form = startedAt("10:30:00", &scheduler);
    const MainWindowControls& c = form->controls();
    // The hour is overwritten in the middle of a ten-minute run. The remaining steps go on from
    // the boxes as they now stand, so the minute reaches 40 as planned while the hour stays at 3.
    clock.onWait = [&](int wait) {
        if (wait == 5)
            c.hourBox->setText("3");
    };
    form->setQuestionMinutes(10 * 60 + 40);
    form->animateToQuestion();
    finishOperations(scheduler);
    QCOMPARE(shownTime(*form), QString("03:40"));
}

void TimeEntryTest::runInRealTime() {
    SKIP_IN_BROWSER(WAITS_FOR_TIMER);
    QFETCH(ui::Waiting, waiting);
    // Without a fake clock the scheduler really waits, so the goal is only three minutes away to
    // keep the test short.
    ui::Scheduler scheduler(waiting);
    auto form = startedAt("10:30:00", &scheduler);
    form->setQuestionMinutes(10 * 60 + 33);
    form->animateToQuestion();
    finishOperations(scheduler);
    QCOMPARE(shownTime(*form), QString("10:33"));
}

void TimeEntryTest::animationMenuSwitchesRun() {
    auto form = startedAt("10:30:00");
    QAction* menu = form->findChild<QAction*>(objectNames::animationAction);
    QVERIFY(menu->isChecked());
    // The property holds -1 for on and 0 for off, so code that compares it with 1 would take it
    // for off.
    QCOMPARE(form->property("animateOn").toInt(), -1);
    menu->trigger();
    QVERIFY(!menu->isChecked());
    QCOMPARE(form->property("animateOn").toInt(), 0);
    menu->trigger();
    QVERIFY(menu->isChecked());
    QCOMPARE(form->property("animateOn").toInt(), -1);
}

void TimeEntryTest::digitalClockUncoversReadout() {
    auto form = startedAt("10:30:00");
    const MainWindowControls& c = form->controls();
    // The form is never shown here, so isVisible would be false throughout; isHidden tells whether
    // the panel itself was hidden.
    QVERIFY(!c.titlePanel->isHidden());
    c.digitalClockCheck->click();
    QVERIFY(c.titlePanel->isHidden());
    // Unlike click, setChecked emits toggled but not clicked, so the panel has to follow the box's
    // state and not only the mouse.
    c.digitalClockCheck->setChecked(false);
    QVERIFY(!c.titlePanel->isHidden());
}

void TimeEntryTest::anyTextThroughEveryOperation_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("letters") << "abc";
    QTest::newRow("lone minus") << "-";
    QTest::newRow("exponent") << "1e3";
    QTest::newRow("fraction") << "7.5";
    QTest::newRow("leading blanks") << "   9";
    QTest::newRow("full-width") << "１２";
    // Thirty digits are far beyond a 64-bit integer, which ends at nineteen, so reading and
    // stepping the value must cope with overflow.
    QTest::newRow("thirty digits") << QString(30, u'9');
    QTest::newRow("negative thirty digits") << "-" + QString(30, u'9');
    QTest::newRow("very long paste") << QString(50000, u'4');
    QTest::newRow("hour 600") << "600";
}

// Whatever the pupil types, the boxes end in two-digit form and nothing breaks.
void TimeEntryTest::anyTextThroughEveryOperation() {
    // The text goes into all four boxes, then through spinners, steps of both sizes, the hint and
    // a whole run, with the hint off and on. The form is new for each pass, while the clock and
    // scheduler serve both.
    QFETCH(QString, text);
    FakePauseClock clock;
    ui::Scheduler scheduler(ui::platformWaiting(), &clock);
    for (bool hint : {false, true}) {
        auto form = startedAt("10:30:00", &scheduler);
        const MainWindowControls& c = form->controls();
        if (hint)
            c.hintCheck->click();
        for (QLineEdit* target : {c.hourBox, c.minuteBox, c.answerHourBox, c.answerMinuteBox}) {
            target->setText(text);
            // Checked straight after each write, so a box that its rule leaves unformatted is
            // caught before a later click can rewrite it.
            QVERIFY(inTwoDigitForm(target->text()));
        }
        for (QPushButton* button :
             {c.hourSpinners.up, c.hourSpinners.down, c.minuteSpinners.up, c.minuteSpinners.down,
              c.answerHourSpinners.up, c.answerMinuteSpinners.down, c.forwardButton, c.backButton})
            button->click();
        c.stepSizeOptions[1]->click();
        c.forwardButton->click();
        c.backButton->click();
        form->drawHint();
        form->setQuestionMinutes(60);
        form->animateToQuestion();
        finishOperations(scheduler);
        // On failure only the first 40 characters are printed, since a box may hold thousands.
        for (QLineEdit* target : {c.hourBox, c.minuteBox, c.answerHourBox, c.answerMinuteBox})
            QVERIFY2(inTwoDigitForm(target->text()), qPrintable(target->text().left(40)));
        // The quiz button is disabled during a run, so finding it enabled shows that the run came
        // to its end whatever text it started from.
        QVERIFY(c.quizButton->isEnabled());
    }
}

// The class with Q_OBJECT is defined in this source file, not in a header, so the generated moc
// code has to be included after it.
QTEST_MAIN(TimeEntryTest)
#include "tst_timeentry.moc"
