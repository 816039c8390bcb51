// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

// The performance report: each figure of ミルトカ beside its floor, measured in the same run on
// the same X server, as a Markdown table. Run it under X (bench/run.sh starts an Xvfb).
//
// Without arguments it is the driver; the other modes are the children it starts.
#include "floors.h"
#include "measure.h"

#include "app/mainwindow.h"
#include "app/toolkitsetup.h"
#include "ui/surface.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPaintEvent>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QtMath>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

namespace {

// Compares the program with its floors in separate processes, so that no figure includes the
// driver's own work. The driver first launches windows and watches them through Xlib, then starts
// this same executable again with a mode argument and reads the "name value" lines that the child
// prints. Rows are printed as their figures become ready. The names printed by the children and
// those looked up by the driver must agree, since a name not found counts as 0. This length of
// time is shared by both CPU children and by the driver's percentages.
constexpr double cpuSeconds = 10;

// Sorts its own copy, so the caller's list keeps its order. The list must not be empty; with an
// even count the upper middle value is taken: 1, 2, 3, 4 gives 3.
double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// --- the children ---

class RepaintCounter : public QObject {
public:
    // Adds up the rectangles of the region rather than its bounding box, so that two small distant
    // repaints do not count as one large one. Returning false lets the event go on to the widget,
    // which still paints.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            for (const QRect& rect : static_cast<QPaintEvent*>(event)->region())
                pixels += double(rect.width()) * rect.height();
        return false;
    }
    double pixels = 0;
};

int runMode(int mode) {
    MainWindow window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    // The number is used as an index unchecked, so it must be that of an existing option.
    window.controls().modeOptions[std::size_t(mode)]->click();
    RepaintCounter counter;
    // The repaint caused by the change of mode happens in this second, before the counter is
    // installed.
    QTest::qWait(1000);
    window.controls().surface->installEventFilter(&counter);
    const double cpu = cpuSecondsOver(cpuSeconds);
    // The counter also sees the settling second that cpuSecondsOver runs first, so the pixels are
    // spread over 10 + 1 = 11 seconds, while the CPU time covers only 10.
    std::printf("cpu %.6f\npixels %.0f\n", cpu, counter.pixels / (cpuSeconds + 1));
    return 0;
}

