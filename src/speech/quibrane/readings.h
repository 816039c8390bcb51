#pragma once

#include <string>

// What the speech voice should say for a text that ミルトカ hands over. The voice reads kana
// but not kanji, so the closed set of texts is given in kana, and a time phrase ("07時　05分\")
// is read the way a child must hear it: しちじ ごふん, not ぜろなな. The trailing backslash is not
// read. Texts outside the set are passed on unchanged.
namespace quibrane {

std::string readingOf(const std::string& utf8Text);

std::string hourReading(int hour);
std::string minuteReading(int minute);

} // namespace quibrane
