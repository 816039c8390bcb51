// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fakepauseclock.h"
#include "mainwindowfixture.h"
#include "scriptedrandom.h"

#include "app/objectnames.h"
#include "app/pictures.h"
#include "ui/captionframe.h"
#include "ui/fonts.h"
#include "ui/numbers.h"
#include "ui/palette.h"
#include "ui/surface.h"
#include "ui/surfacecircle.h"
#include "ui/surfacelabel.h"
#include "ui/surfaceline.h"
#include "ui/widgetlabel.h"

#include <QAction>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTime>
#include <QTimer>

namespace {

// One row of the window's control tables: where the control sits (in twips, relative to its
// container) and what it says.
struct Control {
    // Serves both as the objectName that findChild() looks up and as the tag of the test row, so a
    // failing control is reported by this name.
    const char* name;
    // Compared through inherits(), so a control of a class derived from this one passes as well.
    const char* className;
    // Names another control of the window by its object name. The container need not be the direct
    // parent, since the test asks only for an ancestor.
    const char* container; // "" for the window's surface
    // Twips are divided by 15 to give pixels: 5400 twips are 360 pixels.
    double left, top, width, height;
    // A nullptr here leaves the text unchecked, while "" demands that the control has no caption.
    const char* caption;
};

// The window's controls by the names the program is driven by from outside, written out as
// they stand, so that a change to objectnames.h shows here.
const Control controlTable[] = {
    {"Picture1", "QFrame", "", 5400, 1080, 4455, 975, ""},
    {"Command11", "QPushButton", "", 8520, 240, 1335, 615, "はじめる"},
    {"Label6", "ui::SurfaceLabel", "", 5400, 240, 2895, 615, "せいかいです"},
    {"Text1", "QLineEdit", "", 6240, 1080, 1095, 975, nullptr},
    {"Label1(0)", "ui::SurfaceLabel", "", 7560, 1200, 240, 495, "："},
    {"Text2", "QLineEdit", "", 8040, 1080, 975, 975, nullptr},
    {"Command7(0)", "QPushButton", "", 5520, 1080, 615, 375, "▲"},
    {"Command7(1)", "QPushButton", "", 5520, 1680, 615, 375, "▼"},
    {"Command8(0)", "QPushButton", "", 9240, 1080, 615, 375, "▲"},
    {"Command8(1)", "QPushButton", "", 9240, 1680, 615, 375, "▼"},
    {"Text4", "QLineEdit", "", 6240, 1080, 1095, 975, "12"},
    {"Text5", "QLineEdit", "", 8040, 1080, 975, 975, "00"},
    {"Command7(2)", "QPushButton", "", 5520, 1080, 615, 375, "▲"},
    {"Command7(3)", "QPushButton", "", 5520, 1680, 615, 375, "▼"},
    {"Command8(2)", "QPushButton", "", 9240, 1080, 615, 375, "▲"},
    {"Command8(3)", "QPushButton", "", 9240, 1680, 615, 375, "▼"},
    {"Frame1", "QGroupBox", "", 5400, 2520, 3255, 1575, "はりをうごかす"},
    {"Frame4", "QGroupBox", "", 5400, 2520, 4575, 1575, "せいかいすう"},
    {"Command10", "QPushButton", "", 9000, 2640, 975, 1335, "よむ"},
    {"Frame2", "QGroupBox", "", 5400, 4200, 1815, 1575, "きのう"},
    {"Frame3", "QGroupBox", "", 7440, 4200, 1335, 1575, "モード"},
    {"Command1", "QPushButton", "", 9000, 4320, 972, 1455, "おわる"},
    {"Text3", "QLineEdit", "", 7800, 6840, 375, 270, "Text3"},
    {"Label5", "ui::WidgetLabel", "Picture1", 0, 240, 4455, 1215, "ミルトカ"},
    {"Command3", "QPushButton", "Frame1", 240, 360, 1215, 495, "すすむ"},
    {"Command4", "QPushButton", "Frame1", 1800, 360, 1215, 495, "もどる"},
    {"Option3(0)", "QRadioButton", "Frame1", 240, 1080, 1335, 375, "１ぷんずつ"},
    {"Option3(1)", "QRadioButton", "Frame1", 1800, 1080, 1215, 375, "５ふんずつ"},
    {"Check2", "QCheckBox", "Frame2", 120, 360, 855, 375, "ヒント"},
    {"Check1", "QCheckBox", "Frame2", 120, 720, 1575, 375, "「ふん」もじばん"},
    {"Check3", "QCheckBox", "Frame2", 120, 1080, 1455, 375, "デジタル時計"},
    {"Option1(0)", "QRadioButton", "Frame3", 120, 480, 1095, 255, "れんしゅう"},
    {"Option1(1)", "QRadioButton", "Frame3", 120, 840, 975, 255, "とけい"},
    {"Option1(2)", "QRadioButton", "Frame3", 120, 1200, 975, 255, "もんだい"},
    {"Frame5", "QGroupBox", "Frame4", 3240, 240, 1095, 1200, "とくてん"},
    {"ImaMark(0)", "QLabel", "Frame4", 120, 360, 480, 480, nullptr},
    {"ImaMark(4)", "QLabel", "Frame4", 2520, 360, 480, 480, nullptr},
    {"ImaMark(5)", "QLabel", "Frame4", 120, 960, 480, 480, nullptr},
    {"ImaMark(9)", "QLabel", "Frame4", 2520, 960, 480, 480, nullptr},
    {"ImaMark(10)", "QLabel", "Frame5", 120, 240, 480, 405, nullptr},
    {"ImaMark(11)", "QLabel", "Frame5", 120, 720, 480, 405, nullptr},
    {"Label7", "ui::WidgetLabel", "Frame5", 600, 240, 375, 300, "0"},
    {"Label8", "ui::WidgetLabel", "Frame5", 600, 720, 375, 300, "0"},
};

// Gives the text of any kind of control through one call. Items that are not Qt input widgets
// answer through a "caption" property. An object without that property yields an invalid QVariant
// and so an empty string, which lets callers pass every object of a window without sorting them
// first.
QString captionOf(const QObject* control) {
    if (auto* box = qobject_cast<const QLineEdit*>(control))
        return box->text();
    // QAbstractButton covers push buttons, check boxes and radio buttons at once.
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (auto* frame = qobject_cast<const QGroupBox*>(control))
        return frame->title();
    return control->property("caption").toString();
}

// The window-relative rectangle of a widget, in pixels, and the one its twips ask for.
QRect expectedPixels(const Control& row) {
    // The division is done in floating point and rounded only at the end, because not every
    // measure is a multiple of 15. Command1 is 972 twips wide, which is 64.8 pixels and becomes
    // 65. Label6 comes out even: 5400, 240, 2895, 615 give 360, 16, 193, 41.
    return QRectF(row.left / 15, row.top / 15, row.width / 15, row.height / 15).toRect();
}

// Surface items are not QWidgets, so their font is reached by property. The widget case has to be
// asked first, since it reads the font that is in force after inheritance from the parents.
QFont fontOf(const QObject* control) {
    if (auto* widget = qobject_cast<const QWidget*>(control))
        return widget->font();
    return control->property("font").value<QFont>();
}

// Widgets differ in the palette role they paint their background with, so the colour is looked up
// by the widget's own role instead of a fixed one.
QColor backgroundOf(const QWidget* widget) {
    return widget->palette().color(widget->backgroundRole());
}

} // namespace

