// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

// Asks a top-level window, found by its exact title, to close, as a window manager's close box
// does: a WM_DELETE_WINDOW message; with --destroy, destroys it instead, as a tool that closes
// windows by force does. Usage: closewindow [--destroy] TITLE. Exit status 1 when not found.
#include "speech/x11clientwindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Searches depth-first: each child's title is tested before its own subtree, and the first match
// ends every level of the recursion. The starting window itself is never tested, and 0 means no
// match or a failed query.
Window find(Display* display, Window parent, const std::string& title) {
    Window root, parentOut, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &parentOut, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        if (speech::windowTitle(display, children[i]) == title)
            found = children[i];
        else
            found = find(display, children[i], title);
    }
    if (children)
        XFree(children);
    return found;
}

} // namespace

int main(int argc, char* argv[]) {
    const bool destroy = argc == 3 && std::strcmp(argv[1], "--destroy") == 0;
    if (argc != 2 && !destroy) {
        std::fprintf(stderr, "usage: closewindow [--destroy] TITLE\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 2;
    const Window window = find(display, DefaultRootWindow(display), argv[argc - 1]);
    if (!window)
        return 1;
    if (destroy) {
        XDestroyWindow(display, window);
        XCloseDisplay(display);
        return 0;
    }
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XCloseDisplay(display);
    return 0;
}
