// Quibrane: the speech program for ミルトカ on an X11 desktop. It owns a window titled
// "Quibrane"; on each _QUIBRANE_SPEAK message it takes the text from the CLIPBOARD selection,
// answers _QUIBRANE_DONE and speaks the text with espeak-ng's Japanese voice, one text after
// the other, without ever keeping ミルトカ waiting for the speech (docs/speech-protocol.md).
//
// Usage: quibrane [--log FILE]   With --log, each text received is written to FILE as a line
//                                of its own instead of being spoken.
#include "readings.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <spawn.h>
#include <sys/select.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>

extern char** environ;

namespace {

struct Atoms {
    Atom speak, done, clipboard, utf8String, target, netWmName, wmProtocols, wmDelete;
};

// The list fills Atoms by position, so its order must match the order of the fields. False makes
// the server create an atom that does not exist yet.
Atoms internAtoms(Display* display) {
    const auto atom = [display](const char* name) { return XInternAtom(display, name, False); };
    return {atom("_QUIBRANE_SPEAK"), atom("_QUIBRANE_DONE"),  atom("CLIPBOARD"),
            atom("UTF8_STRING"),     atom("_QUIBRANE_TEXT"),  atom("_NET_WM_NAME"),
            atom("WM_PROTOCOLS"),    atom("WM_DELETE_WINDOW")};
}

Window createWindow(Display* display, const Atoms& atoms) {
    const int screen = DefaultScreen(display);
    const Window window =
        XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 260, 48, 1,
                            BlackPixel(display, screen), WhitePixel(display, screen));
    // The title is set twice: as the older WM_NAME here and as the UTF-8 _NET_WM_NAME below, for
    // programs that read either one.
    XStoreName(display, window, "Quibrane");
    const char title[] = "Quibrane";
    XChangeProperty(display, window, atoms.netWmName, atoms.utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title), int(std::strlen(title)));
    XClassHint hint{const_cast<char*>("quibrane"), const_cast<char*>("Quibrane")};
    XSetClassHint(display, window, &hint);
    // With this protocol declared, closing the window sends a message that main handles, instead
    // of the window manager cutting the connection.
    Atom protocols[] = {atoms.wmDelete};
    XSetWMProtocols(display, window, protocols, 1);
    // Client messages and SelectionNotify need no mask here, as they are sent straight to the
    // window's creator.
    XSelectInput(display, window, ExposureMask | StructureNotifyMask);
    XMapWindow(display, window);
    return window;
}

// Splits the timeout into seconds and microseconds: 1500 ms becomes 1 s and 500000 µs. False means
// a timeout or a failed or interrupted select.
bool waitReadable(int fd, std::chrono::milliseconds timeout) {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(fd, &readable);
    timeval wait{long(timeout.count() / 1000), long(timeout.count() % 1000 * 1000)};
    return select(fd + 1, &readable, nullptr, nullptr, &wait) > 0;
}

// The CLIPBOARD's text as UTF-8; empty when there is none or the owner does not answer.
std::string readClipboard(Display* display, Window window, const Atoms& atoms) {
    // Asks the selection's owner to store the text in the target property of this window; a
    // SelectionNotify event then reports the outcome.
    XConvertSelection(display, atoms.clipboard, atoms.utf8String, atoms.target, window,
                      CurrentTime);
    XFlush(display);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    XEvent event;
    for (;;) {
        // Takes only the SelectionNotify out of the queue. Other events, such as a further speak
        // message, stay there for main's loop.
        if (XCheckTypedWindowEvent(display, window, SelectionNotify, &event))
            break;
        // Unrelated events also wake the wait, so the time left is worked out afresh on each round
        // and the whole wait stays near 1.5 seconds.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return {};
        waitReadable(ConnectionNumber(display), left);
        XEventsQueued(display, QueuedAfterReading);
    }
    // None says that the conversion failed, for instance because nobody owns the clipboard.
    if (event.xselection.property == None)
        return {};

    Atom type;
    int format;
    unsigned long count, remaining;
    unsigned char* data = nullptr;
    std::string text;
    // The length counts 32-bit units, so up to 4 MiB is read, and True deletes the property once
    // it has been read to its end. Format 8 means bytes; an incremental transfer announces itself
    // with format 32 and so gives an empty text.
    if (XGetWindowProperty(display, window, atoms.target, 0, 1 << 20, True, AnyPropertyType, &type,
                           &format, &count, &remaining, &data) == Success &&
        data && format == 8)
        text.assign(reinterpret_cast<const char*>(data), count);
    if (data)
        XFree(data);
    return text;
}

