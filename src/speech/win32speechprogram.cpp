// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "win32speechprogram.h"

#include <windows.h>

#include <atomic>
#include <string>

namespace speech {

namespace {

// Starts quibrane.exe from the folder of the running executable and polls for a window titled
// "Quibrane" to tell whether it came up. The flag below is set by bringSpeechProgramAlong(); the
// speech bridge reads it before it starts a vanished speech program again.
std::atomic<bool> broughtAlong = false;

bool speechWindowShown() {
    return FindWindowW(nullptr, L"Quibrane") != nullptr;
}

std::wstring programFolder() {
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), DWORD(path.size())));
    return path.substr(0, path.find_last_of(L"\\/"));
}

} // namespace

void bringSpeechProgramAlong() {
    broughtAlong = true;
    if (!speechWindowShown())
        startSpeechProgram(std::chrono::milliseconds(0));
}

bool bringsSpeechProgramAlong() {
    return broughtAlong;
}

bool startSpeechProgram(std::chrono::milliseconds wait) {
    const std::wstring folder = programFolder();
    // The path stands in quotes because a folder name may hold spaces. The string is not const:
    // CreateProcessW may write into its command line.
    std::wstring commandLine = L"\"" + folder + L"\\quibrane.exe\" --with-miltoka";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &started))
        return false;
    CloseHandle(started.hThread);
    // One that ends with status 0 has found another speech program starting, whose window is
    // waited for all the same.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    bool shown = speechWindowShown();
    // With a wait of 0 the loop is not entered, and the single look above is the answer.
    while (!shown && std::chrono::steady_clock::now() < deadline) {
        if (WaitForSingleObject(started.hProcess, 20) == WAIT_OBJECT_0) {
            DWORD status = 0;
            GetExitCodeProcess(started.hProcess, &status);
            if (status != 0)
                break;
            // Waiting on an ended process returns at once, so without this pause the loop would
            // spin until the deadline.
            Sleep(20);
        }
        shown = speechWindowShown();
    }
    CloseHandle(started.hProcess);
    return shown;
}

} // namespace speech
