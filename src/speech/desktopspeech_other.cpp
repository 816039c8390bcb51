// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktopspeech.h"

#include "silentspeechplatform.h"

namespace speech {

// No speech bridge for this platform.
std::unique_ptr<SpeechPlatform> desktopSpeechPlatform(std::function<bool(const QObject*)>) {
    return std::make_unique<SilentSpeechPlatform>();
}

} // namespace speech
