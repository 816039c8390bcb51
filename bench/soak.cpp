// A long morning of use in a few seconds: random actions on the real window (buttons, check
// boxes, options, menus, the colour dialog, the version window, typing and pasting into the
// boxes), with pauses that take no time, reporting the resident memory as it goes.
// Usage: bench_soak [ACTIONS [SEED]]   (10,000 actions unless given)
#include "app/form1.h"
#include "app/toolkitsetup.h"
#include "ui/pause.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

#include <unistd.h>

#include <cstdio>
#include <fstream>

namespace {

// Pauses hand the window its events and then take no time.
class InstantPauseClock : public ui::PauseClock {
public:
    std::chrono::nanoseconds elapsed() override { return now_; }
    void waitHandlingEvents(std::chrono::nanoseconds duration) override {
        QCoreApplication::processEvents();
        now_ += duration;
    }

private:
    std::chrono::nanoseconds now_{0};
};

double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

const QStringList awkwardTexts = {"",   "0",    "7",   "13",    "20",  "-1", "12.5", "1e3",
                                  "ab", "３０", " 7",  "99999", "59",  "60", "00",   "-",
                                  "\t", "😀",   "0x1", "007",   "123", "5",  "45",   "11"};

class Monkey {
public:
    Monkey(Form1& window, quint32 seed)
        : window_(window)
        , random_(seed) {
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
            if (button->objectName() != QLatin1String("Command1")) // おわる ends the run
                buttons_ << button;
        for (const char* name : {"Text1", "Text2", "Text4", "Text5"})
            boxes_ << window.findChild<QLineEdit*>(QLatin1String(name));
        for (const char* name : {"mnuAni", "mnuL1", "mnuL2", "mnuL3", "mnuL4", "mnuco", "mnuvar"})
            actions_ << window.findChild<QAction*>(QLatin1String(name));
    }

    void act() {
        const int kind = int(random_.bounded(10));
        if (kind < 6)
            clickSomeButton();
        else if (kind < 8)
            typeIntoSomeBox();
        else if (kind < 9)
            triggerSomeMenuItem();
        else
            QCoreApplication::processEvents();
    }

private:
    template <typename T> T pick(const QList<T>& list) {
        return list.at(int(random_.bounded(quint32(list.size()))));
    }

    void clickSomeButton() {
        QAbstractButton* button = pick(buttons_);
        if (button->isVisible() && button->isEnabled())
            button->click();
    }

    void typeIntoSomeBox() {
        QLineEdit* box = pick(boxes_);
        if (random_.bounded(2) == 0) {
            box->setText(pick(awkwardTexts));
            return;
        }
        box->selectAll();
        for (char32_t character : pick(awkwardTexts).toUcs4()) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                            QString::fromUcs4(&character, 1));
            QCoreApplication::sendEvent(box, &press);
        }
    }

    void triggerSomeMenuItem() {
        QAction* action = pick(actions_);
        if (action->objectName() == QLatin1String("mnuco")) {
            const bool accept = random_.bounded(2) == 0;
            const QColor colour = QColor::fromRgb(random_.generate() | 0xff000000u);
            QTimer::singleShot(0, &window_, [accept, colour] {
                if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
                    dialog->setCurrentColor(colour);
                    accept ? dialog->accept() : dialog->reject();
                }
            });
        }
        action->trigger();
        if (action->objectName() == QLatin1String("mnuvar"))
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == QLatin1String("FrmVer"))
                    top->close();
    }

    Form1& window_;
    QRandomGenerator random_;
    QList<QAbstractButton*> buttons_;
    QList<QLineEdit*> boxes_;
    QList<QAction*> actions_;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    setUpToolkit(app);
    const long actions = argc > 1 ? std::atol(argv[1]) : 10'000;
    const quint32 seed = argc > 2 ? quint32(std::atol(argv[2])) : 1;
    InstantPauseClock clock;
    ui::setPauseClock(&clock);

    Form1 window([] { return QTime::currentTime().toString(QStringLiteral("hh:mm:ss")); });
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;

    std::printf("platform %s, seed %u: resident %.1f MiB after start-up\n",
                qPrintable(QGuiApplication::platformName()), seed, residentMiB());
    Monkey monkey(window, seed);
    for (long done = 1; done <= actions; ++done) {
        monkey.act();
        QCoreApplication::processEvents();
        if (done == 1'000 || done % 10'000 == 0)
            std::printf("after %ld actions: resident %.1f MiB\n", done, residentMiB());
        std::fflush(stdout);
    }
    ui::setPauseClock(nullptr);
    return 0;
}
