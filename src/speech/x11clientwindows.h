// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <string>
#include <unordered_map>

// Finding another program's top-level window by its title on an X11 display, in plain Xlib, so
// that both the speech bridge and the launcher use one lookup (docs/speech-protocol.md).
namespace speech {

// Whether the window carries this property, of any type.
bool hasWindowProperty(Display* display, Window window, Atom property);

// The window's title: _NET_WM_NAME (UTF-8) or, failing that, WM_NAME; empty when it has none.
std::string windowTitle(Display* display, Window window);

// The first top-level client window, in stacking order from the bottom, whose title is exactly
// `title` (or, with `prefixAllowed`, begins with it); 0 when there is none. Client windows are
// the root's children, or under a window manager that reparents, the children of its frames
// that carry WM_STATE. `skip` is never returned. X errors from windows that vanish during the
// walk must be handled by the caller.
Window findClientWindow(Display* display, const std::string& title, bool prefixAllowed = false,
                        Window skip = 0);

// The same lookup, asked again and again of one display: each window's title and kind are read
// once, so that a lookup costs a round trip for the root's children and one for each window
// that is new since the last, however many windows the desktop holds. A window seen without a
// title is read again during its first seconds, while its program may still be naming it;
// titles given to a window later are not seen.
class ClientWindowFinder {
public:
    Window find(Display* display, const std::string& title, bool prefixAllowed, Window skip);

private:
    struct Known {
        std::string title; // of the window, or under a frame of its client's
        Window client = 0; // the window or its client that bears the title; 0: none
        std::chrono::steady_clock::time_point seen;
    };
    Known read(Display* display, Window window, Window skip) const;

    std::unordered_map<Window, Known> known_;
};

} // namespace speech
