// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawingcheck.h"
#include "fakepauseclock.h"
#include "mainwindowfixture.h"
#include "waitingways.h"

#include "app/colourdialog.h"
#include "app/objectnames.h"
#include "app/toolkitsetup.h"
#include "ui/surface.h"
#include "ui/widgetlabel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Answers the colour dialog as soon as it opens: OK with a colour, or Cancel. Records the
// colour it opened on.
void answerColourDialog(std::optional<QColor> choice, QColor* openedOn) {
    // Queue this before triggering the command: the zero timer fires once an event loop runs, and
    // the dialog must be the active modal widget by then. The lambda copies its captures because
    // this function has returned when it runs, so the QColor behind openedOn has to live until the
    // dialog has been answered.
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        // A failed check returns from the lambda only; the test is marked failed but its body goes
        // on, and the dialog gets no answer.
        QVERIFY(dialog);
        *openedOn = dialog->currentColor();
        if (choice) {
            // Set before accept, because accepting takes the dialog's current colour as the
            // selected one.
            dialog->setCurrentColor(*choice);
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
}

// Reads the palette through the widget's own background role, so one helper serves frames, check
// boxes and radio buttons alike. It gives the colour the widget is set to use, not a painted
// pixel.
QColor backgroundOf(const QWidget* widget) {
    return widget->palette().color(widget->backgroundRole());
}

// Searches the application's top-level widgets because the version window has no parent, so a
// findChild on the main window would miss it. Hidden windows are in that list too, so a window
// that was closed but not yet deleted still counts.
QList<QWidget*> versionWindows() {
    QList<QWidget*> found;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == objectNames::versionWindow)
            found << window;
    return found;
}

} // namespace

// Each colour test runs once per row from addWaitingRows and gives its main window a ui::Scheduler
// made for that way of waiting. The version and help tests need no scheduler, as they check the
// result straight after the trigger.
class MenuCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // The offscreen platform warns of what it cannot do (size hints, raising a window).
    void init() { QTest::failOnWarning(QRegularExpression("^(?!This plugin does not support)")); }
    // Without a parent, a version window is not deleted through Qt's ownership when the main
    // window goes. This runs after each test and each row, failed ones included, so the next one
    // starts with a count of zero.
    void cleanup() { qDeleteAll(versionWindows()); }

    // The rows supply the "waiting" value that the test of the same name fetches; QFETCH fails if
    // the column name or type differs.
    void colourDialogSpeaksJapaneseAndStoresNothing_data() { addWaitingRows(); }
    void colourDialogSpeaksJapaneseAndStoresNothing();
    void colourDialogOpensOnBlackThenOnLastConfirmed_data() { addWaitingRows(); }
    void colourDialogOpensOnBlackThenOnLastConfirmed();
    void confirmedColourRepaintsBackgroundGroupAndErasesHint_data() { addWaitingRows(); }
    void confirmedColourRepaintsBackgroundGroupAndErasesHint();
    void cancelledColourChangesNothing_data() { addWaitingRows(); }
    void cancelledColourChangesNothing();
    void colourDialogKeepsWindowFromUse_data() { addWaitingRows(); }
    void colourDialogKeepsWindowFromUse();
    void colourDialogHoldsWalkThrough_data() { addWaitingRows(); }
    void colourDialogHoldsWalkThrough();
    void versionWindowShowsNameAndVersion();
    void versionCommandTwiceOpensOneWindow();
    void closedVersionWindowIsLoadedAgain();
    void helpItemStaysGreyed();
    void menuBarOverflowButtonHasItsArrow();

private:
    // A member, so that the folder lasts for the whole run and is removed with the test object at
    // the end.
    QTemporaryDir configHome_;
};