// Checks the main window as it stands after start-up: names, places, fonts, colours, menus,
// stacking and focus order, mostly against values written out in this source. The tests with a
// _data twin run once for each of its rows. The class has no fields, so a window lives only as
// long as the test function that made it, and no test relies on another having run.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs ahead of every test function and every data row, and turns any Qt warning into a
    // failure. A test that provokes a warning on purpose must announce it with ignoreMessage(), as
    // everyTextIsInItsOwnFont() does.
    void init() { QTest::failOnWarning(QRegularExpression(".*")); }

    void everyNamedControlExists();
    void controlPlacesAndCaptions_data();
    void controlPlacesAndCaptions();
    void fonts_data();
    void fonts();
    void designedFontsResolveToInstalledOnes();
    void designedFamiliesAreFoundUnderTheirOwnNames();
    void everyTextIsInItsOwnFont();
    void colours();
    void handsAndLines();
    void window();
    void menus();
    void levelMenuTicksOneLevel_data();
    void levelMenuTicksOneLevel();
    void startUpFillsTimeBoxes_data();
    void startUpFillsTimeBoxes();
    void systemTimeOfDayIsLocalTime();
    void statesAfterStartUp();
    void backgroundGroupIsWhite();
    void markPictures();
    void quizButtonIsFilledWithItsColour_data();
    void quizButtonIsFilledWithItsColour();
    void frameBorderRunsThroughCaption_data();
    void frameBorderRunsThroughCaption();
    void stacking();
    void readoutCoveredAndUnclickable();
    void focusOrder();
};

// Gathers names from the control table, from the numbered groups and from a written-out list, then
// demands exactly one object for each. The search goes through all levels of children, so it does
// not matter which container holds a control.
void MainWindowTest::everyNamedControlExists() {
    auto form = startedAt("10:00:00");
    QCOMPARE(form->objectName(), QString("Form1"));
    QStringList names;
    for (const Control& row : controlTable)
        names << row.name;
    // The table holds only six of the twelve marks. Those six are looked up twice, which does no
    // harm because the count is taken per name.
    for (int k = 0; k <= 11; ++k)
        names << QString("ImaMark(%1)").arg(k);
    for (int k = 0; k <= 12; ++k)
        names << QString("suuji(%1)").arg(k) << QString("suuji1(%1)").arg(k);
    // Both ends are included, which makes 61 labels, 0 to 60.
    for (int i = 0; i <= 60; ++i)
        names << QString("suuji2(%1)").arg(i);
    names << "Ji"
          << "Hun"
          << "Byou"
          << "Line3"
          << "Line4"
          << "Shape1"
          << "Label3"
          << "Label4"
          << "Timer1"
          << "CommonDialog1"
          << "mnuco"
          << "mnuAni"
          << "mnuL1"
          << "mnuL2"
          << "mnuL3"
          << "mnuL4"
          << "mnuHelp"
          << "mnuvar";
    for (const QString& name : std::as_const(names)) {
        // Asking for the full list instead of the first match catches a name given twice as well
        // as a missing one.
        const QList<QObject*> found = form->findChildren<QObject*>(name);
        QVERIFY2(found.size() == 1,
                 qPrintable(QString("%1 found %2 times").arg(name).arg(found.size())));
    }
    // The loop above accepts an object of any class, so these two lookups also pin the type.
    QVERIFY(form->findChild<QTimer*>("Timer1"));
    QVERIFY(form->findChild<QAction*>("mnuL3"));
}

// The rows carry just an index into controlTable. The test reads everything else from there, so a
// new control needs only a new table line.
void MainWindowTest::controlPlacesAndCaptions_data() {
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(controlTable)); ++i)
        QTest::newRow(controlTable[i].name) << i;
}

