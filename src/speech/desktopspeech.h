#pragma once

#include "speechplatform.h"

#include <memory>

namespace speech {

// The speech bridge for the desktop the program runs on: Windows messaging on Windows, X11 on
// an X11 desktop, and elsewhere (offscreen, say) one that never finds a speech program.
std::unique_ptr<SpeechPlatform> desktopSpeechPlatform();

} // namespace speech
