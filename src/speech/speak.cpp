// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speak.h"

namespace speech {

SpeakResult speak(SpeechPlatform& platform, const std::u16string& text) {
    const WindowHandle window = platform.findWindow(speechProgramTitle);
    if (window == 0)
        return SpeakResult::NoSpeechProgram;
    // The text must be on the clipboard before the notification arrives.
    if (!platform.setClipboardText(text))
        return SpeakResult::ClipboardFailed;
    platform.notify(window);
    return SpeakResult::Handed;
}

} // namespace speech
