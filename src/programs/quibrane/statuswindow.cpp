// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "statuswindow.h"

#include <X11/Xatom.h>
#include <X11/Xft/Xft.h>
#include <X11/Xutil.h>

#include <cstring>

namespace {

// Builds a small fixed-size X11 window and paints one or two lines of text in it with Xft. The
// constructor sets the title, hints and event mask before mapping; setStatus() stores the lines,
// publishes them as a property, resizes if needed and ends in draw(), which repaints from the
// stored lines alone. The Display is borrowed: it must outlive the window and is not closed here.
constexpr char title[] = "Quibrane";
constexpr char prefix[] = "ミルトカの こえ — ";
// Japanese-capable faces first: the lines are mostly kana.
constexpr char fontPattern[] = "IPAPGothic,IPAGothic,sans-serif:lang=ja:pixelsize=15";
constexpr int width = 320;
constexpr int lineHeight = 22;
constexpr int padding = 7; // above the first line and below the last
constexpr int margin = 12;
constexpr int border = 1;

int heightFor(int lines) {
    // One line gives 22 + 14 = 36 pixels, two give 58.
    return lines * lineHeight + 2 * padding;
}

void setTitle(Display* display, Window window) {
    XStoreName(display, window, title);
    // Format 8 makes the length a count of bytes, without the closing NUL.
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                    XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title), int(std::strlen(title)));
}

// A fixed size at the top right; ミルトカ's window begins 215 pixels down, far below it.
void placeInCorner(Display* display, Window window, int height) {
    XSizeHints* size = XAllocSizeHints();
    size->flags = USPosition | PPosition | PSize | PMinSize | PMaxSize | PWinGravity;
    // X draws the border outside the width, so both sides count: on a screen 1920 wide, x is 1920
    // - 320 - 2 - 12 = 1586.
    size->x = DisplayWidth(display, DefaultScreen(display)) - width - 2 * border - margin;
    size->y = margin;
    // Equal minimum and maximum tell the window manager that the window cannot be resized by hand.
    size->width = size->min_width = size->max_width = width;
    size->height = size->min_height = size->max_height = height;
    // The position refers to the top right corner, so a frame added by the window manager grows
    // inwards from there.
    size->win_gravity = NorthEastGravity;
    XSetWMNormalHints(display, window, size);
    XFree(size);
}

// No input focus: a window manager asked to activate the window raises it and leaves the
// keyboard with the program that has it.
void refuseKeyboard(Display* display, Window window) {
    XWMHints* hints = XAllocWMHints();
    hints->flags = InputHint | StateHint;
    hints->input = False;
    hints->initial_state = NormalState;
    XSetWMHints(display, window, hints);
    XFree(hints);
}

} // namespace

StatusWindow::StatusWindow(Display* display)
    : display_(display) {
    const int screen = DefaultScreen(display);
    window_ = XCreateSimpleWindow(display, RootWindow(display, screen),
                                  DisplayWidth(display, screen) - width - 2 * border - margin,
                                  margin, width, heightFor(1), border, BlackPixel(display, screen),
                                  WhitePixel(display, screen));
    setTitle(display, window_);
    XClassHint hint{const_cast<char*>("quibrane"), const_cast<char*>("Quibrane")};
    XSetClassHint(display, window_, &hint);
    placeInCorner(display, window_, heightFor(1));
    refuseKeyboard(display, window_);
    // With this protocol a close request arrives as a ClientMessage for the event loop to act on,
    // instead of the window manager cutting the connection.
    Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window_, &deleteWindow, 1);
    // Selected before mapping, or the first Expose could be missed.
    XSelectInput(display, window_, ExposureMask | StructureNotifyMask);

    font_ = XftFontOpenName(display, screen, fontPattern);
    drawing_ = XftDrawCreate(display, window_, DefaultVisual(display, screen),
                             DefaultColormap(display, screen));
    XMapWindow(display, window_);
}

StatusWindow::~StatusWindow() {
    // The drawing refers to the window, so it goes first.
    if (drawing_)
        XftDrawDestroy(drawing_);
    if (font_)
        XftFontClose(display_, font_);
    XDestroyWindow(display_, window_);
}

void StatusWindow::setStatus(const std::string& status, const std::string& why) {
    const std::string line = prefix + status;
    if (line == line_ && why == why_)
        return;
    // Compared before why_ is overwritten; only a second line appearing or vanishing changes the
    // height.
    const bool resized = why.empty() != why_.empty();
    line_ = line;
    why_ = why;
    const std::string text = why_.empty() ? line_ : line_ + "\n" + why_;
    XChangeProperty(display_, window_, XInternAtom(display_, "_QUIBRANE_STATUS", False),
                    XInternAtom(display_, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
    if (resized) {
        const int height = heightFor(why_.empty() ? 1 : 2);
        // The hints go first: the old ones still fix the former height, and a window manager could
        // hold the resize to it.
        placeInCorner(display_, window_, height);
        XResizeWindow(display_, window_, width, unsigned(height));
    }
    draw();
}

void StatusWindow::draw() {
    XClearWindow(display_, window_);
    // Without a font the window stays blank, while the property still carries the status.
    if (font_ && drawing_) {
        XRenderColor black{0, 0, 0, 0xffff};
        XftColor colour;
        const int screen = DefaultScreen(display_);
        if (XftColorAllocValue(display_, DefaultVisual(display_, screen),
                               DefaultColormap(display_, screen), &black, &colour)) {
            // Centres the font's height in the line: ascent 13 and descent 3 give 7 + (22 + 13 -
            // 3) / 2 = 23, and the second line sits at 45.
            const int baseline = padding + (lineHeight + font_->ascent - font_->descent) / 2;
            XftDrawStringUtf8(drawing_, &colour, font_, margin, baseline,
                              reinterpret_cast<const FcChar8*>(line_.data()), int(line_.size()));
            if (!why_.empty())
                XftDrawStringUtf8(drawing_, &colour, font_, margin, baseline + lineHeight,
                                  reinterpret_cast<const FcChar8*>(why_.data()), int(why_.size()));
            XftColorFree(display_, DefaultVisual(display_, screen),
                         DefaultColormap(display_, screen), &colour);
        }
    }
    // Sends the buffered requests now, without waiting for the caller's next Xlib call.
    XFlush(display_);
}
