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
// never taken for a later one. A text is taken only from the program that sent the message: the
// clipboard's owner must belong to the same process as the sender's window, as the X server
// tells (its X-Resource extension), and must not change until it has answered, as the server
// reports (XFixes), so that no program that takes the clipboard from the sender is heard.
class ClipboardReader {
public:
    // Without a display (`display()` null), every read fails.
    ClipboardReader();
    ~ClipboardReader();
    ClipboardReader(const ClipboardReader&) = delete;
    ClipboardReader& operator=(const ClipboardReader&) = delete;

    Display* display() const { return display_; }

    enum class Failure {
        NoAnswer,     // the owner did not answer within 1.5 s, or the program is ending
        NotFromSender // the clipboard is another program's than the sender's
    };
    struct Reading {
        std::optional<std::string> text; // as UTF-8; empty when the owner has none
        Failure failure = Failure::NoAnswer;
    };
    // The text of the clipboard, as the program that owns `sender` put it there; none once
    // `endAsked` is set (`wakeFd` becomes readable then).
    Reading read(Window sender, int wakeFd, const volatile std::sig_atomic_t& endAsked);

private:
    Time serverTime();
    bool ownedBySender(Window owner, Window sender);
    bool ownerChangedSince(Time time);

    Display* display_ = nullptr;
    Window window_ = 0;
    Atom clipboard_ = 0, utf8String_ = 0, property_ = 0, stamp_ = 0;
    int fixesEvents_ = -1;        // XFixes' first event number; -1: the server has no XFixes
    bool processesKnown_ = false; // whether the server tells the process behind a window
};
