// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "speechplatform.h"

namespace speech {

// The displayed time as spoken: "07時　05分\" or, on the hour (the minute box reads as 0),
// "07時\". The box texts go in as they stand, leading zero and all.
std::u16string timePhrase(const std::u16string& hourText, const std::u16string& minuteText,
                          bool onTheHour);

// Brings the speech program to the front, then speaks the time phrase and the empty text.
// A step that fails is skipped; nothing is reported.
void readTimeAloud(SpeechPlatform& platform, const std::u16string& hourText,
                   const std::u16string& minuteText, bool onTheHour);

} // namespace speech
