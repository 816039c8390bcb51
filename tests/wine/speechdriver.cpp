// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

// Drives the Windows speech bridge as ミルトカ does, through the real Win32 layer:
//   speechdriver HOUR MINUTE  reads that time aloud; the minute in two digits, as the boxes hold it
//   speechdriver question     says the quiz's question
#include "speech/readaloud.h"
#include "speech/speak.h"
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
    speech::Win32SpeechPlatform platform;
    if (argc == 2 && std::string(argv[1]) == "question") {
        speech::speak(platform, u"時計を読んでみよう。\\");
        return 0;
    }
    if (argc != 3)
        return 2;
    const std::u16string minute = ascii(argv[2]);
    speech::readTimeAloud(platform, ascii(argv[1]), minute, minute == u"00");
    return 0;
}
