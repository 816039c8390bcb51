// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <X11/Xlib.h>

#include <string>

typedef struct _XftDraw XftDraw;
typedef struct _XftFont XftFont;

// The speech program's window. Senders find it by its title, "Quibrane"; it says in Japanese
// what it is and which voice speaks, or that no sound comes out and why, on a second line. What
// it says is also in its _QUIBRANE_STATUS property (UTF-8, a line each), for tools that cannot
// read a window's pixels. It opens small in the screen's top right-hand corner,
// above where ミルトカ's window opens, so that it never covers it, and it tells the window
// manager that it takes no keyboard input, so that a sender's activation leaves the keyboard
// where it was.
class StatusWindow {
public:
    explicit StatusWindow(Display* display);
    ~StatusWindow();
    StatusWindow(const StatusWindow&) = delete;
    StatusWindow& operator=(const StatusWindow&) = delete;

    Window id() const { return window_; }
    // The first line's words after "ミルトカの こえ — ", and a second line where one is needed
    // (empty otherwise), in UTF-8. The window is drawn again.
    void setStatus(const std::string& status, const std::string& why = {});
    void draw();

private:
    Display* display_;
    Window window_ = 0;
    XftFont* font_ = nullptr;
    XftDraw* drawing_ = nullptr;
    std::string line_;
    std::string why_;
};
