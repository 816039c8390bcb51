#include "x11speechplatform.h"

#include "inputgate.h"

#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// Xlib's macros clash with Qt's names, so Xlib comes after Qt.
#include "speech/x11clientwindows.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>
#include <memory>
#include <string>

namespace speech {

namespace {

// Windows may vanish between a lookup and the next request; Xlib's default handler would end
// the program for that. Errors are ignored while a guard is alive.
class IgnoreXErrors {
public:
    explicit IgnoreXErrors(Display* display)
        : display_(display)
        , previous_(XSetErrorHandler([](Display*, XErrorEvent*) { return 0; })) {}
    ~IgnoreXErrors() {
        XSync(display_, False);
        XSetErrorHandler(previous_);
    }
    IgnoreXErrors(const IgnoreXErrors&) = delete;
    IgnoreXErrors& operator=(const IgnoreXErrors&) = delete;

private:
    Display* display_;
    int (*previous_)(Display*, XErrorEvent*);
};

} // namespace

// How long the answers are read at a time before the window's other events get their turn.
constexpr std::chrono::milliseconds readingSlice{5};
// The texts whose answers are still looked for.
constexpr std::size_t textsRemembered = 16;

using Clock = std::chrono::steady_clock;

struct X11SpeechPlatform::Connection {
    bool opened = false;
    Display* display = nullptr;
    Window answerWindow = 0;
    Atom speak = 0, done = 0, netActiveWindow = 0, netSupportingWmCheck = 0;
    std::chrono::milliseconds answerTimeout{0};
    EndsProgram endsProgram;
    std::unique_ptr<QSocketNotifier> readable;

    // Each text carries a token that its answer must echo, drawn so that no window can guess
    // the next one and answer a text before it has read it.
    struct Sent {
        long token;
        Clock::time_point at;
    };
    std::deque<Sent> sent;
    long awaited = 0;
    QEventLoop* waiting = nullptr;
    // The speech window has answered late or not at all: it is not waited for until it answers
    // a text in time again. This holds for whichever window bears the title next.
    bool slow = false;
    bool ending = false;

    Window find(const std::string& title, bool prefixAllowed) const {
        return findClientWindow(display, title, prefixAllowed, answerWindow);
    }

    static long newToken() {
        long token = 0;
        while (token == 0) // 32 bits travel in a client message; 0 is never a token
            token = long(QRandomGenerator::system()->generate() & 0x7fffffff);
        return token;
    }

    // Reads what the display has sent, for one slice at most, noting each answer as it
    // arrives; what is left is read on the next turn of the event loop.
    void readAnswers() {
        const Clock::time_point until = Clock::now() + readingSlice;
        while (Clock::now() < until) {
            if (XQLength(display) == 0 && XEventsQueued(display, QueuedAfterReading) == 0)
                return;
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == ClientMessage && event.xclient.window == answerWindow &&
                event.xclient.message_type == done)
                noteAnswer(event.xclient.data.l[1], Clock::now());
        }
        readSoon();
    }

    void readSoon() {
        if (XQLength(display) > 0)
            QTimer::singleShot(0, readable.get(), [this] { readAnswers(); });
    }

    // Answers to tokens never sent, or already answered, say nothing about the window.
    void noteAnswer(long token, Clock::time_point arrived) {
        const auto text = std::find_if(sent.begin(), sent.end(),
                                       [token](const Sent& s) { return s.token == token; });
        if (text == sent.end())
            return;
        // In time is within a quarter of the wait, 500 ms of 2 s: the speech program answers
        // as soon as it has read the clipboard, which takes milliseconds.
        slow = arrived - text->at > answerTimeout / 4;
        sent.erase(text);
        if (token == awaited && waiting)
            waiting->quit();
    }

    long send(Window window) {
        const long token = newToken();
        sent.push_back({token, Clock::now()});
        if (sent.size() > textsRemembered)
            sent.pop_front();
        IgnoreXErrors guard(display);
        XEvent event;
        std::memset(&event, 0, sizeof event);
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = speak;
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(answerWindow);
        event.xclient.data.l[1] = token;
        XSendEvent(display, window, False, NoEventMask, &event);
        return token;
    }

    bool isAnswered(long token) const {
        return std::none_of(sent.begin(), sent.end(),
                            [token](const Sent& s) { return s.token == token; });
    }
};

