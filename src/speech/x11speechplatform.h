#pragma once

#include "speechplatform.h"

// The speech bridge on an X11 desktop. The speech program's window is the first top-level
// client window titled exactly "Quibrane"; the text goes on the CLIPBOARD selection as UTF-8;
// the notification is a _QUIBRANE_SPEAK client message, which the speech program answers with
// _QUIBRANE_DONE once it has taken the text (docs/speech-protocol.md). The answer is awaited
// for at most two seconds, so that a hung speech program cannot freeze the window.
namespace speech {

class X11SpeechPlatform : public SpeechPlatform {
public:
    // Connects to the display that DISPLAY names; without one, no window is ever found.
    X11SpeechPlatform();
    ~X11SpeechPlatform() override;
    X11SpeechPlatform(const X11SpeechPlatform&) = delete;
    X11SpeechPlatform& operator=(const X11SpeechPlatform&) = delete;

    WindowHandle findWindow(const std::u16string& title) override;
    bool setClipboardText(const std::u16string& text) override;
    void notify(WindowHandle window) override;
    bool activateWindow(const std::u16string& title) override;

private:
    struct Connection;
    Connection* x_;
};

} // namespace speech