// As the program starts: Qt's settings would go under this empty folder.
void MenuCommandsTest::initTestCase() {
    // A failure here keeps Qt Test from running the test functions, which would otherwise work on
    // a folder that does not exist.
    QVERIFY(configHome_.isValid());
    // Comes before setUpToolkit and the first dialog, so that settings opened from then on resolve
    // to the temporary folder.
    qputenv("XDG_CONFIG_HOME", configHome_.path().toLocal8Bit());
    // QTEST_MAIN has already built the QApplication when this runs, which is what makes the cast
    // and the dereference valid.
    setUpToolkit(*qobject_cast<QApplication*>(QCoreApplication::instance()));
}

// Qt's own texts in Japanese; a custom colour kept for the run but written nowhere.
void MenuCommandsTest::colourDialogSpeaksJapaneseAndStoresNothing() {
    QFETCH(ui::Waiting, waiting);
    // Declared before the form, which gets its address: locals are destroyed in reverse order, so
    // the form goes first and never holds a dangling pointer.
    ui::Scheduler scheduler(waiting);
    auto form = startedAt("10:00:00", &scheduler);
    form->show();
    QStringList buttons;
    QString title;
    QFont font;
    // Captures by reference, so it must run before these locals go out of scope. It fires while
    // the dialog is open, and the checks after finishOperations read what it stored.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        title = dialog->windowTitle();
        font = dialog->font();
        for (QAbstractButton* button : dialog->findChild<QDialogButtonBox*>()->buttons())
            buttons << button->text();
        // Custom colours are static in QColorDialog and belong to the application, which is why
        // the value can still be read after this dialog has closed.
        QColorDialog::setCustomColor(0, QColor(12, 34, 56));
        dialog->accept();
    });
    form->findChild<QAction*>(objectNames::colourAction)->trigger();
    finishOperations(scheduler);
    // One translated standard button is enough to show that Qt's Japanese texts are in use; on
    // failure the message lists the texts that were found.
    QVERIFY2(buttons.contains("キャンセル"), qPrintable(buttons.join(", ")));
    // "Select Color" is Qt's untranslated default title, so any other non-empty title passes.
    QVERIFY2(!title.isEmpty() && title != "Select Color", qPrintable(title));
    QCOMPARE(font, form->font());
    QCOMPARE(QColorDialog::customColor(0), QColor(12, 34, 56));

    // Looks at hidden entries and subfolders as well, since a settings file may sit in a folder of
    // its own. A single entry of any kind fails the test, and the message names it.
    QDirIterator anything(configHome_.path(),
                          QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                          QDirIterator::Subdirectories);
    QVERIFY2(!anything.hasNext(), qPrintable(anything.hasNext() ? anything.next() : QString()));
}

// Opens the dialog three times on one window, so each opening depends on how the one before was
// answered: black then OK with red, red then Cancel, red then OK with yellow.
void MenuCommandsTest::colourDialogOpensOnBlackThenOnLastConfirmed() {
    QFETCH(ui::Waiting, waiting);
    ui::Scheduler scheduler(waiting);
    auto form = startedAt("03:40:00", &scheduler);
    form->show();
    QAction* command = form->findChild<QAction*>(objectNames::colourAction);
    QColor openedOn;

    answerColourDialog(QColor(Qt::red), &openedOn);
    command->trigger();
    finishOperations(scheduler);
    QCOMPARE(openedOn, QColor(Qt::black));

    answerColourDialog(std::nullopt, &openedOn);
    command->trigger();
    finishOperations(scheduler);
    QCOMPARE(openedOn, QColor(Qt::red));

    // Opening on red once more shows that the Cancel in between left the remembered colour alone.
    answerColourDialog(QColor(Qt::yellow), &openedOn);
    command->trigger();
    finishOperations(scheduler);
    QCOMPARE(openedOn, QColor(Qt::red));
    // The ColourDialog object outlasts the closed dialog and holds the last confirmed colour,
    // which the next opening would start from.
    QCOMPARE(form->findChild<ColourDialog*>(objectNames::colourDialog)->color(),
             QColor(Qt::yellow));
}

