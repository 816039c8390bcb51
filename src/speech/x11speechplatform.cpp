// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "x11speechplatform.h"

#include "inputgate.h"

#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <xcb/xcb.h>

// Xlib's macros clash with Qt's names, so Xlib comes after Qt.
#include "speech/x11clientwindows.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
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
// The texts whose answers are still looked for, and the texts held back at most.
constexpr std::size_t textsRemembered = 16;

using Clock = std::chrono::steady_clock;

struct X11SpeechPlatform::Connection {
    bool opened = false;
    // Lookups, activation and the texts' messages go through Xlib; the answers come on a
    // connection of their own, read with xcb an event at a time, so that a flood of answers is
    // never held in memory beyond the few being looked at (Xlib would queue all that has
    // arrived, and keep that memory).
    Display* requests = nullptr;
    xcb_connection_t* answers = nullptr;
    Window answerWindow = 0;
    Atom speak = 0, done = 0, netActiveWindow = 0, netSupportingWmCheck = 0;
    std::chrono::milliseconds answerTimeout{0};
    EndsProgram endsProgram;
    std::unique_ptr<QSocketNotifier> readable;
    QTimer expiry;
    // The speech window found first, spoken to while it lives and bears the title.
    Window target = 0;

    // Each text carries a token that its answer must echo, drawn so that no window can guess
    // the next one and answer a text before it has read it.
    struct Sent {
        long token;
        Clock::time_point at;
    };
    std::deque<Sent> sent;
    long awaited = 0;
    QEventLoop* waiting = nullptr;
    // The last text handed over, until it is taken or its wait is over: no text replaces it on
    // the clipboard before then, since its notification would bring the other text.
    std::optional<Sent> untaken;
    std::u16string untakenText;
    Window untakenWindow = 0;
    bool retaking = false; // taken by another program: being put back, once
    // Meanwhile the clipboard's owner is looked at now and then: another program may take the
    // clipboard with a time that Qt takes for older than its own, and Qt would not notice.
    QTimer ownerCheck;
    Atom clipboardAtom = 0, timeAtom = 0;
    // Qt's own windows: those whose numbers come from its connection's range.
    std::uint32_t qtWindowBase = 0, qtWindowMask = 0;

    bool qtOwnsClipboard() const {
        const Window owner = XGetSelectionOwner(requests, clipboardAtom);
        return owner != None && (std::uint32_t(owner) & ~qtWindowMask) == qtWindowBase;
    }
    // The texts held back until then, in order, with their windows.
    std::deque<std::pair<std::u16string, Window>> heldBack;
    std::u16string text;  // the text that setClipboardText gave and notify hands over
    bool holding = false; // whether that text waits behind another
    // Once a speech window has answered late or not at all, no text is waited for again, for
    // whichever window bears the title: whatever it sends, it costs one wait.
    bool slow = false;
    bool ending = false;

    // The speech window is looked for on a connection of its own, which also hears of the
    // windows that go and come as they do, read as they arrive.
    xcb_connection_t* windows = nullptr;
    std::unique_ptr<ClientWindowFinder> finder;
    std::unique_ptr<QSocketNotifier> windowEvents;

    Window find(const std::string& title, bool prefixAllowed) {
        return finder->find(title, prefixAllowed, answerWindow);
    }

    // The window kept, where it is still there with the title.
    Window kept(const std::string& title) const {
        return target && windowTitle(requests, target) == title ? target : 0;
    }

    static long newToken() {
        long token = 0;
        while (token == 0) // 32 bits travel in a client message; 0 is never a token
            token = long(QRandomGenerator::system()->generate() & 0x7fffffff);
        return token;
    }