// Checks one control in up to three ways: class and caption, the pixel rectangle if it is a
// widget, and the stored twips if it has a "left" property. A control that is both a widget and
// has the property must pass both position checks.
void MainWindowTest::controlPlacesAndCaptions() {
    QFETCH(int, row);
    const Control& expected = controlTable[row];
    auto form = startedAt("10:00:00");
    QObject* control = form->findChild<QObject*>(expected.name);
    QVERIFY(control);
    QVERIFY2(control->inherits(expected.className), control->metaObject()->className());

    if (expected.caption)
        QCOMPARE(captionOf(control), QString(expected.caption));

    if (auto* widget = qobject_cast<QWidget*>(control)) {
        // An empty container name stands for the surface, which is taken from controls() and not
        // looked up by name.
        QWidget* container = *expected.container ? form->findChild<QWidget*>(expected.container)
                                                 : form->controls().surface;
        // mapTo() needs its target to be an ancestor of the widget, so this has to be settled
        // before the rectangle is worked out.
        QVERIFY(container->isAncestorOf(widget));
        // The position is mapped up to the container and not read from geometry(), which would be
        // relative to the direct parent only.
        const QRect actual(widget->mapTo(container, QPoint(0, 0)), widget->size());
        // For Label5 the twips 0, 240, 4455, 1215 give 0, 16, 297, 81, and the shift below then
        // adds the thickness of the panel's border to the position, not to the size.
        QRect wanted = expectedPixels(expected);
        // Contents of the cover panel sit inside its sunken border.
        if (QString(expected.container) == objectNames::titlePanel)
            wanted.translate(static_cast<QFrame*>(container)->contentsRect().topLeft());
        QCOMPARE(actual, wanted);
    }
    // Only objects that carry their design coordinates have this property. They are compared in
    // twips, before any rounding to pixels, so a difference of less than a pixel shows here too.
    if (control->property("left").isValid()) {
        QCOMPARE(control->property("left").toDouble(), expected.left);
        QCOMPARE(control->property("top").toDouble(), expected.top);
        QCOMPARE(control->property("width").toDouble(), expected.width);
        QCOMPARE(control->property("height").toDouble(), expected.height);
    }
}

void MainWindowTest::fonts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    const QString pGothic = "ＭＳ Ｐゴシック";
    using objectNames::element;
    // The values must be streamed in the order in which the columns were added above, since
    // newRow() matches them by position.
    const auto row = [](const char* tag, const QString& name, const QString& family, int pixels,
                        bool bold, bool italic) {
        QTest::newRow(tag) << name << family << pixels << bold << italic;
    };
    row("hour box", objectNames::hourBox, pGothic, 48, false, false);
    row("minute box", objectNames::minuteBox, pGothic, 48, false, false);
    row("answer hour box", objectNames::answerHourBox, pGothic, 48, false, false);
    row("answer minute box", objectNames::answerMinuteBox, pGothic, 48, false, false);
    row("message", objectNames::messageLabel, pGothic, 29, false, false);
    row("colon", element(objectNames::colonLabelGroup, 0), pGothic, 32, false, false);
    row("title", objectNames::titleLabel, "HGP創英角ﾎﾟｯﾌﾟ体", 29, true, true);
    row("score frame", objectNames::scoreFrame, pGothic, 16, true, true);
    row("points frame", objectNames::pointsFrame, pGothic, 12, true, false);
    row("right tally", objectNames::rightTally, pGothic, 21, false, false);
    row("wrong tally", objectNames::wrongTally, pGothic, 21, false, false);
    // Element 7 stands for its whole group here, as it does for the numerals and the minute labels
    // below.
    row("dots", element(objectNames::dotGroup, 7), "ＭＳ ゴシック", 11, true, false);
    row("numerals", element(objectNames::numeralGroup, 7), pGothic, 29, true, false);
    row("minute labels", element(objectNames::minuteLabelGroup, 7), pGothic, 19, true, false);
    row("hour unit", objectNames::hourUnitLabel, pGothic, 16, true, false);
    row("minute unit, the window's font", objectNames::minuteUnitLabel, pGothic, 12, false, false);
    row("forward button, the window's font", objectNames::forwardButton, pGothic, 12, false, false);
}

// Compares what was asked of each QFont, not the font the system picked for it; the two tests that
// follow look at that. A font sized in points reports a pixelSize() of -1, so the size check also
// demands that the fonts are set in pixels.
void MainWindowTest::fonts() {
    QFETCH(QString, name);
    QFETCH(QString, family);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    auto form = startedAt("10:00:00");
    const QFont font = fontOf(form->findChild<QObject*>(name));
    QCOMPARE(font.family(), family);
    QCOMPARE(font.pixelSize(), pixels);
    QCOMPARE(font.bold(), bold);
    QCOMPARE(font.italic(), italic);
}

// QFontInfo tells which font is really used after matching, so this passes only where the three
// named families are available to the test program.
void MainWindowTest::designedFontsResolveToInstalledOnes() {
    auto form = startedAt("10:00:00");
    const MainWindowControls& c = form->controls();
    QCOMPARE(QFontInfo(c.hourBox->font()).family(), QString("IPAPGothic"));
    QCOMPARE(QFontInfo(c.dotTemplate->font()).family(), QString("IPAGothic"));
    QCOMPARE(QFontInfo(c.titleLabel->font()).family(), QString("RocknRoll One"));
}

// Each designed family is a second name of its installed look-alike, found as it stands: without
// the substitutes, which Qt only tries after a name it cannot find.
void MainWindowTest::designedFamiliesAreFoundUnderTheirOwnNames() {
#ifdef Q_OS_WIN
    QSKIP("Windows names its fonts' other names itself");
#endif
    auto form = startedAt("10:00:00");
    const QList<std::pair<QString, QString>> lookAlikes{{ui::proportionalGothic, "IPAPGothic"},
                                                        {ui::fixedGothic, "IPAGothic"},
                                                        {ui::popTitle, "RocknRoll One"}};
    for (const auto& [designed, installed] : lookAlikes) {
        // The substitution table belongs to the whole process, so the entries are kept here to be
        // put back.
        const QStringList substitutes = QFont::substitutes(designed);
        QFont::removeSubstitutions(designed);
        const QString found = QFontInfo(ui::pointFont(designed, 50)).family();
        // Restored before the comparison, because a failing QCOMPARE leaves the function at once
        // and later tests would then run without the substitutes.
        QFont::insertSubstitutions(designed, substitutes);
        QCOMPARE(found, installed);
    }
}

