// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawingcheck.h"
#include "mainwindowfixture.h"
#include "repaintrecorder.h"

#include "clockface/geometry.h"
#include "clockface/hands.h"
#include "clockface/hint.h"
#include "ui/numbers.h"
#include "ui/palette.h"
#include "ui/surface.h"
#include "ui/surfacecircle.h"
#include "ui/surfacelabel.h"
#include "ui/surfaceline.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

using namespace clockface;

namespace {

// Pixels of one colour in the drawing layer near the point at the given angle (degrees
// counter-clockwise from three o'clock) and distance from the dial's centre (180, 200) px.
int layerPixelsAt(const ui::Surface& surface, double degrees, double radius, QColor colour) {
    // The layer is fetched once as an image; the loop below only reads pixels from it.
    const QImage layer = surface.drawing();
    const double ratio = layer.devicePixelRatio();
    const double radians = qDegreesToRadians(degrees);
    // Angles grow counter-clockwise while image rows grow downwards, so the sine is subtracted.
    // The ratio turns window pixels into image pixels: at ratio 2, angle 0 and radius 90 give
    // (270, 200) in the window and (540, 400) in the image.
    const QPoint at(qRound((180 + radius * std::cos(radians)) * ratio),
                    qRound((200 - radius * std::sin(radians)) * ratio));
    int count = 0;
    // The square is 13 by 13 image pixels, 169 in all, whatever the ratio. QColor built from a
    // QRgb ignores alpha, so a black colour would also match empty pixels.
    for (int dy = -6; dy <= 6; ++dy)
        for (int dx = -6; dx <= 6; ++dx)
            count += QColor(layer.pixel(at + QPoint(dx, dy))) == colour;
    return count;
}

// The result is in twips, the unit of the label's own position, with 15 twips to a pixel: the
// dial's centre at (180, 200) px is (2700, 3000) here.
QPointF centreOf(const ui::SurfaceLabel* label) {
    return {label->left() + label->width() / 2, label->top() + label->height() / 2};
}

} // namespace

// Each test starts a fresh window at a fixed time, drives its boxes and buttons as a user or the
// program would, then reads back the hands' ends, the labels' places or the pixels of the drawing
// layer. Positions are in twips except where pixels are sampled.
class ClockFaceTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test drops the pattern after each test function or data row, so it is set again before
    // each one. Any warning logged during a test then fails it.
    void init() { QTest::failOnWarning(QRegularExpression(".*")); }

    // Qt Test runs these slots in the order of declaration. A slot ending in _data is not a test:
    // it fills the rows for the slot of the same name without the suffix.
    void handsMoveOnlyTheirFreeEnds();
    void absurdNumbersLeaveHandsInPlace();
    void handsAndHintRepaintWhatChanged();

    void dialCentres_data();
    void dialCentres();
    void dialColours();
    void dialVisibilityAfterStartUp();
    void minuteDialShowsAndHides_data();
    void minuteDialShowsAndHides();

    void hintDrawsWedgeOfDisplayedHour_data();
    void hintDrawsWedgeOfDisplayedHour();
    void hintOffDrawsNothingAndKeepsBox();
    void hintFollowsHourWithNoTraceOfOldWedge();
    void hintForHoursOnlyTypingBrings_data();
    void hintForHoursOnlyTypingBrings();
};

void ClockFaceTest::handsMoveOnlyTheirFreeEnds() {
    auto form = startedAt("03:30:00");
    const MainWindowControls& c = form->controls();
    for (const ui::SurfaceLine* hand : {c.hourHand, c.minuteHand, c.secondHand}) {
        // Both coordinates of the fixed end are the dial's centre, shared by the three hands.
        QCOMPARE(hand->x1(), 2700.0);
        QCOMPARE(hand->y1(), 3000.0);
    }
    // At minute 30 the hand points straight down, 1940 twips from the centre: 3000 + 1940 = 4940.
    // Rounding absorbs the small error that the angle arithmetic leaves.
    QCOMPARE(std::round(c.minuteHand->x2()), 2700.0);
    QCOMPARE(std::round(c.minuteHand->y2()), 4940.0);
    // Editing a box alone does not move the hands; setHands does.
    c.minuteBox->setText("15");
    QCOMPARE(std::round(c.minuteHand->y2()), 4940.0);
    form->setHands();
    // Minute 15 points to the right: 2700 + 1940 = 4640. The fixed end is read again below to show
    // that only the free end moved.
    QCOMPARE(std::round(c.minuteHand->x2()), 4640.0);
    QCOMPARE(c.minuteHand->x1(), 2700.0);
}

