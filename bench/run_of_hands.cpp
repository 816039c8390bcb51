// Times a full turn of the hands, 720 one-minute steps, in the real window, and reports the
// wall time, its ratio to the 3.6 s that the 5 ms pauses take, and the CPU time used.
#include "app/mainwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <ctime>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    MainWindow window([] { return QStringLiteral("10:30:00"); });
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;

    QElapsedTimer wall;
    std::clock_t cpuStart = 0;
    double seconds = 0, cpuSeconds = 0;
    QTimer::singleShot(0, &window, [&] {
        window.setQuestionMinutes(10 * 60 + 30);
        cpuStart = std::clock();
        wall.start();
        window.animateToQuestion();
        seconds = wall.nsecsElapsed() / 1e9;
        cpuSeconds = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        QApplication::quit();
    });
    QApplication::exec();

    std::printf(
        "platform %s: 720 steps in %.3f s, ratio %.3f to 3.6 s, CPU %.3f s (%.1f %% of wall)\n",
        qPrintable(QGuiApplication::platformName()), seconds, seconds / 3.6, cpuSeconds,
        100 * cpuSeconds / seconds);
    return 0;
}