void MenuCommandsTest::confirmedColourRepaintsBackgroundGroupAndErasesHint() {
    QFETCH(ui::Waiting, waiting);
    ui::Scheduler scheduler(waiting);
    auto form = startedAt("03:40:00", &scheduler);
    const MainWindowControls& c = form->controls();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    c.hintCheck->click();
    // Makes sure there is a hint to erase; without this the emptiness check further down could
    // pass for the wrong reason.
    QVERIFY(!drawingIsEmpty(*c.surface));

    const QColor green(0, 160, 0);
    QColor openedOn;
    answerColourDialog(green, &openedOn);
    form->findChild<QAction*>(objectNames::colourAction)->trigger();
    finishOperations(scheduler);

    QCOMPARE(c.surface->backColor(), green);
    // These share the face's background and must follow it together; a control left out would
    // stand as a patch in the old colour.
    for (QWidget* member : std::initializer_list<QWidget*>{
             c.stepFrame, c.featureFrame, c.modeFrame, c.scoreFrame, c.minuteDialCheck, c.hintCheck,
             c.digitalClockCheck, c.modeOptions[0], c.modeOptions[1], c.modeOptions[2],
             c.stepSizeOptions[0], c.stepSizeOptions[1], c.pointsFrame})
        QCOMPARE(backgroundOf(member), green);
    // The counterpart: these keep their own colours. Each is asked for the role it is filled with,
    // Button for the push button and Base for the edit box, because a background role alone would
    // not show a wrong fill.
    QVERIFY(backgroundOf(c.titlePanel) != green);
    QVERIFY(c.exitButton->palette().color(QPalette::Button) != green);
    QVERIFY(c.hourBox->palette().color(QPalette::Base) != green);

    // The sector is gone from the face: the wedge between 3 and 4 shows the new colour.
    QVERIFY(drawingIsEmpty(*c.surface));
    // Grabs what is really painted, since the empty drawing above does not prove that the widget
    // was repainted.
    const QImage face = c.surface->grab().toImage();
    int greenPixels = 0;
    // The area is 40 columns by 35 rows, 1400 pixels. Requiring more than 1000 green ones leaves
    // up to 399 for anything else drawn across it.
    for (int y = 205; y < 240; ++y)
        for (int x = 250; x < 290; ++x)
            greenPixels += QColor(face.pixel(x, y)) == green;
    QVERIFY(greenPixels > 1000);
    // Only the drawing is lost. The box stays ticked, so tick and face disagree until the hint is
    // drawn again.
    QVERIFY(c.hintCheck->isChecked());

    // It comes back when drawHint runs again.
    c.hourSpinners.up->click();
    QVERIFY(!drawingIsEmpty(*c.surface));
}

void MenuCommandsTest::cancelledColourChangesNothing() {
    QFETCH(ui::Waiting, waiting);
    ui::Scheduler scheduler(waiting);
    auto form = startedAt("03:40:00", &scheduler);
    const MainWindowControls& c = form->controls();
    form->show();
    c.hintCheck->click();
    // Taken after the hint is switched on, so the comparison below covers the sector too.
    const QImage drawing = c.surface->drawing();
    QColor openedOn;
    answerColourDialog(std::nullopt, &openedOn);
    form->findChild<QAction*>(objectNames::colourAction)->trigger();
    finishOperations(scheduler);
    QCOMPARE(c.surface->backColor(), QColor(Qt::white));
    QCOMPARE(backgroundOf(c.stepFrame), QColor(Qt::white));
    // QImage compares by pixel content, so an erased or redrawn hint would show here even with the
    // background unchanged.
    QCOMPARE(c.surface->drawing(), drawing);
    // The dialog's remembered colour starts at black while the face starts at white; a cancelled
    // dialog must not bring the two together.
    QCOMPARE(form->findChild<ColourDialog*>(objectNames::colourDialog)->color(), QColor(Qt::black));
}