void ClockFaceTest::absurdNumbersLeaveHandsInPlace() {
    // Forty-five nines are about 1e45, beyond the largest single-precision number, about 3.4e38.
    // The minute hand's end is then not a number, which the check below makes sure of before the
    // window is involved.
    const double huge = ui::numericValue(QString(45, u'9'));
    const HandEnds ends = clockface::handEnds(huge, huge, 0);
    QVERIFY(std::isnan(ends.minute.x()));
    auto form = startedAt("03:30:00");
    const MainWindowControls& c = form->controls();
    // The old end is kept for comparison, since placing a hand at an end that is not a number must
    // leave it where it was.
    const double before = c.minuteHand->x2();
    placeHands(ends, c.hourHand, c.minuteHand, c.secondHand);
    QCOMPARE(c.minuteHand->x2(), before);
    // The second given was 0, an ordinary number, so this hand points straight up with its x at
    // the centre.
    QCOMPARE(c.secondHand->x2(), 2700.0);
}

// The distances from the centre (2700, 3000) are 2100 twips for dots, 1810 for numerals and 2500
// for minute labels. Dot 15, for example, lies at 2700 + 2100 = 4800.
void ClockFaceTest::dialCentres_data() {
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("index");
    QTest::addColumn<QPointF>("centre");
    QTest::newRow("dot 15") << "dot" << 15 << QPointF(4800, 3000);
    QTest::newRow("dot 30") << "dot" << 30 << QPointF(2700, 5100);
    QTest::newRow("dot 45") << "dot" << 45 << QPointF(600, 3000);
    QTest::newRow("dot 60") << "dot" << 60 << QPointF(2700, 900);
    QTest::newRow("numeral 12") << "numeral" << 12 << QPointF(2700, 1190);
    QTest::newRow("numeral 3") << "numeral" << 3 << QPointF(4510, 3000);
    QTest::newRow("numeral 6") << "numeral" << 6 << QPointF(2700, 4810);
    QTest::newRow("numeral 9") << "numeral" << 9 << QPointF(890, 3000);
    // Minute labels are numbered by hour position, so the label for minute 15 has index 3.
    QTest::newRow("minute label 15") << "minute" << 3 << QPointF(5200, 3000);
}

void ClockFaceTest::dialCentres() {
    QFETCH(QString, group);
    QFETCH(int, index);
    QFETCH(QPointF, centre);
    auto form = startedAt("10:00:00");
    const Dial& dial = form->dial();
    const ui::SurfaceLabel* label = group == "dot"       ? dial.dot(index)
                                    : group == "numeral" ? dial.numeral(index)
                                                         : dial.minuteLabel(index);
    // Rounding both centres to whole twips keeps tiny fractions in the computed places from
    // failing the comparison.
    QCOMPARE(centreOf(label).toPoint(), centre.toPoint());
}

void ClockFaceTest::dialColours() {
    auto form = startedAt("10:00:00");
    const Dial& dial = form->dial();
    // A dot at a multiple of five has the colour of the hour it marks: dot 35 is grey like numeral
    // 7 and dot 60 red like numeral 12. The dots between are black.
    QCOMPARE(dial.dot(5)->foreColor(), QColor(0, 0, 128));
    QCOMPARE(dial.dot(35)->foreColor(), QColor(192, 192, 192));
    QCOMPARE(dial.dot(60)->foreColor(), QColor(255, 0, 0));
    QCOMPARE(dial.dot(1)->foreColor(), QColor(0, 0, 0));
    QCOMPARE(dial.dot(59)->foreColor(), QColor(0, 0, 0));
    QCOMPARE(dial.dot(0)->foreColor(), QColor(0, 0, 0));
    QCOMPARE(dial.numeral(7)->foreColor(), QColor(192, 192, 192));
    QCOMPARE(dial.numeral(12)->foreColor(), QColor(255, 0, 0));
    for (int k = 1; k <= 12; ++k) {
        QCOMPARE(dial.numeral(k)->caption(), QString::number(k));
        QCOMPARE(dial.numeral(k)->foreColor(), ui::paletteColour(k));
    }
    QCOMPARE(dial.dot(7)->caption(), QString("・"));
    // "00" keeps the place worked out for "60".
    const ui::SurfaceLabel* zero = dial.minuteLabel(12);
    QCOMPARE(zero->caption(), QString("00"));
    // Minute labels sit 2500 twips from the centre, so the top one is centred at 3000 - 2500 =
    // 500.
    QCOMPARE(qRound(zero->top() + zero->height() / 2), 500);
}