// The window's fonts are drawn without others filling in missing characters, so every text it
// shows, in every mode, the quiz's messages and the walk-through included, must be in its font.
void MainWindowTest::everyTextIsInItsOwnFont() {
    // The clock and the scheduler are declared before the window so that they are destroyed after
    // it. The window is handed a pointer to the scheduler, and the scheduler one to the clock.
    FakePauseClock clock;
    ui::Scheduler scheduler(ui::platformWaiting(), &clock);
    MainWindow form([] { return QString("10:00:00"); }, nullptr, std::make_unique<ScriptedRandom>(),
                    &scheduler);
    const MainWindowControls& c = form.controls();
    QStringList missing;
    // Notes each missing character with the control it was found in, and does not stop at the
    // first, so that one run reports them all.
    const auto checkText = [&missing](const QString& text, const QFont& font,
                                      const QString& where) {
        const QFontMetricsF metrics(font);
        // Going through UCS-4 makes a character outside the basic plane count as one and not as
        // two surrogate halves. Unprintable characters are passed over, as they need no glyph.
        for (const char32_t character : text.toUcs4())
            if (QChar::isPrint(character) && !metrics.inFontUcs4(character))
                missing << where + ": " + QString::fromUcs4(&character, 1);
    };
    // Goes through every top-level window, so a dialog that is open at the moment is covered
    // without being named.
    const auto checkWindows = [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            for (const QObject* control : window->findChildren<QObject*>())
                checkText(captionOf(control), fontOf(control), control->objectName());
            // Actions need a round of their own: captionOf() finds no text in them, and what
            // counts is the font of the menu that draws them.
            for (const QMenu* menu : window->findChildren<QMenu*>())
                for (const QAction* action : menu->actions())
                    checkText(action->text(), menu->font(), action->objectName());
        }
    };
    // The window stays in the mode clicked last, and the quiz steps further down are carried out
    // in that mode.
    for (QRadioButton* mode : c.modeOptions) {
        mode->click();
        checkWindows();
    }
    // The animation item is ticked at start-up, so triggering it once switches it off for the
    // quiz.
    c.animationAction->trigger();
    // Texts that stand only during a pause would be gone by the time click() returns, so they are
    // checked from inside the wait. The length of the pause is not used.
    clock.onWait = [&](int) { checkWindows(); };
    c.quizButton->click(); // the first question
    // Plays all ten questions and gets only the second one wrong, to bring up the texts for both
    // outcomes. Each question takes one click to judge and one to go on, and the wrong one takes a
    // further click for the walk-through. With the starting click that makes 1 + 10 * 2 + 1 = 22
    // clicks.
    for (int question = 1; question <= 10; ++question) {
        const bool wrong = question == 2;
        // The time being asked for is read back from the hour and minute boxes, so the test need
        // not know which questions were drawn.
        const int hour = int(ui::numericValue(c.hourBox->text()));
        // The wrong answer is the following hour on a twelve-hour dial, which stays within 1 to 12
        // and never equals the right one: 5 becomes 6, 11 becomes 12, and 12 becomes 12 % 12 + 1 =
        // 1.
        c.answerHourBox->setText(ui::twoDigit(wrong ? hour % 12 + 1 : hour));
        c.answerMinuteBox->setText(c.minuteBox->text());
        c.quizButton->click(); // judged
        checkWindows();
        if (wrong)
            c.quizButton->click(); // the walk-through
        c.quizButton->click();     // the next question, or the score after the last
    }
    checkWindows();
    QCOMPARE(c.quizButton->text(), QString("おわり"));
    // The offscreen platform warns when a window is raised, and init() would make that a failure.
    // The message is announced for that platform only, because ignoreMessage() itself fails the
    // test if the message does not come.
    if (QGuiApplication::platformName() == "offscreen")
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
    c.versionAction->trigger();
    checkWindows();
    // The same texts are checked many times over, so one missing character would otherwise fill
    // the report.
    missing.removeDuplicates();
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
}

