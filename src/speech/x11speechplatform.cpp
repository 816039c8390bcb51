#include "x11speechplatform.h"

#include "inputgate.h"

#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// Xlib's macros clash with Qt's names, so Xlib comes after Qt.
#include "speech/x11clientwindows.h"

#include <chrono>
#include <cstring>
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

struct X11SpeechPlatform::Connection {
    bool opened = false;
    Display* display = nullptr;
    Window answerWindow = 0;
    Atom speak = 0, done = 0, netActiveWindow = 0, netSupportingWmCheck = 0;
    long serial = 0;
    std::chrono::milliseconds answerTimeout{0};
    EndsProgram endsProgram;
    Window unanswering = 0; // failed to answer in time; not waited for until it answers
    bool ending = false;

    Window find(const std::string& title, bool prefixAllowed) const {
        return findClientWindow(display, title, prefixAllowed, answerWindow);
    }

    // Whether the answer to this serial has come, reading whatever the display has sent
    // meanwhile. Any answer at all from a window that had stopped answering makes it one that
    // is waited for again.
    bool answered(long expectedSerial) {
        bool got = false;
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != ClientMessage || event.xclient.window != answerWindow ||
                event.xclient.message_type != done)
                continue;
            if (Window(event.xclient.data.l[0]) == unanswering)
                unanswering = 0;
            if (event.xclient.data.l[1] == expectedSerial)
                got = true;
        }
        return got;
    }
};

X11SpeechPlatform::X11SpeechPlatform(std::chrono::milliseconds answerTimeout,
                                     EndsProgram endsProgram)
    : x_(new Connection) {
    x_->answerTimeout = answerTimeout;
    x_->endsProgram = std::move(endsProgram);
}

X11SpeechPlatform::~X11SpeechPlatform() {
    if (x_->display) {
        XDestroyWindow(x_->display, x_->answerWindow);
        XCloseDisplay(x_->display);
    }
    delete x_;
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
    // An unmapped window of our own receives the speech program's answers.
    x_->answerWindow = XCreateSimpleWindow(d, DefaultRootWindow(d), -10, -10, 1, 1, 0, 0, 0);
    XFlush(d);
    return true;
}

WindowHandle X11SpeechPlatform::findWindow(const std::u16string& title) {
    if (!connected())
        return 0;
    IgnoreXErrors guard(x_->display);
    return x_->find(QString::fromStdU16String(title).toStdString(), false);
}

bool X11SpeechPlatform::setClipboardText(const std::u16string& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QString::fromStdU16String(text), QClipboard::Clipboard);
    return clipboard->ownsClipboard();
}

void X11SpeechPlatform::notify(WindowHandle window) {
    if (!connected())
        return;
    const long serial = ++x_->serial;
    {
        IgnoreXErrors guard(x_->display);
        XEvent event;
        std::memset(&event, 0, sizeof event);
        event.xclient.type = ClientMessage;
        event.xclient.window = Window(window);
        event.xclient.message_type = x_->speak;
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(x_->answerWindow);
        event.xclient.data.l[1] = serial;
        XSendEvent(x_->display, Window(window), False, NoEventMask, &event);
    }
    if (x_->answered(serial) || x_->ending || Window(window) == x_->unanswering)
        return;

    // The speech program reads the clipboard from this process, so the wait must keep serving
    // the clipboard: a local loop handles the window's events until the answer comes.
    QEventLoop loop;
    QSocketNotifier readable(ConnectionNumber(x_->display), QSocketNotifier::Read);
    bool gotAnswer = false, timedOut = false;
    QObject::connect(&readable, &QSocketNotifier::activated, &loop, [&] {
        if (x_->answered(serial)) {
            gotAnswer = true;
            loop.quit();
        }
    });
    QTimer::singleShot(x_->answerTimeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    const InputGate gate(x_->endsProgram);
    loop.exec();
    if (timedOut && !gotAnswer)
        x_->unanswering = Window(window);
    else if (!gotAnswer)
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
    return true;
}

} // namespace speech
