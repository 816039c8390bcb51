// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <optional>
#include <string>

// What quibrane makes of a text before any voice reads it. Senders end every text but the
// empty one with a backslash that is not to be read, and the time arrives as "07時　05分\"
// (two digits each, an ideographic space between); other senders may send other numbers.
namespace quibrane {

std::string withoutTrailingBackslash(std::string text);

// The text without the bytes that belong to no well-formed UTF-8 character (stray continuation
// bytes, cut-off or overlong sequences, surrogates, code points beyond U+10FFFF) and without NUL.
// Open JTalk's text stage takes a character's length from its first byte alone.
std::string wellFormedUtf8(const std::string& text);

// "hh時" or "hh時　mm分": whole numbers of one to three digits, each with an optional minus sign.
struct TimePhrase {
    int hour = 0;
    std::optional<int> minute;
};
std::optional<TimePhrase> parseTimePhrase(const std::string& text);

// Whether the text (backslash and all) is a reading of the time; a newer one replaces a reading
// that has not started yet.
bool isTimeReading(const std::string& text);

// At most `maxCharacters` characters of the text, cut after the last sentence end within them
// (or, where there is none, after the last whole character).
struct LimitedText {
    std::string text;
    std::size_t characters = 0; // of the text as it came
    std::size_t keptCharacters = 0;
    bool cut = false;
};
LimitedText limitLength(const std::string& utf8Text, std::size_t maxCharacters);

// The text as Open JTalk should get it: it reads kanji and numbers itself, but a leading zero
// aloud ("04時" as ゼロヨジ) and 0 as ゼロ, so time phrases lose their zeros: "04時　05分\" becomes
// "4時　5分", "04時　00分\" the hour alone, hour 0 れい時 and a minus sign マイナス.
std::string openJTalkText(const std::string& text);

} // namespace quibrane
