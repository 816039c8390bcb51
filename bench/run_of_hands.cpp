// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

// Times a full turn of the hands, 720 one-minute steps, in the real window, waiting nested as on
// the desktop and resumable as in the browser, and reports the wall time, its ratio to the 3.6 s
// that the 5 ms pauses take, and the CPU time used.
#include "measure.h"

#include "app/mainwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    ui::Scheduler scheduler(ui::Waiting::Nested);
    MainWindow window([] { return QStringLiteral("10:30:00"); }, nullptr, nullptr, &scheduler);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;

    QTimer::singleShot(0, &window, [&] {
        window.setQuestionMinutes(10 * 60 + 30);
        for (const auto& [way, name] : {std::pair{ui::Waiting::Nested, "nested"},
                                        std::pair{ui::Waiting::Resumable, "resumable"}}) {
            window.controls().hourBox->setText(QStringLiteral("10"));
            window.controls().minuteBox->setText(QStringLiteral("30"));
            QElapsedTimer wall;
            const double cpuStart = processCpuSeconds();
            wall.start();
            runHands(window, scheduler, way);
            const double seconds = wall.nsecsElapsed() / 1e9;
            const double cpuSeconds = processCpuSeconds() - cpuStart;
            std::printf("platform %s, waiting %s: 720 steps in %.3f s, ratio %.3f to 3.6 s, CPU "
                        "%.3f s (%.1f %% of wall)\n",
                        qPrintable(QGuiApplication::platformName()), name, seconds, seconds / 3.6,
                        cpuSeconds, 100 * cpuSeconds / seconds);
        }
        QApplication::quit();
    });
    return QApplication::exec();
}
