// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindowfixture.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

// Xlib's macros clash with Qt's names, so Xlib comes after Qt.
#include <X11/Xlib.h>

#include "speech/x11speechplatform.h"

#include "speech/readaloud.h"

#include <chrono>
#include <cstring>
#include <deque>

using namespace std::chrono_literals;

namespace {

// A window titled Quibrane that answers the speak messages only while `answering` is set, and
// answers the one it last left unanswered as soon as it is set.
class OnDemandSpeechWindow {
public:
    OnDemandSpeechWindow()
        : display_(XOpenDisplay(nullptr))
        , window_(XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 40, 40, 0, 0, 0))
        , readable_(ConnectionNumber(display_), QSocketNotifier::Read) {
        XStoreName(display_, window_, "Quibrane");
        XSelectInput(display_, window_, StructureNotifyMask);
        XMapWindow(display_, window_);
        XSync(display_, False);
        QObject::connect(&readable_, &QSocketNotifier::activated, [this] { pump(); });
        // Xlib may have read a message into its queue already, where the socket does not show it.
        QObject::connect(&poll_, &QTimer::timeout, [this] { pump(); });
        poll_.start(10);
    }
    ~OnDemandSpeechWindow() { XCloseDisplay(display_); }

    Window id() const { return window_; }
    void setAnswering(bool answering) {
        answering_ = answering;
        if (answering_ && pending_.message_type)
            answer(pending_);
        pending_ = {};
    }
    int received = 0;

private:
    void pump() {
        while (XPending(display_)) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type != ClientMessage)
                continue;
            ++received;
            if (answering_)
                answer(event.xclient);
            else
                pending_ = event.xclient;
        }
    }
    void answer(const XClientMessageEvent& speak) {
        XEvent event;
        std::memset(&event, 0, sizeof event);
        event.xclient.type = ClientMessage;
        event.xclient.window = Window(speak.data.l[0]);
        event.xclient.message_type = XInternAtom(display_, "_QUIBRANE_DONE", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(window_);
        event.xclient.data.l[1] = speak.data.l[1];
        XSendEvent(display_, Window(speak.data.l[0]), False, NoEventMask, &event);
        XFlush(display_);
    }

    Display* display_;
    Window window_;
    QSocketNotifier readable_;
    QTimer poll_;
    bool answering_ = false;
    XClientMessageEvent pending_{};
};

// A window titled Quibrane that treats the speech messages as a hostile or broken speech
// program might. Those that answer read the clipboard first, as the speech program does, and
// note what they read.
class HostileSpeechWindow {
public:
    enum Kind {
        Flooding,          // sends answers with made-up tokens to the answer window, nonstop
        AnsweringLate,     // answers each text after `delay`, past the wait
        AnsweringSlowly,   // answers each text after `delay`, within the wait but not in time
        WrongToken,        // answers each text with a token of its own
        AnsweringAhead,    // answers each text, and at once the next token too
        NewWindowEachText, // never answers, and opens a new window for every text
        IgnoringEmpty,     // answers each text with something to say after `delay`, never the
                           // empty one
    };

    HostileSpeechWindow(Kind kind, std::chrono::milliseconds delay)
        : kind_(kind)
        , delay_(delay)
        , display_(XOpenDisplay(nullptr))
        , readable_(ConnectionNumber(display_), QSocketNotifier::Read) {
        openWindow();
        QObject::connect(&readable_, &QSocketNotifier::activated, [this] { pump(); });
        QObject::connect(&poll_, &QTimer::timeout, [this] { pump(); });
        poll_.start(5);
        QObject::connect(&flood_, &QTimer::timeout, [this] { flood(); });
    }
    ~HostileSpeechWindow() { XCloseDisplay(display_); }

    QStringList read; // the clipboard's text at each speech message