int runHands() {
    ui::Scheduler scheduler(ui::Waiting::Nested);
    MainWindow window([] { return QStringLiteral("10:30:00"); }, nullptr, nullptr, &scheduler);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    QTest::qWait(500);

    // Turns of the hands and loops of sleeps, in turns, so that both see the same machine.
    window.setQuestionMinutes(10 * 60 + 30);
    QElapsedTimer wall;
    QList<double> runs, runCpuShares, resumableRuns, resumableCpuShares, sleeps;
    // Puts the boxes back to the question's time before the clocks start, so that each run has the
    // same full turn ahead. The CPU share is a fraction of the wall time: 0.18 s used in 3.6 s
    // gives 0.05.
    const auto timeRun = [&](ui::Waiting way, QList<double>& times, QList<double>& cpuShares) {
        window.controls().hourBox->setText(QStringLiteral("10"));
        window.controls().minuteBox->setText(QStringLiteral("30"));
        wall.start();
        const double cpuStart = processCpuSeconds();
        runHands(window, scheduler, way);
        const double seconds = wall.nsecsElapsed() / 1e9;
        times << seconds;
        cpuShares << (processCpuSeconds() - cpuStart) / seconds;
    };
    for (int turn = 0; turn < 3; ++turn) {
        timeRun(ui::Waiting::Nested, runs, runCpuShares);
        timeRun(ui::Waiting::Resumable, resumableRuns, resumableCpuShares);

        wall.restart();
        // Nominally 720 × 5 ms = 3.6 s, but a sleep may last longer than asked, so the floor is
        // timed rather than calculated.
        for (int i = 0; i < 720; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        sleeps << wall.nsecsElapsed() / 1e9;
    }
    std::printf("run %.6f\nruncpu %.6f\nresumable %.6f\nresumablecpu %.6f\nsleeps %.6f\n",
                median(runs), median(runCpuShares), median(resumableRuns),
                median(resumableCpuShares), median(sleeps));

    // One placing of the hands with the repaint it causes, the minute going round and round.
    QList<double> times;
    for (int i = 0; i < 600; ++i) {
        // Whatever the new text sets off is handled before the clock restarts, leaving only the
        // hands and their repaint in the timed part.
        window.controls().minuteBox->setText(QString::number(i % 60));
        QCoreApplication::processEvents();
        wall.restart();
        window.setHands();
        QCoreApplication::processEvents(); // the repaint of what the hands left and entered
        times << wall.nsecsElapsed() / 1e3;
    }
    std::printf("sethands %.3f\n", median(times));

    // One move of the long hand held by the pointer, the boxes, the hands and the repaint with it:
    // from 6 o'clock, round and round a minute a move.
    QWindow* handle = window.windowHandle();
    // Turns a minute into a point 100 from the dial's centre: 30 gives 180 − 90 = 90 degrees,
    // which is (180, 300), straight below. The point is then mapped from the surface to the
    // window, because the mouse events are sent to the window's handle.
    const auto onDial = [&](double minutes) {
        const double radians = qDegreesToRadians(minutes * 6 - 90);
        return window.controls().surface->mapTo(
            &window,
            QPoint(qRound(180 + 100 * std::cos(radians)), qRound(200 + 100 * std::sin(radians))));
    };
    // Sets the long hand to 6 o'clock, where the press that follows takes hold of it.
    window.controls().minuteBox->setText(QStringLiteral("30"));
    window.setHands();
    QTest::mousePress(handle, Qt::LeftButton, {}, onDial(30));
    times.clear();
    // Minutes beyond 60 need no wrapping, as the sine and cosine repeat: 90 gives the same point
    // as 30.
    for (int i = 1; i <= 600; ++i) {
        wall.restart();
        QTest::mouseMove(handle, onDial(30 + i)); // handles the events, the repaint among them
        times << wall.nsecsElapsed() / 1e3;
    }
    QTest::mouseRelease(handle, Qt::LeftButton, {}, onDial(30));
    std::printf("dragmove %.3f\n", median(times));
    return 0;
}

// --- the driver ---

struct Child {
    QString program;
    QStringList arguments;
};

// Both paths are set in main before drive runs; this one lets childFigures start the same
// executable again.
QString self;
QString miltoka;

// Starts the child and waits for its top-level window to map and then to show more than one
// colour; the milliseconds from the start to that frame, and the child's resident memory a
// little later. The child is ended afterwards.
struct Launch {
    // Stays 0 if no frame was seen within the ten seconds that launch allows.
    double firstFrameMs = 0;
    double residentMiB = 0;
};

// Takes the top left pixel as the background and looks at every third pixel in each direction,
// stopping at the first that differs. A window painted in one colour therefore does not yet count
// as showing its content.
bool showsMoreThanOneColour(Display* display, Window window) {
    XWindowAttributes attributes{};
    // The image may be asked for only while the window is viewable; otherwise XGetImage raises an
    // X error, which by default ends the driver.
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    XImage* image = XGetImage(display, window, 0, 0, unsigned(attributes.width),
                              unsigned(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return false;
    const unsigned long first = XGetPixel(image, 0, 0);
    bool varied = false;
    for (int y = 0; y < image->height && !varied; y += 3)
        for (int x = 0; x < image->width && !varied; x += 3)
            varied = XGetPixel(image, x, y) != first;
    XDestroyImage(image);
    return varied;
}

// Reads the kernel's figure, given in kB: a line with 52224 kB gives 51 MiB. Returns 0 if the
// status file cannot be opened or has no such line.
double residentMiB(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

Launch launch(Display* display, const Child& child, double memoryAfterSeconds) {
    // Selected before the child starts, so that the mapping of its window cannot be missed. The
    // sync then discards events still queued, such as those of the child launched before.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    // Started before the process, so the time includes creating it and loading its libraries.
    clock.start();
    process.start(child.program, child.arguments);
    Launch result;
    Window mapped = 0;
    while (clock.elapsed() < 10000) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            // Takes the first window that is managed by the window manager and at least 300 wide,
            // passing over popups and small helper windows; later windows do not replace it.
            if (event.type == MapNotify && !event.xmap.override_redirect && !mapped) {
                XWindowAttributes attributes{};
                XGetWindowAttributes(display, event.xmap.window, &attributes);
                if (attributes.width >= 300)
                    mapped = event.xmap.window;
            }
        }
        if (mapped && showsMoreThanOneColour(display, mapped)) {
            result.firstFrameMs = clock.nsecsElapsed() / 1e6;
            break;
        }
        // Keeps the polling from taking the processor from the child, at the cost of finding the
        // frame slightly late.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // The wait counts from the first frame, not from the start of the process. The memory must be
    // read before the kill, while the process still has its status file.
    if (memoryAfterSeconds > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(int(memoryAfterSeconds * 1000)));
        result.residentMiB = residentMiB(process.processId());
    }
    process.kill();
    // Waits for the end so that the next launch does not share the machine with this child.
    process.waitForFinished();
    XSelectInput(display, DefaultRootWindow(display), NoEventMask);
    return result;
}

// Runs this executable in the given mode and waits up to two minutes for it. A line such as "cpu
// 0.012345" becomes one entry; lines that do not split into exactly two parts, like the empty one
// after the last newline, are skipped.
QMap<QString, double> childFigures(const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(self, arguments);
    process.waitForFinished(120000);
    QMap<QString, double> figures;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 2)
            figures[QString::fromLatin1(parts[0])] = parts[1].toDouble();
    }
    return figures;
}

