// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

// The Windows side of the wine test.
//   winhelper quibrane LOG   a window titled "Quibrane" that logs, for each WM_COPYDATA, the
//                            message's parameters and the CF_TEXT bytes on the clipboard
//   winhelper unicode LOG    the same window, logging for each WM_COPYDATA the clipboard's
//                            CF_UNICODETEXT as UTF-16 code units
//   winhelper keep TEXT FILE a hidden window that puts TEXT on the clipboard, writes "ready" to
//                            FILE and stays, so that wine keeps the clipboard for the test
//   winhelper show           prints the clipboard's sequence number and CF_TEXT bytes
//   winhelper close TITLE    asks the window titled TITLE to close, as its close box would
//   winhelper foreground     prints the foreground window's title, in UTF-8
//   winhelper processes NAME prints the ids of the running programs of this file name, one a
//                            line (wine's tasklist writes nothing into a pipe)
//   winhelper press NAME ID  presses the button of this control id in a shown, enabled window
//                            of the program of this file name: its page, or the question that
//                            disables the page while it is asked; status 1 where there is none
//   winhelper shows NAME ID  status 0 where a shown window of the program of this file name
//                            holds a shown control of this id: which page a wizard is on
#include <windows.h>

#include <shellapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

FILE* logFile = nullptr;

std::string clipboardText() {
    if (!OpenClipboard(nullptr))
        return "unopenable";
    std::string described = "none";
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        const auto* bytes = static_cast<const unsigned char*>(GlobalLock(data));
        const std::size_t length = std::strlen(reinterpret_cast<const char*>(bytes));
        described = "len=" + std::to_string(length) + " hex=";
        char hex[3];
        for (std::size_t i = 0; i < length; ++i) {
            std::snprintf(hex, sizeof hex, "%02X", bytes[i]);
            described += hex;
        }
        GlobalUnlock(data);
    }
    CloseClipboard();
    return described;
}

std::string clipboardUnicode() {
    if (!OpenClipboard(nullptr))
        return "unopenable";
    std::string described = "none";
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        const auto* units = static_cast<const wchar_t*>(GlobalLock(data));
        described = "utf16=";
        char hex[6];
        for (const wchar_t* unit = units; *unit; ++unit) {
            std::snprintf(hex, sizeof hex, unit == units ? "%04X" : " %04X", unsigned(*unit));
            described += hex;
        }
        GlobalUnlock(data);
    }
    CloseClipboard();
    return described;
}

LRESULT CALLBACK unicodeQuibraneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA) {
        std::fprintf(logFile, "%s\n", clipboardUnicode().c_str());
        std::fflush(logFile);
        return TRUE;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK quibraneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA) {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        std::fprintf(logFile, "wparam=%llu cds=%llu,%lu,%p %s\n", (unsigned long long)wParam,
                     (unsigned long long)data->dwData, (unsigned long)data->cbData, data->lpData,
                     clipboardText().c_str());
        std::fflush(logFile);
        return TRUE;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND createWindow(const char* title, WNDPROC procedure) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = title;
    RegisterClassA(&windowClass);
    return CreateWindowExA(0, title, title, WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                           windowClass.hInstance, nullptr);
}

void putOnClipboard(HWND owner, const char* text) {
    const std::size_t size = std::strlen(text) + 1;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(memory), text, size);
    GlobalUnlock(memory);
    OpenClipboard(owner);
    EmptyClipboard();
    SetClipboardData(CF_TEXT, memory);
    CloseClipboard();
}

std::string utf8(const std::wstring& text) {
    std::string result(std::size_t(WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()),
                                                       nullptr, 0, nullptr, nullptr)),
                       '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), result.data(),
                        int(result.size()), nullptr, nullptr);
    return result;
}

std::vector<DWORD> processesNamed(const char* name) {
    std::vector<DWORD> processes;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
        if (lstrcmpiA(entry.szExeFile, name) == 0)
            processes.push_back(entry.th32ProcessID);
    CloseHandle(snapshot);
    return processes;
}

struct ButtonSearch {
    std::vector<DWORD> processes;
    int id;
    HWND button = nullptr;
};

bool shownWindowOf(HWND window, const std::vector<DWORD>& processes) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return std::find(processes.begin(), processes.end(), process) != processes.end() &&
           IsWindowVisible(window);
}

BOOL CALLBACK findButton(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<ButtonSearch*>(parameter);
    if (!shownWindowOf(window, search->processes) || !IsWindowEnabled(window))
        return TRUE;
    search->button = GetDlgItem(window, search->id);
    return !search->button;
}

struct ControlSearch {
    std::vector<DWORD> processes;
    int id;
    bool found = false;
};

BOOL CALLBACK findShownControl(HWND control, LPARAM parameter) {
    auto* search = reinterpret_cast<ControlSearch*>(parameter);
    search->found = GetDlgCtrlID(control) == search->id && IsWindowVisible(control);
    return !search->found;
}

// EnumChildWindows goes through every descendant: a wizard's controls are on its page, a
// dialog inside its window.
BOOL CALLBACK findControlInWindow(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<ControlSearch*>(parameter);
    if (!shownWindowOf(window, search->processes))
        return TRUE;
    EnumChildWindows(window, findShownControl, parameter);
    return !search->found;
}

int runMessageLoop() {
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if ((mode == "quibrane" || mode == "unicode") && argc == 3) {
        logFile = std::fopen(argv[2], "a");
        if (!logFile ||
            !createWindow("Quibrane", mode == "quibrane" ? quibraneProc : unicodeQuibraneProc))
            return 1;
        std::fprintf(logFile, "ready\n");
        std::fflush(logFile);
        return runMessageLoop();
    }
    if (mode == "keep" && argc == 4) {
        HWND window = createWindow("Keeper", DefWindowProcA);
        putOnClipboard(window, argv[2]);
        if (FILE* ready = std::fopen(argv[3], "w")) {
            std::fputs("ready\n", ready);
            std::fclose(ready);
        }
        return runMessageLoop();
    }
    if (mode == "close" && argc == 3) {
        // The title as wine decoded it, which the ANSI code page may not hold.
        int count = 0;
        wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
        HWND window = count == 3 ? FindWindowW(nullptr, arguments[2]) : nullptr;
        LocalFree(arguments);
        return window && PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
    }
    if (mode == "foreground") {
        wchar_t title[512] = L"";
        GetWindowTextW(GetForegroundWindow(), title, 512);
        std::printf("%s\n", utf8(title).c_str());
        return 0;
    }
    if (mode == "processes" && argc == 3) {
        for (DWORD process : processesNamed(argv[2]))
            std::printf("%lu\n", process);
        return 0;
    }
    if (mode == "press" && argc == 4) {
        ButtonSearch search{processesNamed(argv[2]), std::atoi(argv[3])};
        EnumWindows(findButton, reinterpret_cast<LPARAM>(&search));
        return search.button && PostMessageW(search.button, BM_CLICK, 0, 0) ? 0 : 1;
    }
    if (mode == "shows" && argc == 4) {
        ControlSearch search{processesNamed(argv[2]), std::atoi(argv[3])};
        EnumWindows(findControlInWindow, reinterpret_cast<LPARAM>(&search));
        return search.found ? 0 : 1;
    }
    if (mode == "show") {
        std::printf("seq=%lu %s\n", GetClipboardSequenceNumber(), clipboardText().c_str());
        return 0;
    }
    return 2;
}