    // Sends the last answer window that many answers with made-up tokens, at once.
    void burst(int count) {
        for (int i = 0; i < count; ++i)
            answer(long(QRandomGenerator::global()->generate() & 0x7fffffff));
    }

private:
    void openWindow() {
        if (window_)
            XDestroyWindow(display_, window_);
        window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 40, 40, 0, 0, 0);
        XStoreName(display_, window_, "Quibrane");
        XMapWindow(display_, window_);
        XSync(display_, False);
    }

    void pump() {
        while (XPending(display_)) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == ClientMessage)
                received(event.xclient);
            else if (event.type == SelectionNotify)
                clipboardRead(event.xselection);
        }
    }

    void received(const XClientMessageEvent& speak) {
        answerWindow_ = Window(speak.data.l[0]);
        const long token = speak.data.l[1];
        switch (kind_) {
        case Flooding:
            flood_.start(1);
            return;
        case NewWindowEachText:
            openWindow();
            return;
        case WrongToken:
            answer(token ^ 0x5a5a);
            return;
        default:
            break;
        }
        pendingTokens_.push_back(token);
        XConvertSelection(display_, XInternAtom(display_, "CLIPBOARD", False),
                          XInternAtom(display_, "UTF8_STRING", False),
                          XInternAtom(display_, "_HOSTILE_TEXT", False), window_, CurrentTime);
        XFlush(display_);
    }

    void clipboardRead(const XSelectionEvent& selection) {
        QString text;
        if (selection.property != None) {
            Atom type;
            int format;
            unsigned long count, remaining;
            unsigned char* data = nullptr;
            XGetWindowProperty(display_, window_, selection.property, 0, 1 << 16, True,
                               AnyPropertyType, &type, &format, &count, &remaining, &data);
            if (data) {
                text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(count));
                XFree(data);
            }
        }
        read << text;
        if (pendingTokens_.empty())
            return;
        const long token = pendingTokens_.front();
        pendingTokens_.pop_front();
        if (kind_ == IgnoringEmpty && text.isEmpty())
            return;
        if (kind_ == AnsweringLate || kind_ == AnsweringSlowly || kind_ == IgnoringEmpty) {
            QTimer::singleShot(delay_, &poll_, [this, token] { answer(token); });
            return;
        }
        answer(token);
        if (kind_ == AnsweringAhead)
            answer(token + 1); // the next text's, were tokens counted up
    }

    void flood() {
        for (int i = 0; i < 500; ++i)
            answer(long(QRandomGenerator::global()->generate() & 0x7fffffff));
    }

    void answer(long token) {
        XEvent event;
        std::memset(&event, 0, sizeof event);
        event.xclient.type = ClientMessage;
        event.xclient.window = answerWindow_;
        event.xclient.message_type = XInternAtom(display_, "_QUIBRANE_DONE", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(window_);
        event.xclient.data.l[1] = token;
        XSendEvent(display_, answerWindow_, False, NoEventMask, &event);
        XFlush(display_);
    }

    Kind kind_;
    std::chrono::milliseconds delay_;
    Display* display_;
    Window window_ = 0;
    Window answerWindow_ = 0;
    QSocketNotifier readable_;
    QTimer poll_;
    QTimer flood_;
    std::deque<long> pendingTokens_;
};

// How long one text takes to hand over, in milliseconds.
qint64 timeToSpeak(speech::X11SpeechPlatform& platform, const std::u16string& text) {
    QElapsedTimer timer;
    timer.start();
    const speech::WindowHandle window = platform.findWindow(u"Quibrane");
    platform.setClipboardText(text);
    platform.notify(window);
    return timer.elapsed();
}

} // namespace

// The real X11 bridge and the real speech program, on the X server that run_under_xvfb.sh
// starts. The speech program runs in its logging mode: one line per text it received.
class SpeechX11Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void readButtonHandsPhraseThenEmptyText();
    void withoutSpeechProgramClipboardIsKept();
    void speechProgramThatNeverAnswersIsNotWaitedForLong();
    void unansweringWindowCostsOneWait();
    void windowThatFailedOnceIsNotWaitedForAgain();
    void hostileWindowCostsAtMostOneWait_data();
    void hostileWindowCostsAtMostOneWait();
    void exitButtonEndsProgramDuringFlood();
    void slowWindowGetsEveryReading();
    void answeringWindowCostsOneAnswerPerReading_data();
    void answeringWindowCostsOneAnswerPerReading();
    void firstSpeechWindowKeptWhileItLives();
    void memoryAfterABurstOfAnswersIsGivenBack();
    void lookupDoesNotGrowWithTheDesktop();
    void firstLookupAmongManyNewWindowsIsShort();
    void speechWindowTakingAGoneWindowsNumberIsFound();

    void cleanup();
    // Last: it ends the program's event loops for good.
    void exitButtonGoesThroughDuringWait();