void ClockFaceTest::dialVisibilityAfterStartUp() {
    auto form = startedAt("10:00:00");
    const Dial& dial = form->dial();
    const MainWindowControls& c = form->controls();
    for (int i = 1; i <= 60; ++i)
        QVERIFY(dial.dot(i)->isVisible());
    for (int k = 1; k <= 12; ++k) {
        QVERIFY(dial.numeral(k)->isVisible());
        QVERIFY(!dial.minuteLabel(k)->isVisible());
    }
    // Index 0 exists in all three groups but stays hidden, so code that walks the dial starts at
    // 1. Past the last dot, index 61 gives a null pointer.
    QVERIFY(!dial.dot(0)->isVisible());
    QVERIFY(!dial.numeral(0)->isVisible());
    QVERIFY(!dial.minuteLabel(0)->isVisible());
    QVERIFY(!dial.dot(61));
    QVERIFY(!c.hourUnitLabel->isVisible());
    QVERIFY(!c.minuteUnitLabel->isVisible());
    // The unit labels start right of numeral 12 and of "00", at their vertical middle.
    QCOMPARE(c.hourUnitLabel->left(), dial.numeral(12)->left() + dial.numeral(12)->width());
    QCOMPARE(c.hourUnitLabel->top(), dial.numeral(12)->top() + dial.numeral(12)->height() / 2);
    QCOMPARE(c.minuteUnitLabel->left(),
             dial.minuteLabel(12)->left() + dial.minuteLabel(12)->width());
    // The rim's box spans 500 to 4900 across and 800 to 5200 down, a circle of radius 2200 around
    // (2700, 3000), 100 twips outside the dots' centres.
    QCOMPARE(c.rim->left(), 500.0);
    QCOMPARE(c.rim->top(), 800.0);
    QCOMPARE(c.rim->width(), 4400.0);
    QCOMPARE(c.rim->height(), 4400.0);
}

void ClockFaceTest::minuteDialShowsAndHides_data() {
    // click() emits both clicked and toggled, setChecked() only toggled. Running both ways shows
    // that the minute dial follows the state of the box and not just the mouse.
    QTest::addColumn<bool>("byClick");
    QTest::newRow("clicked") << true;
    QTest::newRow("set from code") << false;
}

void ClockFaceTest::minuteDialShowsAndHides() {
    QFETCH(bool, byClick);
    auto form = startedAt("10:00:00");
    const MainWindowControls& c = form->controls();
    const Dial& dial = form->dial();
    const auto toggle = [&] {
        byClick ? c.minuteDialCheck->click()
                : c.minuteDialCheck->setChecked(!c.minuteDialCheck->isChecked());
    };

    toggle();
    QStringList shown;
    for (int k = 1; k <= 12; ++k) {
        QVERIFY(dial.minuteLabel(k)->isVisible());
        shown << dial.minuteLabel(k)->caption();
    }
    // Label k shows 5k, except that the twelfth shows 00 in place of 60.
    QCOMPARE(shown, QString("5 10 15 20 25 30 35 40 45 50 55 00").split(' '));
    QVERIFY(c.hourUnitLabel->isVisible());
    QVERIFY(c.minuteUnitLabel->isVisible());
    QVERIFY(dial.numeral(5)->isVisible());

    toggle();
    for (int k = 1; k <= 12; ++k)
        QVERIFY(!dial.minuteLabel(k)->isVisible());
    QVERIFY(!c.hourUnitLabel->isVisible());
    QVERIFY(!c.minuteUnitLabel->isVisible());
    QVERIFY(dial.dot(30)->isVisible());
}