    // Reads the answers that have come, for one slice at most, noting each as it arrives; what
    // is left is read on the next turn of the event loop.
    void readAnswers() {
        const Clock::time_point until = Clock::now() + readingSlice;
        while (Clock::now() < until) {
            xcb_generic_event_t* event = xcb_poll_for_event(answers);
            if (!event)
                return;
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE &&
                message->window == answerWindow && message->type == done && message->format == 32)
                noteAnswer(long(message->data.data32[1]), Clock::now());
            std::free(event);
        }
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
        slow = slow || arrived - text->at > answerTimeout / 4;
        sent.erase(text);
        if (untaken && untaken->token == token) {
            untaken.reset();
            handOverHeldBack();
        }
        if (token == awaited && waiting)
            waiting->quit();
    }

    bool mayHandOver() {
        if (untaken && Clock::now() - untaken->at >= answerTimeout) {
            untaken.reset(); // lost; the window is not waited for again
            slow = true;
        }
        return !untaken;
    }

    // Tells the window that the clipboard holds the text.
    long handOver(Window window, const std::u16string& handed) {
        const long token = send(window);
        untaken = sent.back();
        untakenText = handed;
        untakenWindow = window;
        retaking = false;
        if (qtWindowMask)
            ownerCheck.start();
        expiry.start(answerTimeout + std::chrono::milliseconds(5));
        return token;
    }

    // Waits, while the window goes on painting and serving the clipboard, until the text is
    // answered or `until`; whether it was answered. The speech program reads the clipboard from
    // this process, so a local loop handles the window's events meanwhile; however much a
    // window sends, the wait ends at its deadline. A wait that is not answered ends the waits:
    // the window is not waited for again.
    bool await(long token, Clock::time_point until) {
        QEventLoop loop;
        bool timedOut = false;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
        QTimer::singleShot(std::max(left, std::chrono::milliseconds(0)), &loop, [&] {
            timedOut = true;
            loop.quit();
        });
        const InputGate gate(endsProgram);
        awaited = token;
        waiting = &loop;
        readAnswers();
        if (!isAnswered(token))
            loop.exec();
        waiting = nullptr;
        awaited = 0;
        if (isAnswered(token))
            return true;
        if (timedOut) {
            slow = true;
            untaken.reset(); // lost: the next text may take its place
        } else {
            ending = true; // the program was asked to end, which ends every loop
        }
        return false;
    }

    // The texts held back, as far as the last one handed over has been taken.
    void handOverHeldBack() {
        while (!heldBack.empty() && mayHandOver()) {
            const auto [held, window] = heldBack.front();
            heldBack.pop_front();
            QGuiApplication::clipboard()->setText(QString::fromStdU16String(held),
                                                  QClipboard::Clipboard);
            handOver(window, held);
        }
    }

    // A text that waits behind one not yet taken. An empty text says nothing, and one that
    // a newer text would replace at once is dropped.
    void holdBack(const std::u16string& held, Window window) {
        if (!held.empty())
            heldBack.erase(std::remove_if(heldBack.begin(), heldBack.end(),
                                          [](const auto& h) { return h.first.empty(); }),
                           heldBack.end());
        heldBack.emplace_back(held, window);
        if (heldBack.size() > textsRemembered)
            heldBack.pop_front();
    }

    // Another program has taken the clipboard before the speech program has read the text (a
    // clipboard manager, say, or one that would have its own text spoken): the text goes back
    // on the clipboard and is announced again, once, under the same token, so that whichever
    // reading is answered counts and the wait stays as long as it was. Qt stamps its claim with
    // the last server time it has seen, which the other program's claim may have passed, and
    // the server refuses a claim stamped earlier than the last: a property change on the root
    // window, which Qt watches, brings it the time first, and the claim follows a turn later.
    void checkOwner() {
        if (!untaken || Clock::now() - untaken->at >= answerTimeout) {
            ownerCheck.stop();
            return;
        }
        bool ours = qtOwnsClipboard();
        if (!retaking) {
            if (!ours) {
                retaking = true;
                bringQtTheTime();
            }
            return;
        }
        if (!ours) {
            QGuiApplication::clipboard()->setText(QString::fromStdU16String(untakenText),
                                                  QClipboard::Clipboard);
            ours = qtOwnsClipboard();
        }
        if (!ours) {
            bringQtTheTime();
            return;
        }
        retaking = false;
        ownerCheck.stop();
        announce(untakenWindow, untaken->token);
    }

    void bringQtTheTime() {
        XChangeProperty(requests, DefaultRootWindow(requests), timeAtom, XA_INTEGER, 32,
                        PropModeAppend, nullptr, 0);
        XFlush(requests);
    }

    long send(Window window) {
        const long token = newToken();
        sent.push_back({token, Clock::now()});
        if (sent.size() > textsRemembered)
            sent.pop_front();
        announce(window, token);
        return token;
    }

    void announce(Window window, long token) {
        IgnoreXErrors guard(requests);
        XEvent event;
        std::memset(&event, 0, sizeof event);
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = speak;
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(answerWindow);
        event.xclient.data.l[1] = token;
        XSendEvent(requests, window, False, NoEventMask, &event);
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
    x_->windowEvents.reset();
    x_->finder.reset();
    if (x_->windows)
        xcb_disconnect(x_->windows);
    if (x_->answers)
        xcb_disconnect(x_->answers);
    if (x_->requests)
        XCloseDisplay(x_->requests);
}