private:
    QStringList logLines() const;
    QString focusedWindowName() const;
    // Whether the speech window lies above the form in the stacking order.
    bool speechWindowIsAbove(const QWidget* form) const;

    QTemporaryDir dir_;
    QProcess quibrane_;
};

void SpeechX11Test::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    QVERIFY(dir_.isValid());
}

QStringList SpeechX11Test::logLines() const {
    QFile log(dir_.filePath("spoken.log"));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(log.readAll()).split('\n');
    lines.removeLast(); // after the last line's end
    return lines;
}

QString SpeechX11Test::focusedWindowName() const {
    QProcess xdotool;
    xdotool.start("xdotool", {"getwindowfocus", "getwindowname"});
    xdotool.waitForFinished(5000);
    return QString::fromUtf8(xdotool.readAllStandardOutput()).trimmed();
}

void SpeechX11Test::readButtonHandsPhraseThenEmptyText() {
    quibrane_.start(QUIBRANE_PATH, {"--log", dir_.filePath("spoken.log")});
    QVERIFY(quibrane_.waitForStarted());
    QProcess search;
    QTRY_VERIFY_WITH_TIMEOUT((search.start("xdotool", {"search", "--name", "^Quibrane$"}),
                              search.waitForFinished(), search.exitCode() == 0),
                             5000);

    auto form = startedAt("07:05:00");
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QGuiApplication::clipboard()->setText("what the user had");

    form->controls().readButton->click();
    // The time's notification returns only once the speech program has taken it; the empty
    // text, which asks nothing, is not waited for.
    QCOMPARE(logLines().value(0), QString("07時　05分\\"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString(""));
    QTRY_COMPARE(logLines(), QStringList({"07時　05分\\", ""}));
    // Without a window manager the speech window is raised, and the keyboard stays here.
    QTRY_VERIFY(speechWindowIsAbove(form.get()));
    QVERIFY(focusedWindowName() != QString("Quibrane"));

    form->controls().minuteBox->setText("00");
    form->controls().readButton->click();
    QTRY_COMPARE(logLines(), QStringList({"07時　05分\\", "", "07時\\", ""}));
}

void SpeechX11Test::withoutSpeechProgramClipboardIsKept() {
    auto form = startedAt("07:05:00");
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QGuiApplication::clipboard()->setText("what the user had");
    form->controls().readButton->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("what the user had"));
}

// A window with the speech program's title that ignores the notification, as a hung speech
// program would: the read-aloud comes back after one wait, and the clipboard holds the last
// text.
void SpeechX11Test::speechProgramThatNeverAnswersIsNotWaitedForLong() {
    QWidget hung;
    hung.setWindowTitle("Quibrane");
    hung.show();
    QVERIFY(QTest::qWaitForWindowExposed(&hung));
    auto form = startedAt("07:05:00");
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QElapsedTimer timer;
    timer.start();
    form->controls().readButton->click(); // the time, waited for 2 s; the empty text, not at all
    QVERIFY2(timer.elapsed() < 2500, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString(""));
}