// The wedge depends on the hour alone. At 02:10 it still runs from numeral 2 to numeral 3,
// although the minutes have moved the hour hand on.
void ClockFaceTest::hintDrawsWedgeOfDisplayedHour_data() {
    QTest::addColumn<QString>("time");
    QTest::addColumn<int>("hour");
    QTest::newRow("03:40, between 3 and 4") << "03:40:00" << 3;
    QTest::newRow("02:10, edge along 3") << "02:10:00" << 2;
    QTest::newRow("12:05, between 12 and 1") << "12:05:00" << 12;
    QTest::newRow("07:00") << "07:00:00" << 7;
}

void ClockFaceTest::hintDrawsWedgeOfDisplayedHour() {
    QFETCH(QString, time);
    QFETCH(int, hour);
    auto form = startedAt(time);
    const MainWindowControls& c = form->controls();
    // The property holds 0 for off and -1 for on, so a comparison with 1 would miss the on state.
    QCOMPARE(form->property("hintOn").toInt(), 0);
    c.hintCheck->click();
    QCOMPARE(form->property("hintOn").toInt(), -1);

    const QColor colour = ui::paletteColour(hour);
    // Numeral h stands at 90 - 30h degrees and the wedge covers the 30 degrees clockwise from it,
    // so its middle is 15 further on. For hour 3 that is -15, between 3 at 0 and 4 at -30.
    const double middle = 75 - 30 * hour;
    QVERIFY(layerPixelsAt(*c.surface, middle, 90, colour) > 5);
    // Thirty degrees either way is the middle of the neighbouring wedge, which must hold none of
    // this hour's colour.
    QCOMPARE(layerPixelsAt(*c.surface, middle + 30, 90, colour), 0);
    QCOMPARE(layerPixelsAt(*c.surface, middle - 30, 90, colour), 0);
    // Both straight edges: outline pixels on the radii at the start and at the end.
    QVERIFY(layerPixelsAt(*c.surface, middle - 15, 70, colour) > 0);
    QVERIFY(layerPixelsAt(*c.surface, middle + 15, 70, colour) > 0);

    c.hintCheck->click();
    QCOMPARE(form->property("hintOn").toInt(), 0);
    QCOMPARE(layerPixelsAt(*c.surface, middle, 90, colour), 0);
}

void ClockFaceTest::hintOffDrawsNothingAndKeepsBox() {
    auto form = startedAt("03:40:00");
    const MainWindowControls& c = form->controls();
    // The hint starts switched off, so a direct call to draw it has to do nothing.
    form->drawHint();
    // With the hint on, 20 would be rewritten as 08; with it off, the box keeps what was put in.
    c.hourBox->setText("20");
    QCOMPARE(c.hourBox->text(), QString("20"));
    QCOMPARE(layerPixelsAt(*c.surface, 45, 90, ui::paletteColour(8)), 0);
}

void ClockFaceTest::hintFollowsHourWithNoTraceOfOldWedge() {
    auto form = startedAt("02:59:00");
    const MainWindowControls& c = form->controls();
    c.hintCheck->click();
    QVERIFY(layerPixelsAt(*c.surface, 15, 90, ui::paletteColour(2)) > 5);
    // One step forward from 02:59 carries into the hour, so the wedge has to move from hour 2 to
    // hour 3.
    c.forwardButton->click();
    QCOMPARE(c.hourBox->text(), QString("03"));
    QCOMPARE(c.minuteBox->text(), QString("00"));
    // Counts the drawn pixels that have hour 3's colour, or with false those that have another.
    // Transparent pixels belong to neither count.
    const auto drawnIn = [&c](bool three) {
        return countPixels(c.surface->drawing(), [three](QRgb pixel) {
            return qAlpha(pixel) != 0 && (QColor(pixel) == ui::paletteColour(3)) == three;
        });
    };
    QVERIFY(drawnIn(true) > 100);
    // No other colour may remain anywhere in the layer, which rules out leftovers of hour 2's
    // wedge as well as blended shades along the edges.
    QCOMPARE(drawnIn(false), 0);
    QCOMPARE(layerPixelsAt(*c.surface, 15, 90, ui::paletteColour(3)), 0);
    QVERIFY(layerPixelsAt(*c.surface, -15, 90, ui::paletteColour(3)) > 5);
}

