// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "clipboardreader.h"

#include <X11/Xatom.h>
#include <X11/extensions/XRes.h>
#include <X11/extensions/Xfixes.h>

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

// The process behind the client that made the window, as the X server knows it: 0 for a window
// that is not there, -1 where the server cannot tell (a client on another machine).
pid_t processOf(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return 0;
    XResClientIdSpec wanted{window, XRES_CLIENT_ID_PID_MASK};
    long count = 0;
    XResClientIdValue* values = nullptr;
    pid_t pid = -1;
    if (XResQueryClientIds(display, 1, &wanted, &count, &values) == Success) {
        for (long i = 0; i < count; ++i)
            if (XResGetClientIdType(&values[i]) == XRES_CLIENT_ID_PID)
                pid = XResGetClientPid(&values[i]);
        XResClientIdsDestroy(count, values);
    }
    return pid;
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
    int fixesError = 0;
    if (XFixesQueryExtension(display_, &fixesEvents_, &fixesError))
        XFixesSelectSelectionInput(display_, window_, clipboard_,
                                   XFixesSetSelectionOwnerNotifyMask |
                                       XFixesSelectionWindowDestroyNotifyMask |
                                       XFixesSelectionClientCloseNotifyMask);
    else
        fixesEvents_ = -1;
    int resEvents = 0, resError = 0, major = 0, minor = 0;
    processesKnown_ = fixesEvents_ >= 0 && XResQueryExtension(display_, &resEvents, &resError) &&
                      XResQueryVersion(display_, &major, &minor) &&
                      (major > 1 || (major == 1 && minor >= 2));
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

// Where the server cannot tell which process a client is (no X-Resource extension, or a client
// on another machine), every owner is taken for the sender: there is no telling them apart.
bool ClipboardReader::ownedBySender(Window owner, Window sender) {
    if (!processesKnown_)
        return true;
    if (owner == None)
        return false;
    const pid_t ownerProcess = processOf(display_, owner);
    const pid_t senderProcess = processOf(display_, sender);
    if (ownerProcess == 0 || senderProcess == 0)
        return false;
    return ownerProcess == -1 || senderProcess == -1 || ownerProcess == senderProcess;
}

// Whether the clipboard has changed hands at `time` or later, as far as the server's reports
// have come: each comes before any answer of an owner that took the clipboard before it.
bool ClipboardReader::ownerChangedSince(Time time) {
    if (fixesEvents_ < 0)
        return false;
    bool changed = false;
    XEvent event;
    while (XCheckTypedEvent(display_, fixesEvents_ + XFixesSelectionNotify, &event)) {
        const auto& notify = reinterpret_cast<const XFixesSelectionNotifyEvent&>(event);
        changed = changed || (notify.selection == clipboard_ && notify.timestamp >= time);
    }
    return changed;
}

ClipboardReader::Reading ClipboardReader::read(Window sender, int wakeFd,
                                               const volatile std::sig_atomic_t& endAsked) {
    if (!display_)
        return {};
    // Whatever came before this request is about earlier ones: late answers among them.
    XEvent event;
    while (XPending(display_))
        XNextEvent(display_, &event);
    const Time requested = serverTime();
    // The owner now, and any change of hands from now on, which the server reports.
    if (!ownedBySender(XGetSelectionOwner(display_, clipboard_), sender))
        return {std::nullopt, Failure::NotFromSender};
    XConvertSelection(display_, clipboard_, utf8String_, property_, window_, requested);
    XFlush(display_);
    const auto deadline = std::chrono::steady_clock::now() + answerWait;
    AwaitedEvent answer{SelectionNotify, window_, clipboard_, requested};
    while (!XCheckIfEvent(display_, &event, isAwaited, reinterpret_cast<XPointer>(&answer))) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || endAsked)
            return {};
        waitReadable(ConnectionNumber(display_), wakeFd, left);
        XEventsQueued(display_, QueuedAfterReading);
    }
    if (ownerChangedSince(requested)) {
        if (event.xselection.property != None)
            XDeleteProperty(display_, window_, property_);
        return {std::nullopt, Failure::NotFromSender};
    }
    if (event.xselection.property == None)
        return {std::string()};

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
    return {text};
}
