// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindowfixture.h"

#include "ui/surface.h"

#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QtMath>

#include <cmath>

// The hands turned on a real X server by xdotool, whose pointer the server moves as a mouse's:
// the window gets what the server makes of it, grab and all.
class HandDragX11Test : public QObject {
    Q_OBJECT

private slots:
    // Set before each test, as QTest drops the pattern when a test function ends.
    void init() { QTest::failOnWarning(QRegularExpression(".*")); }

    void dragOnRealServer_data();
    void dragOnRealServer();
};

void HandDragX11Test::dragOnRealServer_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<double>("pressAt"); // minutes clockwise from 12
    QTest::addColumn<double>("pressRadius");
    QTest::addColumn<double>("turn");
    QTest::addColumn<double>("endRadius");
    QTest::addColumn<QString>("after");
    QTest::newRow("long hand across 12 clockwise")
        << "03:50" << 50.0 << 100.0 << 20.0 << 100.0 << "04:10";
    QTest::newRow("long hand across 12 anticlockwise")
        << "04:10" << 10.0 << 100.0 << -20.0 << 100.0 << "03:50";
    // 50 + 25 = 75 is minute 15 of the next hour. The release is 600 px to the right of the
    // centre, at x = 780 on the surface, so the last moves arrive only through the grab.
    QTest::newRow("let go outside the window")
        << "03:50" << 50.0 << 100.0 << 25.0 << 600.0 << "04:15";
    QTest::newRow("short hand") << "03:00" << 15.0 << 60.0 << 20.0 << 60.0 << "07:00";
    QTest::newRow("between the hands") << "03:00" << 7.5 << 60.0 << 20.0 << 60.0 << "03:00";
}

void HandDragX11Test::dragOnRealServer() {
    QFETCH(QString, before);
    QFETCH(double, pressAt);
    QFETCH(double, pressRadius);
    QFETCH(double, turn);
    QFETCH(double, endRadius);
    QFETCH(QString, after);
    auto form = startedAt(before + ":00");
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const MainWindowControls& c = form->controls();

    // The dial's centre is at (180, 200) on the surface.
    const auto screenPoint = [&](double minutes, double radius) {
        const double radians = qDegreesToRadians(minutes * 6 - 90);
        // xdotool takes whole pixels of the screen, so the point is rounded and mapped from the
        // surface to global coordinates.
        const QPoint at = c.surface->mapToGlobal(QPoint(qRound(180 + radius * std::cos(radians)),
                                                        qRound(200 + radius * std::sin(radians))));
        return QStringList{QString::number(at.x()), QString::number(at.y())};
    };
    // The whole drag becomes one chain of commands for a single run of xdotool.
    QStringList script = QStringList{"mousemove"} + screenPoint(pressAt, pressRadius);
    // Gives the window a tenth of a second to see the pointer arrive before the button goes down.
    script << "sleep"
           << "0.1"
           << "mousedown"
           << "1";
    // Steps of a minute at most, so that the way round stays clear when the hand crosses 12.
    const int steps = int(std::ceil(std::abs(turn)));
    for (int i = 1; i <= steps; ++i) {
        const double part = double(i) / steps;
        // The pause after each move lets the window take them one at a time; several merged into
        // one long jump could lose the direction of the turn.
        script << "mousemove"
               << screenPoint(pressAt + turn * part, pressRadius + (endRadius - pressRadius) * part)
               << "sleep"
               << "0.02";
    }
    script << "mouseup"
           << "1";

    QProcess xdotool;
    xdotool.start(XDOTOOL, script);
    QVERIFY(xdotool.waitForStarted());
    // Keeps the event loop running while xdotool works. QProcess::waitForFinished() would block
    // it, and the window would get none of the moves until the end.
    QTRY_VERIFY_WITH_TIMEOUT(xdotool.state() == QProcess::NotRunning, 20000);
    QCOMPARE(xdotool.exitCode(), 0);
    // Whatever the server still has on its way.
    QTest::qWait(200);
    // The boxes show what the drag set, while handsTime() below tells it without leading zeros.
    QCOMPARE(c.hourBox->text() + ":" + c.minuteBox->text(), after);
    QCOMPARE(form->handsTime(),
             QString("%1じ %2ふん").arg(after.left(2).toInt()).arg(after.right(2).toInt()));
}

QTEST_MAIN(HandDragX11Test)
#include "tst_handdrag_x11.moc"
