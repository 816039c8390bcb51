/*
 * Turns a text received for speaking into the kana reading that the voice is given. readingOf
 * drops one trailing backslash, looks for a fixed sentence and then tries to read the text as a
 * time, joining hourReading and minuteReading. A text that fits neither comes back unchanged apart
 * from the backslash, so unknown sentences are still spoken. The tables are constant and no state
 * is kept between calls.
 */
#include "readings.h"

#include <array>
#include <map>

namespace quibrane {

namespace {

// The keys have no trailing backslash, as readingOf removes it before the lookup, and they must
// match the whole text exactly.
const std::map<std::string, std::string> fixedTexts = {
    {"時計を読んでみよう。", "とけいを よんで みよう。"},
    {"正解です。", "せいかいです。"},
    {"間違いです。", "まちがいです。"},
    {"短い針を注目してください。", "みじかい はりを ちゅうもく してください。"},
    {"長い針を注目してください。", "ながい はりを ちゅうもく してください。"},
};

// Entry 0 is empty only to let a digit serve as its own index.
const std::array<const char*, 10> digitNames = {"",   "いち", "に",   "さん", "よん",
                                                "ご", "ろく", "なな", "はち", "きゅう"};

// Ones with the counter ふん, which turns into ぷん and shortens the number before it.
const std::array<const char*, 10> minuteOnes = {"",         "いっぷん",  "にふん",   "さんぷん",
                                                "よんぷん", "ごふん",    "ろっぷん", "ななふん",
                                                "はっぷん", "きゅうふん"};

// Ten is じゅう without いち before it, while 30 becomes さんじゅう.
std::string tensPrefix(int tens) {
    if (tens == 0)
        return "";
    return std::string(tens == 1 ? "" : digitNames[std::size_t(tens)]) + "じゅう";
}

// A whole number of up to two digits as spoken on its own; digits as they stand otherwise.
bool parseNumber(const std::string& digits, int& number) {
    if (digits.empty() || digits.size() > 3)
        return false;
    number = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + (c - '0');
    }
    return true;
}

// compare throws when at lies beyond the end of the text, so callers must keep it within the
// length.
bool startsWith(const std::string& text, const std::string& prefix, std::size_t at) {
    return text.compare(at, prefix.size(), prefix) == 0;
}

} // namespace

std::string hourReading(int hour) {
    // A table, because some hours do not follow the plain digit names: 4 is よじ, 7 is しちじ and 9 is
    // くじ.
    static const std::array<const char*, 13> hours = {
        "れいじ", "いちじ", "にじ", "さんじ",   "よじ",         "ごじ",      "ろくじ",
        "しちじ", "はちじ", "くじ", "じゅうじ", "じゅういちじ", "じゅうにじ"};
    if (hour >= 0 && hour <= 12)
        return hours[std::size_t(hour)];
    return std::to_string(hour) + "じ";
}

std::string minuteReading(int minute) {
    if (minute < 1 || minute > 59)
        return std::to_string(minute) + "ふん";
    const int tens = minute / 10;
    const int ones = minute % 10;
    if (ones == 0) // 10, 20, …: じゅっぷん
        return std::string(tens == 1 ? "" : digitNames[std::size_t(tens)]) + "じゅっぷん";
    // 45 is よんじゅう followed by ごふん, and 11 is じゅう followed by いっぷん.
    return tensPrefix(tens) + minuteOnes[std::size_t(ones)];
}

std::string readingOf(const std::string& utf8Text) {
    std::string text = utf8Text;
    if (!text.empty() && text.back() == '\\')
        text.pop_back();

    if (const auto fixed = fixedTexts.find(text); fixed != fixedTexts.end())
        return fixed->second;

    // hh時 or hh時　mm分
    const std::string hourSign = "時", space = "　", minuteSign = "分";
    const std::size_t hourEnd = text.find(hourSign);
    int hour = 0;
    if (hourEnd == std::string::npos || !parseNumber(text.substr(0, hourEnd), hour))
        return text;
    std::size_t at = hourEnd + hourSign.size();
    if (at == text.size())
        return hourReading(hour);
    if (!startsWith(text, space, at))
        return text;
    at += space.size();
    const std::size_t minuteEnd = text.find(minuteSign, at);
    int minute = 0;
    // The minute sign must close the text, so a time with anything after it is returned as it
    // stands.
    if (minuteEnd == std::string::npos || minuteEnd + minuteSign.size() != text.size() ||
        !parseNumber(text.substr(at, minuteEnd - at), minute))
        return text;
    return hourReading(hour) + " " + minuteReading(minute);
}

} // namespace quibrane
