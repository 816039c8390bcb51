// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "speechplatform.h"

// The speech bridge through Windows messaging: FindWindowA by title, the text on the clipboard
// as CF_TEXT in the system's ANSI code page and, in the same write, as CF_UNICODETEXT, which
// keeps the Japanese that the ANSI code page of a system in another language loses, and
// WM_COPYDATA with wParam 0 and an all-zero COPYDATASTRUCT, sent synchronously. The speech
// window is brought forward with SetForegroundWindow, and the keyboard handed straight back.
// Where the program brings the speech program along (bringSpeechProgramAlong()), the bridge
// starts it again, and waits for its window, wherever a text or the activation finds it gone.
namespace speech {

class Win32SpeechPlatform : public SpeechPlatform {
public:
    Win32SpeechPlatform();
    ~Win32SpeechPlatform() override;
    Win32SpeechPlatform(const Win32SpeechPlatform&) = delete;
    Win32SpeechPlatform& operator=(const Win32SpeechPlatform&) = delete;

    WindowHandle findWindow(const std::u16string& title) override;
    bool setClipboardText(const std::u16string& text) override;
    void notify(WindowHandle window) override;
    bool activateWindow(const std::u16string& title) override;

private:
    // The clipboard needs an owner window: with none, Windows refuses SetClipboardData.
    void* clipboardOwner_;
};

} // namespace speech