// With a speech window that never answers: the first text waits the whole time, the next
// ones not at all, so that clicks are answered at once.
void SpeechX11Test::unansweringWindowCostsOneWait() {
    QWidget hung;
    hung.setWindowTitle("Quibrane");
    hung.show();
    QVERIFY(QTest::qWaitForWindowExposed(&hung));
    auto form = std::make_unique<MainWindow>([] { return QStringLiteral("07:05:00"); },
                                             std::make_unique<speech::X11SpeechPlatform>(300ms));
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // A click on すすむ during the wait is held back and comes once the wait is over.
    QTimer::singleShot(100ms,
                       [&] { QTest::mouseClick(form->controls().forwardButton, Qt::LeftButton); });
    QElapsedTimer timer;
    timer.start();
    form->controls().readButton->click(); // the time, then the empty text
    const qint64 first = timer.restart();
    QVERIFY2(first >= 300 && first < 600, qPrintable(QString::number(first)));
    QCOMPARE(form->controls().minuteBox->text(), QString("05"));
    QTRY_COMPARE(form->controls().minuteBox->text(), QString("06"));
    timer.restart();
    form->controls().readButton->click();
    QVERIFY2(timer.elapsed() < 100, qPrintable(QString::number(timer.elapsed())));
    // The empty text follows once the time has had its wait.
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), QString(""));
}

// A window that has once not answered in time is not waited for again, even once it answers:
// no pattern of answers costs more than one wait. Its texts still reach it, one after another.
void SpeechX11Test::windowThatFailedOnceIsNotWaitedForAgain() {
    OnDemandSpeechWindow window;
    speech::X11SpeechPlatform platform(300ms);
    QVERIFY(QTest::qWaitFor([&] { return platform.findWindow(u"Quibrane") != 0; }));
    QVERIFY(timeToSpeak(platform, u"一") >= 300);
    QVERIFY(timeToSpeak(platform, u"二") < 100); // not waited for
    window.setAnswering(true);                   // answers the second text late
    QTRY_COMPARE(window.received, 2);
    QVERIFY(timeToSpeak(platform, u"三") < 100); // answered, but not waited for
    window.setAnswering(false);
    QVERIFY(timeToSpeak(platform, u"四") < 100);
    QTRY_COMPARE(window.received, 4);
}

void SpeechX11Test::hostileWindowCostsAtMostOneWait_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("delay");
    QTest::addColumn<bool>("readsEveryText");
    QTest::newRow("a flood of answers") << int(HostileSpeechWindow::Flooding) << 0 << false;
    QTest::newRow("late answers") << int(HostileSpeechWindow::AnsweringLate) << 400 << false;
    QTest::newRow("slow answers") << int(HostileSpeechWindow::AnsweringSlowly) << 200 << false;
    QTest::newRow("wrong tokens") << int(HostileSpeechWindow::WrongToken) << 0 << false;
    QTest::newRow("answers ahead of time") << int(HostileSpeechWindow::AnsweringAhead) << 0 << true;
    QTest::newRow("a new window for each text")
        << int(HostileSpeechWindow::NewWindowEachText) << 0 << false;
}

// Three read-alouds, six texts, with a wait of 300 ms: whatever the window sends, the presses
// together wait no longer than one wait, and the window goes on painting all along. A window
// that guesses answers ahead of their texts is still waited for, text by text, and reads them
// all.
void SpeechX11Test::hostileWindowCostsAtMostOneWait() {
    QFETCH(int, kind);
    QFETCH(int, delay);
    QFETCH(bool, readsEveryText);
    HostileSpeechWindow window{HostileSpeechWindow::Kind(kind), std::chrono::milliseconds(delay)};
    auto form = std::make_unique<MainWindow>([] { return QStringLiteral("07:05:00"); },
                                             std::make_unique<speech::X11SpeechPlatform>(300ms));
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));

    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout,
                     [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
    ticks.start(10);
    sinceTick.start();
    // Between the presses the late answers arrive.
    qint64 elapsed = 0;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer timer;
        timer.start();
        form->controls().readButton->click();
        elapsed += timer.elapsed();
        QTest::qWait(250);
    }
    ticks.stop();

    QVERIFY2(elapsed < 300 + 200, qPrintable(QString::number(elapsed)));
    QVERIFY2(longestGap < 100, qPrintable(QString::number(longestGap)));
    if (readsEveryText)
        QCOMPARE(window.read,
                 QStringList({"07時　05分\\", "", "07時　05分\\", "", "07時　05分\\", ""}));
}

