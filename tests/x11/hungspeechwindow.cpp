// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

// A window titled Quibrane that never answers, as a hung speech program's would.
// Usage: hungspeechwindow   (runs until it is ended)
#include <X11/Xlib.h>

#include <unistd.h>

#include <cstdio>

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "hungspeechwindow: cannot open the display\n");
        return 1;
    }
    const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 60, 20, 0, 0, 0);
    XStoreName(display, window, "Quibrane");
    XMapWindow(display, window);
    XSync(display, False);
    for (;;)
        pause();
}
