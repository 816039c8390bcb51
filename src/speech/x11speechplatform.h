#pragma once

#include "inputgate.h"
#include "speechplatform.h"

#include <chrono>
#include <memory>

// The speech bridge on an X11 desktop. The speech program's window is the first top-level
// client window titled exactly "Quibrane"; the text goes on the CLIPBOARD selection as UTF-8;
// the notification is a _QUIBRANE_SPEAK client message, which the speech program answers with
// _QUIBRANE_DONE once it has taken the text (docs/speech-protocol.md).
//
// The answer is awaited for at most `answerTimeout`, while the window goes on painting and
// serving the clipboard; user input meanwhile is held back until the wait is over, but for the
// controls that end the program. Each text carries a token its answer must echo, which no window
// can guess. Answers are read as they arrive, a slice at a time, so that no flood of messages
// holds the window or a wait beyond its deadline. A speech window that answers late or not at
// all is not waited for again until it answers a text in time, whichever window bears the title
// by then: whatever it sends, it costs one wait. Once the program is asked to end during a
// wait, no text is waited for any more.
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