// The speak message carries the asker's window in l[0], which is where the reply goes. l[1] is
// returned unchanged, and the reply's own l[0] names this window.
void answer(Display* display, Window window, const Atoms& atoms, const XClientMessageEvent& speak) {
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = Window(speak.data.l[0]);
    event.xclient.message_type = atoms.done;
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(window);
    event.xclient.data.l[1] = speak.data.l[1];
    // With an empty event mask the event goes to the client that created the destination window.
    XSendEvent(display, Window(speak.data.l[0]), False, NoEventMask, &event);
    XFlush(display);
}

// Speaks one text at a time; the next starts when the voice has finished the last.
class Voice {
public:
    void say(const std::string& reading) {
        queue_.push_back(reading);
        next();
    }

    // Stays true after the child has exited until next() collects it, so main keeps polling at the
    // short interval.
    bool busy() const { return speaking_ != 0 || !queue_.empty(); }

    void next() {
        // WNOHANG returns 0 while the child still runs, so this never blocks. Once the child has
        // ended, the call also reaps it, leaving no zombie.
        if (speaking_ != 0 && waitpid(speaking_, nullptr, WNOHANG) == speaking_)
            speaking_ = 0;
        if (speaking_ != 0 || queue_.empty())
            return;
        // Copied out before pop_front destroys the queued string; data() also gives the writable
        // pointer that the argument array needs.
        std::string reading = queue_.front();
        queue_.pop_front();
        char* arguments[] = {const_cast<char*>("espeak-ng"), const_cast<char*>("-v"),
                             const_cast<char*>("ja"), reading.data(), nullptr};
        pid_t child = 0;
        // The spawn returns without waiting for the speech. On failure speaking_ stays 0 and this
        // text is dropped, so the next call moves on to the following one.
        if (posix_spawnp(&child, "espeak-ng", nullptr, nullptr, arguments, environ) == 0)
            speaking_ = child;
        else
            std::fprintf(stderr, "quibrane: cannot start espeak-ng\n");
    }

private:
    std::deque<std::string> queue_;
    pid_t speaking_ = 0;
};

void drawStatus(Display* display, Window window, const std::string& status) {
    GC gc = DefaultGC(display, DefaultScreen(display));
    XClearWindow(display, window);
    const std::string line = "Quibrane: " + status;
    XDrawString(display, window, gc, 12, 28, line.c_str(), int(line.size()));
    XFlush(display);
}

} // namespace

int main(int argc, char* argv[]) {
    const char* logPath = nullptr;
    if (argc == 3 && std::strcmp(argv[1], "--log") == 0) {
        logPath = argv[2];
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: quibrane [--log FILE]\n");
        return 2;
    }

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "quibrane: cannot open the display\n");
        return 1;
    }
    const Atoms atoms = internAtoms(display);
    const Window window = createWindow(display, atoms);
    std::string status = logPath ? "logging" : "ready";
    Voice voice;

    for (;;) {
        // The queue is emptied before waiting, because select watches only the socket and would
        // miss events Xlib has already read.
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            // Expose events come in a series, and a count of 0 marks the last, so the status is
            // drawn once for the series.
            if (event.type == Expose && event.xexpose.count == 0) {
                drawStatus(display, window, status);
            } else if (event.type == ClientMessage && event.xclient.message_type == atoms.speak) {
                // The clipboard is read before the answer goes out, since the answer tells the
                // asker that its text has been taken. An empty text is answered too.
                const std::string text = readClipboard(display, window, atoms);
                answer(display, window, atoms, event.xclient);
                if (logPath) {
                    // Opened and closed for each text, so every line reaches the file before the
                    // next message is handled.
                    if (FILE* log = std::fopen(logPath, "a")) {
                        std::fprintf(log, "%s\n", text.c_str());
                        std::fclose(log);
                    }
                } else if (const std::string reading = quibrane::readingOf(text);
                           !reading.empty()) {
                    voice.say(reading);
                }
            } else if (event.type == ClientMessage &&
                       event.xclient.message_type == atoms.wmProtocols &&
                       Atom(event.xclient.data.l[0]) == atoms.wmDelete) {
                XCloseDisplay(display);
                return 0;
            }
        }
        // Wake for the display, and now and then while speaking to start the next text.
        waitReadable(ConnectionNumber(display),
                     std::chrono::milliseconds(voice.busy() ? 100 : 60000));
        // Runs after every wake-up, whatever caused it: it collects a finished voice and starts
        // the next text, normally within about 100 ms.
        voice.next();
    }
}
