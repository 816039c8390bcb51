// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <chrono>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// Finding another program's top-level window by its title on an X11 display, in plain Xlib, so
// that both the speech bridge and the launcher use one lookup (docs/speech-protocol.md); the
// bridge asks it again and again, through xcb.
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

// The same lookup, asked again and again of one display, on an xcb connection of its own: each
// window's title and kind are read once, so that a lookup costs a round trip for the root's
// children and the reading of the windows that are new since the last, however many windows the
// desktop holds. The windows are read in batches, their requests sent together before their
// answers are read, and a lookup reads for at most `readingBudget`: windows left unread are read
// by the next. The root's children being destroyed, created or reparented are watched, so that
// a window that takes the number of one that has gone is read anew. A window seen without a
// title is read again during its first seconds, while its program may still be naming it;
// titles given to a window later are not seen.
class ClientWindowFinder {
public:
    static constexpr std::chrono::milliseconds readingBudget{1000};

    // Looks among the children of `root`, a root window of the connection's display. Without a
    // usable connection, nothing is ever found.
    ClientWindowFinder(xcb_connection_t* connection, xcb_window_t root);
    ClientWindowFinder(const ClientWindowFinder&) = delete;
    ClientWindowFinder& operator=(const ClientWindowFinder&) = delete;

    Window find(const std::string& title, bool prefixAllowed, Window skip);
    // Notes the root's children that have been destroyed, created or reparented, as far as
    // their events have come; to be called whenever the connection has something to read.
    void readEvents();

private:
    struct Known {
        std::string title; // of the window, or under a frame of its client's
        Window client = 0; // the window or its client that bears the title; 0: none
        std::chrono::steady_clock::time_point seen;
    };
    struct Atoms {
        xcb_atom_t netWmName = 0, utf8String = 0, wmState = 0;
    };
    // Reads the windows, in the order given, until `until`; those not read are left out.
    std::vector<std::pair<Window, Known>> read(const std::vector<Window>& windows, Window skip,
                                               std::chrono::steady_clock::time_point until) const;

    xcb_connection_t* connection_;
    xcb_window_t root_ = 0;
    Atoms atoms_;
    std::unordered_map<Window, Known> known_;
};

} // namespace speech
