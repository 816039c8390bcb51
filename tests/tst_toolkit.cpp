// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "repaintrecorder.h"

#include "ui/boxwriting.h"
#include "ui/checkvalue.h"
#include "ui/fonts.h"
#include "ui/optiongroup.h"
#include "ui/surface.h"
#include "ui/surfacecircle.h"
#include "ui/surfacelabel.h"
#include "ui/surfaceline.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPaintEvent>
#include <QPainter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace ui;

namespace {

// Counts the pixels of one colour in an image region.
int countPixels(const QImage& image, const QRect& area, QRgb colour) {
    int count = 0;
    // QRect::bottom() and right() name the last row and column inside the rectangle, hence <=.
    // QRect(260, 199, 40, 3) covers x 260 to 299 and y 199 to 201, 120 pixels. Coordinates are the
    // image's own pixels, unlike those of pixelAt, and the area must lie within the image:
    // QImage::pixel warns outside it, and a warning fails the test.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) == colour;
    return count;
}

QImage grabbed(QWidget& widget) {
    // RGB32 holds every pixel as opaque, so a pixel can be compared directly with a qRgb value,
    // which is opaque too.
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The colour at a point given in logical pixels, whatever the image's pixel ratio.
QRgb pixelAt(const QImage& image, int x, int y) {
    const qreal ratio = image.devicePixelRatio();
    return image.pixel(int(x * ratio), int(y * ratio));
}

// A filled rectangle in logical pixels: an item whose pixels are easy to tell apart.
class Block : public SurfaceItem {
public:
    Block(Surface* surface, const QRectF& area, const QColor& colour)
        : SurfaceItem(surface, QStringLiteral("block"))
        , area_(area)
        , colour_(colour) {}

    // Changes go through the helpers of SurfaceItem: a plain write to the field would give the
    // surface no notice that its picture is out of date.
    void setColour(const QColor& colour) { assign(colour_, colour); }
    void moveLeftTo(double left) {
        // The edit is handed over as a callable, so the base class decides what runs around it.
        // paintedArea() reads area_, and so gives the old place before the edit and the new one
        // after it. The size stays as it was.
        change([&] { area_.moveLeft(left); });
    }

    // What paint() fills is exactly this rectangle; the two must stay in step if either is
    // changed.
    QRectF paintedArea() const override { return area_; }
    void paint(QPainter& painter) const override { painter.fillRect(area_, colour_); }

private:
    QRectF area_;
    QColor colour_;
};

} // namespace

// Tests of the toolkit's pieces, each on widgets or surfaces that it builds itself. The class has
// no fields, so no test depends on what another left behind or on their order. Geometry given to
// surface items is in twips, 15 to a logical pixel, while Block and QWidget geometry is in pixels.
class ToolkitTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and each data row. It belongs here and not in a one-time setup because
    // Qt Test drops the patterns when a test function ends.
    void init() { QTest::failOnWarning(QRegularExpression(".*")); }

    void textBoxChangeRunsInsideEveryWriteNested_data();
    void textBoxChangeRunsInsideEveryWriteNested();
    void textBoxWriteOfSameTextRunsNothing();
    void writingTheShownTextActsAsSetText_data();
    void writingTheShownTextActsAsSetText();
    void writingAFocusedBoxTellsTheInputMethod();
    void textBoxSurvivesAnyText_data();
    void textBoxSurvivesAnyText();
    void checkBoxClickRunsOnEveryChangeOfValue();
    void optionGroupSelectFromCodeAlwaysRunsClick();
    void optionGroupUserClickRunsOnChangeOnly();
    void labelSizesItselfToCaption();
    void labelCopyTakesEveryPropertyButVisibility();
    void hiddenLabelSizesAsAShownOne_data();
    void hiddenLabelSizesAsAShownOne();
    void geometryKeptInTwipsAsGiven();
    void itemsPaintInStackingOrderBeneathWidgets();
    void cachedFaceFollowsChangesBeneath_data();
    void cachedFaceFollowsChangesBeneath();
    void wideLinePaintsAsItsPenStrokes();
    void settingWhatAnItemAlreadyHasRepaintsNothing();
    void drawingPersistsAcrossRepaints();
    void repaintsCoverWhatChanged();
    void pieHasBothStraightEdgesAndHatch();
    void backgroundColourClearsDrawing();
    void drawingFollowsDevicePixelRatio();
    void hatchSpacingIsInLogicalPixels();
    void missingFontsNamedByPackage_data();
    void missingFontsNamedByPackage();
};