X11SpeechPlatform::X11SpeechPlatform(std::chrono::milliseconds answerTimeout,
                                     EndsProgram endsProgram)
    : x_(std::make_unique<Connection>()) {
    x_->answerTimeout = answerTimeout;
    x_->endsProgram = std::move(endsProgram);
}

X11SpeechPlatform::~X11SpeechPlatform() {
    x_->readable.reset();
    if (x_->display) {
        XDestroyWindow(x_->display, x_->answerWindow);
        XCloseDisplay(x_->display);
    }
}

// The connection is made when speech is first asked for, not while the window starts.
bool X11SpeechPlatform::connected() {
    if (x_->opened)
        return x_->display != nullptr;
    x_->opened = true;
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    x_->display = d;
    char* names[] = {const_cast<char*>("_QUIBRANE_SPEAK"), const_cast<char*>("_QUIBRANE_DONE"),
                     const_cast<char*>("_NET_ACTIVE_WINDOW"),
                     const_cast<char*>("_NET_SUPPORTING_WM_CHECK")};
    Atom atoms[4] = {};
    XInternAtoms(d, names, 4, False, atoms);
    x_->speak = atoms[0];
    x_->done = atoms[1];
    x_->netActiveWindow = atoms[2];
    x_->netSupportingWmCheck = atoms[3];
    // An unmapped window of our own receives the speech program's answers, read as they
    // arrive.
    x_->answerWindow = XCreateSimpleWindow(d, DefaultRootWindow(d), -10, -10, 1, 1, 0, 0, 0);
    XFlush(d);
    x_->readable = std::make_unique<QSocketNotifier>(ConnectionNumber(d), QSocketNotifier::Read);
    QObject::connect(x_->readable.get(), &QSocketNotifier::activated, x_->readable.get(),
                     [this] { x_->readAnswers(); });
    return true;
}

WindowHandle X11SpeechPlatform::findWindow(const std::u16string& title) {
    if (!connected())
        return 0;
    Window window = 0;
    {
        IgnoreXErrors guard(x_->display);
        window = x_->find(QString::fromStdU16String(title).toStdString(), false);
    }
    x_->readSoon(); // answers that the lookup's round trips queued
    return window;
}

bool X11SpeechPlatform::setClipboardText(const std::u16string& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QString::fromStdU16String(text), QClipboard::Clipboard);
    return clipboard->ownsClipboard();
}

void X11SpeechPlatform::notify(WindowHandle window) {
    if (!connected())
        return;
    const long token = x_->send(Window(window));
    x_->readSoon();
    if (x_->slow || x_->ending)
        return;

    // The speech program reads the clipboard from this process, so the wait must keep serving
    // the clipboard: a local loop handles the window's events until the answer comes. However
    // much a window sends meanwhile, the wait ends at its deadline.
    QEventLoop loop;
    bool timedOut = false;
    QTimer::singleShot(x_->answerTimeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    const InputGate gate(x_->endsProgram);
    x_->awaited = token;
    x_->waiting = &loop;
    x_->readAnswers();
    if (!x_->isAnswered(token))
        loop.exec();
    x_->waiting = nullptr;
    x_->awaited = 0;
    if (x_->isAnswered(token))
        return;
    if (timedOut)
        x_->slow = true;
    else
        x_->ending = true; // the program was asked to end, which ends every loop
}

bool X11SpeechPlatform::activateWindow(const std::u16string& title) {
    if (!connected())
        return false;
    Display* d = x_->display;
    IgnoreXErrors guard(d);
    const std::string wanted = QString::fromStdU16String(title).toStdString();
    Window window = x_->find(wanted, false);
    if (!window)
        window = x_->find(wanted, true);
    if (!window)
        return false;

    if (hasWindowProperty(d, DefaultRootWindow(d), x_->netSupportingWmCheck)) {
        // Ask the window manager, as a pager would.
        XEvent event;
        std::memset(&event, 0, sizeof event);
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = x_->netActiveWindow;
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2;
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(d, DefaultRootWindow(d), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &event);
    } else {
        XRaiseWindow(d, window);
        XWindowAttributes attributes;
        if (XGetWindowAttributes(d, window, &attributes) && attributes.map_state == IsViewable)
            XSetInputFocus(d, window, RevertToParent, CurrentTime);
    }
    XFlush(d);
    x_->readSoon();
    return true;
}

} // namespace speech