// The connection is made when speech is first asked for, not while the window starts.
bool X11SpeechPlatform::connected() {
    if (x_->opened)
        return x_->requests != nullptr;
    x_->opened = true;
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    int screenNumber = 0;
    xcb_connection_t* answers = xcb_connect(nullptr, &screenNumber);
    xcb_connection_t* windows = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(answers) || xcb_connection_has_error(windows)) {
        xcb_disconnect(windows);
        xcb_disconnect(answers);
        XCloseDisplay(d);
        return false;
    }
    x_->requests = d;
    x_->answers = answers;
    x_->windows = windows;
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
    // arrive; its creation is the one request of that connection, with a round trip.
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(answers));
    for (int i = 0; i < screenNumber && screens.rem > 1; ++i)
        xcb_screen_next(&screens);
    x_->answerWindow = xcb_generate_id(answers);
    xcb_create_window(answers, XCB_COPY_FROM_PARENT, xcb_window_t(x_->answerWindow),
                      screens.data->root, -10, -10, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screens.data->root_visual, 0, nullptr);
    // The window is there before any text names it: the speech program asks the server whose
    // window it is, and a request still on its way would not be.
    std::free(xcb_get_input_focus_reply(answers, xcb_get_input_focus(answers), nullptr));
    x_->finder = std::make_unique<ClientWindowFinder>(windows, screens.data->root);
    x_->windowEvents =
        std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(windows), QSocketNotifier::Read);
    QObject::connect(x_->windowEvents.get(), &QSocketNotifier::activated, x_->windowEvents.get(),
                     [this] { x_->finder->readEvents(); });
    x_->readable =
        std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(answers), QSocketNotifier::Read);
    QObject::connect(x_->readable.get(), &QSocketNotifier::activated, x_->readable.get(),
                     [this] { x_->readAnswers(); });
    x_->expiry.setSingleShot(true);
    x_->expiry.setTimerType(Qt::PreciseTimer);
    QObject::connect(&x_->expiry, &QTimer::timeout, x_->readable.get(),
                     [this] { x_->handOverHeldBack(); });
    x_->clipboardAtom = XInternAtom(d, "CLIPBOARD", False);
    x_->timeAtom = XInternAtom(d, "_MILTOKA_TIME", False);
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        x11 && x11->connection()) {
        const xcb_setup_t* setup = xcb_get_setup(x11->connection());
        x_->qtWindowBase = setup->resource_id_base;
        x_->qtWindowMask = setup->resource_id_mask;
    }
    x_->ownerCheck.setInterval(std::chrono::milliseconds(20));
    QObject::connect(&x_->ownerCheck, &QTimer::timeout, x_->readable.get(),
                     [this] { x_->checkOwner(); });
    return true;
}

WindowHandle X11SpeechPlatform::findWindow(const std::u16string& title) {
    if (!connected())
        return 0;
    const std::string wanted = QString::fromStdU16String(title).toStdString();
    IgnoreXErrors guard(x_->requests);
    if (!x_->kept(wanted))
        x_->target = x_->find(wanted, false);
    return x_->target;
}

// The text goes on the clipboard when it is handed over: at once, unless the last text handed
// over has not been taken yet.
bool X11SpeechPlatform::setClipboardText(const std::u16string& text) {
    x_->text = text;
    if (x_->untaken && !x_->slow && !x_->ending)
        x_->await(x_->untaken->token, x_->untaken->at + x_->answerTimeout);
    x_->holding = !x_->heldBack.empty() || !x_->mayHandOver();
    if (x_->holding)
        return true;
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QString::fromStdU16String(text), QClipboard::Clipboard);
    return clipboard->ownsClipboard();
}

void X11SpeechPlatform::notify(WindowHandle window) {
    if (!connected())
        return;
    if (x_->holding) {
        x_->holdBack(x_->text, Window(window));
        return;
    }
    const long token = x_->handOver(Window(window), x_->text);
    // An empty text asks nothing of the speech program: it is not waited for, only the next
    // text waits until it has been taken.
    if (!x_->slow && !x_->ending && !x_->text.empty())
        x_->await(token, Clock::now() + x_->answerTimeout);
}

bool X11SpeechPlatform::activateWindow(const std::u16string& title) {
    if (!connected())
        return false;
    Display* d = x_->requests;
    IgnoreXErrors guard(d);
    const std::string wanted = QString::fromStdU16String(title).toStdString();
    Window window = x_->kept(wanted);
    if (!window)
        window = x_->target = x_->find(wanted, false);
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
        // Raised only: the speech window takes no keyboard input, and the pupil's keys stay
        // with the program.
        XRaiseWindow(d, window);
    }
    XFlush(d);
    return true;
}

} // namespace speech
