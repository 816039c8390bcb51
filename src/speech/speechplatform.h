// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>

// What the bridge to the speech program needs of the desktop. The speech program owns a
// top-level window titled "Quibrane"; a text reaches it on the clipboard, followed by a
// notification to that window. Plain C++, so that the Windows layer builds without Qt.
namespace speech {

using WindowHandle = std::uintptr_t; // 0: no window

class SpeechPlatform {
public:
    virtual ~SpeechPlatform() = default;

    // The first top-level window whose title is exactly this, or 0.
    virtual WindowHandle findWindow(const std::u16string& title) = 0;

    // Replaces the clipboard's text; false when the clipboard cannot be written.
    virtual bool setClipboardText(const std::u16string& text) = 0;

    // Tells the window that the clipboard holds a text for it, and returns once the window has
    // handled the notification. The result is not examined.
    virtual void notify(WindowHandle window) = 0;

    // Brings the top-level window with this title, or else the first whose title begins with
    // it, to the front with the focus, without waiting. False when there is none.
    virtual bool activateWindow(const std::u16string& title) = 0;
};

inline const std::u16string speechProgramTitle = u"Quibrane";

} // namespace speech
