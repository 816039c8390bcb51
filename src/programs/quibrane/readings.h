// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

// What espeak-ng's Japanese voice should say for a text. That voice reads kana but not kanji,
// so ミルトカ's closed set of texts is given in kana, and a time phrase ("07時　05分\") is read
// the way a pupil must hear it: しちじ ごふん, not ぜろなな. Other hours and minutes that other
// senders may send are read with the same counters (14時 じゅうよじ, 75分 ななじゅうごふん);
// "00分" is left unsaid, as a clock's time on the hour is. The trailing backslash is not read.
// Texts outside the set are passed on unchanged.
namespace quibrane {

std::string readingOf(const std::string& utf8Text);

// Whole numbers from -999 to 999.
std::string hourReading(int hour);
std::string minuteReading(int minute);

} // namespace quibrane