// Custom colours are compared with literal values, while those that follow the desktop are
// compared with ui::systemColour(), so the test does not depend on one colour scheme.
void MainWindowTest::colours() {
    auto form = startedAt("10:00:00");
    const MainWindowControls& c = form->controls();
    QCOMPARE(c.quizButton->palette().color(QPalette::Button), QColor(255, 128, 128));
    QCOMPARE(c.messageLabel->foreColor(), QColor(255, 0, 0));
    QVERIFY(c.messageLabel->hasBorder());
    QCOMPARE(c.messageLabel->alignment(), Qt::AlignHCenter);
    QCOMPARE(c.titleLabel->foreColor(), QColor(0, 0, 255));
    QVERIFY(c.titleLabel->autoFillBackground());
    // Only the horizontal part is compared, since the alignment value of a widget label can hold a
    // vertical flag as well.
    QCOMPARE(c.titleLabel->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(c.scoreFrame->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(c.pointsFrame->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QCOMPARE(c.rightTally->foreColor(), ui::systemColour(ui::SystemColour::ButtonText));
    QCOMPARE(c.rightTally->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QVERIFY(!c.rightTally->autoFillBackground());
    QCOMPARE(c.minuteUnitLabel->foreColor(), ui::systemColour(ui::SystemColour::ButtonText));
    QCOMPARE(c.minuteUnitLabel->caption(), QString("ふん"));
    QCOMPARE(c.hourUnitLabel->caption(), QString("じ"));
    QCOMPARE(c.dotTemplate->caption(), QString("●"));
    QCOMPARE(c.rim->borderWidth(), 2);
    QCOMPARE(c.rim->borderColor(), ui::systemColour(ui::SystemColour::WindowText));
}

// Pins the pens of the three hands, in pixels, and the two thin rules along the top of the
// surface, whose end points are in twips.
void MainWindowTest::handsAndLines() {
    auto form = startedAt("10:00:00");
    const MainWindowControls& c = form->controls();
    QCOMPARE(c.hourHand->borderColor(), QColor(128, 0, 128));
    QCOMPARE(c.hourHand->borderWidth(), 13);
    QCOMPARE(c.minuteHand->borderColor(), QColor(0, 0, 128));
    QCOMPARE(c.minuteHand->borderWidth(), 7);
    QCOMPARE(c.secondHand->borderColor(), ui::systemColour(ui::SystemColour::WindowText));
    QCOMPARE(c.secondHand->borderWidth(), 5);
    for (const ui::SurfaceLine* rule : {c.shadowLine, c.highlightLine}) {
        QCOMPARE(rule->borderWidth(), 1);
        QCOMPARE(rule->x1(), 0.0);
        QCOMPARE(rule->y1(), 0.0);
        // 10230 twips are 682 pixels, the full width of the surface that window() checks. The
        // literals are written as doubles because QCOMPARE wants both sides to be of the same
        // type.
        QCOMPARE(rule->x2(), 10230.0);
        QCOMPARE(rule->y2(), 0.0);
    }
    QCOMPARE(c.shadowLine->borderColor(), ui::systemColour(ui::SystemColour::ButtonShadow));
    QCOMPARE(c.highlightLine->borderColor(), ui::systemColour(ui::SystemColour::ButtonHighlight));
}

void MainWindowTest::window() {
    auto form = startedAt("10:00:00");
    QCOMPARE(form->windowTitle(), QString("ミルトカ"));
    QVERIFY(!form->windowIcon().isNull());
    const QSize client = form->controls().surface->size();
    QCOMPARE(client, QSize(682, 399));
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    QCOMPARE(form->minimumSize(), form->maximumSize());
    // The menu bar takes its height on top of the 399 pixels of the surface, so the surface keeps
    // its size whatever the menu font needs.
    QCOMPARE(form->size().height(), 399 + form->menuBar()->sizeHint().height());
    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // A position on the screen can be relied on only once the window has been exposed, hence the
    // wait above. The point is the corner of the surface, below the menu bar, not that of the
    // window frame.
    QCOMPARE(form->controls().surface->mapToGlobal(QPoint(0, 0)), QPoint(140, 215));
}

void MainWindowTest::menus() {
    auto form = startedAt("10:00:00");
    QStringList titles;
    for (QAction* menu : form->menuBar()->actions())
        titles << menu->text();
    QCOMPARE(titles, QStringList({"ひょうじ", "レベル", "ヘルプ"}));
    // The drop-down menus, windows of their own, speak in the window's proportional font.
    for (QAction* menu : form->menuBar()->actions())
        QCOMPARE(menu->menu()->font(), form->font());

    // Written out as they stand, as the control table is.
    const struct {
        const char* name;
        const char* caption;
        bool checked;
        bool enabled;
    } items[] = {
        {"mnuco", "がめん色へんこう", false, true},
        {"mnuAni", "アニメーションひょうじ", true, true},
        {"mnuL1", "かんたん（時のみ）", true, true},
        {"mnuL2", "ふつう（３０分きざみ）", false, true},
        {"mnuL3", "むずかしい（５分きざみ）", false, true},
        {"mnuL4", "マスター(１分きざみ)", false, true},
        {"mnuHelp", "ミルトカのヘルプ", false, false},
        {"mnuvar", "バージョン情報", false, true},
    };
    QStringList order;
    // The menus are walked in the order of the bar and their items joined into one list, so a
    // single comparison catches an item that is missing, added or out of sequence.
    for (QAction* menu : form->menuBar()->actions())
        for (QAction* item : menu->menu()->actions()) {
            QVERIFY(!item->isSeparator());
            order << item->objectName();
        }
    QCOMPARE(order, QStringList({"mnuco", "mnuAni", "mnuL1", "mnuL2", "mnuL3", "mnuL4", "mnuHelp",
                                 "mnuvar"}));
    for (const auto& item : items) {
        QAction* action = form->findChild<QAction*>(item.name);
        QCOMPARE(action->text(), QString(item.caption));
        // isChecked() is also false for an item that cannot be ticked at all, so plain commands
        // share the column with the unticked levels.
        QCOMPARE(action->isChecked(), item.checked);
        QCOMPARE(action->isEnabled(), item.enabled);
    }
}

// Pairs the place of each item in the level menu with the value levelCode() must give. The codes
// do not follow the menu order, so one cannot be worked out from the other.
void MainWindowTest::levelMenuTicksOneLevel_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("code");
    QTest::newRow("かんたん") << 0 << 0;
    QTest::newRow("ふつう") << 1 << 2;
    QTest::newRow("むずかしい") << 2 << 13;
    QTest::newRow("マスター") << 3 << 4;
}

void MainWindowTest::levelMenuTicksOneLevel() {
    QFETCH(int, item);
    QFETCH(int, code);
    auto form = startedAt("10:00:00");
    const MainWindowControls& c = form->controls();
    // Chooses a different level first, so that the tick has to move even for the one ticked at
    // start-up. The partner is the mirror image, 0 with 3 and 1 with 2, and so never the item
    // itself.
    c.levelActions[3 - item]->trigger();
    c.levelActions[item]->trigger();
    QCOMPARE(form->levelCode(), code);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(c.levelActions[i]->isChecked(), i == item);
    // Choosing the ticked level again keeps it ticked.
    c.levelActions[item]->trigger();
    // A plain checkable action would lose its tick when triggered a second time, which would leave
    // no level chosen.
    QVERIFY(c.levelActions[item]->isChecked());
}

// The rows cover the turn from a 24-hour time to a two-digit 12-hour one: 00 and 12 both give
// "12", 13 gives "01" and 23 gives "11". The seconds are dropped and not rounded, so 13:40:59
// still gives "40".
void MainWindowTest::startUpFillsTimeBoxes_data() {
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minute");
    QTest::newRow("00:20") << "00:20:13"
                           << "12"
                           << "20";
    QTest::newRow("12:05") << "12:05:00"
                           << "12"
                           << "05";
    QTest::newRow("13:40") << "13:40:59"
                           << "01"
                           << "40";
    QTest::newRow("14:00") << "14:00:00"
                           << "02"
                           << "00";
    QTest::newRow("23:59") << "23:59:59"
                           << "11"
                           << "59";
    QTest::newRow("09:07") << "09:07:30"
                           << "09"
                           << "07";
}

void MainWindowTest::startUpFillsTimeBoxes() {
    QFETCH(QString, time);
    QFETCH(QString, hour);
    QFETCH(QString, minute);
    auto form = startedAt(time);
    const MainWindowControls& c = form->controls();
    QCOMPARE(c.hourBox->text(), hour);
    QCOMPARE(c.minuteBox->text(), minute);
    // The hands show that time; the seconds box is untouched.
    const double h = hour.toDouble(), m = minute.toDouble();
    // The hour hand moves 30 degrees an hour plus its share for the minutes. Angle 0 points right
    // and y grows downwards, so 270 turns the start to the top. 13:40 is shown as hour 1 and
    // minute 40, which gives (40 / 60 + 1) * 30 + 270 = 320 degrees.
    const double hourAngle = qDegreesToRadians((m / 60 + h) * 30 + 270);
    // The hands turn about the point 2700, 3000 in twips, and the hour hand is 1400 long. At 320
    // degrees its tip lies near 3772.5, 2100.1. The tolerance allows for rounding in the sums.
    QVERIFY(std::abs(c.hourHand->x2() - (2700 + 1400 * std::cos(hourAngle))) < 0.1);
    QVERIFY(std::abs(c.hourHand->y2() - (3000 + 1400 * std::sin(hourAngle))) < 0.1);
    // Six degrees a minute, with the same quarter-turn offset. At 14:00 the angle is 270, so the
    // tip of the minute hand stands straight up at y = 3000 - 1940 = 1060.
    const double minuteAngle = qDegreesToRadians(m * 6 + 270);
    QVERIFY(std::abs(c.minuteHand->y2() - (3000 + 1940 * std::sin(minuteAngle))) < 0.1);
    QCOMPARE(c.secondBox->text(), QString("Text3"));
}

// The live clock's time of day reads as Qt's local time does, in the same form.
void MainWindowTest::systemTimeOfDayIsLocalTime() {
    QString before, read, after;
    // Reads the time on both sides of the call and tries again if the second changed in between,
    // when either reading could be right. Once both agree, the value between them has to be the
    // same text.
    do {
        before = QTime::currentTime().toString("hh:mm:ss");
        read = MainWindow::systemTimeOfDay();
        after = QTime::currentTime().toString("hh:mm:ss");
    } while (before != after);
    QCOMPARE(read, before);
}

// This test does not show the window, which decides how visibility is asked: surface items through
// their own isVisible(), widgets through isHidden().
void MainWindowTest::statesAfterStartUp() {
    auto form = startedAt("10:00:00");
    const MainWindowControls& c = form->controls();
    QCOMPARE(c.answerHourBox->text(), QString("12"));
    QCOMPARE(c.answerMinuteBox->text(), QString("00"));
    QVERIFY(c.stepSizeOptions[0]->isChecked());
    QVERIFY(!c.stepSizeOptions[1]->isChecked());
    QVERIFY(c.modeOptions[0]->isChecked());
    for (QCheckBox* box : {c.minuteDialCheck, c.hintCheck, c.digitalClockCheck})
        QVERIFY(!box->isChecked());
    QVERIFY(c.digitalClockCheck->isEnabled());
    QVERIFY(!c.liveClockTimer->isActive());
    QCOMPARE(c.liveClockTimer->interval(), 0);
    QVERIFY(!c.secondHand->isVisible());
    QVERIFY(c.hourHand->isVisible());
    QVERIFY(c.minuteHand->isVisible());
    QVERIFY(!c.messageLabel->isVisible());
    QVERIFY(c.colonLabel->isVisible());
    // isHidden() tells whether the widget itself was hidden. isVisible() would be false for every
    // widget here, because it also needs the window to be on the screen.
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             c.scoreFrame, c.answerHourBox, c.answerMinuteBox, c.answerHourSpinners.up,
             c.answerHourSpinners.down, c.answerMinuteSpinners.up, c.answerMinuteSpinners.down,
             c.quizButton})
        QVERIFY2(hidden->isHidden(), qPrintable(hidden->objectName()));
    for (QWidget* shown : std::initializer_list<QWidget*>{
             c.titlePanel, c.titleLabel, c.hourBox, c.minuteBox, c.hourSpinners.up, c.stepFrame,
             c.featureFrame, c.modeFrame, c.readButton, c.exitButton})
        QVERIFY2(!shown->isHidden(), qPrintable(shown->objectName()));

    // The switch holds -1 when on, not 1, so it is read as a number and compared with that value.
    QCOMPARE(form->property("animateOn").toInt(), -1);
    QCOMPARE(form->stepMinutes(), 1);
    for (const char* zero : {"hintOn", "liveHour", "questionMinutes", "quizState", "questionNo",
                             "levelCode", "savedMinuteDial", "savedHint", "autoRead"})
        QCOMPARE(form->property(zero).toInt(), 0);
}

void MainWindowTest::backgroundGroupIsWhite() {
    auto form = startedAt("10:00:00");
    const MainWindowControls& c = form->controls();
    QCOMPARE(c.surface->backColor(), QColor(Qt::white));
    for (QWidget* member : std::initializer_list<QWidget*>{
             c.stepFrame, c.featureFrame, c.modeFrame, c.scoreFrame, c.minuteDialCheck, c.hintCheck,
             c.digitalClockCheck, c.modeOptions[0], c.modeOptions[1], c.modeOptions[2],
             c.stepSizeOptions[0], c.stepSizeOptions[1], c.pointsFrame}) {
        QCOMPARE(backgroundOf(member), QColor(Qt::white));
        // A white palette alone is not enough: a child widget lets its parent's background show
        // through unless it fills its own.
        QVERIFY(member->autoFillBackground());
    }
    const QColor face = ui::systemColour(ui::SystemColour::ButtonFace);
    QCOMPARE(backgroundOf(c.titlePanel), face);
    QCOMPARE(c.titleLabel->palette().color(QPalette::Window), face);
    // A push button's face is drawn with the Button role, so it is checked apart from the window
    // backgrounds above.
    QCOMPARE(c.exitButton->palette().color(QPalette::Button), face);

    // What a person sees: white around the clock, button face on the cover panel.
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const QImage image = c.surface->grab().toImage();
    QCOMPARE(QColor(image.pixel(5, 390)), QColor(Qt::white));
    // The cover panel starts at 360, 72 and is 297 by 65 pixels, so this point lies 5 pixels in
    // from its left edge and 58 down. The title label reaches there too, and both are filled with
    // the button face.
    QCOMPARE(QColor(image.pixel(365, 130)), face);
}

void MainWindowTest::frameBorderRunsThroughCaption_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("step frame") << QString(objectNames::stepFrame);
    QTest::newRow("feature frame") << QString(objectNames::featureFrame);
    QTest::newRow("mode frame") << QString(objectNames::modeFrame);
    QTest::newRow("score frame") << QString(objectNames::scoreFrame);
    QTest::newRow("points frame") << QString(objectNames::pointsFrame);
}

