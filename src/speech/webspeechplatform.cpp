// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "webspeechplatform.h"

#include <QString>

#include <emscripten.h>

// Hands the text to the page's player (speech.js), where the page has one. (A function of its
// own rather than EM_ASM, whose $0 argument names clang's pedantic warnings take for identifiers.)
// clang-format off
EM_JS(void, sayInPage, (const char* text), {
    if (globalThis.miltokaSpeech)
        globalThis.miltokaSpeech.say(UTF8ToString(text));
});
// clang-format on

namespace speech {

namespace {

constexpr WindowHandle pagePlayer = 1;

} // namespace

WindowHandle WebSpeechPlatform::findWindow(const std::u16string& title) {
    return title == speechProgramTitle ? pagePlayer : 0;
}

bool WebSpeechPlatform::setClipboardText(const std::u16string& text) {
    text_ = text;
    return true;
}

void WebSpeechPlatform::notify(WindowHandle window) {
    if (window != pagePlayer)
        return;
    sayInPage(QString::fromStdU16String(text_).toUtf8().constData());
}

// The page is the program's only window: there is nothing to bring forward.
bool WebSpeechPlatform::activateWindow(const std::u16string& title) {
    return title == speechProgramTitle;
}

} // namespace speech
