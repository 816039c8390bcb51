// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "clockface/geometry.h"
#include "clockface/hands.h"
#include "clockface/hint.h"
#include "ui/numbers.h"

#include <QRegularExpression>
#include <QTest>

#include <cmath>

using namespace clockface;

// The face's arithmetic alone: angles, the hands' ends and the hint's wedge, in twips.
class ClockFaceLibraryTest : public QObject {
    Q_OBJECT

private slots:
    // The pattern lasts for one test function or data row, so it is set anew before each.
    void init() { QTest::failOnWarning(QRegularExpression(".*")); }

    void degToRadRoundsToSinglePrecision();
    void handEnds_data();
    void handEnds();
    void hintAngles_data();
    void hintAngles();
};

void ClockFaceLibraryTest::degToRadRoundsToSinglePrecision() {
    // Pi is taken to eight decimals and the result rounded to float, so the expected values are
    // built the same way: 270 degrees gives 1.5 times 3.14159265.
    QCOMPARE(toRadians(180), float(3.14159265));
    QCOMPARE(toRadians(270), float(270.0 / 180.0 * 3.14159265));
    QCOMPARE(toRadians(0), 0.0f);
    // A number beyond single precision becomes infinity instead of being clamped.
    QVERIFY(std::isinf(toSingle(1e300)));
}

// From the centre (2700, 3000) the hour hand is 1400 twips long, the minute hand 1940 and the
// second hand 1700. At 12:00:00 all point up, so their y values are 1600, 1060 and 1300.
void ClockFaceLibraryTest::handEnds_data() {
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minute");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QPointF>("hourEnd");
    QTest::addColumn<QPointF>("minuteEnd");
    QTest::addColumn<QPointF>("secondEnd");
    QTest::newRow("12:00:00") << "12"
                              << "00"
                              << "00" << QPointF(2700, 1600) << QPointF(2700, 1060)
                              << QPointF(2700, 1300);
    QTest::newRow("03:00") << "03"
                           << "00"
                           << "00" << QPointF(4100, 3000) << QPointF(2700, 1060)
                           << QPointF(2700, 1300);
    QTest::newRow("06:00") << "06"
                           << "00"
                           << "00" << QPointF(2700, 4400) << QPointF(2700, 1060)
                           << QPointF(2700, 1300);
    // The hour hand moves with the minutes: at 03:30 it stands 105 degrees clockwise from twelve,
    // so x is 2700 + 1400 × sin 105° = 4052.3.
    QTest::newRow("03:30") << "03"
                           << "30"
                           << "00" << QPointF(4052.3, 3362.3) << QPointF(2700, 4940)
                           << QPointF(2700, 1300);
    // The minute hand ignores the seconds: with 30 of them it still points exactly at 45, at (760,
    // 3000).
    QTest::newRow("09:45:30") << "09"
                              << "45"
                              << "30" << QPointF(1406.6, 2464.2) << QPointF(760, 3000)
                              << QPointF(2700, 4700);
    // Text that is no number counts as 0, so the ends are those of 12:00:00.
    QTest::newRow("seconds box still Text3") << "12"
                                             << "00" << QString("Text3") << QPointF(2700, 1600)
                                             << QPointF(2700, 1060) << QPointF(2700, 1300);
}

void ClockFaceLibraryTest::handEnds() {
    QFETCH(QString, hour);
    QFETCH(QString, minute);
    QFETCH(QString, second);
    // The namespace is written out because inside this member function the plain name would find
    // the test itself.
    const HandEnds ends = clockface::handEnds(ui::numericValue(hour), ui::numericValue(minute),
                                              ui::numericValue(second));
    // Expected ends are given to one decimal, which can be off by 0.05; the rest of the 0.06
    // leaves room for single-precision error.
    const auto near = [](QPointF actual, QPointF expected) {
        return std::abs(actual.x() - expected.x()) < 0.06 &&
               std::abs(actual.y() - expected.y()) < 0.06;
    };
    QFETCH(QPointF, hourEnd);
    QFETCH(QPointF, minuteEnd);
    QFETCH(QPointF, secondEnd);
    QVERIFY2(near(ends.hour, hourEnd),
             qPrintable(QString("hour end %1, %2").arg(ends.hour.x()).arg(ends.hour.y())));
    QVERIFY(near(ends.minute, minuteEnd));
    QVERIFY(near(ends.second, secondEnd));
    // Stored in single precision.
    QCOMPARE(ends.hour.x(), double(float(ends.hour.x())));
}

void ClockFaceLibraryTest::hintAngles_data() {
    QTest::addColumn<int>("hour");
    QTest::addColumn<float>("start");
    QTest::addColumn<float>("end");
    // Row h - 1 holds hour h, in degrees counter-clockwise from three o'clock. The start is at
    // numeral h + 1 and the end at numeral h: hour 1 runs from 30 to 60. Three o'clock is written
    // as 360, so hour 2 has a start larger than its end.
    const float table[][2] = {{30, 60},   {360, 30},  {330, 360}, {300, 330},
                              {270, 300}, {240, 270}, {210, 240}, {180, 210},
                              {150, 180}, {120, 150}, {90, 120},  {60, 90}};
    for (int h = 1; h <= 12; ++h)
        QTest::addRow("hour %d", h) << h << table[h - 1][0] << table[h - 1][1];
    // Hours past 12 wrap round: 14 - 12 = 2.
    QTest::newRow("hour 14 as hour 2") << 14 << 360.0f << 30.0f;
}

void ClockFaceLibraryTest::hintAngles() {
    QFETCH(int, hour);
    QFETCH(float, start);
    QFETCH(float, end);
    const HintAngles angles = clockface::hintAngles(hour);
    QCOMPARE(angles.start, start);
    QCOMPARE(angles.end, end);
}

// The wedge of hour h runs from numeral h to h + 1; its middle lies at 75 - 30h degrees.
QTEST_MAIN(ClockFaceLibraryTest)
#include "tst_clockface_library.moc"
