// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

// A long morning of use in a few seconds: random actions on the real window (buttons, check
// boxes, options, menus, the colour dialog, the version window, typing and pasting into the
// boxes), with pauses that take no time, reporting the resident memory as it goes. It runs
// outside the tests; tst_monkey runs the same actions with checks.
// Usage: bench_soak [ACTIONS [SEED]]   (10,000 actions unless given)
#include "app/toolkitsetup.h"
#include "monkey.h"

#include <QTest>
#include <QTime>

#include <unistd.h>

#include <cstdio>
#include <fstream>

namespace {

double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    setUpToolkit(app);
    const long actions = argc > 1 ? std::atol(argv[1]) : 10'000;
    const quint32 seed = argc > 2 ? quint32(std::atol(argv[2])) : 1;
    FakePauseClock clock;
    ui::Scheduler scheduler(ui::platformWaiting(), &clock);

    MainWindow window([] { return QTime::currentTime().toString(QStringLiteral("hh:mm:ss")); },
                      nullptr, nullptr, &scheduler);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;

    std::printf("platform %s, seed %u: resident %.1f MiB after start-up\n",
                qPrintable(QGuiApplication::platformName()), seed, residentMiB());
    Monkey monkey(window, seed);
    for (long done = 1; done <= actions; ++done) {
        monkey.act();
        if (done == 1'000 || done % 10'000 == 0)
            std::printf("after %ld actions: resident %.1f MiB\n", done, residentMiB());
        std::fflush(stdout);
    }
    return 0;
}
