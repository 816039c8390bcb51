#include "webspeechplatform.h"

#include <QString>

#include <emscripten.h>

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
    const QByteArray text = QString::fromStdU16String(text_).toUtf8();
    // clang-format off
    EM_ASM({
        if (globalThis.miltokaSpeech)
            globalThis.miltokaSpeech.say(UTF8ToString($0));
    }, text.constData());
    // clang-format on
}

// The page is the program's only window: there is nothing to bring forward.
bool WebSpeechPlatform::activateWindow(const std::u16string& title) {
    return title == speechProgramTitle;
}

} // namespace speech
