// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "speechplatform.h"

#include <functional>
#include <memory>

class QObject;

namespace speech {

// The speech bridge for the desktop the program runs on: Windows messaging on Windows, X11 on
// an X11 desktop, the page's player in a browser, and elsewhere (offscreen, say) one that never
// finds a speech program.
// `endsProgram` names the controls whose input may end the program while the X11 bridge
// waits for the speech program's answer.
std::unique_ptr<SpeechPlatform>
desktopSpeechPlatform(std::function<bool(const QObject*)> endsProgram = {});

} // namespace speech