// A rule that upper-cases the box, writing it again from inside its own notification.
void ToolkitTest::textBoxChangeRunsInsideEveryWriteNested_data() {
    QTest::addColumn<bool>("typed");
    QTest::newRow("written by code") << false;
    QTest::newRow("typed") << true;
}

void ToolkitTest::textBoxChangeRunsInsideEveryWriteNested() {
    QFETCH(bool, typed);
    QLineEdit box;
    QStringList log;
    int depth = 0;
    // The depth is raised before logging and lowered after the inner write, so the log tells a
    // nested notification from a later one. Writing "a" logs "1:a"; the write of "A" from inside
    // it logs "2:A".
    connect(&box, &QLineEdit::textChanged, &box, [&](const QString& text) {
        ++depth;
        log << QStringLiteral("%1:%2").arg(depth).arg(text);
        // This ends by itself: in the nested run the text is already "A", upper-casing it changes
        // nothing, and setText with the same text sends no textChanged.
        box.setText(text.toUpper());
        --depth;
    });

    if (typed)
        QTest::keyClicks(&box, "a");
    else
        box.setText("a");

    // Synchronous: the nested run has finished before the write returns.
    QCOMPARE(log, QStringList({"1:a", "2:A"}));
    QCOMPARE(box.text(), QString("A"));
}

void ToolkitTest::textBoxWriteOfSameTextRunsNothing() {
    QLineEdit box("05");
    // The constructor has already written "05", so the spy starts from zero for the writes below.
    QSignalSpy changes(&box, &QLineEdit::textChanged);
    box.setText("05");
    QCOMPARE(changes.count(), 0);
    box.setText("06");
    QCOMPARE(changes.count(), 1);
}

// A box in the state that the row names, showing "05".
void prepareBox(QLineEdit& box, const QString& state) {
    // For the two typed states the box starts at "0" and the '5' comes from a key press further
    // down. That leaves "05" as an edit by the user, modified and with something to undo, which
    // setText alone could not produce.
    box.setText(state == "typed" || state == "undone" ? "0" : "05");
    if (state == "caret at the start")
        box.setCursorPosition(0);
    else if (state == "selected")
        box.setSelection(1, 1); // the caret at the end
    else if (state == "modified")
        box.setModified(true);
    else if (state == "typed" || state == "undone")
        QTest::keyClick(&box, '5');
    // Ends at "05" with a redo on offer: undo gives "0", setText("05") empties the history,
    // Backspace gives "0" again, and the last undo brings back "05" with the deletion waiting to
    // be redone.
    if (state == "undone") {
        box.undo();
        box.setText("05");
        QTest::keyClick(&box, Qt::Key_Backspace);
        box.undo();
    }
}

void ToolkitTest::writingTheShownTextActsAsSetText_data() {
    QTest::addColumn<QString>("state");
    // The strings serve both as row names and as the states that prepareBox compares, so a new
    // spelling must be changed in both places. "as written" matches no branch there and stays a
    // box just filled by setText.
    for (const char* state :
         {"as written", "caret at the start", "selected", "modified", "typed", "undone"})
        QTest::newRow(state) << QString(state);
}

// ui::writeText leaves alone a box that already shows the text; what the box then shows and
// offers must be what QLineEdit::setText would have left.
void ToolkitTest::writingTheShownTextActsAsSetText() {
    QFETCH(QString, state);
    QLineEdit written, set;
    prepareBox(written, state);
    prepareBox(set, state);
    // Precondition: were another text shown here, writeText would be making a real change and the
    // row would no longer test the unchanged case.
    QCOMPARE(written.text(), QString("05"));
    QSignalSpy changes(&written, &QLineEdit::textChanged);
    ui::writeText(written, "05");
    set.setText("05");
    QCOMPARE(changes.count(), 0);
    // The state left by setText is the yardstick: caret at the end, nothing selected, no undo or
    // redo, not modified. In the row "selected" the caret is at the end already, so a check of the
    // caret alone would miss that the selection has to go.
    QCOMPARE(written.cursorPosition(), set.cursorPosition());
    QCOMPARE(written.selectedText(), set.selectedText());
    QCOMPARE(written.isUndoAvailable(), set.isUndoAvailable());
    QCOMPARE(written.isRedoAvailable(), set.isRedoAvailable());
    QCOMPARE(written.isModified(), set.isModified());
}

