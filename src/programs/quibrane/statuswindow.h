// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <X11/Xlib.h>

#include <string>

typedef struct _XftDraw XftDraw;
typedef struct _XftFont XftFont;

// The speech program's window. Senders find it by its title, "Quibrane"; it says in Japanese
// what it is and which voice speaks. It opens small in the screen's top right-hand corner,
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
    // The line after "ミルトカの こえ — ", in UTF-8.
    void setStatus(const std::string& status);
    void draw();

private:
    Display* display_;
    Window window_ = 0;
    XftFont* font_ = nullptr;
    XftDraw* drawing_ = nullptr;
    std::string line_;
};
