// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "inputgate.h"
#include "speechplatform.h"

#include <chrono>
#include <memory>

// The speech bridge on an X11 desktop. The speech program's window is the first top-level
// client window titled exactly "Quibrane", kept while it lives and bears the title; the text
// goes on the CLIPBOARD selection as UTF-8; the notification is a _QUIBRANE_SPEAK client
// message, which the speech program answers with _QUIBRANE_DONE once it has taken the text
// (docs/speech-protocol.md). A text whose clipboard another program takes before the answer is
// put back on the clipboard and announced again, once.
//
// The answer to a text with something to say is awaited for at most `answerTimeout`, while the
// window goes on painting and serving the clipboard; user input meanwhile is held back until
// the wait is over, but for the controls that end the program. The empty text asks nothing and
// is not waited for. Each text carries a token its answer must echo, which no window can guess.
// Answers are read as they arrive, a slice at a time, on a connection of their own, so that no
// flood of messages holds the window, a wait beyond its deadline, or memory. Once a speech
// window has answered late or not at all, no text is waited for again, whichever window bears
// the title by then: whatever it sends, it costs one wait. A text is then still handed over
// only once the one before has been taken (or its wait is over), without holding the input:
// no text replaces one on the clipboard that has not been read. Once the program is asked to
// end during a wait, no text is waited for any more.
namespace speech {

class X11SpeechPlatform : public SpeechPlatform {
public:
    // Connects to the display that DISPLAY names once speech is first asked for; without one,
    // no window is ever found.
    explicit X11SpeechPlatform(std::chrono::milliseconds answerTimeout = std::chrono::seconds(2),
                               EndsProgram endsProgram = {});
    ~X11SpeechPlatform() override;
    X11SpeechPlatform(const X11SpeechPlatform&) = delete;
    X11SpeechPlatform& operator=(const X11SpeechPlatform&) = delete;

    WindowHandle findWindow(const std::u16string& title) override;
    bool setClipboardText(const std::u16string& text) override;
    void notify(WindowHandle window) override;
    bool activateWindow(const std::u16string& title) override;

private:
    struct Connection;
    std::unique_ptr<Connection> x_;

    // Whether there is a display to speak through; the first call connects to it.
    bool connected();
};

} // namespace speech
