// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "win32speechplatform.h"

#include "win32speechprogram.h"

#include <windows.h>

#include <cstring>
#include <string>

namespace speech {

namespace {

std::string toAnsi(const std::u16string& text) {
    if (text.empty())
        return {};
    const auto* wide = reinterpret_cast<const wchar_t*>(text.c_str());
    const int length = int(text.size());
    // The first call only measures, the second fills. Empty text has returned by now, as a length
    // of 0 makes the call fail.
    const int size = WideCharToMultiByte(CP_ACP, 0, wide, length, nullptr, 0, nullptr, nullptr);
    std::string ansi(std::size_t(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide, length, ansi.data(), size, nullptr, nullptr);
    return ansi;
}

// A movable block holding a copy of the bytes, as the clipboard takes them; null when out of
// memory.
HGLOBAL globalCopy(const void* bytes, std::size_t size) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    if (memory) {
        std::memcpy(GlobalLock(memory), bytes, size);
        GlobalUnlock(memory);
    }
    return memory;
}

struct PrefixSearch {
    std::string prefix;
    HWND found = nullptr;
};

// Returning FALSE ends the enumeration, so the first match wins. For the prefix "Quibrane", 8
// characters, a title of "Quib" fails on length alone.
BOOL CALLBACK matchPrefix(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<PrefixSearch*>(parameter);
    char title[512];
    const int length = GetWindowTextA(window, title, int(sizeof title));
    if (length >= int(search->prefix.size()) &&
        std::strncmp(title, search->prefix.c_str(), search->prefix.size()) == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// As long as the Linux launcher waits for the speech program's window.
constexpr std::chrono::seconds speechWindowWait(3);

// The top-level window with this title (in the ANSI code page); the speech program's is started
// again where it is gone and the program brings it along.
HWND windowTitled(const std::u16string& title, const std::string& ansiTitle) {
    HWND window = FindWindowA(nullptr, ansiTitle.c_str());
    if (!window && bringsSpeechProgramAlong() && title == speechProgramTitle &&
        startSpeechProgram(speechWindowWait))
        window = FindWindowA(nullptr, ansiTitle.c_str());
    return window;
}

} // namespace

// A message-only window: it is never shown and serves just to own the clipboard.
Win32SpeechPlatform::Win32SpeechPlatform()
    : clipboardOwner_(CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                      GetModuleHandleA(nullptr), nullptr)) {
}

Win32SpeechPlatform::~Win32SpeechPlatform() {
    if (clipboardOwner_)
        DestroyWindow(static_cast<HWND>(clipboardOwner_));
}

WindowHandle Win32SpeechPlatform::findWindow(const std::u16string& title) {
    return reinterpret_cast<WindowHandle>(windowTitled(title, toAnsi(title)));
}

bool Win32SpeechPlatform::setClipboardText(const std::u16string& text) {
    const std::string ansi = toAnsi(text);
    HGLOBAL ansiMemory = globalCopy(ansi.c_str(), ansi.size() + 1);
    HGLOBAL unicodeMemory = globalCopy(text.c_str(), (text.size() + 1) * sizeof(char16_t));
    bool written = false;
    if (ansiMemory && unicodeMemory && OpenClipboard(static_cast<HWND>(clipboardOwner_))) {
        if (EmptyClipboard()) {
            // A block the clipboard has taken is the clipboard's to free.
            if (SetClipboardData(CF_TEXT, ansiMemory))
                ansiMemory = nullptr;
            if (SetClipboardData(CF_UNICODETEXT, unicodeMemory))
                unicodeMemory = nullptr;
            written = !ansiMemory && !unicodeMemory;
        }
        CloseClipboard();
    }
    if (ansiMemory)
        GlobalFree(ansiMemory);
    if (unicodeMemory)
        GlobalFree(unicodeMemory);
    return written;
}

void Win32SpeechPlatform::notify(WindowHandle window) {
    COPYDATASTRUCT nothing{};
    SendMessageA(reinterpret_cast<HWND>(window), WM_COPYDATA, 0,
                 reinterpret_cast<LPARAM>(&nothing));
}

bool Win32SpeechPlatform::activateWindow(const std::u16string& title) {
    const std::string ansi = toAnsi(title);
    HWND window = windowTitled(title, ansi);
    if (!window) {
        PrefixSearch search{ansi};
        EnumWindows(matchPrefix, reinterpret_cast<LPARAM>(&search));
        window = search.found;
    }
    if (!window)
        return false;
    if (IsIconic(window))
        ShowWindowAsync(window, SW_RESTORE);
    // The speech window is there to be seen: the keyboard goes straight back to the window that
    // had it, which a speech window cannot always do itself (it may not learn which one it was).
    HWND keyboard = GetForegroundWindow();
    SetForegroundWindow(window);
    if (keyboard && keyboard != window)
        SetForegroundWindow(keyboard);
    return true;
}

} // namespace speech