// While the dialog is open, a click on the main window does nothing. The click comes as the
// window system's would, which modality can block.
void MenuCommandsTest::colourDialogKeepsWindowFromUse() {
    QFETCH(ui::Waiting, waiting);
    ui::Scheduler scheduler(waiting);
    auto form = startedAt("03:40:00", &scheduler);
    const MainWindowControls& c = form->controls();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // Sends the click to the native window at the button's centre, mapped from the button's
    // coordinates to the window's. windowHandle is null until the window has been created, so the
    // form must be shown first.
    const auto clickForward = [&] {
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {},
                          c.forwardButton->mapTo(form.get(), c.forwardButton->rect().center()));
    };
    QString minuteWhileOpen;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        clickForward();
        // Read while the dialog is still open, so a click that got through would already show as
        // 41.
        minuteWhileOpen = c.minuteBox->text();
        dialog->reject();
    });
    form->findChild<QAction*>(objectNames::colourAction)->trigger();
    finishOperations(scheduler);
    QCOMPARE(minuteWhileOpen, QString("40"));
    // The same click with the dialog closed moves 40 to 41. That proves it really hits the button,
    // and that the 40 above came from the block and not from a miss.
    clickForward();
    QCOMPARE(c.minuteBox->text(), QString("41"));
}

// The dialog opened in the middle of the walk-through: the walk-through takes no step until it
// is closed, and goes on with the new colour.
void MenuCommandsTest::colourDialogHoldsWalkThrough() {
    QFETCH(ui::Waiting, waiting);
    FakePauseClock clock;
    // Order matters: the scheduler keeps to the clock it is given and the form to the scheduler,
    // so they are declared in that order and destroyed in reverse.
    ui::Scheduler scheduler(waiting, &clock);
    auto form = startedAt("03:00:00", &scheduler);
    const MainWindowControls& c = form->controls();
    form->show();
    const QColor green(0, 160, 0);
    // Starts at a value no count can have, so a timer lambda that never ran is told apart from a
    // real result.
    int waitsWhileOpen = -1;
    QColor colourAtNextWait;
    clock.onWait = [&](int wait) {
        // Opens the dialog from inside the second wait, with the walk-through under way. The
        // answer is queued first, because the trigger may not return until the dialog is closed.
        if (wait == 2) {
            QTimer::singleShot(0, [&] {
                auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                // The count while the dialog is open: a walk-through that kept stepping would have
                // begun a third wait and given more than 2.
                waitsWhileOpen = clock.waits;
                dialog->setCurrentColor(green);
                dialog->accept();
            });
            form->findChild<QAction*>(objectNames::colourAction)->trigger();
        }
        if (wait == 3)
            colourAtNextWait = c.surface->backColor();
    };
    form->explainAnswer();
    finishOperations(scheduler);
    QCOMPARE(waitsWhileOpen, 2);
    QCOMPARE(colourAtNextWait, green);
    // The walk-through still reaches its end, with 14 waits in all and the minute of 03:00 in the
    // answer box.
    QCOMPARE(clock.waits, 14);
    QCOMPARE(c.answerMinuteBox->text(), QString("00"));
}

