// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktopspeech.h"

#include "silentspeechplatform.h"
#include "x11speechplatform.h"

#include <QGuiApplication>

namespace speech {

// X11 when the window is on an X server.
std::unique_ptr<SpeechPlatform>
desktopSpeechPlatform(std::function<bool(const QObject*)> endsProgram) {
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return std::make_unique<X11SpeechPlatform>(std::chrono::seconds(2), std::move(endsProgram));
    return std::make_unique<SilentSpeechPlatform>();
}

} // namespace speech
