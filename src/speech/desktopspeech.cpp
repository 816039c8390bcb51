// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktopspeech.h"

#include <QGuiApplication>
#include <QtGlobal>

#if defined(Q_OS_WASM)
#include "webspeechplatform.h"
#elif defined(Q_OS_WIN)
#include "win32speechplatform.h"
#elif defined(MILTOKA_SPEECH_X11)
#include "x11speechplatform.h"
#endif

namespace speech {

namespace {

// The fallback bridge: each call returns at once with a null handle or false, and notify does
// nothing.
class NoSpeechProgram : public SpeechPlatform {
public:
    WindowHandle findWindow(const std::u16string&) override { return 0; }
    bool setClipboardText(const std::u16string&) override { return false; }
    void notify(WindowHandle) override {}
    bool activateWindow(const std::u16string&) override { return false; }
};

} // namespace

// The platform is fixed at compile time, except that an X11 build decides again at run time. Only
// the X11 bridge uses endsProgram, hence maybe_unused.
std::unique_ptr<SpeechPlatform>
desktopSpeechPlatform([[maybe_unused]] std::function<bool(const QObject*)> endsProgram) {
#if defined(Q_OS_WASM)
    return std::make_unique<WebSpeechPlatform>();
#elif defined(Q_OS_WIN)
    return std::make_unique<Win32SpeechPlatform>();
#else
#if defined(MILTOKA_SPEECH_X11)
    // An X11 build can also run on Wayland or offscreen, where Qt reports another platform name
    // and control falls through to the fallback.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return std::make_unique<X11SpeechPlatform>(std::chrono::seconds(2), std::move(endsProgram));
#endif
    return std::make_unique<NoSpeechProgram>();
#endif
}

} // namespace speech
