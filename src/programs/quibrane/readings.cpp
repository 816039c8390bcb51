// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "readings.h"

#include "texts.h"

#include <array>
#include <map>

namespace quibrane {

namespace {

// Turns a text into kana in stages: a whole-text match in this table wins, then a time phrase is
// built from its hour and minute, and what fits neither goes through in its own writing. Numbers
// are put together from tables indexed by decimal digit, where a zero digit adds nothing. The last
// digit is joined to its counter in one entry, because the sound of each changes with the other.
const std::map<std::string, std::string> fixedTexts = {
    {"時計を読んでみよう。", "とけいを よんで みよう。"},
    {"正解です。", "せいかいです。"},
    {"間違いです。", "まちがいです。"},
    {"短い針を注目してください。", "みじかい はりを ちゅうもく してください。"},
    {"長い針を注目してください。", "ながい はりを ちゅうもく してください。"},
};

// The space keeps the word apart from the number: -5 hours gives まいなす ごじ.
const std::string minus = "まいなす ";

const std::array<const char*, 10> digitNames = {"",   "いち", "に",   "さん", "よん",
                                                "ご", "ろく", "なな", "はち", "きゅう"};
const std::array<const char*, 10> hundredNames = {
    "",         "ひゃく",     "にひゃく",   "さんびゃく", "よんひゃく",
    "ごひゃく", "ろっぴゃく", "ななひゃく", "はっぴゃく", "きゅうひゃく"};

// With the counter じ, four, seven and nine are read よ, しち and く.
const std::array<const char*, 10> hourOnes = {"",     "いちじ", "にじ",   "さんじ", "よじ",
                                              "ごじ", "ろくじ", "しちじ", "はちじ", "くじ"};

// With the counter ふん, which turns into ぷん and shortens the number before it.
const std::array<const char*, 10> minuteOnes = {"",         "いっぷん",  "にふん",   "さんぷん",
                                                "よんぷん", "ごふん",    "ろっぷん", "ななふん",
                                                "はっぷん", "きゅうふん"};

// For exact hundreds, where the counter changes the end of ひゃく itself. The first entry is not
// reached, as zero minutes are answered earlier.
const std::array<const char*, 10> hundredsBeforePun = {"",
                                                       "ひゃっぷん",
                                                       "にひゃっぷん",
                                                       "さんびゃっぷん",
                                                       "よんひゃっぷん",
                                                       "ごひゃっぷん",
                                                       "ろっぴゃっぷん",
                                                       "ななひゃっぷん",
                                                       "はっぴゃっぷん",
                                                       "きゅうひゃっぷん"};

// One ten is plain じゅう, without いち: 1 gives じゅう, 2 gives にじゅう.
std::string tensName(int tens) {
    if (tens == 0)
        return "";
    return std::string(tens == 1 ? "" : digitNames[std::size_t(tens)]) + "じゅう";
}

// The hundreds and tens of a number below 1000, as spoken before its ones and counter.
std::string hundredsAndTens(int number) {
    // For 345 the indexes are 3 and 34 % 10 = 4: さんびゃくよんじゅう. From 1000 on the first index would
    // run past the table, so callers turn such numbers away first.
    return hundredNames[std::size_t(number / 100)] + tensName(number / 10 % 10);
}

} // namespace

std::string hourReading(int hour) {
    // The sign is taken off before any digit is used as an index, since a negative remainder would
    // point outside the tables.
    if (hour < 0)
        return minus + hourReading(-hour);
    if (hour == 0)
        return "れいじ";
    // The tables end at 999; larger numbers stay as digits with the counter after them.
    if (hour > 999)
        return std::to_string(hour) + "じ";
    // The entry for a last digit of zero is empty and would lose the counter, so it is added here:
    // 20 gives にじゅうじ.
    if (hour % 10 == 0)
        return hundredsAndTens(hour) + "じ";
    return hundredsAndTens(hour) + hourOnes[std::size_t(hour % 10)];
}

std::string minuteReading(int minute) {
    if (minute < 0)
        return minus + minuteReading(-minute);
    if (minute == 0)
        return "ぜろふん";
    if (minute > 999)
        return std::to_string(minute) + "ふん";
    // 75 gives ななじゅう and then ごふん.
    if (minute % 10 != 0)
        return hundredsAndTens(minute) + minuteOnes[std::size_t(minute % 10)];
    // Must come before the tens below: with no tens, 100 would there become ひゃくじゅっぷん, which is
    // 110.
    if (minute % 100 == 0) // 100, 200, …: ひゃっぷん
        return hundredsBeforePun[std::size_t(minute / 100)];
    const int tens = minute / 10 % 10; // 10, 20, …: じゅっぷん
    // 120 gives ひゃく, に and じゅっぷん; 10 gives じゅっぷん alone.
    return hundredNames[std::size_t(minute / 100)] +
           std::string(tens == 1 ? "" : digitNames[std::size_t(tens)]) + "じゅっぷん";
}

std::string readingOf(const std::string& utf8Text) {
    // Done before the lookup, whose keys have no backslash and must match the whole text.
    const std::string text = withoutTrailingBackslash(utf8Text);
    if (const auto fixed = fixedTexts.find(text); fixed != fixedTexts.end())
        return fixed->second;
    const std::optional<TimePhrase> time = parseTimePhrase(text);
    if (!time)
        return text;
    // A phrase without minutes and one with zero minutes read alike, so ぜろふん is not said from
    // here.
    if (!time->minute || *time->minute == 0)
        return hourReading(time->hour);
    return hourReading(time->hour) + " " + minuteReading(*time->minute);
}

} // namespace quibrane