// Run on its own, since it ends the program's event loops for good.
void SpeechX11Test::exitButtonEndsProgramDuringFlood() {
    if (qEnvironmentVariableIsEmpty("MILTOKA_ENDING_TEST"))
        QSKIP("Ends the program: run alone, with MILTOKA_ENDING_TEST set.");
    HostileSpeechWindow window(HostileSpeechWindow::Flooding, 0ms);
    const QObject* exitButton = nullptr;
    auto form = std::make_unique<MainWindow>(
        [] { return QStringLiteral("07:05:00"); },
        std::make_unique<speech::X11SpeechPlatform>(
            2s, [&exitButton](const QObject* target) { return target == exitButton; }));
    exitButton = form->controls().exitButton;
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->controls().readButton->click(); // the flood begins, and outlives the wait

    QElapsedTimer timer;
    QTimer::singleShot(300ms, [&] {
        timer.start();
        QTest::mouseClick(form->controls().exitButton, Qt::LeftButton);
    });
    form->controls().readButton->click();
    QTRY_VERIFY(!form->isVisible());
    QVERIFY2(timer.elapsed() < 250, qPrintable(QString::number(timer.elapsed())));
}

// The exit button's click goes through a wait and ends it: the program ends at once.
void SpeechX11Test::exitButtonGoesThroughDuringWait() {
    QWidget hung;
    hung.setWindowTitle("Quibrane");
    hung.show();
    QVERIFY(QTest::qWaitForWindowExposed(&hung));
    const QObject* exitButton = nullptr;
    auto form = std::make_unique<MainWindow>(
        [] { return QStringLiteral("07:05:00"); },
        std::make_unique<speech::X11SpeechPlatform>(
            2s, [&exitButton](const QObject* target) { return target == exitButton; }));
    exitButton = form->controls().exitButton;
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    bool stepClicked = false;
    QObject::connect(form->controls().forwardButton, &QPushButton::clicked,
                     [&] { stepClicked = true; });
    QTimer::singleShot(100ms, [&] {
        QTest::mouseClick(form->controls().forwardButton, Qt::LeftButton); // held back
        QTest::mouseClick(form->controls().exitButton, Qt::LeftButton);
    });
    QElapsedTimer timer;
    timer.start();
    form->controls().readButton->click();
    QVERIFY2(timer.elapsed() < 250, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(!stepClicked);
    QVERIFY(!form->isVisible());
}

// A window answering each text 600 ms late, past the time it should take: after the first wait
// nothing is waited for, yet every reading's time reaches it, in order; no empty text replaces
// a time it has not taken.
void SpeechX11Test::slowWindowGetsEveryReading() {
    HostileSpeechWindow window{HostileSpeechWindow::AnsweringSlowly, 600ms};
    speech::X11SpeechPlatform platform(2s);
    QVERIFY(QTest::qWaitFor([&] { return platform.findWindow(u"Quibrane") != 0; }));
    QElapsedTimer held;
    qint64 heldFor = 0;
    for (const char16_t* minute : {u"05", u"06", u"07", u"08"}) {
        held.start();
        speech::readTimeAloud(platform, u"07", minute, false);
        heldFor += held.elapsed();
        QTest::qWait(100);
    }
    QVERIFY2(heldFor < 600 + 300, qPrintable(QString::number(heldFor)));
    QTRY_VERIFY_WITH_TIMEOUT(window.read.size() >= 5 && window.read.last().isEmpty(), 5000);
    QCOMPARE(window.read.filter(QStringLiteral("時")),
             QStringList({"07時　05分\\", "07時　06分\\", "07時　07分\\", "07時　08分\\"}));
    QCOMPARE(window.read.first(), QString("07時　05分\\"));
}

void SpeechX11Test::answeringWindowCostsOneAnswerPerReading_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("longest"); // ms that the four readings may hold the input in all
    QTest::newRow("answers every text") << int(HostileSpeechWindow::AnsweringSlowly) << 4 * 550;
    // The empty text it leaves is given its wait once, when the next reading comes.
    QTest::newRow("never answers the empty text")
        << int(HostileSpeechWindow::IgnoringEmpty) << 400 + 2000 + 300;
}