// A box with the focus may hold input being composed: writing its text, even unchanged, tells
// the input method, as setText does.
void ToolkitTest::writingAFocusedBoxTellsTheInputMethod() {
    QLineEdit box("05");
    box.show();
    box.activateWindow();
    box.setFocus();
    // The focus takes effect once the window is active, so this wait must come before hasFocus()
    // is checked.
    QVERIFY(QTest::qWaitForWindowActive(&box));
    QVERIFY(box.hasFocus());
    // Created after the focus has arrived, so that signals sent while the box gained it are not
    // counted with the one from the write.
    QSignalSpy told(QGuiApplication::inputMethod(), &QInputMethod::cursorRectangleChanged);
    ui::writeText(box, "05");
    QCOMPARE(told.count(), 1);
}

void ToolkitTest::textBoxSurvivesAnyText_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("letters") << "abc";
    QTest::newRow("signs") << "+-+-";
    QTest::newRow("full-width") << "１２：３４";
    QTest::newRow("huge number") << QString(300, u'9');
    // Longer than the 32767 characters that a QLineEdit holds by default, so this text is cut
    // short.
    QTest::newRow("very long paste") << QString(100000, u'8');
}

void ToolkitTest::textBoxSurvivesAnyText() {
    QFETCH(QString, text);
    QLineEdit box;
    box.setText(text);
    // A leading part is accepted, not just the whole text, because of the row that exceeds the
    // box's maximum length.
    QVERIFY(text.startsWith(box.text()));
}

void ToolkitTest::checkBoxClickRunsOnEveryChangeOfValue() {
    QCheckBox box;
    QList<int> values;
    // The slot reads the value back through checkValue, so the list also shows that the new value
    // is in place by the time the signal runs.
    connect(&box, ui::checkValueChanged, &box, [&] { values << checkValue(&box); });

    setCheckValue(&box, 1);
    QCOMPARE(values, QList<int>({1}));
    setCheckValue(&box, 1);
    QCOMPARE(values, QList<int>({1}));
    // A user's click toggles the box from 1 to 0 and so adds a 0; the write of 0 that follows
    // finds that value there and adds nothing.
    box.click();
    QCOMPARE(values, QList<int>({1, 0}));
    setCheckValue(&box, 0);
    QCOMPARE(values, QList<int>({1, 0}));
}

void ToolkitTest::optionGroupSelectFromCodeAlwaysRunsClick() {
    QWidget frame;
    QRadioButton first(&frame), second(&frame);
    OptionGroup group(&frame);
    group.addButton(&first);
    group.addButton(&second);
    QSignalSpy clicks(&group, &OptionGroup::clicked);

    // Buttons are numbered from 0 in the order they were added, so 1 is the second. Selecting it
    // twice must report twice, although the second call changes no button.
    group.select(1);
    group.select(1);
    QCOMPARE(clicks.count(), 2);
    QCOMPARE(clicks.at(1).at(0).toInt(), 1);
    QVERIFY(second.isChecked());
    // No button has the number 7: the call must be ignored without a signal, leaving the count at
    // 2.
    group.select(7);
    QCOMPARE(clicks.count(), 2);
}

void ToolkitTest::optionGroupUserClickRunsOnChangeOnly() {
    QWidget frame;
    QRadioButton first(&frame), second(&frame);
    OptionGroup group(&frame);
    group.addButton(&first);
    group.addButton(&second);
    // Gives the group a selected button before the spy exists, so that the signal from this call
    // is not counted and the click on the second button is a real change.
    group.select(0);
    QSignalSpy clicks(&group, &OptionGroup::clicked);

    second.click();
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.at(0).at(0).toInt(), 1);
    // The button is already checked, so clicking it again changes nothing and must stay silent,
    // unlike a repeated select() from code.
    second.click();
    QCOMPARE(clicks.count(), 1);
}

void ToolkitTest::labelSizesItselfToCaption() {
    // Declared before the labels that point to it, and so destroyed after them.
    Surface surface;
    SurfaceLabel label(&surface, "label");
    label.setAutoSize(true);
    label.setCaption("1");
    const double narrow = label.width();
    label.setCaption("12");
    QVERIFY(label.width() > narrow);
    QVERIFY(label.height() > 0);
    // Whole pixels.
    QCOMPARE(std::fmod(label.width(), 15.0), 0.0);
    // A pixel is 15 twips, so a remainder of 0 means a whole number of pixels: 165 twips are 11
    // pixels, while 170 would leave 5.
    QCOMPARE(std::fmod(label.height(), 15.0), 0.0);

    // Without auto-size the width that was set must survive a caption too long for it: 240 twips,
    // or 16 pixels.
    SurfaceLabel fixed(&surface, "fixed");
    fixed.setWidth(240);
    fixed.setCaption("a long caption that does not fit");
    QCOMPARE(fixed.width(), 240.0);
}