// The frame's top line runs through the middle of its caption, and no control inside touches
// the border.
void MainWindowTest::frameBorderRunsThroughCaption() {
    // Works on a grabbed picture of the frame, which can be taken without showing the window, so
    // the frames that are hidden at start-up are tested in the same way.
    QFETCH(QString, name);
    auto form = startedAt("10:00:00");
    auto* frame = form->findChild<ui::CaptionFrame*>(name);
    QVERIFY(frame);
    const QImage image = frame->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    // Coordinates are given in widget pixels and scaled to those of the picture, which has more of
    // them on a dense screen.
    const auto pixel = [&](int x, int y) { return image.pixel(int(x * ratio), int(y * ratio)); };
    const QRgb background = frame->palette().color(QPalette::Window).rgb();
    const QRgb border = ui::systemColour(ui::SystemColour::ButtonShadow).rgb();
    const QRect caption = frame->captionRect();
    // In this column nothing but the top line can interrupt the background near the upper edge, so
    // the first differing pixel found from above is the border.
    const int column = frame->width() - 6; // right of the caption, left of the right border
    int borderRow = -1;
    for (int y = 0; y < frame->height() && borderRow < 0; ++y)
        if (pixel(column, y) != background)
            borderRow = y;
    // One pixel either way is allowed for rounding: a caption from 0 with a height of 16 has its
    // middle at 8, so rows 7 to 9 pass.
    QVERIFY2(std::abs(borderRow - (caption.top() + caption.height() / 2)) <= 1,
             qPrintable(QString("border at %1, caption %2 to %3")
                            .arg(borderRow)
                            .arg(caption.top())
                            .arg(caption.bottom())));
    QCOMPARE(pixel(column, borderRow), border);
    QCOMPARE(pixel(0, frame->height() / 2), border);
    // The caption cuts the line: background where no letter stands.
    QCOMPARE(pixel(caption.left() - 1, borderRow), background);

    // The frame's controls stand inside the two-pixel etched border.
    const QRect insideBorder(QPoint(2, borderRow + 2),
                             QPoint(frame->width() - 3, frame->height() - 3));
    // Direct children only, because geometry() is relative to the parent and would mean something
    // else for deeper ones. A frame within a frame has its own data row.
    for (const QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        QVERIFY2(insideBorder.contains(child->geometry()), qPrintable(child->objectName()));
}

void MainWindowTest::markPictures() {
    auto form = startedAt("10:00:00");
    const MainWindowControls& c = form->controls();
    for (int k = 0; k < 10; ++k)
        QVERIFY(c.answerSlots[k]->pixmap().isNull());
    for (const QLabel* mark : {c.rightMark, c.wrongMark}) {
        const QPixmap picture = mark->property("pixmap").value<QPixmap>();
        // The logical size stays at 32 by 27 whatever the screen; at a pixel ratio of 2 the
        // picture itself must hold 64 by 54 pixels.
        QCOMPARE(picture.deviceIndependentSize().toSize(), QSize(32, 27));
        // Drawn for the screen's pixel density, as crisp as the text beside it.
        QCOMPARE(picture.devicePixelRatio(), form->devicePixelRatioF());
        QCOMPARE(picture.size(), (QSizeF(32, 27) * form->devicePixelRatioF()).toSize());
    }
    // Red for right, blue for wrong.
    const auto dominant = [](const QPixmap& pixmap) {
        const QImage image = pixmap.toImage();
        int red = 0, blue = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor p = image.pixelColor(x, y);
                red += p.alpha() > 128 && p.red() > p.blue() + 80;
                blue += p.alpha() > 128 && p.blue() > p.red() + 80;
            }
        return red > blue ? Qt::red : Qt::blue;
    };
    QCOMPARE(dominant(c.rightMark->pixmap()), Qt::red);
    QCOMPARE(dominant(c.wrongMark->pixmap()), Qt::blue);

    // The same figure: both cover the same pixels.
    const QImage right = c.rightMark->pixmap().toImage();
    const QImage wrong = c.wrongMark->pixmap().toImage();
    // The loop takes its bounds from one picture only, which is enough because the checks above
    // have already shown both to be of the same size.
    for (int y = 0; y < right.height(); ++y)
        for (int x = 0; x < right.width(); ++x)
            QCOMPARE(qAlpha(wrong.pixel(x, y)), qAlpha(right.pixel(x, y)));
}