// A window that answers in 400 ms, in time for a wait of 2 s, and a pupil who reads the time
// every half second: each reading waits for its time alone, not for the empty text too, and
// every time reaches the window.
void SpeechX11Test::answeringWindowCostsOneAnswerPerReading() {
    QFETCH(int, kind);
    QFETCH(int, longest);
    HostileSpeechWindow window{HostileSpeechWindow::Kind(kind), 400ms};
    speech::X11SpeechPlatform platform(2s);
    QVERIFY(QTest::qWaitFor([&] { return platform.findWindow(u"Quibrane") != 0; }));
    qint64 heldFor = 0;
    for (const char16_t* minute : {u"05", u"06", u"07", u"08"}) {
        QElapsedTimer held;
        held.start();
        speech::readTimeAloud(platform, u"07", minute, false);
        heldFor += held.elapsed();
        QTest::qWait(500);
    }
    QVERIFY2(heldFor >= 400 && heldFor < longest, qPrintable(QString::number(heldFor)));
    QTRY_COMPARE_WITH_TIMEOUT(window.read.filter(QStringLiteral("時")).size(), 4, 5000);
}

// Two windows titled Quibrane: the one found first is spoken to and raised while it lives, even
// once raising it has put the other first in the stacking order; then the other is found.
void SpeechX11Test::firstSpeechWindowKeptWhileItLives() {
    auto first = std::make_unique<OnDemandSpeechWindow>();
    first->setAnswering(true);
    speech::X11SpeechPlatform platform(300ms);
    QVERIFY(QTest::qWaitFor([&] { return platform.findWindow(u"Quibrane") != 0; }));
    QWidget deaf;
    deaf.setWindowTitle("Quibrane");
    deaf.show();
    QVERIFY(QTest::qWaitForWindowExposed(&deaf));
    QElapsedTimer held;
    held.start();
    for (int i = 0; i < 4; ++i)
        speech::readTimeAloud(platform, u"07", u"05", false);
    QVERIFY2(held.elapsed() < 300, qPrintable(QString::number(held.elapsed())));
    QTRY_COMPARE(first->received, 8);
    first.reset();
    QVERIFY(QTest::qWaitFor(
        [&] { return platform.findWindow(u"Quibrane") == speech::WindowHandle(deaf.winId()); }));
}

// Memory that a burst of wrong answers took is given back once the burst has been read, however
// many lookups come meanwhile.
void SpeechX11Test::memoryAfterABurstOfAnswersIsGivenBack() {
#ifdef __SANITIZE_ADDRESS__
    QSKIP("AddressSanitizer keeps freed memory in quarantine: the resident size says nothing");
#endif
    const auto residentKiB = [] {
        QFile status("/proc/self/status");
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        const QRegularExpression line(R"(VmRSS:\s+(\d+) kB)");
        return line.match(QString::fromLatin1(status.readAll())).captured(1).toInt();
    };
    HostileSpeechWindow window{HostileSpeechWindow::WrongToken, 0ms};
    speech::X11SpeechPlatform platform(300ms);
    QVERIFY(QTest::qWaitFor([&] { return platform.findWindow(u"Quibrane") != 0; }));
    timeToSpeak(platform, u"一");
    QTest::qWait(200);
    const int before = residentKiB();
    window.burst(500'000);
    for (int i = 0; i < 5; ++i) {
        timeToSpeak(platform, u"二");
        QTest::qWait(100);
    }
    QTest::qWait(2000); // what the server still held is read
    const int after = residentKiB();
    QVERIFY2(before > 0 && after - before < 5 * 1024,
             qPrintable(QString("%1 → %2 kB").arg(before).arg(after)));
}

// With 20,000 other windows and no speech window, a text's lookup costs what it costs with a
// few: each window is read once (a generous limit, for a loaded machine; reading them all took
// seconds).
void SpeechX11Test::lookupDoesNotGrowWithTheDesktop() {
    Display* desktop = XOpenDisplay(nullptr);
    QVERIFY(desktop);
    for (int i = 0; i < 20'000; ++i) {
        const Window window =
            XCreateSimpleWindow(desktop, DefaultRootWindow(desktop), 0, 0, 10, 10, 0, 0, 0);
        XStoreName(desktop, window, qPrintable(QString("window %1").arg(i)));
    }
    XSync(desktop, False);
    speech::X11SpeechPlatform platform(300ms);
    QCOMPARE(platform.findWindow(u"Quibrane"), speech::WindowHandle(0));
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 10; ++i)
        QCOMPARE(platform.findWindow(u"Quibrane"), speech::WindowHandle(0));
    const qint64 tenLookups = timer.elapsed();
    OnDemandSpeechWindow window;
    QVERIFY(platform.findWindow(u"Quibrane") != 0); // a speech window that comes is found
    XCloseDisplay(desktop);
    QVERIFY2(tenLookups < 10 * 50, qPrintable(QString::number(tenLookups)));
}

