// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "readaloud.h"

#include "speak.h"

namespace speech {

std::u16string timePhrase(const std::u16string& hourText, const std::u16string& minuteText,
                          bool onTheHour) {
    // The minute text is not looked at here, whatever it holds.
    if (onTheHour)
        return hourText + u"時\\";
    return hourText + u"時　" + minuteText + u"分\\";
}

void readTimeAloud(SpeechPlatform& platform, const std::u16string& hourText,
                   const std::u16string& minuteText, bool onTheHour) {
    platform.activateWindow(speechProgramTitle);
    speak(platform, timePhrase(hourText, minuteText, onTheHour));
    // notify() returns once the window has handled the phrase, so the empty text does not replace
    // it on the clipboard too early.
    speak(platform, u"");
}

} // namespace speech
