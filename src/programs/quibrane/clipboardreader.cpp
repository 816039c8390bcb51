// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "clipboardreader.h"

#include <X11/Xatom.h>

#include <sys/select.h>

#include <algorithm>
#include <chrono>

namespace {

constexpr std::chrono::milliseconds answerWait{1500};

// An event about one of the window's properties, or the answer to a request made at a time.
struct AwaitedEvent {
    int type;
    Window window;
    Atom atom;
    Time time;
};

Bool isAwaited(Display*, XEvent* event, XPointer awaited) {
    const auto& wanted = *reinterpret_cast<const AwaitedEvent*>(awaited);
    if (event->type != wanted.type || event->xany.window != wanted.window)
        return False;
    if (event->type == PropertyNotify)
        return event->xproperty.atom == wanted.atom;
    return event->xselection.selection == wanted.atom && event->xselection.time == wanted.time;
}

void waitReadable(int first, int second, std::chrono::milliseconds timeout) {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(first, &readable);
    if (second >= 0)
        FD_SET(second, &readable);
    timeval wait{long(timeout.count() / 1000), long(timeout.count() % 1000 * 1000)};
    select(std::max(first, second) + 1, &readable, nullptr, nullptr, &wait);
}

} // namespace

ClipboardReader::ClipboardReader()
    : display_(XOpenDisplay(nullptr)) {
    if (!display_)
        return;
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    window_ = XCreateWindow(display_, DefaultRootWindow(display_), -1, -1, 1, 1, 0, 0, InputOnly,
                            CopyFromParent, CWEventMask, &attributes);
    clipboard_ = XInternAtom(display_, "CLIPBOARD", False);
    utf8String_ = XInternAtom(display_, "UTF8_STRING", False);
    property_ = XInternAtom(display_, "_QUIBRANE_TEXT", False);
    stamp_ = XInternAtom(display_, "_QUIBRANE_STAMP", False);
}

ClipboardReader::~ClipboardReader() {
    if (display_)
        XCloseDisplay(display_);
}

// The server's time now: that of a change to a property of the reader's own window.
Time ClipboardReader::serverTime() {
    XChangeProperty(display_, window_, stamp_, XA_STRING, 8, PropModeAppend, nullptr, 0);
    AwaitedEvent stamp{PropertyNotify, window_, stamp_, 0};
    XEvent event;
    XIfEvent(display_, &event, isAwaited, reinterpret_cast<XPointer>(&stamp));
    return event.xproperty.time;
}

std::optional<std::string> ClipboardReader::read(int wakeFd,
                                                 const volatile std::sig_atomic_t& endAsked) {
    if (!display_)
        return std::nullopt;
    // Whatever came before this request is about earlier ones: late answers among them.
    XEvent event;
    while (XPending(display_))
        XNextEvent(display_, &event);
    const Time requested = serverTime();
    XConvertSelection(display_, clipboard_, utf8String_, property_, window_, requested);
    XFlush(display_);
    const auto deadline = std::chrono::steady_clock::now() + answerWait;
    AwaitedEvent answer{SelectionNotify, window_, clipboard_, requested};
    while (!XCheckIfEvent(display_, &event, isAwaited, reinterpret_cast<XPointer>(&answer))) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || endAsked)
            return std::nullopt;
        waitReadable(ConnectionNumber(display_), wakeFd, left);
        XEventsQueued(display_, QueuedAfterReading);
    }
    if (event.xselection.property == None)
        return std::string();

    Atom type;
    int format;
    unsigned long count, remaining;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(display_, window_, property_, 0, 1 << 20, True, AnyPropertyType, &type,
                           &format, &count, &remaining, &data) == Success &&
        data && format == 8)
        text.assign(reinterpret_cast<const char*>(data), count);
    if (data)
        XFree(data);
    return text;
}