// A figure that misses its target says so in its target's column, where the reason is written
// beside it in docs/performance.md.
void row(const char* what, const QString& floor, const QString& ours, const QString& ratio,
         const char* target, bool met = true) {
    std::printf("| %s | %s | %s | %s | %s%s |\n", what, qPrintable(floor), qPrintable(ours),
                qPrintable(ratio), target, met ? "" : " **missed**");
    // Shows each row at once even when the output goes to a pipe or file, where it would otherwise
    // be buffered.
    std::fflush(stdout);
}

QString number(double value, int decimals) {
    return QString::number(value, 'f', decimals);
}

int drive() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "bench_report needs an X server\n");
        return 1;
    }
    const Child plainFloor{self, {QStringLiteral("--floor-plain")}};
    const Child fontFloor{self, {QStringLiteral("--floor-fonts")}};
    const Child program{miltoka, {}};

    std::printf("| | floor | ミルトカ | ratio | target |\n|---|---|---|---|---|\n");

    // Launches of the floor and of ミルトカ, taken in turns so that both see the same machine.
    const auto launchesInTurn = [display, &program](const Child& floor, int runs,
                                                    double memoryAfterSeconds, auto figure,
                                                    const char* what, const char* unit,
                                                    double maxRatio, const char* target) {
        QList<double> floorFigures, figures;
        for (int i = 0; i < runs; ++i) {
            floorFigures << figure(launch(display, floor, memoryAfterSeconds));
            figures << figure(launch(display, program, memoryAfterSeconds));
        }
        // The target is judged on the ratio of the medians, so one slow launch among many does not
        // decide it.
        const double floorMedian = median(floorFigures), ours = median(figures);
        row(what, number(floorMedian, 1) + unit, number(ours, 1) + unit,
            number(ours / floorMedian, 2), target, ours / floorMedian <= maxRatio);
    };
    // A memory delay of 0 makes launch skip that reading and end the child as soon as its frame is
    // seen.
    launchesInTurn(
        plainFloor, 15, 0, [](const Launch& run) { return run.firstFrameMs; },
        "launch → first painted frame", " ms", 1.25, "≤ 1.25");
    launchesInTurn(
        fontFloor, 3, 3, [](const Launch& run) { return run.residentMiB; },
        "resident memory 3 s after start", " MiB", 1.15,
        "≤ 1.15 (floor: one label in each of the three fonts)");
    XCloseDisplay(display);

    // The clock mode beside the cached face, in turns.
    QList<double> faceCpus, clockCpus;
    double clockPixels = 0;
    for (int turn = 0; turn < 3; ++turn) {
        faceCpus << childFigures({QStringLiteral("--floor-face")}).value("cpu");
        const QMap<QString, double> figures =
            childFigures({QStringLiteral("--mode"), QStringLiteral("1")});
        clockCpus << figures.value("cpu");
        // Only the last turn's pixels are kept, unlike the CPU times, whose median is taken.
        clockPixels = figures.value("pixels");
    }
    // For example, 0.05 s of CPU over 10 s is shown as 0.500 %.
    const auto percent = [](double cpu) { return number(100 * cpu / cpuSeconds, 3) + " %"; };
    // Measures its mode once, when the row is printed, and gives no ratio because the floor is 0.
    const auto restingRow = [&percent](int mode, const char* name) {
        const double cpu =
            childFigures({QStringLiteral("--mode"), QString::number(mode)}).value("cpu");
        row(qPrintable(QStringLiteral("CPU over %1 s, %2 mode").arg(cpuSeconds).arg(name)), "0",
            percent(cpu), QString(), "nothing at rest");
    };
    restingRow(0, "practice");
    row(qPrintable(QStringLiteral("CPU over %1 s, clock mode").arg(cpuSeconds)),
        percent(median(faceCpus)), percent(median(clockCpus)),
        number(median(clockCpus) / median(faceCpus), 2), "≤ 0.3 (floor: cached face, hands 10×/s)",
        median(clockCpus) / median(faceCpus) <= 0.3);
    restingRow(2, "quiz");
    row("pixels repainted per clock-mode second", "", number(clockPixels, 0), "", "");

    const QMap<QString, double> hands = childFigures({QStringLiteral("--hands")});
    // Both conditions must hold: the run may take at most 2 % longer than the bare sleeps and use
    // at most a tenth of its wall time as CPU.
    row("the 720-step run", number(hands.value("sleeps"), 3) + " s (720 sleeps of 5 ms)",
        number(hands.value("run"), 3) + " s, CPU " + number(100 * hands.value("runcpu"), 1) +
            " % of wall",
        number(hands.value("run") / hands.value("sleeps"), 3), "≤ 1.02, CPU ≤ 10 %",
        hands.value("run") / hands.value("sleeps") <= 1.02 && hands.value("runcpu") <= 0.1);
    row("the same run waiting resumable", "",
        number(hands.value("resumable"), 3) + " s, CPU " +
            number(100 * hands.value("resumablecpu"), 1) + " % of wall",
        number(hands.value("resumable") / hands.value("sleeps"), 3), "as in the browser");
    row("one setHands with its repaint", "", number(hands.value("sethands"), 0) + " µs", "", "");
    row("one move of a held hand: boxes, hands, repaint", "",
        number(hands.value("dragmove"), 0) + " µs", "", "");
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode.isEmpty() || mode == QLatin1String("--miltoka")) {
        // The driver shows no window, so the core application is enough; it must live until drive
        // returns, as the child processes are handled through it.
        QCoreApplication app(argc, argv);
        self = QCoreApplication::applicationFilePath();
        miltoka = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(MILTOKA_PROGRAM);
        return drive();
    }
    QApplication app(argc, argv);
    // The floors and the program's own window get the same toolkit set-up, so it does not account
    // for a difference between them.
    setUpToolkit(app);
    if (mode == QLatin1String("--floor-plain"))
        return runPlainFloor();
    if (mode == QLatin1String("--floor-fonts"))
        return runFontFloor();
    if (mode == QLatin1String("--floor-face"))
        return runCachedFaceFloor(cpuSeconds);
    // Without a number after it, this mode falls through to the usage message and exit code 2.
    if (mode == QLatin1String("--mode") && argc > 2)
        return runMode(QString::fromLocal8Bit(argv[2]).toInt());
    if (mode == QLatin1String("--hands"))
        return runHands();
    std::fprintf(stderr, "usage: bench_report [--miltoka PROGRAM]\n");
    return 2;
}
