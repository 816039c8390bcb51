#include "readaloud.h"

#include "speak.h"

namespace speech {

namespace {

// Whether the minute text reads as the number 0, read as the boxes read numbers: blanks, a
// sign, digits and an optional decimal part, up to the first other character.
bool readsAsZero(const std::u16string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    bool decimalPoint = false;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'.' && !decimalPoint)
            decimalPoint = true;
        else if (c < u'0' || c > u'9')
            break;
        else if (c != u'0')
            return false;
    }
    return true;
}

} // namespace

std::u16string timePhrase(const std::u16string& hourText, const std::u16string& minuteText) {
    if (readsAsZero(minuteText))
        return hourText + u"時\\";
    return hourText + u"時　" + minuteText + u"分\\";
}

void readTimeAloud(SpeechPlatform& platform, const std::u16string& hourText,
                   const std::u16string& minuteText) {
    platform.activateWindow(speechProgramTitle);
    speak(platform, timePhrase(hourText, minuteText));
    speak(platform, u"");
}

} // namespace speech