void ToolkitTest::labelCopyTakesEveryPropertyButVisibility() {
    Surface surface;
    auto* model = new SurfaceLabel(&surface, "model");
    // Created after the model and therefore stacked above it. It is there to show where the copy
    // goes: a plain new item would land on top of this one, while the copy must slip in beneath
    // it.
    auto* above = new SurfaceLine(&surface, "above");
    model->setFont(QFont("IPAPGothic", 20));
    model->setAutoSize(true);
    model->setForeColor(Qt::red);
    model->setAlignment(Qt::AlignHCenter);
    model->setCaption("●");
    model->setLeft(100);
    model->setTop(200);

    // The argument becomes the copy's object name. Name and visibility are where the copy is
    // expected to differ from its model; the checks below compare the rest, among them the width
    // that auto-size worked out.
    SurfaceLabel* copy = model->copyHidden("copy(1)");
    QCOMPARE(copy->objectName(), QString("copy(1)"));
    QVERIFY(!copy->isVisible());
    QCOMPARE(copy->caption(), model->caption());
    QCOMPARE(copy->font(), model->font());
    QCOMPARE(copy->foreColor(), model->foreColor());
    QCOMPARE(copy->alignment(), model->alignment());
    QCOMPARE(copy->autoSize(), true);
    QCOMPARE(copy->left(), 100.0);
    QCOMPARE(copy->width(), model->width());
    // Stacked with its model, below what was above the model.
    QCOMPARE(surface.items(), QList<SurfaceItem*>({model, copy, above}));
}

// A hidden label measures its caption only once its size is asked for or it is shown: it must
// then have the size a shown one got from the same steps, and so must a copy made before.
void ToolkitTest::hiddenLabelSizesAsAShownOne_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("caption") << QStringList{"autosize on", "caption 12"};
    // The measuring must use the font in force at the end, not the one set when the caption was
    // written.
    QTest::newRow("font after caption") << QStringList{"autosize on", "caption 12", "font 30"};
    // The size to keep is that of "1". A label that puts off measuring has to settle it before
    // auto-size goes off, or it would be left with an older size or take that of "12345".
    QTest::newRow("auto-size turned off keeps the size")
        << QStringList{"autosize on", "caption 1", "autosize off", "caption 12345"};
    QTest::newRow("width set after a caption")
        << QStringList{"autosize on", "caption 1", "width 600"};
    QTest::newRow("caption after a width set")
        << QStringList{"autosize on", "width 600", "caption 12"};
}

void ToolkitTest::hiddenLabelSizesAsAShownOne() {
    QFETCH(QStringList, steps);
    Surface surface;
    SurfaceLabel shown(&surface, "shown");
    SurfaceLabel hidden(&surface, "hidden");
    // Hidden before the first step, so that every step reaches it in that state.
    hidden.setVisible(false);
    for (SurfaceLabel* label : {&shown, &hidden}) {
        label->setFont(QFont("IPAPGothic", 20));
        for (const QString& step : steps) {
            // Takes what follows the first space as the value: "caption 12" gives "12", and
            // "autosize on" gives "on".
            const QString value = step.section(' ', 1);
            if (step.startsWith("autosize"))
                label->setAutoSize(value == "on");
            else if (step.startsWith("caption"))
                label->setCaption(value);
            else if (step.startsWith("font"))
                label->setFont(QFont("IPAPGothic", value.toInt()));
            else if (step.startsWith("width"))
                label->setWidth(value.toDouble());
        }
    }
    // Must come before the first width() or height() of the hidden label. Asking for a size would
    // settle the measuring, and the copy would then no longer be made from a label that still has
    // it to do.
    const SurfaceLabel* copy = hidden.copyHidden("copy");
    QCOMPARE(hidden.width(), shown.width());
    QCOMPARE(hidden.height(), shown.height());
    QCOMPARE(copy->width(), shown.width());
    QCOMPARE(copy->height(), shown.height());
}

void ToolkitTest::geometryKeptInTwipsAsGiven() {
    Surface surface;
    SurfaceLine line(&surface, "line");
    // About 93.77 pixels: the value must come back exactly, neither rounded to a pixel nor to a
    // whole twip.
    line.setX2(1406.6123);
    line.setY2(2464.25);
    QCOMPARE(line.property("x2").toDouble(), 1406.6123);
    QCOMPARE(line.property("y2").toDouble(), 2464.25);
    SurfaceLabel label(&surface, "label");
    // The lines above write with the setter and read the property; this goes the other way, so
    // both routes must reach the same value. 972 twips are 64.8 pixels, again not a whole number.
    label.setProperty("left", 972.0);
    QCOMPARE(label.left(), 972.0);
}