void MainWindowTest::quizButtonIsFilledWithItsColour_data() {
    QTest::addColumn<QString>("state");
    for (const char* state : {"normal", "focused", "pressed", "disabled"})
        QTest::newRow(state) << QString(state);
}

// Between the style's border and the caption, every pixel is the button's own colour.
void MainWindowTest::quizButtonIsFilledWithItsColour() {
    QFETCH(QString, state);
    auto form = startedAt("10:00:00");
    const MainWindowControls& c = form->controls();
    // The quiz button is hidden at start-up, and choosing the third mode brings it out.
    c.modeOptions[2]->click();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // "normal" matches none of the branches and leaves the button as it is. setDown() gives the
    // pressed look without sending a click, so the quiz does not start.
    if (state == "focused")
        c.quizButton->setFocus(Qt::TabFocusReason);
    else if (state == "pressed")
        c.quizButton->setDown(true);
    else if (state == "disabled")
        c.quizButton->setEnabled(false);

    const QImage image = c.quizButton->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    // Stays 4 pixels clear of the border and ends before the caption begins. For a button 41
    // pixels high this covers columns 4 to 15 and rows 4 to 36.
    const QRect face(4, 4, 12, c.quizButton->height() - 8); // left of the caption
    for (int y = face.top(); y <= face.bottom(); ++y)
        for (int x = face.left(); x <= face.right(); ++x)
            QCOMPARE(image.pixelColor(int(x * ratio), int(y * ratio)), QColor(255, 128, 128));
}

