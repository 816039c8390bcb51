// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "speechplatform.h"

namespace speech {

enum class SpeakResult {
    Handed,          // on the clipboard, and the speech program notified
    NoSpeechProgram, // nothing touched
    ClipboardFailed, // the clipboard could not be written; nothing sent
};

// Hands a text to the speech program: a fresh lookup of its window, then the clipboard, then
// the notification. With no speech program running it touches nothing at all.
SpeakResult speak(SpeechPlatform& platform, const std::u16string& text);

} // namespace speech
