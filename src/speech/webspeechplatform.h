// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "speechplatform.h"

namespace speech {

// The speech bridge in a browser, where no speech program runs beside the page: the page's own
// player (miltokaSpeech in the page's script) takes its place. A text handed over goes to it at
// the notification, as the speech program would read it from the clipboard then; the user's
// clipboard is never touched.
class WebSpeechPlatform : public SpeechPlatform {
public:
    WindowHandle findWindow(const std::u16string& title) override;
    bool setClipboardText(const std::u16string& text) override;
    void notify(WindowHandle window) override;
    bool activateWindow(const std::u16string& title) override;

private:
    std::u16string text_;
};

} // namespace speech