// Stacking is checked in two ways: for surface items by their place in the surface's list, and for
// widgets by asking which one is hit at a given point.
void MainWindowTest::stacking() {
    auto form = startedAt("10:00:00");
    const MainWindowControls& c = form->controls();
    const QList<ui::SurfaceItem*> items = c.surface->items();
    // The place in items() serves as the height: a later item counts as lying above an earlier
    // one.
    const auto level = [&](const ui::SurfaceItem* item) { return items.indexOf(item); };
    const QList<const ui::SurfaceItem*> upperFirst = {
        c.messageLabel,    c.minuteHand,    c.shadowLine, c.highlightLine, c.secondHand,
        c.minuteUnitLabel, c.hourUnitLabel, c.hourHand,   c.colonLabel,    c.rim};
    // Comparing neighbours is enough, as each item being above the next settles the order of all
    // ten.
    for (qsizetype i = 1; i < upperFirst.size(); ++i)
        QVERIFY2(
            level(upperFirst[i - 1]) > level(upperFirst[i]),
            qPrintable(upperFirst[i - 1]->objectName() + " above " + upperFirst[i]->objectName()));
    // The dial's labels lie between the rim and the hands.
    QVERIFY(level(form->dial().numeral(3)) > level(c.rim));
    QVERIFY(level(form->dial().numeral(3)) < level(c.hourHand));

    // Widgets: the upper one of each pair takes the clicks where they overlap.
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // childAt() passes over hidden widgets, so the quiz controls are shown by hand. This keeps the
    // practice controls in place beneath them, which switching the mode might not.
    for (QWidget* quiz : std::initializer_list<QWidget*>{
             c.scoreFrame, c.answerHourBox, c.answerMinuteBox, c.answerHourSpinners.up,
             c.answerHourSpinners.down, c.answerMinuteSpinners.up, c.answerMinuteSpinners.down})
        quiz->show();
    const auto topAt = [&](QWidget* widget) {
        // The centre of the widget is mapped to the surface, and childAt() gives the innermost
        // visible child there, which may be a part of the widget that lies on top.
        return c.surface->childAt(widget->mapTo(c.surface, widget->rect().center()));
    };
    // While the cover panel is up, what is hit over the hour box is a grandchild of the panel,
    // hence the two steps up to reach it.
    QCOMPARE(topAt(c.hourBox)->parentWidget()->parentWidget(), c.titlePanel);
    // With the panel out of the way, the answer controls must lie over the practice controls,
    // which have the same places in the control table.
    c.titlePanel->hide();
    QCOMPARE(topAt(c.hourBox), c.answerHourBox);
    QCOMPARE(topAt(c.minuteBox), c.answerMinuteBox);
    QCOMPARE(topAt(c.hourSpinners.up), c.answerHourSpinners.up);
    QCOMPARE(topAt(c.minuteSpinners.down), c.answerMinuteSpinners.down);
    // The hit may be the score frame or something inside it, and isAncestorOf() does not count the
    // widget itself, so both cases are asked.
    QVERIFY(c.scoreFrame->isAncestorOf(topAt(c.readButton)) || topAt(c.readButton) == c.scoreFrame);
    QVERIFY(c.scoreFrame->isAncestorOf(topAt(c.forwardButton)) ||
            topAt(c.forwardButton) == c.scoreFrame);
}

void MainWindowTest::readoutCoveredAndUnclickable() {
    auto form = startedAt("10:00:00");
    const MainWindowControls& c = form->controls();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // The spinner stands directly on the surface, so its geometry is already in the coordinates
    // that childAt() takes.
    const QPoint spinner = c.hourSpinners.up->geometry().center();
    // The click goes to whatever lies uppermost at that point, as a person's would. Sending it to
    // the spinner itself would pass by the cover.
    QTest::mouseClick(c.surface->childAt(spinner), Qt::LeftButton);
    QCOMPARE(c.hourBox->text(), QString("10"));
}

// Compares the whole tab order, including controls that are hidden at start-up, since the focus
// chain keeps those too.
void MainWindowTest::focusOrder() {
    auto form = startedAt("10:00:00");
    const MainWindowControls& c = form->controls();
    const QList<QWidget*> expected = {c.hourBox,
                                      c.minuteBox,
                                      c.exitButton,
                                      c.hourSpinners.up,
                                      c.hourSpinners.down,
                                      c.minuteSpinners.up,
                                      c.minuteSpinners.down,
                                      c.stepSizeOptions[0],
                                      c.stepSizeOptions[1],
                                      c.forwardButton,
                                      c.backButton,
                                      c.hintCheck,
                                      c.minuteDialCheck,
                                      c.modeOptions[0],
                                      c.modeOptions[1],
                                      c.modeOptions[2],
                                      c.readButton,
                                      c.answerHourBox,
                                      c.answerMinuteBox,
                                      c.answerHourSpinners.up,
                                      c.answerHourSpinners.down,
                                      c.answerMinuteSpinners.up,
                                      c.answerMinuteSpinners.down,
                                      c.quizButton,
                                      c.digitalClockCheck};
    QList<QWidget*> chain;
    QWidget* widget = c.hourBox;
    // The chain is a ring through all widgets of the window, labels and frames among them, so the
    // others are filtered out and the walk ends on returning to the hour box. A control left out,
    // or standing in another place, makes the two lists differ.
    do {
        if (expected.contains(widget))
            chain << widget;
        widget = widget->nextInFocusChain();
    } while (widget != c.hourBox);
    QCOMPARE(chain, expected);
    // The seconds box is not in the list above, because it must not take the focus at all.
    QCOMPARE(c.secondBox->focusPolicy(), Qt::NoFocus);
}

// Supplies main() with the application object that widgets need. The moc output has to be included
// at the end, because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
