// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "texts.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace quibrane {

namespace {

// Cleans, recognises, shortens and rewrites UTF-8 texts, working on bytes throughout.
// parseTimePhrase() is the one judge of what a time is: isTimeReading() and openJTalkText() both
// strip the backslash and then ask it, so they agree on every text. wellFormedUtf8() relies on
// characterLength() to validate, whereas limitLength() only counts bytes that are not continuation
// bytes, and so counts characters correctly only in well-formed text.
const std::string hourSign = "時", ideographicSpace = "　", minuteSign = "分";

// A whole number of one to three digits, with an optional leading minus sign.
std::optional<int> parseNumber(const std::string& text) {
    // A lone "-" leaves no digits and is refused; "-05" gives -5. Three digits at most keep the
    // number within 999 either way, so it cannot overflow.
    const bool negative = !text.empty() && text.front() == '-';
    const std::string digits = negative ? text.substr(1) : text;
    if (digits.empty() || digits.size() > 3)
        return std::nullopt;
    int number = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        number = number * 10 + (c - '0');
    }
    return negative ? -number : number;
}

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// `end` is the byte offset just past the mark. Marks differ in length, three bytes for "。" and one
// for ".", and the size check keeps the subtraction from wrapping below zero.
bool endsSentence(const std::string& text, std::size_t end) {
    static const std::array<std::string, 7> sentenceEnds = {"。", "！", "？", ".", "!", "?", "\n"};
    for (const std::string& mark : sentenceEnds)
        if (end >= mark.size() && text.compare(end - mark.size(), mark.size(), mark) == 0)
            return true;
    return false;
}

// The length of the well-formed character that begins at `at`, or 0 where none does.
std::size_t characterLength(const std::string& text, std::size_t at) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead >= 0x01 && lead <= 0x7F)
        return 1;
    // The range of the second byte, narrower than 80..BF where it rules out overlong forms,
    // surrogates and code points beyond U+10FFFF.
    std::size_t length = 0;
    // NUL passes the one-byte test above no more than a stray continuation byte does, and ends at
    // the return of 0 below.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    else
        return 0;
    if (lead == 0xE0)
        low = 0xA0;
    else if (lead == 0xED)
        high = 0x9F;
    else if (lead == 0xF0)
        low = 0x90;
    else if (lead == 0xF4)
        high = 0x8F;
    // The length is checked first, so that the second byte is read only where the text has one.
    if (at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!isContinuationByte(text[at + i]))
            return 0;
    return length;
}

std::string openJTalkNumber(int number) {
    // Zero is spelled out and other numbers lose their leading zeros through to_string: 5 gives
    // "5", -5 gives "マイナス5".
    if (number < 0)
        return "マイナス" + openJTalkNumber(-number);
    return number == 0 ? "れい" : std::to_string(number);
}

} // namespace

// Removes one backslash at most; a second one before it stays.
std::string withoutTrailingBackslash(std::string text) {
    if (!text.empty() && text.back() == '\\')
        text.pop_back();
    return text;
}

std::string wellFormedUtf8(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = characterLength(text, at);
        result.append(text, at, length);
        // A length of 0 appends nothing but still moves on one byte, so the loop ends and a good
        // character after a broken one is kept: E3 81 41 loses two bytes and keeps "A".
        at += std::max<std::size_t>(length, 1);
    }
    return result;
}

std::optional<TimePhrase> parseTimePhrase(const std::string& text) {
    const std::size_t hourEnd = text.find(hourSign);
    if (hourEnd == std::string::npos)
        return std::nullopt;
    const std::optional<int> hour = parseNumber(text.substr(0, hourEnd));
    if (!hour)
        return std::nullopt;
    std::size_t at = hourEnd + hourSign.size();
    if (at == text.size())
        return TimePhrase{*hour, std::nullopt};
    if (text.compare(at, ideographicSpace.size(), ideographicSpace) != 0)
        return std::nullopt;
    at += ideographicSpace.size();
    const std::size_t minuteEnd = text.find(minuteSign, at);
    // The first minute sign must also be the text's last bytes.
    if (minuteEnd == std::string::npos || minuteEnd + minuteSign.size() != text.size())
        return std::nullopt;
    const std::optional<int> minute = parseNumber(text.substr(at, minuteEnd - at));
    if (!minute)
        return std::nullopt;
    return TimePhrase{*hour, *minute};
}

bool isTimeReading(const std::string& text) {
    return parseTimePhrase(withoutTrailingBackslash(text)).has_value();
}

LimitedText limitLength(const std::string& utf8Text, std::size_t maxCharacters) {
    LimitedText limited;
    std::size_t wholeEnd = utf8Text.size(); // byte offset after the last character allowed
    std::size_t sentenceEnd = 0, charactersToSentenceEnd = 0;
    // At each character's first byte, `characters` is the number of characters before it. With
    // "あ。いう" and a limit of 3, the sentence end is noted at byte 6 after 2 characters and wholeEnd
    // becomes 9; the total of 4 exceeds the limit, so "あ。" is kept.
    for (std::size_t at = 0; at < utf8Text.size(); ++at) {
        if (isContinuationByte(utf8Text[at]))
            continue;
        if (limited.characters == maxCharacters)
            wholeEnd = at;
        // Equality counts: a sentence that ends exactly at the limit is kept whole.
        if (limited.characters <= maxCharacters && endsSentence(utf8Text, at)) {
            sentenceEnd = at;
            charactersToSentenceEnd = limited.characters;
        }
        ++limited.characters;
    }
    if (limited.characters <= maxCharacters) {
        limited.text = utf8Text;
        limited.keptCharacters = limited.characters;
        return limited;
    }
    limited.cut = true;
    // An offset of 0 means that no sentence end was found; with a limit of 0 both offsets are 0
    // and the text comes out empty.
    limited.text = utf8Text.substr(0, sentenceEnd > 0 ? sentenceEnd : wholeEnd);
    limited.keptCharacters = sentenceEnd > 0 ? charactersToSentenceEnd : maxCharacters;
    return limited;
}

std::string openJTalkText(const std::string& text) {
    const std::string plain = withoutTrailingBackslash(text);
    const std::optional<TimePhrase> time = parseTimePhrase(plain);
    // Other texts lose only their backslash.
    if (!time)
        return plain;
    std::string spoken = openJTalkNumber(time->hour) + hourSign;
    if (time->minute && *time->minute != 0)
        spoken += ideographicSpace + openJTalkNumber(*time->minute) + minuteSign;
    return spoken;
}

} // namespace quibrane
