// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <X11/Xlib.h>

#include <csignal>
#include <optional>
#include <string>

// Reads the CLIPBOARD selection's text, on a connection of its own, so that the speech window's
// queue of messages, however long, is never looked through for the answer. Each request
// carries the server's time, which its answer echoes: a late answer to an earlier request is
// never taken for a later one.
class ClipboardReader {
public:
    // Without a display (`display()` null), every read fails.
    ClipboardReader();
    ~ClipboardReader();
    ClipboardReader(const ClipboardReader&) = delete;
    ClipboardReader& operator=(const ClipboardReader&) = delete;

    Display* display() const { return display_; }

    // The text as UTF-8, empty when the owner has none; none when the owner does not answer
    // within 1.5 s, or once `endAsked` is set (`wakeFd` becomes readable then).
    std::optional<std::string> read(int wakeFd, const volatile std::sig_atomic_t& endAsked);

private:
    Time serverTime();

    Display* display_ = nullptr;
    Window window_ = 0;
    Atom clipboard_ = 0, utf8String_ = 0, property_ = 0, stamp_ = 0;
};