void MenuCommandsTest::versionWindowShowsNameAndVersion() {
    auto form = startedAt("03:40:00");
    form->show();
    form->findChild<QAction*>(objectNames::versionAction)->trigger();
    QCOMPARE(versionWindows().size(), 1);
    QWidget* version = versionWindows().first();
    QVERIFY(version->isVisible());
    QVERIFY(!version->parentWidget());
    QCOMPARE(version->windowTitle(), QString("ミルトカのバージョン情報"));
    QCOMPARE(version->size(), QSize(238, 117));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(version->minimumSize(), version->maximumSize());
    QVERIFY(!(version->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(version->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(version->windowFlags() & Qt::WindowCloseButtonHint);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // manhattanLength adds the horizontal and vertical distances, so a centre off by 2 and 2
    // passes while 3 and 2 fails. The slack covers rounding and small frame differences.
    QVERIFY2((version->geometry().center() - screen.center()).manhattanLength() <= 4,
             qPrintable(QString("centre %1,%2 on a screen centred at %3,%4")
                            .arg(version->geometry().center().x())
                            .arg(version->geometry().center().y())
                            .arg(screen.center().x())
                            .arg(screen.center().y())));

    auto* title = version->findChild<ui::WidgetLabel*>(objectNames::versionTitle);
    // The caption keeps the carriage return as it was set, while the label's text carries a line
    // feed in its place, which QLabel needs to break the line.
    QCOMPARE(title->caption(), QString("ミルトカ\rVer 1.5"));
    QCOMPARE(title->text(), QString("ミルトカ\nVer 1.5")); // shown on two lines
    QCOMPARE(title->font().pixelSize(), 19);
    QVERIFY(title->font().bold() && title->font().italic());
    QCOMPARE(title->geometry(), QRect(48, 16, 176, 41));
    auto* message = version->findChild<ui::WidgetLabel*>(objectNames::versionMessage);
    QVERIFY(message->caption().contains("Copyright"));
    QCOMPARE(message->geometry(), QRect(16, 72, 208, 33));
    QCOMPARE(message->font().pixelSize(), 13);

    auto* picture = version->findChild<QLabel*>(objectNames::versionPicture);
    QCOMPARE(picture->geometry(), QRect(8, 16, 36, 31));
    // The size in device-independent pixels, so the check also holds where the pixmap has a higher
    // pixel ratio.
    QCOMPARE(picture->pixmap().deviceIndependentSize().toSize(), QSize(32, 27));
    QCOMPARE(picture->frameShadow(), QFrame::Sunken);

    // Not modal: the main window goes on working.
    QVERIFY(!QApplication::activeModalWidget());
    form->controls().forwardButton->click();
}

void MenuCommandsTest::versionCommandTwiceOpensOneWindow() {
    auto form = startedAt("03:40:00");
    form->show();
    QAction* command = form->findChild<QAction*>(objectNames::versionAction);
    command->trigger();
    QWidget* first = versionWindows().first();
    command->trigger();
    // Comparing the lists checks both that there is one window and that it is the same object, not
    // a replacement.
    QCOMPARE(versionWindows(), QList<QWidget*>({first}));
    QVERIFY(first->isVisible());
}

void MenuCommandsTest::closedVersionWindowIsLoadedAgain() {
    auto form = startedAt("03:40:00");
    form->show();
    QAction* command = form->findChild<QAction*>(objectNames::versionAction);
    command->trigger();
    // A QPointer becomes null when the window is destroyed; a plain pointer would dangle and could
    // not be tested below.
    QPointer<QWidget> first = versionWindows().first();
    // Marks this window, so that a reused one would give itself away by its caption.
    first->findChild<ui::WidgetLabel*>(objectNames::versionTitle)->setCaption("changed");
    // The main window still shows, so closing the version window does not end the program.
    first->close();
    // The deletion may wait for the event loop, so this polls instead of checking once.
    QTRY_VERIFY(!first);
    command->trigger();
    QCOMPARE(versionWindows().size(), 1);
    QCOMPARE(
        versionWindows().first()->findChild<ui::WidgetLabel*>(objectNames::versionTitle)->caption(),
        QString("ミルトカ\rVer 1.5"));
}

void MenuCommandsTest::helpItemStaysGreyed() {
    auto form = startedAt("03:40:00");
    QAction* help = form->findChild<QAction*>(objectNames::helpAction);
    QVERIFY(!help->isEnabled());
    // A disabled QAction ignores trigger, so neither a dialog nor a version window may appear.
    help->trigger();
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(versionWindows().size(), 0);
}

// The menu bar's overflow button, which this window's menus never need, still has its arrow.
void MenuCommandsTest::menuBarOverflowButtonHasItsArrow() {
    const QIcon arrow =
        QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    // Asks for an actual 16-pixel pixmap, so an icon that exists but cannot be rendered fails as
    // well.
    QVERIFY(!arrow.pixmap(16).isNull());
}

// The test class is declared in a .cpp file, so the generated moc code has to be included after it
// for the Q_OBJECT class to link.
QTEST_MAIN(MenuCommandsTest)
#include "tst_menucommands.moc"