// 20,000 untitled windows appear at once: the first lookup among them, and the next, which reads
// them again while they may still be being named, each keep within a lookup's second of reading,
// well under the 2 s an answer is waited for (reading them one after the other took 1.7 s here,
// and up to 7 s on a loaded machine), and a speech window that comes meanwhile is found.
void SpeechX11Test::firstLookupAmongManyNewWindowsIsShort() {
    Display* desktop = XOpenDisplay(nullptr);
    QVERIFY(desktop);
    for (int i = 0; i < 20'000; ++i)
        XCreateSimpleWindow(desktop, DefaultRootWindow(desktop), 0, 0, 10, 10, 0, 0, 0);
    XSync(desktop, False);
    speech::X11SpeechPlatform platform(300ms);
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(platform.findWindow(u"Quibrane"), speech::WindowHandle(0));
    const qint64 first = timer.restart();
    OnDemandSpeechWindow window;
    QCOMPARE(platform.findWindow(u"Quibrane"), speech::WindowHandle(window.id()));
    const qint64 second = timer.elapsed();
    XCloseDisplay(desktop);
    QVERIFY2(first < 1200 && second < 1200,
             qPrintable(QString("%1 ms, then %2 ms").arg(first).arg(second)));
}

// A speech window that takes the number of an untitled window that has gone (the X server hands
// the numbers of a client that has ended to the next) is found: a window is known by what it
// is, not by its number.
void SpeechX11Test::speechWindowTakingAGoneWindowsNumberIsFound() {
    speech::X11SpeechPlatform platform(300ms);
    Display* other = XOpenDisplay(nullptr);
    QVERIFY(other);
    const Window untitled =
        XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 10, 10, 0, 0, 0);
    XMapWindow(other, untitled);
    XSync(other, False);
    QCOMPARE(platform.findWindow(u"Quibrane"), speech::WindowHandle(0));
    QTest::qWait(3500); // past the time a new window is given to be named
    QCOMPARE(platform.findWindow(u"Quibrane"), speech::WindowHandle(0));
    XCloseDisplay(other);
    QTest::qWait(200); // the server has seen it go
    OnDemandSpeechWindow window;
    QCOMPARE(window.id(), untitled);
    QCOMPARE(platform.findWindow(u"Quibrane"), speech::WindowHandle(untitled));
}

bool SpeechX11Test::speechWindowIsAbove(const QWidget* form) const {
    Display* display = XOpenDisplay(nullptr);
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    int speechAt = -1, formAt = -1;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i) {
            char* name = nullptr;
            if (XFetchName(display, children[i], &name) && name) {
                if (QByteArray(name) == "Quibrane")
                    speechAt = int(i);
                XFree(name);
            }
            if (children[i] == Window(form->winId()))
                formAt = int(i);
        }
        XFree(children);
    }
    XCloseDisplay(display);
    return speechAt > formAt && formAt >= 0;
}

void SpeechX11Test::cleanup() {
    if (quibrane_.state() != QProcess::NotRunning) {
        quibrane_.kill();
        quibrane_.waitForFinished();
    }
}

QTEST_MAIN(SpeechX11Test)
#include "tst_speech_x11.moc"
