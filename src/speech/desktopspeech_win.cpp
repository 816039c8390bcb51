// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktopspeech.h"

#include "win32speechplatform.h"

namespace speech {

std::unique_ptr<SpeechPlatform> desktopSpeechPlatform(std::function<bool(const QObject*)>) {
    return std::make_unique<Win32SpeechPlatform>();
}

} // namespace speech