void ToolkitTest::itemsPaintInStackingOrderBeneathWidgets() {
    Surface surface;
    surface.resize(200, 100);
    surface.setBackColor(Qt::white);
    Block lower(&surface, QRectF(0, 0, 100, 100), Qt::red);
    // Overlaps the red block from x = 50 to 100 and goes on to 150. The point at x = 60 lies in
    // both and must be blue, x = 30 is in the red one alone, and x = 150 is just past the blue
    // edge and shows the background.
    Block upper(&surface, QRectF(50, 0, 100, 100), Qt::blue);
    QWidget widget(&surface);
    widget.setGeometry(0, 0, 20, 20);
    // A child widget does not fill its own background by default; without this the green would not
    // appear.
    widget.setAutoFillBackground(true);
    QPalette green;
    green.setColor(QPalette::Window, Qt::green);
    widget.setPalette(green);

    const QImage image = grabbed(surface);
    QCOMPARE(pixelAt(image, 10, 10), qRgb(0, 255, 0));
    QCOMPARE(pixelAt(image, 30, 50), qRgb(255, 0, 0));
    QCOMPARE(pixelAt(image, 60, 50), qRgb(0, 0, 255));
    QCOMPARE(pixelAt(image, 150, 50), qRgb(255, 255, 255));

    // With the upper block hidden, the same point must show the red that it covered.
    upper.setVisible(false);
    QCOMPARE(pixelAt(grabbed(surface), 60, 50), qRgb(255, 0, 0));
}

// What happens beneath the cache boundary once the cache is in use; None leaves that part alone,
// so that just the item above it moves.
enum class ChangeBeneath { None, Recolour, Hide, Background, Pie, ClearDrawing };

void ToolkitTest::cachedFaceFollowsChangesBeneath_data() {
    QTest::addColumn<ChangeBeneath>("change");
    QTest::newRow("only the upper item moved") << ChangeBeneath::None;
    QTest::newRow("lower recoloured") << ChangeBeneath::Recolour;
    QTest::newRow("lower hidden") << ChangeBeneath::Hide;
    QTest::newRow("background") << ChangeBeneath::Background;
    QTest::newRow("pie drawn") << ChangeBeneath::Pie;
    QTest::newRow("drawing cleared") << ChangeBeneath::ClearDrawing;
}

// Items beneath the cache boundary are painted from a pixmap made once: after any change to
// them, the background or the drawing, the surface shows what it shows without the cache.
void ToolkitTest::cachedFaceFollowsChangesBeneath() {
    QFETCH(ChangeBeneath, change);
    Surface surface;
    surface.resize(200, 100);
    surface.setBackColor(Qt::white);
    surface.setFillColor(Qt::red);
    Block lower(&surface, QRectF(0, 0, 50, 100), Qt::red);
    Block upper(&surface, QRectF(20, 0, 20, 100), Qt::blue);
    // The pie has to exist before the cache is made, so that clearing it later takes away
    // something the pixmap already holds. It is a full circle around (30, 50) with a radius of 100
    // pixels.
    if (change == ChangeBeneath::ClearDrawing)
        surface.drawPie({450, 750}, 1500, Qt::red, 0, 360);
    surface.cacheBelow(&upper);
    // Paints once with the cache on, so that the change below meets a pixmap already filled and
    // not one still to be made.
    const QImage before = grabbed(surface);

    // Done in every row. It uncovers x = 20 to 40, which must be filled from what lies beneath,
    // and it makes the picture differ from the first one even when nothing else changes.
    upper.moveLeftTo(150);
    switch (change) {
    case ChangeBeneath::None:
        break;
    case ChangeBeneath::Recolour:
        lower.setColour(Qt::yellow);
        break;
    case ChangeBeneath::Hide:
        lower.setVisible(false);
        break;
    case ChangeBeneath::Background:
        surface.setBackColor(Qt::green);
        break;
    case ChangeBeneath::Pie:
        surface.drawPie({450, 750}, 1500, Qt::red, 0, 360);
        break;
    case ChangeBeneath::ClearDrawing:
        surface.clearDrawing();
        break;
    }
    const QImage cached = grabbed(surface);
    // Turns the cache off, so that the next grab paints every item afresh and gives the picture to
    // compare with.
    surface.cacheBelow(nullptr);
    QCOMPARE(cached, grabbed(surface));
    QVERIFY(cached != before);
}