void ClockFaceTest::hintForHoursOnlyTypingBrings_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("wedge"); // 0: none; -1: whichever hour the box ends with
    QTest::newRow("14") << "14"
                        << "02" << 2;
    QTest::newRow("20") << "20"
                        << "08" << 8;
    QTest::newRow("24") << "24"
                        << "12" << 12;
    QTest::newRow("600") << "600"
                         << "12" << 12;
    // Both rows with a half end at an even hour: 13.5 becomes 14 and so 02, and 2.5 becomes 02 and
    // not 03.
    QTest::newRow("13.5") << "13.5"
                          << "02" << 2;
    QTest::newRow("fraction in range") << "2.5"
                                       << "02" << 2;
    QTest::newRow("negative") << "-3"
                              << "-03" << 0;
    QTest::newRow("thirty digits") << QString(30, u'9') << "" << -1;
    QTest::newRow("letters") << "abc"
                             << "12" << 12;
}

void ClockFaceTest::hintForHoursOnlyTypingBrings() {
    QFETCH(QString, typed);
    QFETCH(QString, box);
    QFETCH(int, wedge);
    auto form = startedAt("05:00:00");
    const MainWindowControls& c = form->controls();
    // The hint is switched on first, because only then does a change of the hour box rewrite it.
    // Hour 5's wedge is already drawn and must be gone afterwards.
    c.hintCheck->click();
    c.hourBox->setText(typed);
    if (wedge == -1) {
        // No fixed hour is expected for this row: the box has to end with some hour from 1 to 12,
        // and the wedge must match it. toInt() gives 0 for text that is no number, which the range
        // check catches.
        wedge = c.hourBox->text().toInt();
        QVERIFY(wedge >= 1 && wedge <= 12);
        box = ui::twoDigit(wedge);
    }
    QCOMPARE(c.hourBox->text(), box);

    QSet<QRgb> colours;
    forEachPixel(c.surface->drawing(), [&colours](QPoint, QRgb pixel) {
        if (qAlpha(pixel) != 0)
            colours.insert(pixel);
    });
    if (wedge == 0) {
        QVERIFY(colours.isEmpty());
        return;
    }
    // The raw values include alpha, so the layer must hold one colour only, fully opaque.
    QCOMPARE(colours, QSet<QRgb>({ui::paletteColour(wedge).rgb()}));
    QVERIFY(layerPixelsAt(*c.surface, 75 - 30 * wedge, 90, ui::paletteColour(wedge)) > 5);
}

namespace {

// The pixels of the drawing layer that hold something.
QRect drawnPixels(const ui::Surface& surface) {
    // A null rectangle united with another gives the other, so the result grows from the first
    // drawn pixel and stays empty when nothing is drawn.
    QRect drawn;
    forEachPixel(surface.drawing(), [&drawn](QPoint at, QRgb pixel) {
        if (qAlpha(pixel) != 0)
            drawn |= QRect(at, QSize(1, 1));
    });
    return drawn;
}

} // namespace

// In the real window: a step repaints where the minute hand was and where it is now, and the
// hint's wedge is repainted when it comes and when it goes.
void ClockFaceTest::handsAndHintRepaintWhatChanged() {
    auto form = startedAt("10:00:00");
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const MainWindowControls& c = form->controls();
    RepaintRecorder recorder(c.surface);

    // Aligning outwards to whole pixels takes in those that the hand covers only in part.
    const QRect before = c.minuteHand->paintedArea().toAlignedRect();
    c.forwardButton->click(); // 10:01
    const QRect after = c.minuteHand->paintedArea().toAlignedRect();
    // If the hand had not moved, the next two checks would test the same area twice.
    QVERIFY(before != after);
    QVERIFY(recorder.covered(before));
    QVERIFY(recorder.covered(after));

    // The record is cleared so that the repaint for the hands cannot pass for the wedge's.
    recorder.painted = {};
    c.hintCheck->click();
    // The area is measured while the wedge is drawn and kept, because after the second click the
    // layer is empty and can no longer tell where it was.
    const QRect wedge = drawnPixels(*c.surface);
    QVERIFY(!wedge.isEmpty());
    QVERIFY(recorder.covered(wedge));
    recorder.painted = {};
    c.hintCheck->click();
    QVERIFY(drawnPixels(*c.surface).isEmpty());
    QVERIFY(recorder.covered(wedge));
}

QTEST_MAIN(ClockFaceTest)
#include "tst_clockface.moc"
