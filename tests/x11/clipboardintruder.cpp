// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

// Takes the CLIPBOARD selection with a text of its own as soon as another program takes it, as a
// program that would have its own text spoken might, or an eager clipboard manager. With --once
// it takes it the first time only. It serves its text while it owns the selection, and prints
// "watching" once it is ready. Usage: clipboardintruder [--once] TEXT   (runs until it is ended)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>
#include <cstring>

namespace {

void serve(Display* display, const XSelectionRequestEvent& request, const char* text) {
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    XEvent notify{};
    notify.xselection.type = SelectionNotify;
    notify.xselection.requestor = request.requestor;
    notify.xselection.selection = request.selection;
    notify.xselection.target = request.target;
    notify.xselection.time = request.time;
    notify.xselection.property = None;
    if (request.target == utf8 || request.target == XA_STRING) {
        XChangeProperty(display, request.requestor, request.property, request.target, 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(text),
                        int(std::strlen(text)));
        notify.xselection.property = request.property;
    }
    XSendEvent(display, request.requestor, False, NoEventMask, &notify);
    XFlush(display);
}

} // namespace

int main(int argc, char* argv[]) {
    const bool once = argc == 3 && std::strcmp(argv[1], "--once") == 0;
    if (argc != 2 && !once) {
        std::fprintf(stderr, "usage: clipboardintruder [--once] TEXT\n");
        return 2;
    }
    const char* text = argv[argc - 1];
    Display* display = XOpenDisplay(nullptr);
    int fixesEvents = 0, fixesErrors = 0;
    if (!display || !XFixesQueryExtension(display, &fixesEvents, &fixesErrors)) {
        std::fprintf(stderr, "clipboardintruder: no display with XFixes\n");
        return 1;
    }
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XFixesSelectSelectionInput(display, window, clipboard, XFixesSetSelectionOwnerNotifyMask);
    XSync(display, False);
    std::puts("watching");
    std::fflush(stdout);
    bool taken = false;
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == fixesEvents + XFixesSelectionNotify) {
            const auto& notify = reinterpret_cast<const XFixesSelectionNotifyEvent&>(event);
            if (notify.owner != window && notify.owner != None && !(once && taken)) {
                XSetSelectionOwner(display, clipboard, window, notify.timestamp);
                XFlush(display);
                taken = true;
            }
        } else if (event.type == SelectionRequest) {
            serve(display, event.xselectionrequest, text);
        }
    }
}