// A wide line fills an outline it keeps between repaints: the pixels must stay those of the pen's
// own stroke wherever the line goes, a line of no length included.
void ToolkitTest::wideLinePaintsAsItsPenStrokes() {
    Surface surface;
    surface.resize(200, 200);
    surface.setBackColor(Qt::white);
    SurfaceLine line(&surface, "line");
    line.setBorderWidth(7);
    line.setBorderColor(QColor(0, 0, 128));
    line.setVisible(false);
    // Taken while the line is hidden; the expected pictures are drawn on copies of it, so
    // background, size and pixel ratio agree with those of the surface.
    const QImage background = surface.grab().toImage();
    line.setVisible(true);
    // The four coordinates are set one at a time, so the line passes through places in between.
    // The outline that counts is the one for the last of them.
    const auto moveTo = [&line](const QLineF& place) {
        line.setX1(place.x1());
        line.setY1(place.y1());
        line.setX2(place.x2());
        line.setY2(place.y2());
    };
    const auto stroked = [&background](const QLineF& place, int width) {
        QImage expected = background;
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        // The round cap is what makes a line of no length visible: it leaves a dot as wide as the
        // pen.
        painter.setPen(QPen(QColor(0, 0, 128), width, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QLineF(place.p1() / 15, place.p2() / 15));
        return expected;
    };
    // One line up to the right, one down to the right, and a single point off the pixel grid: 1507
    // / 15 is about 100.47 and 1493 / 15 about 99.53.
    const QList<QLineF> places = {
        {1500, 1500, 2700, 400}, {1500, 1500, 2400, 2700}, {1507, 1493, 1507, 1493}};
    for (const QLineF& place : places) {
        moveTo(place);
        QCOMPARE(surface.grab().toImage(), stroked(place, 7));
    }

    // A new width where it stands: the outline is the new pen's.
    moveTo(places.first());
    // Paints with the 7-wide outline first, so that it is in place when the width alone changes.
    // An outline renewed on movement alone would then still be 7 wide.
    QCOMPARE(surface.grab().toImage(), stroked(places.first(), 7));
    line.setBorderWidth(13);
    QCOMPARE(surface.grab().toImage(), stroked(places.first(), 13));
}

// Every property of every kind of item, written with the value it has: nothing repaints.
void ToolkitTest::settingWhatAnItemAlreadyHasRepaintsNothing() {
    Surface surface;
    surface.resize(300, 300);
    SurfaceLine line(&surface, "line");
    line.setBorderWidth(5);
    line.setX2(2000);
    line.setY2(2000);
    SurfaceCircle circle(&surface, "circle");
    circle.setWidth(1500);
    circle.setHeight(1500);
    SurfaceLabel label(&surface, "label");
    label.setCaption("12");
    label.setWidth(600);
    label.setHeight(400);
    surface.show();
    QVERIFY(QTest::qWaitForWindowExposed(&surface));
    // Lets repaints still due from showing the window finish before the recorder starts, since a
    // single one of them would fail the first check.
    QTest::qWait(20);

    RepaintRecorder recorder(&surface);
    // The list type is spelled out because the three pointers have different types, from which
    // none can be deduced.
    for (SurfaceItem* item : std::initializer_list<SurfaceItem*>{&line, &circle, &label}) {
        const QMetaObject* type = item->metaObject();
        for (int i = 0; i < type->propertyCount(); ++i) {
            const QMetaProperty property = type->property(i);
            // The loop starts at property 0 and so includes inherited ones. Read-only properties
            // cannot be written, and objectName comes from QObject and has no part in the
            // painting.
            if (!property.isWritable() || QByteArray(property.name()) == "objectName")
                continue;
            property.write(item, property.read(item));
            // A repaint asked for by update() waits in the event queue. Delivering it here, after
            // each property, makes the check see it and lets the message name the property at
            // fault.
            QCoreApplication::processEvents();
            QVERIFY2(recorder.painted.isEmpty(),
                     qPrintable(QString("%1.%2").arg(item->objectName(), property.name())));
        }
    }
}

void ToolkitTest::drawingPersistsAcrossRepaints() {
    Surface surface;
    surface.resize(400, 400);
    surface.setBackColor(Qt::white);
    surface.setFillColor(Qt::red);
    surface.drawPie({3000, 3000}, 2000, Qt::red, 0, 90);
    // The upper right quarter from the centre at (200, 200) pixels; 3000 / 15 is 200, and the
    // radius is 2000 / 15, about 133. The box leaves out the outermost pixels.
    const QRect wedge(200, 70, 130, 130);
    const int drawn = countPixels(grabbed(surface), wedge, qRgb(255, 0, 0));
    QVERIFY(drawn > 500);

    // An item moving across the wedge repaints it from the layer.
    SurfaceLine line(&surface, "line");
    line.setBorderWidth(9);
    line.setX1(3000);
    line.setY1(3000);
    line.setX2(4500);
    line.setY2(1500);
    // Hidden again, so that the line itself cannot cover red pixels and lower the count.
    line.setVisible(false);
    surface.repaint();
    QCOMPARE(countPixels(grabbed(surface), wedge, qRgb(255, 0, 0)), drawn);

    surface.clearDrawing();
    QCOMPARE(countPixels(grabbed(surface), wedge, qRgb(255, 0, 0)), 0);
}

// Each change repaints the old and the new area: a line moving (no trail), hiding, a pie drawn
// and the drawing cleared.
void ToolkitTest::repaintsCoverWhatChanged() {
    Surface surface;
    surface.resize(400, 400);
    surface.setBackColor(Qt::white);
    SurfaceLine line(&surface, "line");
    line.setBorderWidth(9);
    line.setX1(3000);
    line.setY1(3000);
    line.setX2(4500);
    line.setY2(1500); // (200, 200) to (300, 100) pixels
    surface.show();
    QVERIFY(QTest::qWaitForWindowExposed(&surface));
    RepaintRecorder recorder(&surface);
    // The squares that the line spans before and after the move: first from (200, 200) to (300,
    // 100) pixels, then to (100, 300).
    const QRect upRight(200, 100, 100, 100), downLeft(100, 200, 100, 100);

    line.setX2(1500);
    line.setY2(4500);
    QVERIFY(recorder.covered(upRight));
    QVERIFY(recorder.covered(downLeft));
    QVERIFY(!recorder.covered(QRect(0, 0, 400, 400))); // only what changed

    // Emptied before each new step, or an area painted earlier would satisfy the next check.
    recorder.painted = {};
    line.setVisible(false);
    QVERIFY(recorder.covered(downLeft));

    recorder.painted = {};
    surface.setFillColor(Qt::red);
    surface.drawPie({3000, 3000}, 2000, Qt::red, 0, 90);
    // The pie's quarter in whole pixels: the radius is about 133, so the top edge is at 200 - 133
    // = 67.
    const QRect wedge(200, 67, 133, 133);
    QVERIFY(recorder.covered(wedge));

    recorder.painted = {};
    surface.clearDrawing();
    QVERIFY(recorder.covered(wedge));
}

// A quarter pie from 3 o'clock to 12 o'clock, centre (200, 200) px, radius 133 px.
void ToolkitTest::pieHasBothStraightEdgesAndHatch() {
    Surface surface;
    surface.resize(400, 400);
    surface.setFillColor(Qt::blue);
    surface.drawPie({3000, 3000}, 2000, Qt::red, 0, 90);
    const QImage layer = surface.drawing();
    const QRgb outline = qRgb(255, 0, 0);

    // Three rows are searched, so an edge that falls a pixel to either side still counts. Of 40
    // pixels along the edge at least 30 must have the outline colour.
    QVERIFY(countPixels(layer, QRect(260, 199, 40, 3), outline) >= 30); // edge towards 3
    QVERIFY(countPixels(layer, QRect(199, 100, 3, 40), outline) >= 30); // edge towards 12
    QCOMPARE(countPixels(layer, QRect(100, 260, 40, 40), outline), 0);  // outside the pie

    // Hatched, not solid: inside there is fill colour and there are gaps.
    const QRect inside(220, 140, 40, 40);
    // Of 1600 pixels, thin lines eight apart colour roughly 1600 / 8 = 200. The lower limit rules
    // out an empty pie and the upper one a solid fill.
    const int hatch = countPixels(layer, inside, qRgb(0, 0, 255));
    QVERIFY(hatch > 100);
    QVERIFY(hatch < 1000);
    // Upward diagonal: a hatch pixel continues up and to the right.
    bool rising = false;
    // Stops before the last column because the test reads x + 1. Rows count downwards, so 159 is
    // the row above 160.
    for (int x = inside.left(); x < inside.right() && !rising; ++x)
        rising =
            layer.pixel(x, 160) == qRgb(0, 0, 255) && layer.pixel(x + 1, 159) == qRgb(0, 0, 255);
    QVERIFY(rising);
}

// Hatch lines eight logical pixels apart at every pixel density: a denser screen draws them as
// far apart as a plain one, not as a flat tint.
void ToolkitTest::hatchSpacingIsInLogicalPixels() {
    Surface surface;
    surface.resize(400, 400);
    surface.setFillColor(Qt::blue);
    surface.drawPie({3000, 3000}, 2000, Qt::red, 0, 90);
    const QImage layer = surface.drawing();
    const qreal ratio = surface.devicePixelRatioF();
    QCOMPARE(layer.devicePixelRatio(), ratio);

    // The layer is read in its own pixels, so logical positions are multiplied by the ratio: at a
    // ratio of 2, row 160 becomes 320.
    const int row = int(160 * ratio);
    QList<int> lineStarts;
    // Counts a blue pixel whose left neighbour is not blue, so a hatch line several pixels wide on
    // a dense screen is still counted once.
    for (int x = int(220 * ratio); x < int(280 * ratio); ++x)
        if (layer.pixel(x, row) == qRgb(0, 0, 255) && layer.pixel(x - 1, row) != qRgb(0, 0, 255))
            lineStarts << x;
    // Sixty logical pixels hold seven or eight lines at a spacing of eight. Asking for five also
    // keeps the division below from having no gaps to divide by.
    QVERIFY2(lineStarts.size() >= 5, qPrintable(QString::number(lineStarts.size())));
    const double spacing =
        double(lineStarts.last() - lineStarts.first()) / double(lineStarts.size() - 1);
    // The average over the gaps is taken back to logical pixels: seven starts spanning 96 pixels
    // at a ratio of 2 give 96 / 6 = 16, then 8. Rounding absorbs the uneven steps of a fractional
    // ratio.
    QCOMPARE(qRound(spacing / ratio), 8);
}

void ToolkitTest::backgroundColourClearsDrawing() {
    Surface surface;
    surface.resize(400, 400);
    surface.setFillColor(Qt::red);
    surface.drawPie({3000, 3000}, 2000, Qt::red, 0, 57.3);
    surface.setBackColor(Qt::yellow);
    const QImage layer = surface.drawing();
    QCOMPARE(countPixels(layer, layer.rect(), qRgb(255, 0, 0)), 0);
    // The point is 50 pixels right of the centre and 20 above it, at about 22 degrees and so
    // inside the former pie. It must now show the new background.
    QCOMPARE(pixelAt(grabbed(surface), 250, 180), qRgb(255, 255, 0));
}

void ToolkitTest::drawingFollowsDevicePixelRatio() {
    Surface surface;
    surface.resize(400, 400);
    surface.drawPie({3000, 3000}, 2000, Qt::red, 0, 57.3);
    QCOMPARE(surface.drawing().devicePixelRatio(), surface.devicePixelRatioF());
    // The layer's size is in device pixels: at a ratio of 1.5 it would be 600 by 600.
    QCOMPARE(surface.drawing().size(), QSize(400, 400) * surface.devicePixelRatioF());
}

void ToolkitTest::missingFontsNamedByPackage_data() {
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<bool>("told");
    QTest::newRow("no font at all") << QStringList{} << true;
    QTest::newRow("only Latin fonts") << QStringList{"DejaVu Sans", "Liberation Serif"} << true;
    QTest::newRow("IPA proportional") << QStringList{"DejaVu Sans", "IPAPGothic"} << false;
    // Family names must match whatever their case. This row and the next also show that one
    // look-alike is enough to keep the message away.
    QTest::newRow("IPA fixed, other case") << QStringList{"ipagothic"} << false;
    QTest::newRow("pop title only") << QStringList{"RocknRoll One"} << false;
    QTest::newRow("by its Japanese name") << QStringList{"IPA Pゴシック"} << false;
}

// Silent while any look-alike is there; otherwise one line that names both packages once, or on
// Windows the fonts folder that comes with the program.
void ToolkitTest::missingFontsNamedByPackage() {
    QFETCH(QStringList, installed);
    QFETCH(bool, told);
    // The list of installed fonts is passed in, so the result does not depend on the machine that
    // runs the test.
    const QString message = ui::missingFontsMessage(installed);
    QCOMPARE(!message.isEmpty(), told);
    if (told) {
        QVERIFY(!message.contains(QLatin1Char('\n')));
#ifdef Q_OS_WIN
        QVERIFY2(message.contains(QStringLiteral("fonts folder beside miltoka.exe")),
                 qPrintable(message));
#else
        QCOMPARE(message.count(QStringLiteral("fonts-ipafont-gothic")), 1);
        QCOMPARE(message.count(QStringLiteral("fonts-rocknroll")), 1);
#endif
    }
}

// Supplies main() with the application object that the widgets need. The moc include after it is
// required because a class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(ToolkitTest)
#include "tst_toolkit.moc"
