// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speechprogram.h"

#include <QCoreApplication>
#include <QDir>

#include <string>

namespace {

const wchar_t speechWindowTitle[] = L"Quibrane";

// The speech window of the given process, if it has one.
HWND speechWindowOf(DWORD process) {
    for (HWND window = FindWindowW(nullptr, speechWindowTitle); window;
         window = FindWindowExW(nullptr, window, nullptr, speechWindowTitle)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == process)
            return window;
    }
    return nullptr;
}

} // namespace

SpeechProgram::SpeechProgram() {
    if (FindWindowW(nullptr, speechWindowTitle))
        return;
    const std::wstring folder =
        QDir::toNativeSeparators(QCoreApplication::applicationDirPath()).toStdWString();
    const std::wstring program = folder + L"\\quibrane.exe";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessW(program.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &started_))
        started_ = PROCESS_INFORMATION{};
}

SpeechProgram::~SpeechProgram() {
    if (!started_.hProcess)
        return;
    // Asked to close as its close box would; ended outright if it has not after two seconds.
    if (HWND window = speechWindowOf(started_.dwProcessId))
        PostMessageW(window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(started_.hProcess, 2000) != WAIT_OBJECT_0)
        TerminateProcess(started_.hProcess, 0);
    CloseHandle(started_.hThread);
    CloseHandle(started_.hProcess);
}
