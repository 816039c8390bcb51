// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "speechplatform.h"

namespace speech {

// Where no speech program can be reached (offscreen, say): it never finds one.
class SilentSpeechPlatform : public SpeechPlatform {
public:
    WindowHandle findWindow(const std::u16string&) override { return 0; }
    bool setClipboardText(const std::u16string&) override { return false; }
    void notify(WindowHandle) override {}
    bool activateWindow(const std::u16string&) override { return false; }
};

} // namespace speech
