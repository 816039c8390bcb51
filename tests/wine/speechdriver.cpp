// Drives the Windows speech bridge as ミルトカ does: speechdriver HOUR MINUTE reads that time
// aloud through the real Win32 layer; the minute is given in two digits, as the boxes hold it.
#include "speech/readaloud.h"
#include "speech/win32speechplatform.h"

#include <string>

namespace {

std::u16string ascii(const char* text) {
    std::u16string converted;
    for (; *text; ++text)
        converted.push_back(char16_t(static_cast<unsigned char>(*text)));
    return converted;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3)
        return 2;
    speech::Win32SpeechPlatform platform;
    const std::u16string minute = ascii(argv[2]);
    speech::readTimeAloud(platform, ascii(argv[1]), minute, minute == u"00");
    return 0;
}
